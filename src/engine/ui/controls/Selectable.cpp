/*
 * Keeps the pressed, selected and interactable state of a control, and works its tint and scale
 * out from the clock instead of stepping them each frame. `SetPressed` records how far the fade
 * had come and when, and `PressedAmount` carries it on from there for `CurrentTint` and
 * `CurrentScale`. The one selected control is a weak reference shared by all controls, and
 * `Select` clears the old one, with its `OnDeselect`, before it sets the new one.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr float PressFadeSeconds = 0.08f;

struct Selection {
    Weak<Selectable> control;
};

} // namespace

void Selectable::Describe(Fields& fields)
{
    FIELDS(interactable, pressedColor, disabledColor, pressedScale);
}

bool Selectable::AcceptsInput() const
{
    return interactable && IsActiveAndEnabled() && !CanvasGroup::LockOf(GetNode());
}

void Selectable::OnPointerDown(PointerEvent& event)
{
    // A press that began while a group above held the controls back, as a screen does while it opens, is no tap on
    // this one, also when it is let go after the group has let them go.
    if (CanvasGroup::LockOf(GetNode()))
        event.CancelClick();
    if (!AcceptsInput())
        return;
    SetPressed(true);
    Select();
}

void Selectable::OnDisable()
{
    // `SetPressed` is not used here, as it would start a fade. Not pressed with an amount of 0
    // clamps to 0 whatever `changeTime` says.
    isPressed = false;
    amountAtChange = 0;
    MarkChanged();
    if (IsSelected())
        ClearSelection();
}

void Selectable::SetPressed(bool pressed)
{
    // This must come before the two lines below, because `PressedAmount` reads both fields they
    // change. A press let go after 0.04 s has an amount of 0.5, so it fades back from there in
    // another 0.04 s without a jump.
    amountAtChange = PressedAmount();
    changeTime = Time::Real();
    isPressed = pressed;
    MarkChanged();
}

bool Selectable::IsFading() const
{
    const float faded = static_cast<float>(Time::Real() - changeTime) / PressFadeSeconds;
    return isPressed ? amountAtChange + faded < 1 : amountAtChange - faded > 0;
}

float Selectable::PressedAmount() const
{
    const float faded = static_cast<float>(Time::Real() - changeTime) / PressFadeSeconds;
    return Clamp01(amountAtChange + (isPressed ? faded : -faded));
}

Color Selectable::CurrentTint() const
{
    return interactable ? Lerp(Color::White(), pressedColor, PressedAmount()) : disabledColor;
}

float Selectable::CurrentScale() const
{
    return Lerp(1.0f, pressedScale, PressedAmount());
}

void Selectable::Select()
{
    if (IsSelected())
        return;
    ClearSelection();
    Global<Selection>().control = this;
    OnSelect();
}

Ref<Selectable> Selectable::Selected()
{
    return Global<Selection>().control;
}

Ref<Selectable> Selectable::NeighbourField(int step) const
{
    const Node* screen = nullptr;
    const Node* top = &GetNode();
    for (const Node* above = top; above; above = above->ParentPointer()) {
        top = above;
        if (above->Get<Canvas>())
            break;
        if (above->Get<CanvasGroup>())
            screen = above;
    }

    std::vector<Ref<Selectable>> fields = (screen ? screen : top)->GetAllInChildren<Selectable>();
    // The control itself stays in the list even if it takes no text or input, since its place is
    // what the step counts from.
    std::erase_if(fields, [this](const Ref<Selectable>& field) {
        return field.Get() != this && !(field->TakesText() && field->AcceptsInput());
    });
    const auto self =
        std::ranges::find_if(fields, [this](const Ref<Selectable>& field) { return field.Get() == this; });
    if (fields.size() < 2 || self == fields.end())
        return nullptr;
    const auto count = std::ssize(fields);
    // `%` keeps the sign of a negative number, hence the second `count`. With 3 fields, a step of
    // -1 from index 0 gives -1, then 2, the last field.
    return fields[static_cast<std::size_t>(((self - fields.begin() + step) % count + count) % count)];
}

void Selectable::ClearSelection()
{
    // The selection is emptied before the hook runs, so `OnDeselect` already finds this control
    // not selected.
    if (const Ref<Selectable> selected = std::exchange(Global<Selection>().control, nullptr); selected.Get())
        selected->OnDeselect();
}

} // namespace Engine
