/*
 * Builds the entries of the three tabs and puts them on the screen. OnRequestWishList drives it:
 * the player's own lists are made anew from the local model, another player's come from the cache
 * or, when that is empty, from the server through FetchOtherList. The result passes through
 * GetFilteredList into filteredList and from there to the layer. Because the reads wait, the
 * opening number and the tabs are noted beforehand and compared afterwards, so that a late reply
 * does not overwrite a newer view.
 */
#include "app/wishlist/WishlistHandler.h"

#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/items/IUserWishlistModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/profile/ProfileData.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "app/wishlist/WishlistEntries.h"
#include "engine/core/Shared.h"
#include "enum/item_type.pb.h"
#include "fashion/fashion.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"
#include "wishlist/wishlist.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Worn fashion and worn face items are shown as one outfit in a single row; worn island and
// creature items get a row each.
bool IsBundleView(WishlistHandler::MainTab tab, SubCategory subTab)
{
    return tab == WishlistHandler::MainTab::Wearing &&
           (subTab == SubCategory::FASHION_ALL || subTab == SubCategory::FACE_ALL);
}

} // namespace

// Making entries

std::optional<WishlistItemData> WishlistHandler::SelectFromUserDataFunc(const Ref<const ::item::UserItem>& item,
                                                                        MainTab tab) const
{
    // The helper holds just two references, so making one for each call costs little.
    return WishlistEntries(UserModel(), Master()).FromUserItem(item, GetShowFlag(tab, isMyList));
}

std::optional<WishlistItemData> WishlistHandler::SelectFromIdFunc(const std::string& itemId, MainTab tab,
                                                                  std::int64_t wishDate) const
{
    return WishlistEntries(UserModel(), Master()).FromId(itemId, GetShowFlag(tab, isMyList), wishDate);
}

// The player's own lists

WishlistHandler::Entries WishlistHandler::GetMyItemList(MainTab tab, SubCategory subTab) const
{
    Entries entries;
    // Items that the masters lack give no entry and are left out without a gap.
    const auto add = [&entries](std::optional<WishlistItemData> entry) {
        if (entry)
            entries.push_back(std::move(*entry));
    };
    switch (tab) {
    case MainTab::Wearing: {
        const PomletProperties pomlets = UserModel().Account().PomletPropertyList();
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items()) {
            // The island sub tab asks what stands on the island, any other one what the creatures
            // wear. The avatar's outfit is not looked for here: OnRequestWishList takes it from
            // GetMyBundleList.
            const bool inUse = subTab == SubCategory::POT_ALL
                                   ? UserModel().Pot().IsEquip(item->id())
                                   : std::ranges::any_of(pomlets, [&](const Ref<PomletProperty>& pomlet) {
                                         return pomlet->IsEquipped(item->id());
                                     });
            if (inUse)
                add(SelectFromUserDataFunc(item, tab));
        }
        break;
    }
    case MainTab::Wish:
        // Wishes are looked up by id, as the player may hold none of them; the date goes along for
        // the sorts by wish.
        for (const Ref<const ::wishlist::WishItemInfo>& wish : UserModel().Wishlist().WishList())
            add(SelectFromIdFunc(wish->item_id(), tab, wish->add_at()));
        break;
    case MainTab::Double:
        for (const Ref<const ::item::UserItem>& item : UserModel().Own().Items())
            if (item->stock() > 1)
                add(SelectFromUserDataFunc(item, tab));
        break;
    }
    return entries;
}

WishlistHandler::Entries WishlistHandler::GetMyBundleList(int coordinate) const
{
    Entries entries;
    const CoordinateList coordinates = UserModel().Fashions().Coordinates();
    // A negative index, one past the end and a null coordinate all give an empty list. With no
    // coordinates, index 0 already fails, as 0 >= 0. The sign is tested first, so the cast to
    // size_t is sound.
    if (coordinate < 0 || coordinate >= std::ssize(coordinates) || !coordinates[static_cast<std::size_t>(coordinate)])
        return entries;
    for (const std::string& id :
         FashionProtoExteinsion::ToIds(coordinates[static_cast<std::size_t>(coordinate)]->wearing()))
        if (auto entry = SelectFromIdFunc(id, MainTab::Wearing))
            entries.push_back(std::move(*entry));
    return entries;
}

// Another player's lists

