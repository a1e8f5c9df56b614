#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class ILayerHandler;

/// Closes the currency header and the news ticker at once and clears the back and middle layers: how a scene of
/// screens over no island of its own, such as a shop, takes its screens away as it unloads.
Task<> ClearContentScreens(Ref<ILayerHandler> layers);

} // namespace Verant::Pomlet
