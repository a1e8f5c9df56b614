#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/friend/FriendListLayout.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace block {
class ListReply;
}
namespace common {
class SimpleUserInfo;
}
namespace friend_ {
class FriendInfo;
class GetIncomingRequestListReply;
class GetSentRequestListReply;
class ListReply;
class OfficialIslandListReply;
} // namespace friend_
namespace island {
class ReturnListReply;
}
namespace present {
class ReceiveCoinPresentHistory;
class ReceiveCoinPresentList;
} // namespace present

namespace Engine {
class Graphic;
}

namespace Verant::Pomlet {

class MasterHandler;
class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7ScrollRect;

/// The one scrolling list of the friend screens, into which the handler loads every kind of list: friends, requests,
/// searches, blocks, visitors, the pick-a-friend list, presents and their history, official islands and open shops.
/// It keeps the last page of its kind, turns entries into rows, asks for the next page at the end of the scroll, shows
/// the kind's empty message and hands the rows' buttons to the handler.
class FriendListLayer final : public AbstractSubLayer {
public:
    using ListType = FriendListLayoutData::ListType;
    using Row = FriendListRowContext::Row;
    using Rows = std::vector<Row>;
    template<typename Reply>
    using MoreAction = Callback<void(Ref<const Reply>)>;

    /// The callbacks a set-up hands the rows. Those left empty keep what an earlier set-up gave.
    struct Actions {
        Callback<void(Row, FriendListButtonType)> buttonAction;
        Callback<> onRandomVisit;
        std::function<const Rows*()> getSendList;
        Callback<void(const std::string&, ::profile_enum::ScreenSrcCode, Row)> showFriendPoint;
        ::profile_enum::ScreenSrcCode screenSrcCode{};
    };

    void Describe(Fields& fields) override;

    // Set-ups: each forgets the pages before it and shows the first page of its kind.

    void Setup(const MasterHandler& master, Ref<const ::friend_::ListReply> reply, ListType kind, bool visitableList,
               bool isOnFilter, Callback<void(Ref<const ::friend_::ListReply>, ListType)> onMore,
               FriendDefine::OpenSelectType openSelectType, const Actions& actions);
    void Setup(const MasterHandler& master, Ref<const ::friend_::GetSentRequestListReply> reply, ListType kind,
               MoreAction<::friend_::GetSentRequestListReply> onMore, const Actions& actions);
    void Setup(const MasterHandler& master, Ref<const ::friend_::GetIncomingRequestListReply> reply, ListType kind,
               MoreAction<::friend_::GetIncomingRequestListReply> onMore, const Actions& actions);
    void Setup(Ref<const ::island::ReturnListReply> reply, std::int64_t lastOpenTime,
               MoreAction<::island::ReturnListReply> onMore, const Actions& actions);
    void Setup(Ref<const ::block::ListReply> reply, MoreAction<::block::ListReply> onMore, const Actions& actions);
    void Setup(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentList> reply,
               MoreAction<::present::ReceiveCoinPresentList> onMore, const Actions& actions);
    /// The senders to return presents to; `overPopup` hears how many rows there are before they show.
    void Setup(const MasterHandler& master, const std::vector<Ref<const ::common::SimpleUserInfo>>& senders,
               int canSendCount, Callback<void(int)> overPopup, const Actions& actions);
    void Setup(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentHistory> reply,
               MoreAction<::present::ReceiveCoinPresentHistory> onMore, const Actions& actions);
    void Setup(Ref<const ::friend_::OfficialIslandListReply> reply, const Actions& actions);
    /// The friends whose shops are open.
    void SetupMyShops(Ref<const ::friend_::ListReply> reply, bool isOnFilter,
                      Callback<void(Ref<const ::friend_::ListReply>, ListType)> onMore, const Actions& actions);

    // Further pages, each built like the first page of its list.

    void AddList(const MasterHandler& master, Ref<const ::friend_::ListReply> reply);
    void AddList(const MasterHandler& master, Ref<const ::friend_::GetSentRequestListReply> reply);
    void AddList(const MasterHandler& master, Ref<const ::friend_::GetIncomingRequestListReply> reply);
    void AddList(Ref<const ::island::ReturnListReply> reply);
    void AddList(Ref<const ::block::ListReply> reply);
    void AddList(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentList> reply);
    void AddList(const MasterHandler& master, Ref<const ::present::ReceiveCoinPresentHistory> reply);
    void AddShops(Ref<const ::friend_::ListReply> reply);

