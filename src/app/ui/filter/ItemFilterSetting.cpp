/*
 * Decides whether an item passes a filter and in what order the passing ones are listed.
 * CheckFilter tests count, rarity and keyword, and all three have to pass. For sorting, SortKey
 * reduces the chosen order to one integer per item, and SortedIndices orders the entries by it and
 * returns positions, so callers can rearrange containers of any type. Direction and name are both
 * worked out from the number of a SortType, so its values have to stay in ascending and descending
 * pairs.
 */
#include "app/ui/filter/ItemFilterSetting.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Filter {

std::string_view Define::SortTypeName(SortType type)
{
    // Halving joins a pair: STOCK_ASC (6) and STOCK_DESC (7) both give 3. The WISH pair gives 4
    // and takes the default.
    switch (static_cast<int>(type) / 2) {
    case 0:
        return "入手順";
    case 1:
        return "リリース順";
    case 2:
        return "レアリティ順";
    case 3:
        return "所持数順";
    default:
        return "追加順";
    }
}

bool IsAscending(SortType type)
{
    return static_cast<int>(type) % 2 == 0;
}

void ShowSortOrder(SortType type, std::string_view shownName, Text& name, Node& ascendingIcon, Node& descendingIcon)
{
    name.SetText(std::string(shownName));
    ascendingIcon.SetActive(IsAscending(type));
    descendingIcon.SetActive(!IsAscending(type));
}

ItemFilterSetting::ItemFilterSetting(SortType sort, std::vector<::item_enum::ItemRarity> rarities, int itemNum,
                                     std::string keyword, SellableStatus sellable)
    : SortTypeSetting(sort),
      ItemNumSetting(itemNum),
      ItemRaritySetting(std::move(rarities)),
      KeywordSetting(std::move(keyword)),
      GetMyShopSellableStatus(std::move(sellable))
{}

void ItemFilterSetting::ResetFilter()
{
    ItemNumSetting = 0;
    ItemRaritySetting.clear();
    KeywordSetting.clear();
    // The sellable check goes too, so a caller that still needs it has to set it again.
    GetMyShopSellableStatus = {};
}

bool ItemFilterSetting::CheckFilter(int itemNum, ::item_enum::ItemRarity rarity, std::string_view name) const
{
    // The least count itself passes: with 2 set, a stock of 2 stays and 1 is dropped.
    if (itemNum < ItemNumSetting)
        return false;
    if (!ItemRaritySetting.empty() && std::ranges::find(ItemRaritySetting, rarity) == ItemRaritySetting.end())
        return false;
    // Exactly as written: no folding of case or of full-width letters.
    return KeywordSetting.empty() || name.find(KeywordSetting) != std::string_view::npos;
}

bool ItemFilterSetting::isDefaultFilterSetting(int defaultItemNum) const
{
    return ItemNumSetting == defaultItemNum && ItemRaritySetting.empty() && KeywordSetting.empty();
}

bool ItemFilterSetting::isEqual(const ItemFilterSetting& other) const
{
    if (SortTypeSetting != other.SortTypeSetting || ItemNumSetting != other.ItemNumSetting ||
        KeywordSetting != other.KeywordSetting || ItemRaritySetting.size() != other.ItemRaritySetting.size())
        return false;
    // The sizes are equal by now, so looking one way is enough as long as neither list repeats a
    // rarity. The sellable check is not compared.
    return std::ranges::all_of(ItemRaritySetting, [&](::item_enum::ItemRarity rarity) {
        return std::ranges::find(other.ItemRaritySetting, rarity) != other.ItemRaritySetting.end();
    });
}

std::int64_t SortKey(SortType type, std::int64_t createTime, std::int64_t startAt, int rarity, int stock,
                     std::int64_t wishDate)
{
    switch (type) {
    case SortType::GET_ASC:
    case SortType::GET_DESC:
        return createTime;
    case SortType::RELEASE_ASC:
    case SortType::RELEASE_DESC:
        return startAt;
    case SortType::RARITY_ASC:
    case SortType::RARITY_DESC:
        return rarity;
    case SortType::STOCK_ASC:
    case SortType::STOCK_DESC:
        return stock;
    case SortType::WISH_ASC:
    case SortType::WISH_DESC:
        return wishDate;
    }
    // Reached only by a value outside the enum; all items then tie and fall back to master order
    // and id.
    return 0;
}

std::vector<std::size_t> SortedIndices(std::vector<SortEntry> entries, bool ascending)
{
    // For (key, order) pairs (5,1), (5,2) and (3,9), ascending gives (3,9), (5,1), (5,2), and
    // descending gives (5,2), (5,1), (3,9).
    std::ranges::stable_sort(entries, [](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.order != b.order)
            return a.order < b.order;
        return a.id < b.id;
    });
    // A descending order reverses the ties too.
    if (!ascending)
        std::ranges::reverse(entries);
    std::vector<std::size_t> indices;
    indices.reserve(entries.size());
    for (const SortEntry& entry : entries)
        indices.push_back(entry.index);
    return indices;
}

} // namespace Verant::Pomlet::Filter
