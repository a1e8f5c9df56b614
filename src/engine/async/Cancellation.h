#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Subscription.h"

namespace Engine {

/// Tells a flow that it should stop. A default one is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancelled() const { return fromSource && !running.IsActive(); }
    /// False for a default token, which nothing cancels.
    bool CanBeCancelled() const { return fromSource; }
    /// Throws `OperationCancelled`.
    void ThrowIfCancelled() const;
    /// Calls back on cancellation, at once if that has happened, unless the subscription is disposed first.
    Subscription OnCancel(Callback<> callback) const;
    /// Makes the subscription end on cancellation.
    void Own(Subscription subscription) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(Subscription state) : running(std::move(state)), fromSource(true) {}

    Subscription running;
    /// False for a default token, whose subscription has never run.
    bool fromSource = false;
};

/// Hands out tokens and cancels them. Copies share the state; dropping a source cancels nothing.
class CancellationSource {
public:
    CancellationSource() = default;
    /// A source that is also cancelled when `parent` is.
    explicit CancellationSource(const CancellationToken& parent) { parent.Own(running); }
    /// A source that is cancelled when either parent is: for a flow that stops with its caller or its object.
    CancellationSource(const CancellationToken& first, const CancellationToken& second)
    {
        first.Own(running);
        second.Own(running);
    }

    CancellationToken Token() const { return CancellationToken(running); }
    bool IsCancelled() const { return !running.IsActive(); }
    void Cancel() const { running.Dispose(); }
    /// Cancels the tokens handed out so far and returns a fresh one: for "only the newest request counts".
    CancellationToken Restart(const CancellationToken& parent = {});

private:
    Subscription running = Subscription::Create();
};

} // namespace Engine
