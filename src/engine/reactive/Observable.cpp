/*
 * A stream's end travels downstream through `onFinished`, its disposal upstream through the
 * subscriptions.
 */
#include "engine/reactive/Observable.h"

namespace Engine::Detail {

void ObserverCore::Finish(const std::exception_ptr& error)
{
    if (!IsActive())
        return;
    const Ref self(this);
    const auto finished = std::exchange(onFinished, {});
    // Disposed before the callback runs, so that a nested Finish returns at once.
    subscription.Dispose();
    if (finished)
        finished(error);
}

void ObserverCore::Feed(const Ref<ObserverCore>& next)
{
    // Copied once: `next` must already have its owner.
    owner = next->owner;
    hasOwner = next->hasOwner;
    onFinished = [next](const std::exception_ptr& error) { next->Finish(error); };
    next->subscription.Add(subscription);
}

} // namespace Engine::Detail
