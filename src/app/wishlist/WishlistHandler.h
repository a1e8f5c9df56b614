#pragma once

#include "app/core/items/InventoryDefine.h"
#include "app/wishlist/ItemListFilters.h"
#include "app/wishlist/ItemListHandlerBase.h"
#include "app/wishlist/WishlistLayer.h"
#include "app/wishlist/WishlistOpener.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wishlist {
class EquippedItemListReply;
class ItemListReply;
class WishItemInfo;
class WishListReply;
enum WishItemCategory : int;
} // namespace wishlist
namespace profile {
class ProfileInfo;
}

namespace Verant::Pomlet {

enum class WishListTab;
class ItemDetailLayer;
class ProfileData;

/// The wish list of one player, the viewer's own or another's: what the owner wears and has placed, what they wish
/// for and what they hold twice. The viewer's own lists come from the user model at every refresh; another player's
/// are read from the server once an opening. From a list the player toggles wishes and private marks and hands an
/// item on to the present or trade flows. Each scene that shows profiles builds one with its two openers:
///
///     wishlist = Make<WishlistHandler>(AppHandlers(), PresentHandler::ForWishlist(present),
///                                      TradeHandler::ForWishlist(trade));
///     wishlist->OpenWishlist(profile, WishlistHandler::MainTab::Wish).Forget();
class WishlistHandler final : public ItemListHandlerBase {
public:
    using MainTab = WishlistFooter::MainTab;
    using ItemCounts = std::vector<std::pair<std::string, int>>;
    using Opener = WishlistOpener;

    WishlistHandler(IAppHandlers& handlers, Opener onOpenPresent = {}, Opener onOpenTrade = {});
    ~WishlistHandler() override;

    /// Opens the player's own list on the wishes. Opens nothing when the profile cannot be read.
    Task<> OpenMyWishlist();
    /// Opens the list of the profile's owner on `defaultTab`; an earlier list is removed first.
    Task<> OpenWishlist(Ref<ProfileData> data, MainTab defaultTab);
    /// The same from a profile's wish-list and wearing buttons.
    Task<> OpenWishlist(Ref<ProfileData> data, WishListTab tab);
    Task<> Unload();
    /// Builds the shown list again, from the top or where it is.
    void UpdateWishlist();
    void UpdateWishListElement();

    // One-shot reads for other features; each gives nothing when the call failed.
    Task<Ref<const ::wishlist::WishListReply>> RequestWishList(std::string mycode);
    Task<Ref<const ::wishlist::ItemListReply>> RequestDoubleList(std::string mycode);
    Task<Ref<const ::wishlist::EquippedItemListReply>> RequestWearingList(std::string mycode);
    Task<Ref<const ::profile::ProfileInfo>> LoadProfileInfo(std::string mycode);

    /// What every entry of a list shows, by tab and whose list it is.
    static WishlistShowFlag GetShowFlag(MainTab tab, bool isMyList);
    /// "x3", or "2/3" for a creature's fashion of which one of three is worn.
    static std::string GetCellLabel(int used, int stock, bool isPomletFashion);
    /// The kind of item that a sub tab makes public or private at once.
    static ::wishlist::WishItemCategory GetCategory(SubCategory subTab);

private:
    using Entries = std::vector<WishlistItemData>;

    Task<> OnRequestWishList(bool isKeepScroll);
    /// The list of a tab of another player's, read once an opening; none when the read failed.
    Task<std::optional<Entries>> FetchOtherList(MainTab tab);
    Entries GetMyItemList(MainTab tab, SubCategory subTab) const;
    Entries GetMyBundleList(int coordinate) const;
    Entries GetFilteredList(const Entries& list, MainTab tab, SubCategory subTab) const;

    std::optional<WishlistItemData> SelectFromUserDataFunc(const Ref<const ::item::UserItem>& item, MainTab tab) const;
    std::optional<WishlistItemData> SelectFromIdFunc(const std::string& itemId, MainTab tab,
                                                     std::int64_t wishDate = 0) const;

    void OnChangeTab(MainTab mainTab, SubCategory subTab);
    void OnChangePriority(bool enable);
    void OnTapFilterButton();
    void OnFilterClose(bool isFilterUpdate);
    void ShowFilterState();
    Task<> OnCheckWish(std::string itemId, bool isOn);
    Task<> OnBulkPrivate(bool makesPrivate);
    Task<> OnSelectItem(WishlistItemData itemData);
    Task<> OnTapGive(WishlistItemData itemData, bool isTrade);
    Task<> ShowNotice(std::string message);
    void OnGiven(const std::string& itemId, bool given);
    int GetEquipCount(const ::master::ClientItemMst& master) const;
    void Close();

    Opener onOpenPresent;
    Opener onOpenTrade;
    ItemListFilters<MainTab> filters;
    Weak<WishlistLayer> wishlistLayer;
    Entries bundleListCache;
    std::map<MainTab, std::optional<Entries>> itemListCache;
    std::vector<WishlistLayoutItemInfo> filteredList;
    MainTab currentMainTab = MainTab::Wish;
    SubCategory currentSubTab = SubCategory::FASHION_ALL;
    Weak<ItemDetailLayer> itemDetailLayer;
    /// Counts the openings, so that a read begun for an earlier one fills nothing of the next.
    int opening = 0;
};

} // namespace Verant::Pomlet
