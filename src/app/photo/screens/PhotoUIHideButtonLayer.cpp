/*
 * Pair work turns off the switch's whole node, leaving the player nothing to tap for hiding
 * controls.
 */
#include "app/photo/screens/PhotoUIHideButtonLayer.h"

#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoUIHideButtonLayer);

void PhotoUIHideButtonLayer::SetPairworkMode()
{
    ToggleSwitch().GetNode().SetActive(false);
}

} // namespace Verant::Pomlet
