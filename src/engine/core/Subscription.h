#pragma once

#include <functional>
#include <memory>

namespace Engine {

/// A handle to something that goes on until it is disposed. Copies share the state. Dropping the handle ends
/// nothing: a subscription ends with its owner, with its source, or when somebody disposes it.
class Subscription {
public:
    /// A subscription that has already ended.
    Subscription() = default;
    /// A running subscription, which calls `onDispose` when it ends.
    static Subscription Create(std::function<void()> onDispose = {});

    bool IsActive() const;
    void Dispose() const;
    /// Makes `child` end with this one, at once if this one has ended.
    void Add(Subscription child) const;
    /// How many are running, for finding leaks.
    static int ActiveCount();

private:
    struct State;
    std::shared_ptr<State> state;
};

/// Holds one subscription and disposes it when it is replaced or goes out of scope.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription held) : subscription(std::move(held)) {}
    ScopedSubscription(ScopedSubscription&&) noexcept = default;
    ScopedSubscription& operator=(ScopedSubscription other) noexcept
    {
        std::swap(subscription, other.subscription);
        return *this;
    }
    ~ScopedSubscription() { subscription.Dispose(); }

    bool IsActive() const { return subscription.IsActive(); }
    void Dispose() { subscription.Dispose(); }

private:
    Subscription subscription;
};

/// Holds any number of subscriptions and disposes them together. It can be used again after `Clear`.
class SubscriptionGroup {
public:
    SubscriptionGroup() = default;
    SubscriptionGroup(SubscriptionGroup&&) noexcept = default;
    ~SubscriptionGroup() { Clear(); }

    void Add(Subscription subscription);
    void Clear();

private:
    Subscription group;
};

} // namespace Engine
