/*
 * Turns held items and bare item ids into list entries, and filters and orders lists of such
 * entries. FromUserItem and FromId both end in Make, which yields nothing when the master is
 * absent, so callers test the optional before they add it. Shown works on copies and leaves its
 * input as it was, so a caller can go on using that list as a cache. CheckWish stands apart: it
 * sends one wish change through the handler it is given and reports the outcome.
 */
#include "app/wishlist/WishlistEntries.h"

#include "app/core/AbstractHandler.h"
#include "app/core/items/InventoryDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/filter/ItemFilterSetting.h"
#include "app/ui/layer/ApplicationService.h"
#include "engine/core/Format.h"
#include "engine/core/Shared.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// A stand-in for the viewer's stock of an item they hold none of.
Ref<const ::item::UserItem> NoneHeld(const std::string& id)
{
    ::item::UserItem none;
    none.set_id(id);
    return Share(std::move(none));
}

} // namespace

std::string WishlistEntries::WishIdOf(const ::master::ClientItemMst& item) const
{
    // Front and back hair resolve to their set, so both halves of one set give the same id. A part
    // for which no set is found falls through to its own id.
    if (item.type() == ::item_type_enum::FRONT_HAIR || item.type() == ::item_type_enum::BACK_HAIR)
        if (const Ref<const ::master::ClientItemMst> set = master.Item().SetItemGetOrDefault(item.id()))
            return set->id();
    return item.id();
}

std::optional<ItemListEntry> WishlistEntries::Make(Ref<const ::master::ClientItemMst> item,
                                                   Ref<const ::item::UserItem> held, ItemListShowFlag flag,
                                                   std::int64_t wishDate) const
{
    if (!item)
        return std::nullopt; // An id that this client's master lacks gives no entry.
    ItemListEntry entry;
    // This has to run before the master is moved into the entry on the next line.
    entry.IdForWish = WishIdOf(*item);
    entry.Master = std::move(item);
    // Item is never null after this, so readers may ask for its stock without a test.
    entry.Item = held ? std::move(held) : NoneHeld(entry.IdForWish);
    entry.WishDate = wishDate;
    entry.Wished = model.Wishlist().GetWishedProperty(entry.IdForWish);
    entry.Privated = model.Wishlist().GetPrivateProperty(entry.IdForWish);
    entry.ShowFlag = flag;
    return entry;
}

// The item must not be null. It is kept as the entry's holding without a search of the stock, and
// the wish date is 0.
std::optional<ItemListEntry> WishlistEntries::FromUserItem(const Ref<const ::item::UserItem>& item,
                                                           ItemListShowFlag flag) const
{
    return Make(master.Item().GetOrDefault(item->id()), item, flag, 0);
}

std::optional<ItemListEntry> WishlistEntries::FromId(const std::string& itemId, ItemListShowFlag flag,
                                                     std::int64_t wishDate) const
{
    const Ref<const ::master::ClientItemMst> item = master.Item().GetOrDefault(itemId);
    if (!item)
        return std::nullopt;
    const std::string wishId = WishIdOf(*item);
    // The copy must live until Make is called, because held points into it. The search uses the
    // wish id, not itemId: for a front hair part whose set is held three times, the entry gets the
    // set's holding with stock 3, while its Master stays the part.
    const std::vector<Ref<const ::item::UserItem>> stock = model.Own().Items();
    const auto held =
        std::ranges::find_if(stock, [&](const Ref<const ::item::UserItem>& own) { return own->id() == wishId; });
    return Make(item, held != stock.end() ? *held : nullptr, flag, wishDate);
}

int WishlistEntries::PomletUseCount(const std::string& itemId) const
{
    const PomletProperties pomlets = model.Account().PomletPropertyList();
    return static_cast<int>(
        std::ranges::count_if(pomlets, [&](const Ref<PomletProperty>& pomlet) { return pomlet->IsEquipped(itemId); }));
}

