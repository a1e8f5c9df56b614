#pragma once

#include "app/core/AbstractHandler.h"
#include "app/ui/items/MyShopDefines.h"
#include "myshop/myshop.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class GlobalHeader;
class GlobalTelopBar;
class MyShopFavoriteEditLayer;
class MyShopFavoriteSortLayer;
class MyShopHistoryLayer;

/// The history of the player's own shop while the event runs: the sales, the purchases, the favourite shops and the
/// shops visited, each a list the server gives fifty at a time; the order of the favourites, kept on the device; and
/// the removal of favourites. A row leads to a profile, an item's detail or a visit of that shop.
class MyShopHistoryHandler final : public AbstractHandler {
public:
    /// The four lists, which are also the screen's tabs.
    enum class DataType { Buy = 0, Sell = 1, Favorite = 2, Visit = 3 };
    /// Entries asked for at a time.
    static constexpr int LOAD_MAX = 50;

    struct Actions {
        Callback<void(const std::string&)> onProfile;
        Callback<void(const std::string&)> onVisit;
        Callback<void(const std::string&)> onItemThumb;
        /// Gives the shop screen its header back.
        Callback<> resetHeader;
        /// The event check with the item-return limit, before every list call.
        Callback<Task<bool>()> checkEventPeriod;
        Callback<MyShopDefines::ShopState()> getShopState;
        /// The favourites' order as the device keeps it, which the next-favourite visit reads too.
        Callback<int()> getSavedOrder;
    };

    MyShopHistoryHandler(IAppHandlers& handlers, Actions actions);

    void OpenHistory();
    void Close();

private:
    Task<> OpenHistoryFlow();
    /// Shows the content header at the top edge with the two currencies and no buttons.
    Task<> ShowHeader();
    Task<> OnChangeTab(DataType tab);
    void OnMore();
    Task<> LoadMore(DataType tab);
    Task<Ref<const ::myshop::ItemSalesLogReply>> GetSalesLogAsync(bool bought, int offset);
    /// `forEditing`: for the edit screen, whose read is no repeat of the history's own.
    Task<Ref<const ::myshop::GetFavoriteShopListReply>> GetFavoriteListAsync(int offset, bool forEditing = false);
    Task<Ref<const ::myshop::GetVisitLogReply>> GetVisitLogListAsync(int offset);
    Task<> OpenFavoriteEditLayer();
    Task<> LoadMoreFavoriteEdit();
    void RegisterDeleteMyCode(const std::string& mycode, bool remove);
    Task<> OnFavoriteSaveButton();
    Task<> OpenSortLayer();
    void OnConfirmSort(::myshop_enum::FavoriteShopOrderType type);
    ::myshop_enum::FavoriteShopOrderType GetSavedOrderType() const;
    int NextOffset(DataType tab) const;
    void Clear();

    Actions actions;
    Weak<GlobalHeader> header;
    Weak<GlobalTelopBar> telopBar;
    Weak<MyShopHistoryLayer> myShopHistoryLayer;
    Weak<MyShopFavoriteSortLayer> favoriteSortLayer;
    Weak<MyShopFavoriteEditLayer> favoriteEditLayer;
    Ref<const ::myshop::ItemSalesLogReply> sellLogReply;
    Ref<const ::myshop::ItemSalesLogReply> buyLogReply;
    Ref<const ::myshop::GetFavoriteShopListReply> favoriteShopReply;
    Ref<const ::myshop::GetFavoriteShopListReply> favoriteShopEditReply;
    Ref<const ::myshop::GetVisitLogReply> visitLogReply;
    /// The favourites marked for removal on the edit screen that is open, each once.
    std::vector<std::string> favoriteDeleteList;
    /// Counts the list changes, so that a page asked for before the player moved to another list is dropped.
    int tabRun = 0;
};

} // namespace Verant::Pomlet
