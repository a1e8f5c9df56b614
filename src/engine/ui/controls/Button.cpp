/*
 * Emits `onClick` for a pointer click that comes while the control accepts input, and sets its
 * scale for the pressed state.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/Fields.h"

namespace Engine {

namespace {

constexpr float PressedScale = 0.96f;

} // namespace

REGISTER_COMPONENT(Button);

Button::Button()
{
    SetPressedScale(PressedScale);
}

void Button::OnPointerClick(PointerEvent&)
{
    if (AcceptsInput())
        onClick.Emit();
}

} // namespace Engine
