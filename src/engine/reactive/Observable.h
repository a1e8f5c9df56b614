#pragma once

#include "engine/async/After.h"
#include "engine/async/Cancellation.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {

namespace Detail {

/// The part of an observer that does not depend on its values.
class ObserverCore : public Object {
public:
    /// Ends with the observer. A source adds to it what must stop then.
    const Subscription subscription = Subscription::Create();

    bool IsActive() const { return subscription.IsActive(); }
    /// Ends the stream with an error, or without one when it is null.
    void Finish(const std::exception_ptr& error);
    /// Makes this the step before `next`: it ends when `next` does, and passes its own end on.
    void Feed(const Ref<ObserverCore>& next);

    std::function<void(const std::exception_ptr&)> onFinished;
    /// The subscriber's owner, which is held while any step of the stream runs.
    Weak<const Object> owner;
    bool hasOwner = false;
};

} // namespace Detail

/// The receiving end of a stream, as its source sees it. Copies share the state; after the end it ignores everything.
template<typename T>
class Observer {
public:
    struct Body final : Detail::ObserverCore {
        std::function<void(const T&)> onNext;
    };

    explicit Observer(std::function<void(const T&)> onNext) { body->onNext = std::move(onNext); }

    void OnNext(const T& value) const
    {
        const Ref<Body> running = body;
        const Ref<const Object> owner = running->owner.Lock();
        if (running->IsActive() && (owner || !running->hasOwner))
            running->onNext(value);
    }
    void OnError(const std::exception_ptr& error) const { body->Finish(error); }
    void OnCompleted() const { body->Finish(nullptr); }

    /// False once the stream has ended or the subscriber has left.
    bool IsActive() const { return body->IsActive(); }
    /// Disposes `work` when the stream ends or the subscriber leaves.
    void Add(Subscription work) const { body->subscription.Add(std::move(work)); }
    Detail::ObserverCore& Core() const { return *body; }

private:
    Ref<Body> body = Make<Body>();
};

/// A stream of values over time. It is a recipe: each subscription runs it anew.
/// The functions given to operators run only for a live subscription, so they may capture that subscription's owner.
template<typename T = Unit>
class Observable {
public:
    using Source = std::function<void(const Observer<T>&)>;

    /// A stream that ends at once, without a value.
    Observable() : source([](const Observer<T>& observer) { observer.OnCompleted(); }) {}
    /// A stream whose `subscribe` is called with each new observer.
    explicit Observable(Source subscribe) : source(std::move(subscribe)) {}

    static Observable Return(T value)
    {
        return Observable([value](const Observer<T>& observer) {
            observer.OnNext(value);
            observer.OnCompleted();
        });
    }

    /// Listens until the owner is destroyed, the stream ends or the subscription is disposed.
    template<typename OwnerType, typename Function>
    Subscription Subscribe(OwnerType&& owner, Function onNext) const
    {
        return Listen({owner, std::move(onNext)});
    }

    /// `Subscribe` with the other two outcomes. Without `onError`, an error goes to the error handler.
    Subscription Listen(Callback<void(const T&)> onNext, Callback<void(std::exception_ptr)> onError = {},
                        Callback<> onCompleted = {}) const
    {
        const Observer<T> observer(onNext);
        observer.Core().onFinished = [onError, onCompleted](const std::exception_ptr& error) {
            !error ? onCompleted() : onError ? onError(error) : ReportError(error);
        };
        if (const Object* owner = onNext.GetOwner()) {
            observer.Core().owner = owner;
            observer.Core().hasOwner = true;
            owner->Own(observer.Core().subscription);
        }
        Attach(observer);
        return observer.Core().subscription;
    }

    void Attach(const Observer<T>& observer) const { source(observer); }

    /// Subscribes and gives the first value. A stream that ends without one cancels the task.
    Task<T> FirstAsync(const CancellationToken& token = {}) const
    {
        const TaskCompletionSource<T> first;
        const Observer<T> observer([first](const T& value) { first.SetResult(value); });
        observer.Core().onFinished = [first](const auto& error) { error ? first.SetError(error) : first.Cancel(); };
        // The cancellation and the observer end each other, and so hold each other until one ends: only a token that
        // can be cancelled needs that, or a source that forgets the observer would leave both and the wait behind.
        if (token.CanBeCancelled()) {
            const auto cancel = Subscription::Create([first, token] { token.IsCancelled() && first.Cancel(); });
            cancel.Add(observer.Core().subscription);
            observer.Add(cancel);
            token.Own(cancel);
        }
        Take(1).Attach(observer);
        return first.GetTask();
    }

    /// The general operator: `step(value, next)` passes on what it likes. Each subscription has its own copy of it.
    template<typename Result, typename Step>
    Observable<Result> Through(Step step) const
    {
        return Observable<Result>([upstream = *this, step = std::move(step)](const Observer<Result>& next) {
            const Observer<T> observer([step = step, next](const T& value) mutable { step(value, next); });
            observer.Core().Feed(next.Core());
            upstream.Attach(observer);
        });
    }

    template<typename Predicate>
    Observable Where(Predicate predicate) const
    {
        return Through<T>([predicate = std::move(predicate)](const T& value, const Observer<T>& next) {
            if (predicate(value))
                next.OnNext(value);
        });
    }

    template<typename Mapping>
    auto Select(Mapping mapping) const
    {
        using Result = std::decay_t<std::invoke_result_t<Mapping, const T&>>;
        return Through<Result>([mapping = std::move(mapping)](const T& value, const Observer<Result>& next) {
            next.OnNext(mapping(value));
        });
    }

    Observable Skip(int count) const
    {
        return Through<T>([count](const T& value, const Observer<T>& next) mutable {
            count > 0 ? static_cast<void>(--count) : next.OnNext(value);
        });
    }

    Observable Take(int count) const
    {
        if (count <= 0)
            return {};
        return Through<T>([count](const T& value, const Observer<T>& next) mutable {
            const int left = --count;
            if (left >= 0)
                next.OnNext(value);
            if (left == 0)
                next.OnCompleted();
        });
    }

    Observable First() const { return Take(1); }

    /// Drops a value that equals the one before it.
    Observable DistinctUntilChanged() const
    {
        return Through<T>([last = std::optional<T>()](const T& value, const Observer<T>& next) mutable {
            if (std::exchange(last, value) != value)
                next.OnNext(value);
        });
    }

    /// Each value after the first, as (previous, current).
    Observable<std::pair<T, T>> Pairwise() const
    {
        using Pair = std::pair<T, T>;
        return Through<Pair>([last = std::optional<T>()](const T& value, const Observer<Pair>& next) mutable {
            if (const auto previous = std::exchange(last, value))
                next.OnNext({*previous, value});
        });
    }

    /// Passes a value, then drops all others for a while.
    Observable Throttle(double seconds) const
    {
        return Through<T>([seconds, pause = Subscription()](const T& value, const Observer<T>& next) mutable {
            if (pause.IsActive())
                return;
            next.Add(pause = After(seconds, [] {}));
            next.OnNext(value);
        });
    }

    /// Passes a value only when no other has followed it for a while.
    Observable Debounce(double seconds) const
    {
        return Through<T>([seconds, wait = Subscription()](const T& value, const Observer<T>& next) mutable {
            wait.Dispose();
            next.Add(wait = After(seconds, next.Core(), [next, value] { next.OnNext(value); }));
        });
    }

private:
    Source source;
};

} // namespace Engine
