#pragma once

#include "app/Prelude.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace item_enum {
enum ItemRarity : int;
}
namespace Engine {
class Node;
class Text;
} // namespace Engine

/// Filtering and sorting the player's items, as every item list does it.
namespace Verant::Pomlet::Filter {

/// Pairs: the even value ascends, the odd one descends.
enum class SortType {
    GET_ASC = 0,
    GET_DESC = 1,
    RELEASE_ASC = 2,
    RELEASE_DESC = 3,
    RARITY_ASC = 4,
    RARITY_DESC = 5,
    STOCK_ASC = 6,
    STOCK_DESC = 7,
    WISH_ASC = 8,
    WISH_DESC = 9,
};

/// Whether a list may list an item in the own shop; 0 when it may.
enum class MyShopSellableStatus { Sellable = 0, NgEverytime = 1, NgPeriod = 2, NgWearing = 3 };

namespace Define {
inline constexpr std::string_view FileName = "ItemFilterHandler";
/// The name of a sort order, shared by both directions, in Japanese.
std::string_view SortTypeName(SortType type);
} // namespace Define

bool IsAscending(SortType type);
/// Shows a list's order over it: the order's name, as the screen words it, and the arrow of its direction.
void ShowSortOrder(SortType type, std::string_view shownName, Text& name, Node& ascendingIcon, Node& descendingIcon);

/// One state of the filter: the sort order, the least stock, the rarities and a keyword.
class ItemFilterSetting {
public:
    using SellableStatus = Callback<MyShopSellableStatus(const std::string&)>;

    ItemFilterSetting() = default;
    ItemFilterSetting(SortType sort, std::vector<::item_enum::ItemRarity> rarities, int itemNum, std::string keyword,
                      SellableStatus sellable = {});

    void SetSortType(SortType type) { SortTypeSetting = type; }
    /// Keeps the sort order.
    void ResetFilter();
    bool CheckFilter(int itemNum, ::item_enum::ItemRarity rarity, std::string_view name) const;
    bool isDefaultFilterSetting(int defaultItemNum) const;
    /// The same order, count, rarities in any order and keyword.
    bool isEqual(const ItemFilterSetting& other) const;
    ItemFilterSetting Copy() const { return *this; }

    SortType SortTypeSetting = SortType::GET_DESC;
    int ItemNumSetting = 0;
    std::vector<::item_enum::ItemRarity> ItemRaritySetting;
    std::string KeywordSetting;
    /// Carried to the own-shop inventory; the filter does not read it.
    SellableStatus GetMyShopSellableStatus;
};

/// The key by which an item sorts under the setting's order.
std::int64_t SortKey(SortType type, std::int64_t createTime, std::int64_t startAt, int rarity, int stock,
                     std::int64_t wishDate);

/// One item to sort: its key, then its master order and id break ties.
struct SortEntry {
    std::int64_t key = 0;
    int order = 0;
    std::string_view id;
    std::size_t index = 0;
};

/// The indices of the entries in the order that the sort type asks for: ascending by key, master order and id, and
/// for a descending type the whole reversed.
std::vector<std::size_t> SortedIndices(std::vector<SortEntry> entries, bool ascending);

} // namespace Verant::Pomlet::Filter
