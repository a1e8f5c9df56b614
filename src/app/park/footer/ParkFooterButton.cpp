/*
 * Passes a button's click to Q7Button unless a set check refuses it; with no check every click
 * passes.
 */
#include "app/park/footer/ParkFooterButton.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkFooterButton);
REGISTER_COMPONENT(ParkFooterTapArea);

void ParkFooterButton::OnPointerClick(PointerEvent& event)
{
    if (CheckClickableFunc && !CheckClickableFunc(event))
        return;
    Q7Button::OnPointerClick(event);
}

} // namespace Verant::Pomlet::Park
