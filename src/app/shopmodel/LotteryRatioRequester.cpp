/*
 * Turns the server's odds tables into rows of master items for display. Both load methods differ
 * in the request and then share ToRatio, which resolves the reward items through AddKnown, groups
 * the rows by rarity in RatioList and builds the preview lists from the optional coorde info.
 * ToRatio and the two preview getters are static and work from the reply and the item master
 * alone. Item ids that the master does not know are dropped along the way, so a list can be
 * shorter than what the server sent.
 */
#include "app/shopmodel/LotteryRatioRequester.h"

#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/network/INetworkHandler.h"
#include "fashion/fashion.pb.h"
#include "gacha/ratio.client.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Adds at most one row. An empty or unknown id adds nothing, so the rows hold no null and callers
// may read them without a test.
void AddKnown(std::vector<ItemRow>& rows, const ItemMasterRepository& items, const std::string& id)
{
    if (id.empty())
        return;
    if (auto row = items.GetOrDefault(id))
        rows.push_back(std::move(row));
}

} // namespace

// Members are initialised in the order of their declaration, so IsRatioChange reads changeRatio
// before ChangeRatio moves it away. Swapping the two declarations would make the flag read a
// moved-from string.
RatioParam::RatioParam(std::vector<ItemRow> master, std::string ratio, std::string changeRatio)
    : Master(std::move(master)),
      Ratio(std::move(ratio)),
      IsRatioChange(!changeRatio.empty()),
      ChangeRatio(std::move(changeRatio))
{}

RatioList::RatioList(std::string title, ::gacha_enum::GachaType gachaType, const std::vector<RatioParam>& rows)
    : Title(std::move(title)), GachaType(gachaType)
{
    // Walks the rarity values from RETRY down to ITEM_RARITY_NONE, which gives the groups their
    // order. A row whose rarity lies outside this range enters no group.
    for (int rarity = ::item_enum::RETRY; rarity >= ::item_enum::ITEM_RARITY_NONE; --rarity) {
        std::vector<RatioParam> group;
        // The first item decides: a reward whose items have rarities 3 and 5, in that order, goes
        // under 3. The empty test guards front(), which needs at least one item.
        for (const auto& row : rows)
            if (!row.Master.empty() && row.Master.front()->rarity() == rarity)
                group.push_back(row);
        // A rarity without rows gets no group, so ParamList has no empty headings.
        if (!group.empty())
            ParamList.emplace_back(static_cast<::item_enum::ItemRarity>(rarity), std::move(group));
    }
}

Task<std::optional<Ratio>> LotteryRatioRequester::LoadGachaRatioAsync(int themeId)
{
    ::ratio::GachaId request;
    request.set_theme_id(themeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::ratio::RatioClient(invoker).GachaRatioList(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return std::nullopt;
    co_return ToRatio(*result.Result, Master().Item());
}

Task<std::optional<Ratio>> LotteryRatioRequester::LoadLuckyBagRatioAsync(std::string shopId)
{
    ::ratio::LuckeyShopId request;
    request.set_shop_id(shopId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::ratio::RatioClient(invoker).LuckeyBagRatioList(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return std::nullopt;
    co_return ToRatio(*result.Result, Master().Item());
}

namespace {

/// The values of a map sent as its list of entries, as a map reads them: in the order in which their keys first came,
/// a key sent again replacing the value of its first place.
template<typename Entries>
std::vector<const ::ratio::RatioInfoList*> MapValues(const Entries& entries)
{
    // The two vectors run in parallel, keys[i] naming values[i]. Both hold pointers into the
    // entries, so the reply must outlive the result.
    std::vector<const std::string*> keys;
    std::vector<const ::ratio::RatioInfoList*> values;
    for (const auto& entry : entries) {
        const auto known = std::ranges::find_if(keys, [&](const std::string* key) { return *key == entry.key(); });
        if (known == keys.end()) {
            keys.push_back(&entry.key());
            values.push_back(&entry.value());
        } else {
            // The place is kept and the value replaced: entries a=1, b=2, a=3 give 3, 2.
            values[known - keys.begin()] = &entry.value();
        }
    }
    return values;
}

} // namespace

Ratio LotteryRatioRequester::ToRatio(const ::ratio::RatioListReply& reply, const ItemMasterRepository& items)
{
    Ratio ratio;
    ratio.ThemeName = reply.theme_name();
    // Null stands for a reply without a preview, and both getters below turn it into none.
    const auto* coorde = reply.has_coorde_info() ? &reply.coorde_info() : nullptr;
    ratio.FashionCoord = GetFashionItems(coorde, items);
    ratio.PotCoord = GetPotItems(coorde, items);
    for (const auto& table : reply.ratio_map_list()) {
        std::vector<RatioParam> rows;
        for (const ::ratio::RatioInfoList* list : MapValues(table.ratio_map()))
            for (const auto& info : list->ratio_list()) {
                std::vector<ItemRow> masters;
                for (const auto& item : info.reward().item_list())
                    AddKnown(masters, items, item.item_id());
                // A reward of items that are all unknown has no rarity to show it under: it is left out.
                if (!masters.empty())
                    rows.emplace_back(std::move(masters), info.ratio(), info.changed_ratio());
            }
        // A table whose rewards were all left out still gets its entry, with an empty ParamList.
        ratio.RatioLists.emplace_back(table.name(), table.gacha_type(), std::move(rows));
    }
    return ratio;
}

std::optional<std::vector<std::vector<ItemRow>>>
LotteryRatioRequester::GetFashionItems(const ::gacha::ShopCoordeInfo* coorde, const ItemMasterRepository& items)
{
    // None means that there was no preview at all; a preview without outfits gives an empty list
    // instead.
    if (!coorde)
        return std::nullopt;
    std::vector<std::vector<ItemRow>> outfits;
    for (const auto& coordinate : coorde->coordinate_list()) {
        const auto& wearing = coordinate.wearing();
        // The outfit's list is added before its items are looked up, so an outfit with no known
        // item keeps its place as an empty list.
        auto& rows = outfits.emplace_back();
        for (const auto& id : FashionProtoExteinsion::ToFaceItemIds(wearing))
            AddKnown(rows, items, id);
        // Front and back hair are looked up apart and may lead to the same row. If both give id X,
        // X is listed once; if they give X and Y, both are listed, front first.
        const auto front = items.SetItemGetOrDefault(wearing.front_hair().id());
        const auto back = items.SetItemGetOrDefault(wearing.back_hair().id());
        if (front)
            rows.push_back(front);
        if (back && (!front || back->id() != front->id()))
            rows.push_back(back);
        // Hair was added above, so this list must come without it, or hair would show twice.
        for (const auto& id : FashionProtoExteinsion::ToFashionItemIdsWithoutHair(wearing))
            AddKnown(rows, items, id);
    }
    return outfits;
}

std::optional<std::vector<ItemRow>> LotteryRatioRequester::GetPotItems(const ::gacha::ShopCoordeInfo* coorde,
                                                                       const ItemMasterRepository& items)
{
    if (!coorde)
        return std::nullopt;
    std::vector<ItemRow> rows;
    // Ids that begin with "0000" are skipped before the lookup, whatever the master holds for
    // them.
    for (const auto& placed : coorde->island_items())
        if (!placed.item_id().starts_with("0000"))
            AddKnown(rows, items, placed.item_id());
    // The rows are compared by their type as a number, lowest first. A plain sort could shuffle
    // items of the same type.
    std::ranges::stable_sort(rows, {}, [](const ItemRow& row) { return static_cast<int>(row->type()); });
    return rows;
}

} // namespace Verant::Pomlet
