#pragma once

#include "app/board/attach/ItemAttachListLayout.h"
#include "app/core/items/InventoryDefine.h"
#include "app/wishlist/ItemListFilters.h"
#include "app/wishlist/ItemListHandlerBase.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wishlist {
class ItemListReply;
}

namespace Verant::Pomlet {

class ItemAttachLayer;
class ProfileData;

/// The items a comment is to carry, chosen from the player's own lists or from another player's duplicates. Each scene
/// that offers the board builds one before its board handler, with two actions that reach the board: one puts the
/// composer's text back, the other hands it the confirmed items.
///
///     itemAttach = Make<ItemAttachHandler>(AppHandlers(), revertText, addAttachItem);
///     itemAttach->OpenWishlist(profile, ItemAttachMainTab::Wish, items).Forget();
class ItemAttachHandler final : public ItemListHandlerBase {
public:
    using MainTab = ItemAttachMainTab;
    using Items = std::vector<::bbs::BbsItemInfo>;

    ItemAttachHandler(IAppHandlers& handlers, Callback<> revertText, Callback<> addAttachItem);
    ~ItemAttachHandler() override;

    /// Opens the picker on `data`'s items; `defaultTab` is where the player's own lists open. `attachItem` are the
    /// items attached so far, which the picker shows as picked and leaves as they are until the player confirms.
    Task<> OpenWishlist(Ref<ProfileData> data, MainTab defaultTab, Items attachItem);
    /// The confirmed items, while the screen is still held.
    Ref<Items> GetAttachItemList() const;
    Task<> Unload();
    /// Another player's duplicates; none when the call failed.
    Task<Ref<const ::wishlist::ItemListReply>> RequestDoubleList(std::string mycode);
    /// Builds the shown list again.
    void UpdateWishlist();

    /// The rows of a list for a kind of item: filtered, sorted, and with the priority rows first.
    std::vector<AttachlistItemData> GetFilteredList(const std::vector<AttachlistItemData>& list,
                                                    SubCategory subTab) const;
    /// What every row of a list shows, by tab and whose list it is.
    static ItemListShowFlag GetShowFlag(MainTab tab, bool isMyList);
    /// "x3", or "2/3" for a creature's fashion, worn by one of three.
    static std::string GetCellLabel(int used, int stock, bool pomletFashion);

private:
    Task<> OnRequestWishList();
    void OnChangeTab(MainTab tab, SubCategory subTab);
    void OnSelectItem(const AttachlistItemData& item);
    Task<> OnCheckWish(std::string id, bool on);
    void OnTapFilterButton();
    void OnFilterClose(bool changed);
    void OnChangePriority(bool on);
    void Close();
    Task<> CreatPopup(std::string message);
    void ShowFilterState();

    std::optional<AttachlistItemData> SelectFromUserDataFunc(const Ref<const ::item::UserItem>& item) const;
    std::optional<AttachlistItemData> SelectFromIdFunc(const std::string& itemId, std::int64_t wishDate) const;

    ItemListFilters<MainTab> filters;
    Weak<ItemAttachLayer> itemAttachLayer;
    std::map<MainTab, std::optional<std::vector<AttachlistItemData>>> itemListCache;
    std::vector<AttachlistItemData> bundleListCache;
    std::vector<ItemAttachListLayoutItemInfo> filteredList;
    MainTab currentMainTab = MainTab::Wish;
    SubCategory currentSubTab = SubCategory::FASHION_ALL;
    Callback<> revertText;
    Callback<> addAttachItem;
};

} // namespace Verant::Pomlet
