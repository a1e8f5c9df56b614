#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

class ToggleGroup;

/// A control that is on or off. Elements below it with `when="on"` or `when="off"` show only in that state.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn; }
    /// On a real change, emits `onValueChanged`: first for the toggle of its group that goes off, then for this one.
    virtual void SetIsOn(bool on) { Set(on, Notify::Yes); }
    /// The same with no event, from this toggle or from the others of its group.
    virtual void SetIsOnWithoutNotify(bool on) { Set(on, Notify::No); }

    /// The group it was given, or else the nearest one above it.
    Ref<ToggleGroup> Group() const;
    void SetGroup(const Ref<ToggleGroup>& value);

    /// `tab->OnValueChanged(this, [this](bool on) { page->SetActive(on); });`
    template<typename OwnerType, typename Function>
    Subscription OnValueChanged(OwnerType&& owner, Function function)
    {
        return onValueChanged.Connect(owner, std::move(function));
    }

    void OnPointerClick(PointerEvent& event) override;
    void Describe(Fields& fields) override;

    Signal<bool> onValueChanged;

protected:
    void OnCreate() override;
    /// The state has changed, with an event or without. It runs before the event.
    virtual void OnStateChanged() {}

private:
    friend class ToggleGroup;
    enum class Notify { No, Yes };

    void Set(bool on, Notify notify);
    void Apply(bool on, Notify notify);
    void ShowState() const;

    bool isOn = false;
    Weak<ToggleGroup> group;
};

} // namespace Engine
