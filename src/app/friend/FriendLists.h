#pragma once

#include "app/friend/FriendHandler.h"
#include "app/friend/FriendListLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace common {
class ListParam;
}
namespace friend_ {
class FriendListParam;
class GetIncomingRequestListReply;
class GetSentRequestListReply;
class ListReply;
class OfficialIslandListParam;
class OfficialIslandListReply;
} // namespace friend_
namespace island {
class ReturnListReply;
}

namespace Verant::Pomlet {

/// One page of a paged list: `limit` entries from `offset` on.
::common::ListParam ListPage(int offset, int limit);

/// The friend handler's lists: switching the tabs, loading each kind of list from the server or from the friend-list
/// cache, paging, the visitors with the record of the last look at them, the official islands, the rows' buttons,
/// the search, and the order and filters the player chose, stored on the device.
class FriendLists final : public FriendConcern {
public:
    using ListType = FriendListLayoutData::ListType;
    using ListReply = Ref<const ::friend_::ListReply>;

    explicit FriendLists(FriendHandler& handler);

    // Tabs and loads.

    void OnChangeList(FriendCategory category);
    void OnChangeVisitableList(int category);
    void LoadFriendList(ListType friendDataType);
    void OnMoreLoadFriendList(ListReply listReply, ListType friendDataType);
    void OnMoreLoadMyShopFriendList(ListReply listReply, ListType friendDataType);
    void LoadVisitorList();
    void OnMoreLoadVisitorList(Ref<const ::island::ReturnListReply> reply);
    void LoadOfficialList();
    /// Completes the request for the kind and asks for it; empty when the kind is not a friend-type list or the call
    /// failed.
    Task<ListReply> GetListData(::friend_::FriendListParam friendListParam, ListType friendDataType);
    Task<Ref<const ::friend_::OfficialIslandListReply>> GetOfficialIslandListData(ListType friendDataType);
    /// Notes when the visitor list was last looked at, for its new badges.
    Task<> UpdateOpenVisitTime();

    // The server's lists; each gives empty when its call failed, which the network layer has shown.

    Task<ListReply> GetFriendList(::friend_::FriendListParam friendListParam, ListType friendDataType);
    Task<ListReply> GetFeaturedList(::common::ListParam listParam);
    Task<ListReply> GetUserList(::friend_::FriendListParam friendListParam);
    Task<Ref<const ::island::ReturnListReply>> GetVisitorList(::common::ListParam listParam);
    Task<Ref<const ::friend_::OfficialIslandListReply>> GetOfficialList(::friend_::OfficialIslandListParam param);

    // Rows.

    /// Every row button of every list; dropped while a tap is still being taken.
    void OnButtonAction(Ref<FriendListLayoutData> row, FriendListButtonType button);
    /// Holds off further tabs and row buttons for a moment.
    void AnyButtonAsync();
    void SelectFriend(const FriendListLayoutData& row);
    /// Takes the first row of that code off the list shown, when it shows that kind. A search that a request emptied
    /// says where the request went, unless `requestSent` is false: the request made the two friends at once.
    void RemoveRecord(const std::string& mycode, ListType friendDataType, bool requestSent = true);

    // Search.

    void OnSearchOverall(std::string text);
    void OnChangeSearchType(int type);
    void OnMyFriendSearch(std::string text);
    void OnMyFriendSelectSearch(std::string text);

    // The order and the filters.

    ::friend_enum::FriendOrderType GetFriendOrderType() const;
    /// The stored filters, in the order of their keys; none when none is on.
    FriendSortSetting::Filters GetFriendFilterTypes() const;
    void SetFriendFilter(const FriendSortSetting::Filters& filters);
    void ResetFriendFilter();
    /// Fills the friend lists' setting from the device; `fromAllowedBadge` orders newest friends first this time.
    void SetSortOption(bool fromAllowedBadge);
    void SaveFilteredTreeList(const std::vector<std::string>& treeIds, bool isFriendFavorite);
    /// The sort popup's result for the friend list (`None`) or the open-shop list (`MyShopSort`).
    void OnChangeSortType(Ref<FriendSortSetting> resSetting, std::vector<std::string> treeIds, ListType listType);
    void OnChangeSortTypeInSelectMode(Ref<FriendSortSetting> resSetting, std::vector<std::string> treeIds);
    /// Shows the order, its direction and the filter mark of `setting` on the sort bar.
    void ShowSortLabel();

private:
    Task<> OnChangeListFlow(FriendCategory category);
    Task<> OnChangeVisitableListFlow(int category);
    Task<> LoadFriendListFlow(ListType friendDataType);
    Task<> OnMoreLoadFriendListFlow(ListReply listReply, ListType friendDataType, bool shops);
    Task<> LoadVisitorListFlow();
    Task<> OnMoreLoadVisitorListFlow(Ref<const ::island::ReturnListReply> reply);
    Task<> LoadOfficialListFlow();
    Task<> AnyButtonFlow();
    /// Adds the order, filters and search of the current setting to a friend-list request.
    void CompleteFriendRequest(::friend_::FriendListParam& request) const;
    void SetupFriendListScreen(const ListReply& reply, ListType friendDataType);
    void ShowCounts(const ::friend_::ListReply& reply);
    /// Writes the number of friends shown over the list, in the count bar or the strip of presents.
    void ShowFriendCount();
    void RunOpenFinish();
    /// Closes the bars that a tab opened after its header had closed; true when it had.
    bool SweptAfterClose(SubLayerType header);
    /// Sets up the sort bar of the friends, whose sort button opens the popup for that kind of list.
    void SetupSortBar(ListType sortKind);
    /// The row actions that every list of the handler hands its rows.
    FriendListLayer::Actions RowActions();

    /// The next tab is the one an opening chooses, not a tap.
    bool openingTab = false;
    /// The friends over the list as the server last counted them, less the rows taken off since.
    struct FriendCount {
        int shown = 0;
        int max = 0;
        bool filtered = false;
    } friendCount;
    friend class FriendActions;
    friend class FriendHandler;
};

} // namespace Verant::Pomlet
