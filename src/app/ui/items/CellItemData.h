#pragma once

#include "app/Prelude.h"

namespace item {
class UserItem;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet::Inventory {

/// Why the inventory is open: browsing, picking items for a present or a trade, or picking one to sell.
enum class Mode { NONE = 0, NORMAL = 1, PRESENT = 2, MYSHOP = 3 };

/// One cell of the inventory's list: an item the player holds and how the list shows it. Rebuilt with the list.
struct CellItemData {
    /// An empty cell, for a place past the end of the list.
    CellItemData() = default;
    CellItemData(Mode mode, Ref<const ::master::ClientItemMst> master, Ref<const ::item::UserItem> userItem,
                 int equipedCount, bool presentSelect, bool recycleSelect, bool targetWishItem, bool thumbDisable)
        : Mode(mode),
          Master(std::move(master)),
          UserItem(std::move(userItem)),
          EquipedCount(equipedCount),
          RecycleSelect(recycleSelect),
          PresentSelect(presentSelect),
          TargetWishItem(targetWishItem),
          ThumbDisable(thumbDisable)
    {}

    Inventory::Mode Mode = Inventory::Mode::NONE;
    Ref<const ::master::ClientItemMst> Master;
    Ref<const ::item::UserItem> UserItem;
    /// 0 or 1: placed on the island, or worn in the avatar's current outfit.
    int EquipedCount = 0;
    bool RecycleSelect = false;
    bool PresentSelect = false;
    /// On the friend's wish list.
    bool TargetWishItem = false;
    bool ThumbDisable = false;
};

} // namespace Verant::Pomlet::Inventory
