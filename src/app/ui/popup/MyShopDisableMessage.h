#pragma once

#include "app/Prelude.h"

#include <string>

namespace Verant::Pomlet {

class ILayerHandler;
class INetworkHandler;

/// Asks the server why a player's shop cannot be visited and says so: the shop event is stopped for maintenance, or
/// that player takes no part in it. Nothing is shown when the question fails, which the player has been told.
Task<> ShowMyShopDisableMessage(Ref<INetworkHandler> network, Ref<ILayerHandler> layers, std::string mycode,
                                std::string homName);

} // namespace Verant::Pomlet
