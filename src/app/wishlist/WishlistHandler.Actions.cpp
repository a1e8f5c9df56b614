/*
 * Answers what the player does on the open wish list: changing tab, priority or filter, marking
 * wishes and private items, opening an item's detail and giving it away. Changes to what is listed
 * end in OnRequestWishList, started without waiting, which reads the current tabs and priorities
 * from the handler's fields, so those are set first. A gift takes another path: OnTapGive checks
 * the item and calls an opener, and OnGiven then writes the new stock into the rows and caches
 * without a new list read.
 */
#include "app/wishlist/WishlistHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/profile/ProfileData.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/items/ItemDetailLayer.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/wishlist/WishlistEntries.h"
#include "engine/core/Shared.h"
#include "enum/friend_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

// Tabs, priorities and the filter

void WishlistHandler::OnChangeTab(MainTab mainTab, SubCategory subTab)
{
    // Both tabs are set before the refresh starts, since it compares them later to tell whether it
    // was overtaken. The filter changes tab before ShowFilterState, which reads the filter now in
    // force.
    currentMainTab = mainTab;
    currentSubTab = subTab;
    filters.ChangeTab(mainTab);
    ShowFilterState();
    OnRequestWishList(false).Forget();
}

void WishlistHandler::ShowFilterState()
{
    // Both can be missing, for instance after Close, which drops the layer; there is then nothing
    // to update.
    const Ref<WishlistLayer> screen = wishlistLayer.Lock();
    const Ref<Filter::ItemFilterHandler> filter = filters.Handler();
    if (!screen || !filter)
        return;
    screen->UpdateFilterButton(filter->isFilterOn());
    screen->SetSortName(filter->Setting().SortTypeSetting);
    // The bulk buttons act on the whole kind, so they wait while a filter narrows what the player sees; judged at
    // every tab, since each tab keeps a filter of its own.
    screen->SetPrivateFilterInteractable(!filter->isFilterOn());
}

void WishlistHandler::OnChangePriority(bool enable)
{
    // The switch means something else on each tab: on the wishes it brings the givable items
    // first, elsewhere the wished ones. Two fields keep the choices apart, so switching one tab
    // does not alter the other.
    if (currentMainTab == MainTab::Wish)
        isDoublePriority = enable;
    else
        isWishPriority = enable;
    OnRequestWishList(false).Forget();
}

void WishlistHandler::OnTapFilterButton()
{
    filters.OpenScreen(currentMainTab, {this, [this](bool changed) { OnFilterClose(changed); }});
}

void WishlistHandler::OnFilterClose(bool isFilterUpdate)
{
    // KeepChange is asked only when the filter reports a change, but the list is refreshed either
    // way.
    if (isFilterUpdate && filters.KeepChange(currentMainTab))
        ShowFilterState();
    OnRequestWishList(false).Forget();
}

// Wishes and private marks

Task<> WishlistHandler::OnCheckWish(std::string itemId, bool isOn)
{
    // On the duplicates that bring the wished first, a new wish moves its row.
    if (co_await WishlistEntries::CheckWish(this, std::move(itemId), isOn) && currentMainTab == MainTab::Double &&
        isWishPriority)
        OnRequestWishList(false).Forget();
}

Task<> WishlistHandler::OnBulkPrivate(bool makesPrivate)
{
    // The ids are gathered before the first wait, as filteredList may be rebuilt while the server
    // answers. They come from the rows as shown, and are wish ids, so a hair part stands for its
    // set.
    std::vector<std::string> itemIds;
    for (const WishlistLayoutItemInfo& row : filteredList)
        for (const WishlistItemData& entry : row.Items)
            itemIds.push_back(entry.IdForWish);
    const ::wishlist::WishItemCategory category = GetCategory(currentSubTab);
    if (makesPrivate)
        co_await UserModel().Operator().BulkRegistAsync(category, std::move(itemIds));
    else
        co_await UserModel().Operator().BulkUnregistAsync(category, std::move(itemIds));
}

// An item tapped, and giving it away

Task<> WishlistHandler::OnSelectItem(WishlistItemData itemData)
{
    // On the player's own list the friend status is not asked at all.
    const bool notFriend = !isMyList && profileData->FriendStatus() != ::friend_enum::FRIEND;
    // On another player's wishes, a hair part that the viewer could give is shown as itself.
    const bool ownPiece =
        !isMyList && currentMainTab == MainTab::Wish && itemData.Item->stock() >= 2 && itemData.Master->is_present();
    // A front hair part of a set held twice opens as the part; held once, it opens as the set,
    // because IdForWish names the set.
    const std::string shownId = ownPiece ? itemData.Master->id() : itemData.IdForWish;
    // The layer is remembered so that OnGiven can correct the stock it shows. The callbacks hold
    // their own copy of the entry, since filteredList can be rebuilt while the detail is open.
    itemDetailLayer = co_await Service().ItemDetail().OpenForGift(
        shownId, notFriend, {this, [this, itemData] { OnTapGive(itemData, false).Forget(); }},
        {this, [this, itemData] { OnTapGive(itemData, true).Forget(); }}, {this, [this] { UpdateWishListElement(); }});
}

