/*
 * Holds one list row copied from an item's master record plus a stock count; the enums are
 * declared ahead with int underneath, so their full definitions are not needed here.
 */
#pragma once

#include <string>

namespace item_enum {
enum ItemAttribute : int;
enum ItemCategory : int;
enum ItemRarity : int;
} // namespace item_enum
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

/// One item that a player wears.
struct ProfileEquipmentItemData {
    ProfileEquipmentItemData(const ::master::ClientItemMst& item, int stock);

    std::string ItemId;
    std::string Name;
    int Stock = 0;
    ::item_enum::ItemRarity Rarity{};
    int ItemType = 0;
    ::item_enum::ItemCategory Category{};
    ::item_enum::ItemAttribute Attribute{};
    bool Selected = false;
};

} // namespace Verant::Pomlet
