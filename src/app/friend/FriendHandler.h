#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/ExternalUrl.h"
#include "app/friend/FriendDefine.h"
#include "app/friend/FriendListLayoutData.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace common {
class SimpleUserInfo;
}
namespace friend_enum {
enum FriendSearchType : int;
}
namespace friend_ {
class GetTagStateListReply;
}
namespace present {
class ReceiveCoinPresentList;
}

namespace Verant::Pomlet {

class AutoBlockPopupLayer;
class FriendActions;
class FriendCountLayer;
class FriendFavoriteCategoryLayer;
class FriendFavoriteLayer;
class FriendListFooter;
class FriendListHeader;
class FriendListLayer;
class FriendLists;
class FriendReceiveFooter;
class FriendReceiveHeader;
class FriendReceiveLayer;
class FriendReturnFooter;
class FriendReturnHeader;
class FriendSortLayer;
class FriendSortSelectPopupLayer;
class GlobalHeader;
class GlobalTelopBar;
class ISoundHandler;
class UserSearchLayer;
class VisitHandler;
class VisitableListHeader;

/// The player's friends: the friend list with its tabs (friends, requests sent, requests received, search), the
/// visitors, the official islands, the islands photo mode may go to, the friends whose shop is open and the
/// pick-a-friend list of presents and trades; friend requests, blocks, GP presents between friends, favourite tags
/// and friend points. The screens only report taps; the handler decides and asks the server.
///
/// The handler holds the state that every friend screen shares. Its work is split by concern into two objects that
/// it owns and that reach that state through it: `Lists()` loads, pages, sorts and searches the lists and answers
/// the rows' buttons; `Actions()` sends, answers and withdraws requests, ends friendships, blocks, sends and receives
/// presents, keeps the favourite tags and shows friend points.
class FriendHandler final : public AbstractHandler {
public:
    using ListType = FriendListLayoutData::ListType;
    using OnProfile = Callback<void(const std::string&)>;

    /// What the pick-a-friend list hands its caller.
    struct FriendDetailInfo {
        std::string Mycode;
        std::string NickName;
        std::string VizirivTumb;
    };

    FriendHandler(IAppHandlers& handlers, Weak<VisitHandler> visitHandler, ISoundHandler& soundHandler);
    /// Without a visit handler, for the pick-a-friend list alone: it offers no random visit and no friend points.
    FriendHandler(IAppHandlers& handlers, ISoundHandler& soundHandler);
    ~FriendHandler() override;

    FriendLists& Lists() const { return *lists; }
    FriendActions& Actions() const { return *actions; }

    /// Ends the handler's subscriptions and closes its screens.
    Task<> Unload();
    /// The friend list on a tab. `fromAllowedBadge` orders it newest friend first for this opening;
    /// `openFinishAction` runs once the list has been shown.
    void OpenFriendList(OnProfile onProfile, FriendCategory category, bool fromAllowedBadge = false,
                        Callback<> openFinishAction = {});
    void OpenVisitorList(OnProfile onProfile);
    void OpenOfficialList(OnProfile onProfile);
    void OpenVisitableList(OnProfile onProfile);
    void OpenMyShopList(OnProfile onProfile, Callback<> onClose);
    /// The list stays open after a pick; the caller closes it with `Close`.
    void OpenSelectFriendList(FriendDefine::OpenSelectType openSelectType, OnProfile onProfile,
                              Callback<void(FriendDetailInfo)> onSelectFriend);
    void OpenHelp();
    /// Starts closing every friend screen.
    void Close();
    /// The close button of the list headers.
    void OnClose();

private:
    friend class FriendActions;
    friend class FriendLists;

    Task<> OpenFriendListFlow(OnProfile onProfile, FriendCategory category, bool fromAllowedBadge,
                              Callback<> openFinishAction);
    Task<> OpenVisitorListFlow(OnProfile onProfile);
    Task<> OpenOfficialListFlow(OnProfile onProfile);
    Task<> OpenVisitableListFlow(OnProfile onProfile);
    Task<> OpenMyShopListFlow(OnProfile onProfile, Callback<> onClose);
    Task<> OpenSelectFriendListFlow(FriendDefine::OpenSelectType openSelectType, OnProfile onProfile,
                                    Callback<void(FriendDetailInfo)> onSelectFriend);
    Task<> OpenHelpFlow();
    /// The contents ticker, showing the friend screens' entry.
    Task<> ShowTicker(int showType, bool withNotices);
    /// Keeps the ticker above the screens opened after it.
    void BringTickerToFront();
    float TickerHeight() const;
    /// The list and the plain header over it.
    Task<Ref<FriendListLayer>> OpenListWithHeader();
    /// The stored tree filter of the friend list.
    std::vector<std::string> StoredFriendTreeIds() const;
    /// The sum of the named heights, as a whole number of canvas units.
    static int Inset(float height) { return static_cast<int>(height); }

