/*
 * Switches a control on and off and keeps the toggles of a group exclusive. Changes of state go
 * through `Apply`, which stores it, updates the marks below, runs the hook and then emits the
 * event. `Set` decides beforehand whether the group permits the change and which others must go
 * off first.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/scene/Fields.h"
#include "engine/ui/controls/ToggleGroup.h"

namespace Engine {

namespace {

/// Marks a node that the nearest toggle above shows in one state only.
class ToggleMark final : public Component {
public:
    enum class State { Off, On };

    void Describe(Fields& fields) override { FIELDS(when); }
    void Show(bool isOn) { SetActive(when == (isOn ? State::On : State::Off)); }

private:
    State when = State::On;
};

} // namespace

REGISTER_COMPONENT(Toggle);
REGISTER_IMPLICIT_COMPONENT(ToggleMark);

void Toggle::Describe(Fields& fields)
{
    Selectable::Describe(fields);
    FIELDS(isOn);
    OPTIONAL_FIELDS(group);
}

void Toggle::OnCreate()
{
    if (group)
        group->Enlist(*this);
    // Shows the state the toggle starts with, without the hook or an event.
    ShowState();
}

Ref<ToggleGroup> Toggle::Group() const
{
    return group ? group.Lock() : GetNode().GetInParents<ToggleGroup>();
}

void Toggle::SetGroup(const Ref<ToggleGroup>& value)
{
    group = value;
    if (group)
        group->Enlist(*this);
}

void Toggle::OnPointerClick(PointerEvent&)
{
    if (AcceptsInput())
        Set(!isOn, Notify::Yes);
}

void Toggle::Set(bool on, Notify notify)
{
    if (on == isOn)
        return;
    const Ref<ToggleGroup> exclusive = Group();
    if (!exclusive) {
        Apply(on, notify);
        return;
    }

    std::vector<Ref<Toggle>> othersOn = exclusive->Toggles();
    std::erase_if(othersOn, [this](const Ref<Toggle>& other) { return other == this || !other->isOn; });
    // Only an active toggle is held on by its group; a hidden or disabled one may always go off.
    const bool mustStayOn = othersOn.empty() && !exclusive->AllowsSwitchOff() && IsActiveAndEnabled();
    if (!on && mustStayOn)
        return;
    // Whoever hears of the old toggle going off already finds the new one on.
    isOn = on;
    for (const Ref<Toggle>& other : othersOn) {
        // Asked again because a listener to an earlier toggle's event may have turned this one off
        // already.
        if (on && other->isOn)
            other->Apply(false, notify);
    }
    // A listener may also have turned this toggle back, and then its own change has been applied
    // and must not be undone.
    if (isOn == on)
        Apply(on, notify);
}

void Toggle::Apply(bool on, Notify notify)
{
    isOn = on;
    ShowState();
    OnStateChanged();
    if (notify == Notify::Yes)
        onValueChanged.Emit(on);
}

void Toggle::ShowState() const
{
    for (const Ref<ToggleMark>& mark : GetNode().GetAllInChildren<ToggleMark>(Search::IncludeInactive)) {
        // Marks below a nested toggle belong to that one and are left alone.
        if (mark->GetNode().GetInParents<Toggle>() == this)
            mark->Show(isOn);
    }
}

} // namespace Engine
