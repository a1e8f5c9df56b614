#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class IApplicationProvider;
class InventoryHandler;

/// Opens the player's belongings over the home island, making the island's handler for them the first time. An item
/// handed on for a trade goes to `onRequestTrade`; presents are not in this game yet, so handing one on says so.
void OpenHomeInventory(Ref<InventoryHandler>& handler, IApplicationProvider& provider,
                       Callback<void(const std::vector<std::string>&)> onRequestTrade);

} // namespace Verant::Pomlet
