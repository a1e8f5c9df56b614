/*
 * Decides what a press means, a click, a double click or a hold, and keeps the disabled look in
 * step with the button's state. OnPointerDown starts the hold timer, OnPointerUp ends it, and
 * OnPointerClick passes the shared lock before it sorts the click. A hold that has run sets
 * executedHold, which swallows the click after it. The look is worked out again when
 * interactability, looksDisabled or the cover changes.
 */
#include "app/ui/widgets/Q7Button.h"

#include "app/sound/SoundTypes.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace Verant::Pomlet {

namespace {

/// The sounds that every button plays.
struct ButtonSounds {
    Q7Button::SeMethod playSe;
    Q7Button::SeMethod playSeasonalTapSe;
};

ButtonSounds& Sounds()
{
    return Global<ButtonSounds>();
}

} // namespace

REGISTER_COMPONENT(Q7Button);

void Q7Button::Describe(Fields& fields)
{
    Button::Describe(fields);
    OPTIONAL_FIELDS(disableTransitionOverride, activateDoubleClick, activateHold, isNotChangeTapSound, looksDisabled,
                    sound, disabledLook);
}

// Both callbacks are replaced together. An empty playSeasonalTapSe is stored as well, and buttons
// that use it then stay silent.
void Q7Button::SetPlaySeMethod(SeMethod playSe, SeMethod playSeasonalTapSe)
{
    if (!playSe)
        return;
    Sounds().playSe = std::move(playSe);
    Sounds().playSeasonalTapSe = std::move(playSeasonalTapSe);
}

void Q7Button::OnCreate()
{
    Button::OnCreate();
    // Set before the look is asked for, because ShowWhetherInteractable does nothing until then.
    isCreated = true;
    if (disableTransitionOverride)
        return;
    // The look recolours the button's graphics instead of tinting them all.
    SetDisabledColor(Color::White());
    ShowWhetherInteractable();
}

void Q7Button::OnInteractableChanged()
{
    Button::OnInteractableChanged();
    ShowWhetherInteractable();
}

void Q7Button::SetLooksDisabled(bool value)
{
    looksDisabled = value;
    ShowWhetherInteractable();
}

void Q7Button::SetOffCover(Node* cover)
{
    if (offCover.Get() == cover)
        return;
    offCover = Weak<Node>(cover);
    // A look already taken may have muted the cover: it is taken again without it.
    disabledLook.Remove();
    ShowWhetherInteractable();
}

void Q7Button::SetGraphicColor(Graphic& graphic, const Color& color)
{
    // The nearest button at or above the graphic decides. If its look takes the colour, the
    // graphic itself is left alone; otherwise it is coloured directly.
    for (const Node* node = &graphic.GetNode(); node; node = node->ParentPointer()) {
        if (const Ref<Q7Button> button = node->Get<Q7Button>()) {
            if (button->disabledLook.Recolour(graphic, color))
                return;
            break;
        }
    }
    graphic.SetColor(color);
}

void Q7Button::ShowWhetherInteractable()
{
    // A button that has not run yet may be a template's original, whose copies take the look themselves.
    if (!isCreated || disableTransitionOverride)
        return;
    if (IsInteractable() && !looksDisabled)
        disabledLook.Remove();
    else
        disabledLook.Apply(GetNode(), offCover.Get());
}

void Q7Button::PlaySe()
{
    const SeMethod& play = isNotChangeTapSound ? Sounds().playSe : Sounds().playSeasonalTapSe;
    if (play && sound != UISeType::None)
        play(ToName(sound));
}

void Q7Button::PlayPlainSe(const std::string& key)
{
    if (Sounds().playSe)
        Sounds().playSe(key);
}

// Clicks at 10.00 and 10.15 are 0.15 apart and make a pair. Both times then go back to 0, so that
// a third click at 10.25 starts afresh instead of pairing with the second.
bool Q7Button::RegisterDoubleClick()
{
    clickTimes[0] = clickTimes[1];
    clickTimes[1] = Time::Now();
    if (clickTimes[1] - clickTimes[0] > DoubleClickInterval)
        return false;
    clickTimes[0] = clickTimes[1] = 0;
    return true;
}

void Q7Button::OnPointerClick(PointerEvent& event)
{
    // Registered ahead of the lock test: the second click falls within the 0.3 s lock of the first
    // and must get past it.
    const bool isDoubleClick = activateDoubleClick && RegisterDoubleClick();
    if (!isDoubleClick) {
        if (AnyProcess())
            return;
        AnyButtonAsync(LockDuration);
    }

    if (!executedHold) {
        if (isDoubleClick) {
            pendingClick.Dispose();
            onDoubleClick.Emit();
        } else if (activateDoubleClick) {
            // Waits for a possible second click, which disposes of this one. The event is copied
            // because the callback runs after this call has returned.
            pendingClick = After(DoubleClickInterval, this, [this, event]() mutable { Button::OnPointerClick(event); });
        } else {
            if (IsInteractable())
                PlaySe();
            Button::OnPointerClick(event);
        }
    }
    executedHold = false;
}

void Q7Button::OnPointerDown(PointerEvent& event)
{
    Button::OnPointerDown(event);
    if (!IsInteractable())
        return;
    outOfRange = false;
    if (activateHold)
        pendingHold = After(HoldTime, this, &Q7Button::ExecuteHold);
}

void Q7Button::ExecuteHold()
{
    // Leaving the button does not stop the timer; it sets outOfRange, which stays set until the
    // next press even if the pointer comes back.
    executedHold = activateHold && !outOfRange;
    if (executedHold)
        onHold.Emit();
}

void Q7Button::OnPointerUp(PointerEvent& event)
{
    pendingHold.Dispose();
    Button::OnPointerUp(event);
}

void Q7Button::OnPointerExit(PointerEvent& event)
{
    outOfRange = true;
    Button::OnPointerExit(event);
}

} // namespace Verant::Pomlet
