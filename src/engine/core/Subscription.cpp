/*
 * Ends things once and passes the end on to whatever was added to them. The shared state is marked
 * ended first, then its action runs, then its children are disposed. A group is a subscription
 * without an action, made when first needed.
 */
#include "engine/core/Subscription.h"

#include "engine/core/Error.h"

#include <utility>
#include <vector>

namespace Engine {

namespace {

int activeCount = 0;

} // namespace

struct Subscription::State {
    explicit State(std::function<void()> action) : onDispose(std::move(action)) { ++activeCount; }
    // A state dropped while still active leaves the count without running its action.
    ~State() { activeCount -= active ? 1 : 0; }

    bool active = true;
    std::function<void()> onDispose;
    std::vector<Subscription> children;
};

Subscription Subscription::Create(std::function<void()> onDispose)
{
    Subscription subscription;
    subscription.state = std::make_shared<State>(std::move(onDispose));
    return subscription;
}

bool Subscription::IsActive() const
{
    return state && state->active;
}

void Subscription::Dispose() const
{
    if (!IsActive())
        return;
    // Marked before the action runs, so a nested call on any copy returns at once.
    state->active = false;
    --activeCount;

    // Either step may free this handle, so nothing of it is touched afterwards.
    const auto children = std::exchange(state->children, {});
    if (const auto action = std::exchange(state->onDispose, {}))
        Guarded(action);
    for (const Subscription& child : children)
        child.Dispose();
}

void Subscription::Add(Subscription child) const
{
    if (!IsActive()) {
        child.Dispose();
        return;
    }
    auto& children = state->children;
    // Ended children are swept out only when the vector is full. With 4 held and 3 ended, 1 stays
    // and no memory is allocated; with 4 active, room grows to 8.
    if (children.size() == children.capacity()) {
        std::erase_if(children, [](const Subscription& held) { return !held.IsActive(); });
        children.reserve(children.size() * 2);
    }
    children.push_back(std::move(child));
}

int Subscription::ActiveCount()
{
    return activeCount;
}

void SubscriptionGroup::Add(Subscription subscription)
{
    if (!group.IsActive())
        group = Subscription::Create();
    group.Add(std::move(subscription));
}

void SubscriptionGroup::Clear()
{
    // The member is emptied first, so whatever an action adds meanwhile goes into a new group and
    // stays active.
    std::exchange(group, {}).Dispose();
}

} // namespace Engine
