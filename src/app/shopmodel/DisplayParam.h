#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace item_enum {
enum ItemCategory : int;
enum ItemRarity : int;
enum ItemAttribute : int;
} // namespace item_enum
namespace gacha {
class GachaReward;
}

namespace Verant::Pomlet {

class IUserModel;
class ItemMasterRepository;

/// One item of a shop or gacha item list, as every list of the shops shows it. A list hands `displayId` back with the
/// item id when the player picks the item or when it asks whether the item is worn; its builder decides the numbering.
struct DisplayParam {
    int displayId = 0;
    /// The store product the item belongs to, when it is sold by a store.
    std::string productId;
    std::int32_t price = 0;
    /// The item's id in the item master; empty for an id that the master does not know.
    std::string itemId;
    ::item_enum::ItemCategory category{};
    int type = 0;
    ::item_enum::ItemRarity rarity{};
    ::item_enum::ItemAttribute attribute{};
    /// How many the player holds; -1 when the player has never had a record of it.
    int userStock = 0;
    std::string frameUrl;
    Color stockTextColor = Color::Clear();

    /// The item as the master and the player's belongings describe it. An id that the master lacks gives a blank
    /// record, which still takes its place in a reward's items.
    static DisplayParam FromItem(const ItemMasterRepository& items, const IUserModel& user, const std::string& itemId,
                                 int displayId);
};

/// The items of one gacha reward, in the reward's order.
struct DisplayItems {
    std::vector<DisplayParam> items;

    /// One record for each item of the reward, numbered by position from `firstDisplayId`.
    static DisplayItems FromReward(const ItemMasterRepository& items, const IUserModel& user,
                                   const ::gacha::GachaReward& reward, int firstDisplayId);
};

/// What an item list is given: one array for each showcase entry, of which the list shows the first element.
using DisplayParamList = std::vector<std::vector<DisplayParam>>;

} // namespace Verant::Pomlet
