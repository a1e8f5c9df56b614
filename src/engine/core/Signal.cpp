/*
 * Keeps a signal's listeners in order and walks them while they may change. Removal only nulls a
 * slot, so indices hold during a walk; the nulls are erased once no walk is running.
 */
#include "engine/core/Signal.h"

#include "engine/core/ScopeGuard.h"

#include <algorithm>

namespace Engine::Detail {

Subscription SlotList::Add(Ref<Slot> slot, const Object* owner)
{
    // The list is held weakly, so a subscription that outlives its signal does nothing here. The
    // slot's address is only compared.
    const auto subscription = Subscription::Create([list = Weak(this), target = slot.Get()] {
        if (list)
            list->Remove(target);
    });
    slot->subscription = subscription;
    slots.push_back(std::move(slot));
    if (owner)
        owner->Own(subscription);
    return subscription;
}

void SlotList::ForEach(FunctionRef<void(Slot&)> visit)
{
    // A listener may drop the last other handle to the list; this one outlives the guard below,
    // which still uses the members.
    const Ref self(this);
    ++walkDepth;
    const ScopeGuard leave([this] {
        --walkDepth;
        Compact();
    });
    // Indices survive the reallocation that an added listener can cause.
    for (std::size_t index = 0, count = slots.size(); index < count; ++index) {
        if (const Ref<Slot> slot = slots[index])
            visit(*slot);
    }
}

void SlotList::Clear()
{
    ForEach([](Slot& slot) { slot.subscription.Dispose(); });
}

void SlotList::Remove(const Slot* slot)
{
    const auto found = std::ranges::find(slots, slot, &Ref<Slot>::Get);
    if (found == slots.end())
        return;
    // The listener's captures are let go only when the list is in order again: they may disconnect others.
    const Ref<Slot> removed = std::exchange(*found, nullptr);
    ++removedCount;
    Compact();
}

void SlotList::Compact()
{
    // Waits until more than half are null: of 4 slots, 2 removed stay and a third erases them.
    if (walkDepth > 0 || removedCount * 2 <= slots.size())
        return;
    std::erase_if(slots, [](const Ref<Slot>& slot) { return !slot; });
    removedCount = 0;
}

} // namespace Engine::Detail
