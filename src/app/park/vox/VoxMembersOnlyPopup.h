#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class ILayerHandler;

/// Tells a player who is not a member of the club that a place is for members only, with the way to apply.
Task<> OpenVoxMembersOnlyPopup(Ref<ILayerHandler> layers);

} // namespace Verant::Pomlet