    /// Lets the end of the scroll ask for the next page again.
    void Reloaded();
    void RemoveItem(const Row& row);
    /// Takes off the first row of that code, when the list shows that kind; true when there was one. A search that a
    /// sent request emptied says where the request is.
    bool RemoveItem(const std::string& mycode, ListType kind, bool requestSent = true);
    void Clear();
    /// Marks every row of the row's player as sent.
    void SendCoin(const Row& row);
    void ReceiveCoin(const Row& row);
    void ReceiveCoinBulk();
    void SetCanRecieveAll(bool value);
    void SetCanSendAll(bool value);
    /// Turns the rows shown round and gives the first `canSendCount` of them.
    Rows SelectDefaultSendList(int canSendCount);
    void SetPaddingTop(int value);
    void SetPaddingBottom(int value);
    void ResetScroll();
    void SetBgColor(Color color);
    ListType Kind() const { return listType; }
    const Rows& Shown() const { return friendInfoDatas; }
    /// Whether a visit at that time came after the player last looked at the visitors.
    bool HasNewBadge(std::int64_t lastVisitTime) const;

    // The builders, one row list for each kind of reply.

    Rows CreateFriendInfoDatas(const MasterHandler& master, const ::friend_::ListReply& reply) const;
    Rows CreateOtherFriendInfoDatas(const MasterHandler& master, const ::friend_::ListReply& reply,
                                    FriendDefine::OpenSelectType openSelectType) const;
    Rows CreateVisitorDatas(const ::island::ReturnListReply& reply) const;
    Rows CreateOfficialIslandDatas(const ::friend_::OfficialIslandListReply& reply) const;
    Rows CreateMyShopInfoDatas(const ::friend_::ListReply& reply) const;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason) override {}

private:
    void ResetReply();
    void Initialize();
    void Keep(const Actions& actions);
    void SetupList(ListType kind, bool isFilterOn, const Actions& actions);
    void UpdateAdditionalList(Rows rows);
    void ShowNoData();
    void HideNoData();
    /// Which words the search's empty-list message holds: nothing found, or the request sent to the one found.
    void ShowSearchWords(bool requestSent);
    void OnMore();
    void Refresh();
    bool FirstPageHasMore() const;
    template<typename Reply>
    bool More(const Ref<const Reply>& reply, const MoreAction<Reply>& callback);
    /// The request and received-present rows, the blocked players and the return list share these.
    Rows CreateRequestDatas(const MasterHandler& master, const auto& requests) const;
    Rows CreateBlockDatas(const ::block::ListReply& reply) const;
    Rows CreateReceiveCoinDatas(const MasterHandler& master, const ::present::ReceiveCoinPresentList& reply) const;
    Rows CreateReturnCoinInfoDatas(const MasterHandler& master,
                                   const std::vector<Ref<const ::common::SimpleUserInfo>>& senders) const;
    Rows CreateReceiveCoinHistoryDatas(const MasterHandler& master,
                                       const ::present::ReceiveCoinPresentHistory& reply) const;

    Ref<Q7ScrollRect> scroll;
    Ref<FriendListLayout> listLayout;
    std::vector<Ref<Node>> nodata;
    Ref<Node> noFilterdDataText;
    /// The two wordings of the search's empty-list message.
    Ref<Node> searchNotFoundText;
    Ref<Node> requestSentText;
    Ref<Q7Button> noApplyingDataButton;
    Ref<Graphic> bg;
    Ref<PomletScrollRefresh> scrollRefresh;

    Ref<const ::friend_::ListReply> listReply;
    Ref<const ::friend_::GetSentRequestListReply> sentRequestListReply;
    Ref<const ::friend_::GetIncomingRequestListReply> incomingRequestListReply;
    Ref<const ::island::ReturnListReply> returnListReply;
    Ref<const ::block::ListReply> blockListReply;
    Ref<const ::present::ReceiveCoinPresentList> receiveCoinPresentList;
    Ref<const ::present::ReceiveCoinPresentHistory> receiveCoinPresentHistory;
    Ref<const ::friend_::OfficialIslandListReply> officialIslandListReply;

    Rows friendInfoDatas;
    std::map<std::string, Row> mycodeDictionary;
    ListType listType = ListType::Friend;
    int canSendCount = 0;
    std::int64_t lastOpenTime = 0;
    /// Later pages of the friend-type lists are built as their first page was.
    bool otherFriendForm = false;
    FriendDefine::OpenSelectType pageSelectType = FriendDefine::OpenSelectType::None;

    Callback<void(Ref<const ::friend_::ListReply>, ListType)> onMore;
    MoreAction<::friend_::GetSentRequestListReply> onMoreSentRequest;
    MoreAction<::friend_::GetIncomingRequestListReply> onMoreIncomingRequest;
    MoreAction<::island::ReturnListReply> onMoreVisitor;
    MoreAction<::block::ListReply> onMoreBlock;
    MoreAction<::present::ReceiveCoinPresentList> onMoreReceiveCoin;
    MoreAction<::present::ReceiveCoinPresentHistory> onMoreReceiveCoinHistory;
    Actions kept;
    float topInset = 0;
    float bottomInset = 0;
};

} // namespace Verant::Pomlet
