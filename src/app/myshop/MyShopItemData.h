#pragma once

#include "app/Prelude.h"
#include "enum/item_enum.pb.h"
#include "myshop/myshop.pb.h"

#include <string>

namespace Engine {
template<typename T>
class ReactiveProperty;
}

namespace Verant::Pomlet {

/// One listed product as the shop's grid and receipt show it: the product, what the item master says of its item, how
/// many of it the viewing player holds, and the viewer's wish mark of it.
struct MyShopItemData {
    ::myshop::ProductInfo SellItemInfo;
    int ItemType = 0;
    ::item_enum::ItemCategory Category = ::item_enum::item_category_none;
    ::item_enum::ItemRarity Rarity = ::item_enum::ITEM_RARITY_NONE;
    ::item_enum::ItemAttribute Attribute = ::item_enum::ITEM_ATTRIBUTE_NONE;
    std::string ItemName;
    /// The viewing player's stock of the item; -1 without a record of it.
    int Stock = 0;
    /// The one wish mark that the wish list keeps for the item, so that every cell of it follows a change.
    Ref<const ReactiveProperty<bool>> Wished;
};

} // namespace Verant::Pomlet
