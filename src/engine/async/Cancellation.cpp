/*
 * Builds cancellation on subscriptions: disposing a source's subscription ends whatever its tokens
 * own.
 */
#include "engine/async/Cancellation.h"

#include "engine/core/Error.h"

namespace Engine {

void CancellationToken::ThrowIfCancelled() const
{
    if (IsCancelled())
        throw OperationCancelled();
}

Subscription CancellationToken::OnCancel(Callback<> callback) const
{
    if (!fromSource)
        return {};
    const auto registration = Subscription::Create([token = *this, callback] {
        // The registration also ends by hand or with the callback's owner, and then the callback
        // must not run.
        if (token.IsCancelled())
            callback();
    });
    if (const Object* owner = callback.GetOwner())
        owner->Own(registration);
    Own(registration);
    return registration;
}

void CancellationToken::Own(Subscription subscription) const
{
    if (fromSource)
        running.Add(std::move(subscription));
}

CancellationToken CancellationSource::Restart(const CancellationToken& parent)
{
    const CancellationSource previous = std::exchange(*this, CancellationSource(parent));
    const CancellationToken token = Token();
    // Comes last, since a callback may call `Restart` again: the new state is in place and `token`
    // already taken.
    previous.Cancel();
    return token;
}

} // namespace Engine
