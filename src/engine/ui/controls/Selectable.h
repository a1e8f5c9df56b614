#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/input/PointerEvent.h"

namespace Engine {

/// The base of the controls. While it is pressed, it and all below it are drawn darker and a little smaller; while it
/// is not interactable, greyed. Its nodes and graphics are left as they are, so tweens do not collide with that.
/// A subclass that overrides a hook or a pointer event calls this class's too.
class Selectable : public UiComponent, public IPointerHandler {
public:
    /// Its own switch.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value)
    {
        if (std::exchange(interactable, value) == value)
            return;
        MarkChanged();
        OnInteractableChanged();
    }
    /// Whether it is active and interactable, and so are the groups above it.
    bool AcceptsInput() const;
    bool IsPressed() const { return isPressed; }

    void SetPressedColor(const Color& value)
    {
        pressedColor = value;
        MarkChanged();
    }
    void SetPressedScale(float value)
    {
        pressedScale = value;
        MarkChanged();
    }
    const Color& DisabledColor() const { return disabledColor; }
    void SetDisabledColor(const Color& value)
    {
        disabledColor = value;
        MarkChanged();
    }
    /// What it is multiplied by, and scaled by, at this moment.
    Color CurrentTint() const;
    float CurrentScale() const;
    /// Whether its tint and scale are on their way between pressed and not, and so change by the clock.
    bool IsFading() const;

    /// Makes it the one selected control, as a press on it does. A press anywhere else ends that.
    void Select();
    bool IsSelected() const { return Selected() == this; }
    static Ref<Selectable> Selected();
    static void ClearSelection();

    /// Whether it is a field to type into. Tab moves between those.
    virtual bool TakesText() const { return false; }
    /// The field to type into that follows it on its screen (`step` 1) or goes before it (-1), going round; none when
    /// it is the only one. A screen is the outermost group above it on its canvas, or else the whole canvas.
    Ref<Selectable> NeighbourField(int step) const;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { SetPressed(false); }
    void OnPointerExit(PointerEvent&) override { SetPressed(false); }
    void OnPointerEnter(PointerEvent&) override { SetPressed(AcceptsInput()); }

    void Describe(Fields& fields) override;

protected:
    /// Its own switch has just been turned by `SetInteractable`.
    virtual void OnInteractableChanged() {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    void OnDisable() override;

private:
    void SetPressed(bool pressed);
    float PressedAmount() const;

    bool interactable = true;
    Color pressedColor{0.9f, 0.9f, 0.9f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.6f};
    float pressedScale = 1;

    bool isPressed = false;
    float amountAtChange = 0;
    double changeTime = 0;
};

} // namespace Engine
