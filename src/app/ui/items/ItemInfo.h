#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum

namespace Verant::Pomlet {

/// An item chosen for a present or a trade, with how many and within which bounds.
struct ItemInfo {
    std::string Id;
    int Type = 0;
    ::item_enum::ItemCategory Category{};
    ::item_enum::ItemRarity Rarity{};
    ::item_enum::ItemAttribute Attribute{};
    int Cnt = 0;
    int UsableMaxCnt = 0;
    int MinCnt = 1;
};

/// The items of one present or trade. The handler, its model and its screen hold the same list and the same entries,
/// so that a count changed by one of them is what the others show and send.
using ItemInfoList = std::vector<Ref<ItemInfo>>;

} // namespace Verant::Pomlet
