/*
 * Both fields let their engine base handle a tap or a loss of focus first and only then emit
 * onSelect, so a listener runs after the base has done its own part.
 */
#include "app/ui/widgets/Q7InputField.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(Q7InputField);
REGISTER_COMPONENT(PomletNativeInputField);

void Q7InputField::OnPointerClick(PointerEvent& event)
{
    InputField::OnPointerClick(event);
    onSelect.Emit(true);
}

void Q7InputField::OnDeselect()
{
    InputField::OnDeselect();
    onSelect.Emit(false);
}

void PomletNativeInputField::OnPointerClick(PointerEvent& event)
{
    NativeInputField::OnPointerClick(event);
    onSelect.Emit(true);
}

void PomletNativeInputField::OnDeselect()
{
    NativeInputField::OnDeselect();
    onSelect.Emit(false);
}

} // namespace Verant::Pomlet