// Takes the untranslated text, which is localized here, and returns once the popup is set up,
// without waiting for the player to close it.
Task<> WishlistHandler::ShowNotice(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize(message), {}, true);
}

Task<> WishlistHandler::OnTapGive(WishlistItemData itemData, bool isTrade)
{
    if (!itemData.Master->is_present()) {
        co_await ShowNotice("贈ることが出来ないアイテムです。");
        co_return;
    }
    // At least one copy must be free: with stock 3 and 2 in use the gift goes on, with stock 2 and
    // 2 in use it is refused. An item not held at all is refused here too, as 0 >= 0.
    if (GetEquipCount(*itemData.Master) >= itemData.Item->stock()) {
        co_await ShowNotice("このアイテムは使用中のため\n贈ることは出来ません。");
        co_return;
    }
    const Opener& opener = isTrade ? onOpenTrade : onOpenPresent;
    // Either opener may be empty, in which case the tap does nothing.
    if (!opener)
        co_return;
    // The id of the holding can differ from the master's id for a hair part, and OnGiven looks
    // entries up by the holding.
    const std::string heldId = itemData.Item->id();
    const bool own = isMyList;
    opener(own ? std::string() : profileData->Mycode(), own ? std::string() : profileData->HomName(),
           own ? std::string() : profileData->HomThumbUrl(), {{itemData.Master->id(), 1}},
           {this, [this, heldId](bool given) { OnGiven(heldId, given); }},
           {this, [this] {
                if (const Ref<WishlistLayer> screen = wishlistLayer.Lock())
                    screen->Refresh();
            }});
}

void WishlistHandler::OnGiven(const std::string& itemId, bool given)
{
    if (!given)
        return;
    // The count is read again from the model instead of being lowered by one, and is kept from
    // going below 0.
    const int stock = std::max(0, UserModel().Own().HavingCount(itemId));
    // Each entry owns its copy of the holding; the model's item is never written.
    const auto restock = [&](WishlistItemData& entry) {
        // Comparing the holding's id reaches both halves of a hair set, as they share one holding.
        if (entry.Item->id() != itemId)
            return;
        ::item::UserItem copy = *entry.Item;
        copy.set_stock(stock);
        entry.Item = Share(std::move(copy));
    };
    // Rows, tab caches and the bundle cache hold separate entries. Were one skipped, another
    // player's list would show the old stock again when it is next built from its cache.
    for (WishlistLayoutItemInfo& row : filteredList)
        std::ranges::for_each(row.Items, restock);
    for (auto& [tab, entries] : itemListCache)
        if (entries)
            std::ranges::for_each(*entries, restock);
    std::ranges::for_each(bundleListCache, restock);
    if (const Ref<WishlistLayer> screen = wishlistLayer.Lock()) {
        // A copy is handed over because filteredList has to stay filled for OnBulkPrivate. The
        // rows are not filtered again: a duplicate that falls from 2 to 1 keeps its row until the
        // next refresh.
        std::vector<WishlistLayoutItemInfo> rows = filteredList;
        screen->UpdateList(screen->List().IsBundle(), isMyList && currentMainTab == MainTab::Wish,
                           isMyList && currentMainTab == MainTab::Double, std::move(rows), true);
    }
    if (const Ref<ItemDetailLayer> detail = itemDetailLayer.Lock();
        detail && LayerHandler().Exists(LayerType::Middle, SubLayerType::ItemDetail))
        detail->UpdateStock(stock);
}

int WishlistHandler::GetEquipCount(const ::master::ClientItemMst& master) const
{
    const auto wornByAvatar = [this](const std::string& id) {
        // Only the first coordinate counts as worn; with none, or a null one, nothing is.
        const CoordinateList coordinates = UserModel().Fashions().Coordinates();
        return !coordinates.empty() && coordinates.front() &&
               FashionProtoExteinsion::IsEquipped(coordinates.front()->wearing(), id);
    };
    switch (master.category()) {
    case ::item_enum::island: {
        // Every copy that stands on the island is in use, not only the first.
        const auto layouts = UserModel().Pot().GetLayouts();
        // Without layouts the copies can't be counted, so the answer is at most 1. With them, an
        // item placed twice gives 2.
        if (!layouts)
            return UserModel().Pot().IsEquip(master.id()) ? 1 : 0;
        return static_cast<int>(
            std::ranges::count_if(layouts->equip_items(), [&](const ::island::IslandEquipItem& placed) {
                return placed.item_id() == master.id();
            }));
    }
    case ::item_enum::fashion:
        // A set is in use as soon as one of its parts is worn, so the parts are compared instead
        // of the set's own id.
        if (master.type() == ::item_type_enum::HAIR)
            return std::ranges::any_of(master.set_item_ids(), wornByAvatar) ? 1 : 0;
        return wornByAvatar(master.id()) ? 1 : 0;
    case ::item_enum::pomlet_fashion:
        // What the creatures wear is in use as much as what the avatar wears: it is never given away from them.
        return GetPomletUseCount(master.id());
    default:
        // Items of other categories never count as in use, so OnTapGive refuses them only when
        // none is held.
        return 0;
    }
}

} // namespace Verant::Pomlet
