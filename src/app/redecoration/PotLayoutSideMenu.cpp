/*
 * Drives the menu through one animator integer, while isShow remembers the arrow's choice even
 * when the menu is disabled. It starts disabled and with undo off.
 */
#include "app/redecoration/PotLayoutSideMenu.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotLayoutSideMenu);

void PotLayoutSideMenu::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(buttonArrow, buttonUndoOn, buttonUndoOff);
}

void PotLayoutSideMenu::OnStart()
{
    buttonArrow->OnClick(this, [this] {
        isShow = !isShow;
        SetState(isShow ? kShow : kHide);
    });
    buttonUndoOn->OnClick(this, [this] {
        // The callback is copied before it is called, so a handler that replaces or clears
        // OnUndoButtonEvent doesn't destroy the function still running.
        if (const Callback<> undo = OnUndoButtonEvent)
            undo();
    });
    SetEnable(false);
    EnableUndo(false);
}

void PotLayoutSideMenu::SetEnable(bool enabled)
{
    SetState(!enabled ? kOut : isShow ? kShow : kHide);
}

void PotLayoutSideMenu::EnableUndo(bool enabled)
{
    buttonUndoOn->SetActive(enabled);
    buttonUndoOff->SetActive(!enabled);
}

void PotLayoutSideMenu::SetState(int state)
{
    if (const auto animator = GetNode().Get<Animator>())
        animator->SetInt("state", state);
}

} // namespace Verant::Pomlet