std::string WishlistEntries::CellLabel(int used, int stock, bool isPomletFashion)
{
    // The first number is what is left, not what is worn: 2 used of 5 gives "3/5". For other items
    // used is ignored and the label is "x5".
    if (isPomletFashion)
        return Format("{0}/{1}", std::to_string(stock - used), std::to_string(stock));
    return Format("x{0}", std::to_string(stock));
}

std::vector<Filter::SortType> WishlistEntries::HiddenSorts(bool isMyList, bool isWishTab)
{
    using Filter::SortType;
    if (isMyList)
        return isWishTab ? std::vector{SortType::GET_ASC} : std::vector{SortType::WISH_ASC};
    if (isWishTab)
        return {SortType::GET_ASC, SortType::WISH_ASC};
    return {SortType::GET_ASC, SortType::WISH_ASC, SortType::STOCK_ASC};
}

// None of these orders is among those that HiddenSorts returns for the same arguments; a change to
// one has to be checked against the other.
Filter::SortType WishlistEntries::DefaultSort(bool isMyList, bool isWishTab)
{
    using Filter::SortType;
    if (!isMyList)
        return SortType::RELEASE_DESC;
    return isWishTab ? SortType::WISH_DESC : SortType::GET_DESC;
}

std::vector<ItemListEntry> WishlistEntries::Shown(const std::vector<ItemListEntry>& list, SubCategory subTab,
                                                  const Filter::ItemFilterHandler* filter, ShownRules rules)
{
    std::vector<::item_type_enum::ItemType> types = InventoryDefine::GetItemTypes(subTab);
    if (rules.hairAsFashion && subTab == SubCategory::FASHION_ALL) {
        types.push_back(::item_type_enum::FRONT_HAIR);
        types.push_back(::item_type_enum::BACK_HAIR);
    }
    std::vector<ItemListEntry> kept;
    // Entries without a master are dropped here, which the givable test below relies on when it
    // reads Master.
    for (const ItemListEntry& entry : list)
        if (entry.Master && (!rules.presentsOnly || entry.Master->is_present()))
            kept.push_back(entry);
    // Without a filter the item types are not applied either: what was kept goes on in its old
    // order.
    std::vector<ItemListEntry> sorted =
        filter ? filter->DoFilterAndSort(kept, types, rules.typesOnly) : std::move(kept);
    const auto first = [&rules](const ItemListEntry& entry) {
        const auto has = [&entry](ItemListShowFlag flag) {
            return (static_cast<int>(entry.ShowFlag) & static_cast<int>(flag)) != 0;
        };
        // This rule wins if both are set; the givable rule is then not looked at.
        if (rules.wishedFirst)
            return has(ItemListShowFlag::WishButton) && entry.Wished && entry.Wished->Value();
        // More than one must be held, so that giving one away leaves the viewer a copy: stock 1
        // stays in place, stock 2 moves to the front.
        if (rules.givableFirst)
            return has(ItemListShowFlag::DoubleIcon) && entry.Master->is_present() && entry.Item->stock() > 1;
        return false;
    };
    // Stable, so the filter's order survives within both groups: A, B, C, D with B and D preferred
    // becomes B, D, A, C.
    std::ranges::stable_partition(sorted, first);
    return sorted;
}

// The handler and the id are taken by value because the coroutine goes on using its arguments
// after the caller has returned.
Task<bool> WishlistEntries::CheckWish(Ref<AbstractHandler> handler, std::string wishId, bool on)
{
    bool failed = false;
    co_await handler->UserModel().Operator().CheckWishListAsync(
        std::move(wishId), on, {handler.Get(), [&failed](const GrpcClientException&) { failed = true; }});
    if (!failed)
        handler->LayerHandler().AddExclusiveToast(on ? Localize("ウィッシュリストに追加されました")
                                                     : Localize("ウィッシュリストから削除しました"),
                                                  ToastTag::WishList);
    co_return !failed;
}

} // namespace Verant::Pomlet
