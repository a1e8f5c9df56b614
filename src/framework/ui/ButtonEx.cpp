/*
 * Turns presses and releases into clicks, double clicks and holds. A press either raises the
 * double click or starts the hold timer, each only if activated; the release cancels the timer and
 * clicks unless one of the two came first. The press times and the hold flag carry that outcome
 * from press to release.
 */
#include "framework/ui/ButtonEx.h"

#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace Trellis {

REGISTER_COMPONENT(ButtonEx);

void ButtonEx::Describe(Fields& fields)
{
    Button::Describe(fields);
    OPTIONAL_FIELDS(activateDoubleClick, activateHold);
}

bool ButtonEx::Interactable() const
{
    return IsActiveAndEnabled() && IsInteractable();
}

void ButtonEx::OnPointerDown(PointerEvent& event)
{
    if (!Interactable())
        return;
    Button::OnPointerDown(event);
    if (activateDoubleClick) {
        downTimeQueue[0] = downTimeQueue[1];
        downTimeQueue[1] = Time::Now();
        // Presses at 10.0 and 10.2 make a gap of 0.2, which the release reads again and so raises
        // no click.
        if (Gap() <= DoubleClickInterval) {
            DoubleClick();
            return;
        }
    }
    if (activateHold)
        holdWait = After(HoldTime, this, [this] { Hold(); });
}

void ButtonEx::OnPointerUp(PointerEvent& event)
{
    // Comes before the check, so that a button disabled during the press does not raise a hold
    // after the release.
    holdWait = {};
    // A press that ended while the button could not be used must not swallow the next tap's click.
    const bool held = std::exchange(excutedHold, false);
    if (!Interactable())
        return;
    Button::OnPointerUp(event);
    if (held)
        return;
    if (!activateDoubleClick || Gap() > DoubleClickInterval)
        Click();
}

void ButtonEx::Click()
{
    onClick.Emit();
}

void ButtonEx::DoubleClick()
{
    if (activateDoubleClick)
        onDoubleClick.Emit();
}

void ButtonEx::Hold()
{
    holdWait = {};
    excutedHold = activateHold;
    if (activateHold)
        onHold.Emit();
}

} // namespace Trellis