Task<std::optional<WishlistHandler::Entries>> WishlistHandler::FetchOtherList(MainTab tab)
{
    // Owner and opening number are copied before the first wait, because another opening may
    // replace profileData in the meantime.
    const std::string owner = profileData->Mycode();
    const int asked = opening;
    Entries entries;
    const auto add = [&entries](std::optional<WishlistItemData> entry) {
        if (entry)
            entries.push_back(std::move(*entry));
    };
    switch (tab) {
    case MainTab::Double: {
        const Ref<const ::wishlist::ItemListReply> doubles = co_await RequestDoubleList(owner);
        // Nothing is returned both for a failed read and for a reply to an earlier opening.
        // Neither may reach the caches, which by then can belong to another player.
        if (!doubles || asked != opening)
            co_return std::nullopt;
        for (const std::string& id : doubles->item_id_list())
            add(SelectFromIdFunc(id, tab));
        break;
    }
    case MainTab::Wish: {
        const Ref<const ::wishlist::WishListReply> wishes = co_await RequestWishList(owner);
        if (!wishes || asked != opening)
            co_return std::nullopt;
        for (const ::wishlist::WishItemInfo& wish : wishes->item_list())
            add(SelectFromIdFunc(wish.item_id(), tab, wish.add_at()));
        break;
    }
    case MainTab::Wearing: {
        const Ref<const ::wishlist::EquippedItemListReply> worn = co_await RequestWearingList(owner);
        if (!worn || asked != opening)
            co_return std::nullopt;
        // The outfit is gathered apart because it is needed twice: in the tab's full list, and
        // alone for the bundle row.
        Entries outfit;
        for (const std::string& id : worn->item_list_hom())
            if (auto entry = SelectFromIdFunc(id, tab))
                outfit.push_back(std::move(*entry));
        for (const std::string& id : worn->item_list_island())
            add(SelectFromIdFunc(id, tab));
        for (const std::string& id : worn->item_list_pomlet())
            add(SelectFromIdFunc(id, tab));
        // The outfit is copied here before the next line moves it away; swapped, the tab's list
        // would lack it.
        entries.insert(entries.end(), outfit.begin(), outfit.end());
        bundleListCache = std::move(outfit);
        break;
    }
    }
    // Whatever tab is shown by now, the reply fills the cache of the tab it was read for.
    itemListCache[tab] = entries;
    co_return entries;
}

// Refreshing

Task<> WishlistHandler::OnRequestWishList(bool isKeepScroll)
{
    // This wait comes before the tabs are read below, so a tab changed during it is already the
    // one that gets built.
    if (isMyList && UserModel().Wishlist().MaxCountDirty())
        co_await UserModel().Operator().GetWishlistMaxCountAsync();
    const MainTab tab = currentMainTab;
    const SubCategory subTab = currentSubTab;
    const int asked = opening;

    Entries entries;
    if (isMyList) {
        // The bundle view of the player's own outfit is built further down, so no list is made for
        // it here.
        if (!IsBundleView(tab, subTab)) {
            entries = GetMyItemList(tab, subTab);
            itemListCache[tab] = entries;
        }
    } else if (itemListCache[tab]) {
        // A refresh of another player's tab reuses what was read once per opening, so new filters
        // or priorities cost no server call. An empty list counts as read too.
        entries = *itemListCache[tab];
    } else {
        std::optional<Entries> fetched = co_await FetchOtherList(tab);
        if (!fetched)
            co_return; // The tab is asked for again at its next refresh.
        entries = std::move(*fetched);
    }

    const Ref<WishlistLayer> screen = wishlistLayer.Lock();
    // A refresh that the player overtook by changing tabs shows nothing: the later one shows the tab now current.
    if (!screen || asked != opening || tab != currentMainTab || subTab != currentSubTab)
        co_return;
    const bool bundled = IsBundleView(tab, subTab);
    // Cleared only after the check above, so an overtaken refresh leaves the rows of the newer one
    // alone.
    filteredList.clear();
    if (bundled) {
        // The player's own outfit is the first coordinate; another player's was put aside by
        // FetchOtherList when the tab was read.
        const Entries outfit = isMyList ? GetMyBundleList(0) : bundleListCache;
        // The row is added even when no entry passes, so the owner's picture and name still show.
        filteredList.emplace_back(profileData->HomThumbUrl(), profileData->HomName(),
                                  GetFilteredList(outfit, tab, subTab));
    } else {
        for (WishlistItemData& entry : GetFilteredList(entries, tab, subTab))
            filteredList.emplace_back(std::move(entry));
    }
    screen->UpdateList(bundled, isMyList && tab == MainTab::Wish, isMyList && tab == MainTab::Double, filteredList,
                       isKeepScroll);
}

WishlistHandler::Entries WishlistHandler::GetFilteredList(const Entries& list, MainTab tab, SubCategory subTab) const
{
    // The two priorities need different tabs, so at most one of them is set in a call. The worn
    // tab filters by type only and counts hair parts as fashion; the duplicates leave out what
    // can't be presented.
    return WishlistEntries::Shown(list, subTab, filters.Handler().Get(),
                                  {.hairAsFashion = tab == MainTab::Wearing,
                                   .presentsOnly = tab == MainTab::Double,
                                   .typesOnly = tab == MainTab::Wearing,
                                   .wishedFirst = tab == MainTab::Double && isWishPriority,
                                   .givableFirst = tab == MainTab::Wish && isDoublePriority});
}

} // namespace Verant::Pomlet
