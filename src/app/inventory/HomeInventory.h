#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class IApplicationProvider;
class InventoryHandler;

/// Opens the player's belongings over the home island, making the island's handler for them the first time. Items
/// handed on for a present go to `onRequestPresent`, for a trade to `onRequestTrade`.
void OpenHomeInventory(Ref<InventoryHandler>& handler, IApplicationProvider& provider,
                       Callback<void(const std::vector<std::string>&)> onRequestPresent,
                       Callback<void(const std::vector<std::string>&)> onRequestTrade);

} // namespace Verant::Pomlet
