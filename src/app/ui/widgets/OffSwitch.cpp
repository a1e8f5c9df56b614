#include "app/ui/widgets/OffSwitch.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

void SetSwitchedOn(Q7Button& button, bool on, OffTap tap, Node* cover)
{
    const bool tellsWhy = !on && tap == OffTap::TellsWhy;
    button.SetOffCover(tap == OffTap::TellsWhy ? cover : nullptr);
    button.SetLooksDisabled(tellsWhy);
    button.SetInteractable(on || tellsWhy);
    if (cover)
        cover->SetActive(!on);
}

} // namespace Verant::Pomlet
