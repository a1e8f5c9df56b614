#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Error.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Engine {

namespace Detail {

/// The listeners of a signal, whatever its arguments.
class SlotList final : public Object {
public:
    struct Slot : Object {
        Subscription subscription;
    };

    Subscription Add(Ref<Slot> slot, const Object* owner);
    /// Visits the slots that are there now and are still there at their turn.
    void ForEach(FunctionRef<void(Slot&)> visit);
    void Clear();
    bool IsEmpty() const { return slots.size() == removedCount; }

private:
    void Remove(const Slot* slot);
    void Compact();

    std::vector<Ref<Slot>> slots;
    std::size_t removedCount = 0;
    int walkDepth = 0;
};

} // namespace Detail

/// An event with any number of listeners, called in the order they came. Connecting, disconnecting and even freeing
/// the signal are safe during an emission; a listener added during one hears from the next.
template<typename... Arguments>
class Signal {
public:
    using Listener = Callback<void(Arguments...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { Clear(); }

    /// Listens until the owner is destroyed or the subscription is disposed.
    template<typename OwnerType, typename Function>
    Subscription Connect(OwnerType&& owner, Function function)
    {
        return Connect(Listener(owner, std::move(function)));
    }

    Subscription Connect(Listener listener)
    {
        if (!listener)
            return {};
        if (!slots)
            slots = Make<Detail::SlotList>();
        const Object* owner = listener.GetOwner();
        return slots->Add(Make<Slot>(std::move(listener)), owner);
    }

    /// An exception from a listener ends the emission and reaches the caller.
    void Emit(Arguments... arguments) const
    {
        if (slots)
            slots->ForEach([&](Detail::SlotList::Slot& slot) { static_cast<Slot&>(slot).listener(arguments...); });
    }

    /// An exception from a listener is reported, and the other listeners still hear.
    void EmitGuarded(Arguments... arguments) const
    {
        if (!slots)
            return;
        slots->ForEach(
            [&](Detail::SlotList::Slot& slot) { Guarded([&] { static_cast<Slot&>(slot).listener(arguments...); }); });
    }

    bool HasListeners() const { return slots && !slots->IsEmpty(); }

    void Clear()
    {
        if (slots)
            slots->Clear();
    }

private:
    struct Slot final : Detail::SlotList::Slot {
        explicit Slot(Listener function) : listener(std::move(function)) {}
        Listener listener;
    };

    Ref<Detail::SlotList> slots;
};

} // namespace Engine
