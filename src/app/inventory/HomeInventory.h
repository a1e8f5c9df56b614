#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class IApplicationProvider;
class InventoryHandler;

/// Opens the player's belongings over the home island, making the island's handler for them the first time.
/// Presents and trades are not in this game yet, so handing an item on from its detail says so.
void OpenHomeInventory(Ref<InventoryHandler>& handler, IApplicationProvider& provider);

} // namespace Verant::Pomlet