    Ref<FriendLists> lists;
    Ref<FriendActions> actions;

    // The state the friend screens share, in the order in which the flows meet it.

    Weak<VisitHandler> visitHandler;
    ISoundHandler& soundHandler;
    Weak<FriendListHeader> friendListHeader;
    Weak<FriendListLayer> friendListLayer;
    Weak<FriendSortLayer> friendSortLayer;
    Weak<UserSearchLayer> userSearchLayer;
    Weak<FriendSortSelectPopupLayer> sortSelectPopupLayer;
    Weak<FriendReceiveLayer> friendReceiveLayer;
    Weak<FriendListFooter> friendListFooter;
    Weak<FriendReceiveHeader> friendReceiveHeader;
    Weak<FriendReceiveFooter> friendReceiveFooter;
    Weak<AutoBlockPopupLayer> autoBlockPopupLayer;
    Weak<FriendReturnHeader> friendReturnHeader;
    Weak<FriendReturnFooter> friendReturnFooter;
    Weak<GlobalHeader> header;
    Weak<GlobalTelopBar> telopBar;
    /// The page size of every paged list.
    int numberOfTime = 50;
    /// Today's limit of receivable presents until a reply says otherwise; also the size of the sort popups' lists.
    int numberOfReceiveLimit = 200;
    int numberOfReceiveTotal = 0;
    int canReceiveTotalCount = 0;
    int notRecieveCount = 0;
    ::friend_enum::FriendSearchType friendSearchType{};
    ::friend_enum::FriendSearchType friendSearchTypeOverall{};
    Ref<FriendSortSetting> setting;
    Ref<FriendSortSetting> favoriteSetting;
    bool isUseFavoriteSetting = false;
    std::vector<std::string> treeIdListForSave;
    std::string searchText;
    std::string searchTextOverall;
    /// Visits before this time are not marked new.
    std::int64_t lastVisitOpenTime = 0;
    OnProfile onProfile;
    /// Runs once after the next list has been shown.
    Callback<> onFriendListOpenFinish;
    /// Held for a moment after a tab switch or a row button, during which further ones are dropped.
    bool anyProcess = false;
    ExternalUrlPage helpPage = ExternalUrlPage::HelpFriend;
    bool autoBlockSetting = false;
    /// The friends picked for returning presents to all; the rows read it as it is.
    std::vector<Ref<FriendListLayoutData>> sendList;
    int canSendLimit = 0;
    int sendCount = 0;
    int bonusCount = 0;
    Ref<::present::ReceiveCoinPresentList> receiveCoinPresentList;
    std::vector<Ref<const ::common::SimpleUserInfo>> coinReternableList;
    Callback<void(FriendDetailInfo)> onSelectFriend;
    SubscriptionGroup disposable;
    /// The labels of the search types, untranslated.
    std::map<int, std::string> searchTextList;
    Weak<VisitableListHeader> visitableListHeader;
    Weak<FriendCountLayer> friendCountLayer;
    Ref<const ::friend_::GetTagStateListReply> tagStateListReply;
    FriendDefine::OpenSelectType openSelectType = FriendDefine::OpenSelectType::None;
    OrderedMap<std::string, ::friend_enum::FriendTagId> memberFavoriteInfoDic;
    OrderedMap<std::string, ::friend_enum::FriendTagId> newMemberFavoriteDic;
    Weak<FriendFavoriteLayer> friendFavoriteLayer;
    Weak<FriendFavoriteCategoryLayer> friendFavoriteCategoryLayer;
    /// The tags' names until the player gives them their own, untranslated.
    std::map<::friend_enum::FriendTagId, std::string> favoriteTagDefaultNameDic;
};

/// One concern of the friend handler's work, which it owns. Every flow of a concern begins with
/// `const auto keep = Keep();`, so that the handler and the state it shares stay while the flow runs, as they do for
/// the handler's own flows; a callback a concern hands a screen names the concern as its owner.
class FriendConcern : public Object {
protected:
    explicit FriendConcern(FriendHandler& owner) : handler(owner), ownerHandle(&owner) {}

    Ref<FriendHandler> Keep() const { return ownerHandle.Lock(); }

    FriendHandler& handler;

private:
    Weak<FriendHandler> ownerHandle;
};

} // namespace Verant::Pomlet
