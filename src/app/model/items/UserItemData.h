#pragma once

#include "app/Prelude.h"
#include "app/model/ModelMessages.h"

namespace Verant::Pomlet {

/// One gain or loss of an item, as it is shown to the player.
struct UserItemData {
    /// Empty for an id that the item master does not know.
    Ref<const ::master::ClientItemMst> Master = {};
    /// Negative for a loss.
    int Amount = 0;
    /// The player has never held the item before.
    bool IsNew = false;
};

} // namespace Verant::Pomlet
