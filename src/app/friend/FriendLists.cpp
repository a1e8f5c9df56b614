/*
 * Runs the lists of the friend screens. A chosen tab rebuilds the bars around the list layer, pads
 * the list by their heights and starts a load; the load asks the server or the cache and gives the
 * reply to the layer, along with callbacks for the rows and for further pages. Much of this runs
 * in coroutines that nobody waits for, so the screen may close in between, and layers are locked
 * again after a wait. Search texts, sort settings and tree ids live in `handler` and are read when
 * a request is built, so they must be set before a load starts.
 */
#include "app/friend/FriendLists.h"

#include <utility>

#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendCountLayer.h"
#include "app/friend/FriendListCache.h"
#include "app/friend/FriendListFooter.h"
#include "app/friend/FriendListHeader.h"
#include "app/friend/FriendListLayer.h"
#include "app/friend/FriendReceiveLayer.h"
#include "app/friend/FriendSortLayer.h"
#include "app/friend/UserSearchLayer.h"
#include "app/friend/VisitableListHeader.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/visitor/VisitHandler.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"

#include "enum/friend_enum.pb.h"
#include "enum/profile_enum.pb.h"
#include "friend/friend.client.h"
#include "island/visitor.client.h"

namespace Verant::Pomlet {

namespace {

using ListType = FriendListLayoutData::ListType;
using Category = FriendCategory;
using VisitableCategory = VisitableListHeader::VisitableCategory;

/// How long a tab or a row button holds off the next.
constexpr double AnyButtonSeconds = 0.3;

::friend_::FriendListParam FirstPage(int limit)
{
    ::friend_::FriendListParam request;
    *request.mutable_list_param() = ListPage(0, limit);
    return request;
}

// A bar that is not open counts as 0, so the sums of paddings need no case for a missing ticker or
// header.
float Height(const auto& layer)
{
    return layer ? layer->ContentHeight() : 0.f;
}

template<typename T>
bool IsOpen(const Weak<T>& screen)
{
    return static_cast<bool>(screen);
}

} // namespace

::common::ListParam ListPage(int offset, int limit)
{
    ::common::ListParam param;
    param.set_offset(offset);
    param.set_limit(limit);
    return param;
}

FriendLists::FriendLists(FriendHandler& owner) : FriendConcern(owner) {}

// Tabs

void FriendLists::OnChangeList(FriendCategory category)
{
    // The tab that an opening chooses is no tap, and is never dropped as one.
    const bool opening = std::exchange(openingTab, false);
    // The opening flag was read and cleared in one step, so it lets through a single call; a tap
    // that follows during the hold is dropped as usual.
    if (handler.anyProcess && !opening)
        return;
    AnyButtonAsync();
    OnChangeListFlow(category).Forget();
}

// Removes the bars that the new tab does not use, adds its own, then pads the list and starts the
// load. The order matters: the padding needs the heights of the new bars, and the loaded reply is
// shown through the references stored here.
Task<> FriendLists::OnChangeListFlow(FriendCategory category)
{
    const auto keep = Keep();
    ILayerHandler& layers = handler.LayerHandler();
    if (category != Category::Friend)
        for (const SubLayerType type :
             {SubLayerType::FriendSortLayer, SubLayerType::FriendReceiveLayer, SubLayerType::FriendListFooter})
            co_await layers.RemoveLayerAsync(LayerType::Middle, {type});
    // The search bar belongs to the Search tab alone, as the three bars above belong to the Friend
    // tab.
    if (category != Category::Search)
        co_await layers.RemoveLayerAsync(LayerType::Middle, {SubLayerType::UserSearchLayer});
    const float ticker = Height(handler.telopBar.Lock());
    const float header = Height(handler.friendListHeader.Lock());
    switch (category) {
    case Category::Friend: {
        // The request for friends carries this text, so a search left from an earlier look would
        // narrow the list that the tab loads below.
        handler.searchText.clear();
        const auto sort =
            co_await layers.AddLayerAsync<FriendSortLayer>(LayerType::Middle, SubLayerType::FriendSortLayer);
        // Stored before SetupSortBar runs, which finds the bar through this reference and does
        // nothing when it is empty. ShowCounts also looks at it to choose which number to show.
        handler.friendSortLayer = sort;
        const auto strip =
            co_await layers.AddLayerAsync<FriendReceiveLayer>(LayerType::Middle, SubLayerType::FriendReceiveLayer);
        handler.friendReceiveLayer = strip;
        const auto footer =
            co_await layers.AddLayerAsync<FriendListFooter>(LayerType::Middle, SubLayerType::FriendListFooter);
        handler.friendListFooter = footer;
        // Three layers were waited for, so the header is checked before anything else is set up.
        if (SweptAfterClose(SubLayerType::FriendListHeader))
            co_return;
        if (const auto head = handler.friendListHeader.Lock())
            co_await layers.AddLayerAsync(LayerType::Middle, SubLayerType::FriendListHeader);
        // With `None`, the popup's result reloads the friends; only `MyShopSort` leads
        // OnChangeSortType to the open shops.
        SetupSortBar(ListType::None);
        footer->SetOnOpenReceive({this, [this] { handler.actions->OnOpenReceive(); }});
        if (const auto list = handler.friendListLayer.Lock()) {
            // The top padding is the sum of all that lies over the list: with a ticker of 40, a
            // header of 100, a sort bar of 60 and a strip of 80, Inset gets 280. A bar added to
            // this tab must be added to the sum too, or it covers the first rows.
            list->SetPaddingTop(FriendHandler::Inset(ticker + header + sort->ContentHeight() + strip->ContentHeight()));
            list->SetPaddingBottom(FriendHandler::Inset(footer->ContentHeight()));
            list->ResetScroll();
        }
        // This returns before the reply is there, so the tags below are fetched while the list
        // loads. An empty answer for the tags keeps those of an earlier look.
        LoadFriendList(ListType::Friend);
        if (const auto tags = co_await handler.actions->GetTagStateListRequest())
            handler.tagStateListReply = tags;
        break;
    }
    case Category::Applying:
    case Category::Accepting:
        if (const auto list = handler.friendListLayer.Lock()) {
            list->SetPaddingTop(FriendHandler::Inset(ticker + header));
            // These tabs have no footer; without the reset the bottom padding of the Friend tab
            // would stay.
            list->SetPaddingBottom(0);
            list->ResetScroll();
        }
        LoadFriendList(category == Category::Applying ? ListType::Applying : ListType::Accepting);
        // Looking at the received requests is what clears the friend notice; the sent ones leave
        // it standing.
        if (category == Category::Accepting)
            co_await handler.UserModel().Operator().RemoveNoticeKeys({NoticeType::Friend});
        break;
    case Category::Search: {
        handler.searchTextOverall.clear();
        const auto search =
            co_await layers.AddLayerAsync<UserSearchLayer>(LayerType::Middle, SubLayerType::UserSearchLayer);
        handler.userSearchLayer = search;
        if (SweptAfterClose(SubLayerType::FriendListHeader))
            co_return;
        if (handler.friendListHeader)
            co_await layers.AddLayerAsync(LayerType::Middle, SubLayerType::FriendListHeader);
        search->Setup({this, [this](const std::string& text) { OnSearchOverall(text); }},
                      {this, [this](int type) { OnChangeSearchType(type); }});
        // The type and its label are set together: the request reads the type, the player sees the
        // label, and a new search bar must start with the two in agreement.
        handler.friendSearchTypeOverall = ::friend_enum::NICKNAME;
        search->SetupSearchTypeText(::friend_enum::NICKNAME, Localize(handler.searchTextList.at(1)));
        if (const auto list = handler.friendListLayer.Lock()) {
            // Takes away the rows of the previous tab at once, rather than when the featured list
            // arrives.
            list->Clear();
            list->SetPaddingTop(FriendHandler::Inset(ticker + header + search->ContentHeight()));
            list->SetPaddingBottom(0);
            list->ResetScroll();
        }
        // Featured users fill the tab until the player enters a text; OnSearchOverall then loads
        // the `Search` kind in their place.
        LoadFriendList(ListType::Featured);
        break;
    }
    }
}

// The header's layer stands for the whole screen: if it is gone, the screen was closed during a
// wait. A caller must return on true, since everything it was building has just been closed.
bool FriendLists::SweptAfterClose(SubLayerType header)
{
    // The player may have closed the list while its bars were opening: they close too.
    if (handler.LayerHandler().Exists(LayerType::Middle, header))
        return false;
    handler.Close();
    return true;
}

void FriendLists::SetupSortBar(ListType sortKind)
{
    const auto sort = handler.friendSortLayer.Lock();
    if (!sort)
        return;
    sort->Setup({this, [this](const std::string& text) { OnMyFriendSearch(text); }},
                {this, [this, sortKind] { handler.actions->OnTapSortType(sortKind); }}, false);
    sort->SetOpenFriendFavorite({this, [this] { handler.actions->OnOpenFriendFavorite(); }});
    ShowSortLabel();
}

void FriendLists::ShowSortLabel()
{
    // Does nothing without a sort bar, so the setting can change in any mode without a check by
    // the caller.
    if (const auto sort = handler.friendSortLayer.Lock())
        sort->SetupSortType(FriendDefine::GetOrderTypeName(handler.setting->OrderType()),
                            handler.setting->IsOrderTypeAsc(), handler.setting->IsOnFilter());
}

void FriendLists::OnChangeVisitableList(int category)
{
    const bool opening = std::exchange(openingTab, false);
    if (handler.anyProcess && !opening)
        return;
    AnyButtonAsync();
    OnChangeVisitableListFlow(category).Forget();
}

// Official islands get no bars besides the header. Any other value of `category` ends in the
// friends' branch; one that is neither `Friend` nor `Official` merely has the sort and count bars
// removed first and then added again.
Task<> FriendLists::OnChangeVisitableListFlow(int category)
{
    const auto keep = Keep();
    ILayerHandler& layers = handler.LayerHandler();
    co_await layers.RemoveLayerAsync(LayerType::Middle, {SubLayerType::FriendReceiveLayer});
    // ShowCounts takes an empty reference here as the sign that there are no present counts to
    // write, and ShowFriendCount falls back to the strip when no count bar is open.
    handler.friendReceiveLayer = nullptr;
    if (category != static_cast<int>(VisitableCategory::Friend))
        for (const SubLayerType type : {SubLayerType::FriendSortLayer, SubLayerType::FriendCountLayer})
            co_await layers.RemoveLayerAsync(LayerType::Middle, {type});
    const float ticker = Height(handler.telopBar.Lock());
    const float header = Height(handler.visitableListHeader.Lock());
    if (category == static_cast<int>(VisitableCategory::Official)) {
        if (const auto list = handler.friendListLayer.Lock()) {
            list->SetPaddingTop(FriendHandler::Inset(ticker + header));
            list->ResetScroll();
        }
        LoadFriendList(ListType::Official);
        if (handler.visitableListHeader)
            co_await layers.AddLayerAsync(LayerType::Middle, SubLayerType::VisitableListHeader);
        // The opening's callback is left to the load, which runs it once the official list has
        // been set up.
        co_return;
    }
    handler.searchText.clear();
    const auto sort = co_await layers.AddLayerAsync<FriendSortLayer>(LayerType::Middle, SubLayerType::FriendSortLayer);
    handler.friendSortLayer = sort;
    const auto count =
        co_await layers.AddLayerAsync<FriendCountLayer>(LayerType::Middle, SubLayerType::FriendCountLayer);
    handler.friendCountLayer = count;
    if (SweptAfterClose(SubLayerType::VisitableListHeader))
        co_return;
    if (handler.visitableListHeader)
        co_await layers.AddLayerAsync(LayerType::Middle, SubLayerType::VisitableListHeader);
    SetupSortBar(ListType::None);
    if (const auto list = handler.friendListLayer.Lock()) {
        // The count bar takes the place that the strip of presents has in the Friend tab's sum.
        list->SetPaddingTop(FriendHandler::Inset(ticker + header + sort->ContentHeight() + count->ContentHeight()));
        list->ResetScroll();
    }
    LoadFriendList(ListType::Friend);
    if (const auto tags = co_await handler.actions->GetTagStateListRequest())
        handler.tagStateListReply = tags;
    // The load runs this too, but leaves early when its call fails. Whichever comes first runs the
    // callback and empties it, so the other finds nothing to do.
    RunOpenFinish();
}

// Loads

void FriendLists::LoadFriendList(ListType friendDataType)
{
    // Returns before the reply is there; code after a call must not count on the new rows.
    LoadFriendListFlow(friendDataType).Forget();
}

// Loads the first page of the kind. Each case locks the list layer only after its wait and leaves
// when the layer is gone or the reply is empty. That early exit skips both Reloaded and the
// opening's callback, and a failed load keeps the rows that were shown.
Task<> FriendLists::LoadFriendListFlow(ListType friendDataType)
{
    const auto keep = Keep();
    const auto actions = RowActions();
    switch (friendDataType) {
    case ListType::Official: {
        const auto reply = co_await GetOfficialIslandListData(ListType::Official);
        const auto list = handler.friendListLayer.Lock();
        if (!reply || !list)
            co_return;
        // Official islands come in a single reply, so no callback for further pages is handed
        // over.
        list->Setup(reply, actions);
        break;
    }
    case ListType::Accepting: {
        const auto reply = co_await handler.actions->GetAcceptingList(ListPage(0, handler.numberOfTime));
        const auto list = handler.friendListLayer.Lock();
        if (!reply || !list)
            co_return;
        list->Setup(handler.Master(), reply, ListType::Accepting,
                    {this,
                     [this](Ref<const ::friend_::GetIncomingRequestListReply> last) {
                         handler.actions->OnMoreLoadIncomingRequestList(std::move(last));
                     }},
                    actions);
        break;
    }
    case ListType::Applying: {
        const auto reply = co_await handler.actions->GetApplyingList(ListPage(0, handler.numberOfTime));
        const auto list = handler.friendListLayer.Lock();
        if (!reply || !list)
            co_return;
        list->Setup(handler.Master(), reply, ListType::Applying,
                    {this,
                     [this](Ref<const ::friend_::GetSentRequestListReply> last) {
                         handler.actions->OnMoreLoadSentRequestList(std::move(last));
                     }},
                    actions);
        break;
    }
    case ListType::MyShopOpenFriend: {
        const auto reply = co_await GetListData(FirstPage(handler.numberOfTime), ListType::MyShopOpenFriend);
        const auto list = handler.friendListLayer.Lock();
        if (!reply || !list)
            co_return;
        // This kind does not pass through ShowCounts, so its numbers are written to the sort bar
        // here.
        if (const auto sort = handler.friendSortLayer.Lock())
            sort->SetMyShopFriendCount(reply->friend_filtered_num(), reply->friend_max());
        list->SetupMyShops(
            reply, handler.setting->IsOnFilter(),
            {this, [this](ListReply last, ListType kind) { OnMoreLoadMyShopFriendList(std::move(last), kind); }},
            actions);
        break;
    }
    default: {
        // Takes the friends, the selection lists, the search and the featured users alike;
        // GetListData tells them apart. For a kind it does not handle it gives an empty reply,
        // which ends the load below.
        const auto reply = co_await GetListData(FirstPage(handler.numberOfTime), friendDataType);
        const auto list = handler.friendListLayer.Lock();
        if (!reply || !list)
            co_return;
        SetupFriendListScreen(reply, friendDataType);
        break;
    }
    }
    if (const auto list = handler.friendListLayer.Lock())
        list->Reloaded();
    RunOpenFinish();
}

// Builds a fresh set on each call, so a caller may add to or replace actions in its own copy, as
// SetupFriendListScreen and LoadVisitorListFlow do.
FriendListLayer::Actions FriendLists::RowActions()
{
    FriendListLayer::Actions actions;
    actions.buttonAction = {this, [this](Ref<FriendListLayoutData> row, FriendListButtonType button) {
                                OnButtonAction(std::move(row), button);
                            }};
    actions.onRandomVisit = {this, [this] {
                                 if (const auto visits = handler.visitHandler.Lock())
                                     visits->RandomVisit().Forget();
                             }};
    // Gives a pointer to the list that the actions object holds, not a copy, so rows see later
    // additions. The lambda keeps only a weak reference to this object and gives null once it is
    // gone; a row must check for null and should ask again rather than keep the pointer.
    actions.getSendList = [lists = Weak(this)]() -> const std::vector<Ref<FriendListLayoutData>>* {
        return lists ? &lists->handler.actions->GetSendList() : nullptr;
    };
    return actions;
}

void FriendLists::SetupFriendListScreen(const ListReply& reply, ListType friendDataType)
{
    const auto list = handler.friendListLayer.Lock();
    auto actions = RowActions();
    // `plain` marks the player's own list, searched or not. The selection lists, the favorites,
    // the featured users and the overall search are not plain.
    const bool plain = friendDataType == ListType::Friend || friendDataType == ListType::SearchInFriend;
    const bool visits = static_cast<bool>(handler.visitHandler);
    const bool visitable = handler.LayerHandler().Exists(LayerType::Middle, SubLayerType::VisitableListHeader);
    if (visits) {
        actions.showFriendPoint = {
            this, [this](const std::string& mycode, ::profile_enum::ScreenSrcCode screen,
                         Ref<FriendListLayoutData> row) { handler.actions->OpenFriendPoint(mycode, screen, row); }};
    } else {
        // Replaces the action from RowActions, so the button stays callable but does nothing, even
        // if a visit handler is set later.
        actions.onRandomVisit = {this, [] {}};
    }
    // The condition is `plain` or no visits. `SearchInFriend` gives FRIEND_LIST whether or not
    // there is a visit handler; `FriendSelect` gives EXCHANGE_GIFT with one and FRIEND_LIST
    // without.
    actions.screenSrcCode = plain || !visits ? ::profile_enum::FRIEND_LIST : ::profile_enum::EXCHANGE_GIFT;
    // A plain list ignores a selection type still held in the handler from an opening in selection
    // mode.
    const auto selectType = plain ? FriendDefine::OpenSelectType::None : handler.openSelectType;
    list->Setup(handler.Master(), reply, friendDataType, visitable, handler.setting->IsOnFilter(),
                {this, [this](ListReply last, ListType kind) { OnMoreLoadFriendList(std::move(last), kind); }},
                selectType, actions);
    // Replies for other kinds must not get here: their totals would overwrite the friend count
    // that RemoveRecord counts down.
    if (plain)
        ShowCounts(*reply);
}

void FriendLists::ShowCounts(const ::friend_::ListReply& reply)
{
    // Presents left to send: a limit of 30 with 12 sent leaves 18, and with 30 sent leaves 0,
    // which turns off sending to all. Nothing here turns it back on.
    const int sendable = reply.send_coin_present_limit() - reply.send_coin_present_total();
    if (sendable < 1)
        if (const auto list = handler.friendListLayer.Lock())
            list->SetCanSendAll(false);
    // With the sort bar open, the number that matches the search and filters is shown, otherwise
    // the whole number. Of 120 friends with 15 matching, that is 15 with the bar and 120 without.
    friendCount = {.shown = handler.friendSortLayer ? reply.friend_filtered_num() : reply.friend_num(),
                   .max = reply.friend_max(),
                   .filtered = handler.setting->IsOnFilter()};
    ShowFriendCount();
    const auto strip = handler.friendReceiveLayer.Lock();
    // The counts of presents belong to the Friend tab. With a count bar open, or no strip, only
    // the number of friends is written.
    if (handler.friendCountLayer.Lock() || !strip)
        return;
    if (const auto footer = handler.friendListFooter.Lock())
        footer->SetReceiveCount(reply.receivable_coin_present_num());
    strip->SetSendCount(sendable);
    strip->SetBonusCount(reply.send_coin_present_limit_origin(), reply.send_coin_present_limit());
}

// Works from the stored numbers rather than a reply, so RemoveRecord can refresh the display
// without asking the server. The count bar goes first, and only the strip shows the maximum.
void FriendLists::ShowFriendCount()
{
    if (const auto count = handler.friendCountLayer.Lock())
        count->SetFriendCount(friendCount.shown, friendCount.filtered);
    else if (const auto strip = handler.friendReceiveLayer.Lock())
        strip->SetFriendCount(friendCount.shown, friendCount.max, friendCount.filtered);
}

void FriendLists::RunOpenFinish()
{
    // The callback is taken out before it is called, so it runs once however many loads finish,
    // and a new one that it sets while running is not wiped.
    if (auto finish = std::exchange(handler.onFriendListOpenFinish, {}))
        finish();
}

void FriendLists::CompleteFriendRequest(::friend_::FriendListParam& request) const
{
    const FriendSortSetting* used = handler.setting.Get();
    if (handler.isUseFavoriteSetting) {
        // The favorites bring an order and filters but no search: the text and type stay as the
        // request came in.
        used = handler.favoriteSetting.Get();
    } else {
        request.set_search_text(handler.searchText);
        request.set_search_type(handler.friendSearchType);
    }
    request.set_order(used->OrderType());
    // FilterSetting is dereferenced on the strength of IsOnFilter alone, so that must be true only
    // while filters are held.
    if (used->IsOnFilter())
        for (const auto filter : *used->FilterSetting())
            request.add_inclusion_list(filter);
    // Tree ids are added whichever setting is used and whether or not filters are on. Adding
    // appends, so completing the same request twice would double both its filters and its trees.
    for (const std::string& treeId : handler.treeIdListForSave)
        request.add_inclusion_tree_id_list(treeId);
}

Task<FriendLists::ListReply> FriendLists::GetListData(::friend_::FriendListParam request, ListType friendDataType)
{
    const auto keep = Keep();
    switch (friendDataType) {
    // Falls through on purpose: the shop filter goes in first and the player's filters are
    // appended. With filters A and B the request lists SHOP_OPENED, A, B.
    case ListType::MyShopOpenFriend:
        request.add_inclusion_list(::friend_enum::SHOP_OPENED);
        [[fallthrough]];
    case ListType::Friend:
    case ListType::FriendSelect:
    case ListType::SearchInFriend:
    case ListType::SearchInFriendSelect:
    case ListType::FriendFavorite:
        CompleteFriendRequest(request);
        co_return co_await GetFriendList(std::move(request), friendDataType);
    // The search over all users has its own text and type, apart from those of the search among
    // friends, and takes no order, filters or trees.
    case ListType::Search:
        request.set_search_text(handler.searchTextOverall);
        request.set_search_type(handler.friendSearchTypeOverall);
        co_return co_await GetUserList(std::move(request));
    case ListType::Featured:
        co_return co_await GetFeaturedList(request.list_param());
    // Asks for friends without the player's order, filters, trees or search text.
    case ListType::None:
        request.clear_inclusion_list();
        co_return co_await GetFriendList(std::move(request), friendDataType);
    // Open shops without the player's settings, unlike `MyShopOpenFriend`, which adds them.
    case ListType::MyShopSort:
        request.clear_inclusion_list();
        request.add_inclusion_list(::friend_enum::SHOP_OPENED);
        co_return co_await GetFriendList(std::move(request), friendDataType);
    // `Official`, `Accepting` and `Applying` have requests of their own and get an empty reply
    // here.
    default:
        co_return nullptr;
    }
}

Task<Ref<const ::friend_::OfficialIslandListReply>> FriendLists::GetOfficialIslandListData(ListType friendDataType)
{
    if (friendDataType != ListType::Official)
        co_return nullptr;
    co_return co_await GetOfficialList({});
}

// Paging

void FriendLists::OnMoreLoadFriendList(ListReply listReply, ListType friendDataType)
{
    OnMoreLoadFriendListFlow(std::move(listReply), friendDataType, false).Forget();
}

void FriendLists::OnMoreLoadMyShopFriendList(ListReply listReply, ListType friendDataType)
{
    OnMoreLoadFriendListFlow(std::move(listReply), friendDataType, true).Forget();
}

// Asks for the page after `listReply`, which must not be empty. If that reply names 30 as the next
// offset and the page size is 30, the request covers entries 30 to 59. The rest of the request is
// built from the handler's present state, so a change of search or filters must reload from the
// first page, or pages of two different lists would mix. `shops` picks the kind of rows to append.
Task<> FriendLists::OnMoreLoadFriendListFlow(ListReply listReply, ListType friendDataType, bool shops)
{
    const auto keep = Keep();
    ::friend_::FriendListParam request;
    *request.mutable_list_param() = ListPage(listReply->next_offset(), handler.numberOfTime);
    // CompleteFriendRequest and the `Search` kind set the type themselves; this value remains
    // where they do not, as with the favorites' setting.
    request.set_search_type(handler.friendSearchType);
    const auto reply = co_await GetListData(std::move(request), friendDataType);
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    if (shops)
        list->AddShops(reply);
    else
        list->AddList(handler.Master(), reply);
    list->Reloaded();
}

// Visitors and official islands

Task<> FriendLists::UpdateOpenVisitTime()
{
    const auto keep = Keep();
    // Read before the notice is removed below, since the choice of time depends on it.
    const bool noticed = handler.UserModel().Notice().Exists(NoticeType::Visitor);
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const std::int64_t stored = handler.LocalData().GetLong(LocalSaveKey::OpenVisitTime, 0);
    // A stored time of 5000 is used as it is. With nothing stored, a waiting notice gives 0, so
    // every visit is later than the last look; without a notice the present time is taken, so
    // earlier visits do not count as new.
    handler.lastVisitOpenTime = stored != 0 || noticed ? stored : now;
    // Overwrites the stored time only after it was read: this look becomes the last one for the
    // next opening.
    handler.LocalData().SetLong(LocalSaveKey::OpenVisitTime, now);
    co_await handler.UserModel().Operator().RemoveNoticeKey(NoticeType::Visitor);
}

void FriendLists::LoadVisitorList()
{
    LoadVisitorListFlow().Forget();
}

Task<> FriendLists::LoadVisitorListFlow()
{
    const auto keep = Keep();
    const auto reply = co_await GetVisitorList(ListPage(0, handler.numberOfTime));
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    auto actions = RowActions();
    actions.showFriendPoint = {
        this, [this](const std::string& mycode, ::profile_enum::ScreenSrcCode screen, Ref<FriendListLayoutData> row) {
            handler.actions->OpenFriendPoint(mycode, screen, row);
        }};
    actions.screenSrcCode = ::profile_enum::ASHIATO_LIST;
    // The time of the last look comes from UpdateOpenVisitTime, which must have set it before this
    // load reaches here. Further pages are added without it.
    list->Setup(reply, handler.lastVisitOpenTime,
                {this, [this](Ref<const ::island::ReturnListReply> last) { OnMoreLoadVisitorList(std::move(last)); }},
                actions);
    list->Reloaded();
}

void FriendLists::OnMoreLoadVisitorList(Ref<const ::island::ReturnListReply> reply)
{
    OnMoreLoadVisitorListFlow(std::move(reply)).Forget();
}

Task<> FriendLists::OnMoreLoadVisitorListFlow(Ref<const ::island::ReturnListReply> last)
{
    const auto keep = Keep();
    // Goes on from the offset named by the last reply, so `last` must not be empty.
    const auto reply = co_await GetVisitorList(ListPage(last->next_offset(), handler.numberOfTime));
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    list->AddList(reply);
    list->Reloaded();
}

void FriendLists::LoadOfficialList()
{
    LoadOfficialListFlow().Forget();
}

// Shows the same list as a load of the `Official` kind, but does not run the opening's callback.
Task<> FriendLists::LoadOfficialListFlow()
{
    const auto keep = Keep();
    const auto reply = co_await GetOfficialList({});
    const auto list = handler.friendListLayer.Lock();
    if (!reply || !list)
        co_return;
    list->Setup(reply, RowActions());
    list->Reloaded();
}

// The server's lists

Task<FriendLists::ListReply> FriendLists::GetFriendList(::friend_::FriendListParam request, ListType friendDataType)
{
    const auto keep = Keep();
    // The cache is asked first and gets the network handler as well; only an empty answer from it
    // leads to the call below.
    if (const auto cached = co_await FriendListCacheProxy::Instance().GetFriendList(
            friendDataType, request, *handler.setting, handler.Network()))
        co_return cached;
    // Lists of other kinds, orders or pages are other calls, not repeats of one on its way.
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        Keyed(request.SerializeAsString(),
              [request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetFriendList(request); }));
    // A failed call becomes an empty reply, the one sign of failure that the loads check for.
    co_return result.Error ? nullptr : ListReply(result.Result);
}

Task<FriendLists::ListReply> FriendLists::GetFeaturedList(::common::ListParam listParam)
{
    const auto keep = Keep();
    // Goes past the friend-list cache and carries no key, unlike GetFriendList. The lambda holds
    // its own copy of the parameters.
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [listParam](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetFeaturedList(listParam); });
    co_return result.Error ? nullptr : ListReply(result.Result);
}

Task<FriendLists::ListReply> FriendLists::GetUserList(::friend_::FriendListParam request)
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetUserList(request); });
    co_return result.Error ? nullptr : ListReply(result.Result);
}

Task<Ref<const ::island::ReturnListReply>> FriendLists::GetVisitorList(::common::ListParam listParam)
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [listParam](CallInvoker& invoker) { return ::island::VisitorClient(invoker).ReturnList(listParam); });
    co_return result.Error ? nullptr : Ref<const ::island::ReturnListReply>(result.Result);
}

Task<Ref<const ::friend_::OfficialIslandListReply>>
FriendLists::GetOfficialList(::friend_::OfficialIslandListParam param)
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [param](CallInvoker& invoker) { return ::friend_::FriendClient(invoker).GetOfficialIslandList(param); });
    co_return result.Error ? nullptr : Ref<const ::friend_::OfficialIslandListReply>(result.Result);
}

// Rows

void FriendLists::AnyButtonAsync()
{
    AnyButtonFlow().Forget();
}

// The hold is a fixed time and does not wait for the work that the tap started. The guard clears
// the flag however the coroutine ends, so an error cannot leave the buttons dead. The flag is not
// a count: when an opening tab starts a second hold, the first to end clears it.
Task<> FriendLists::AnyButtonFlow()
{
    const auto keep = Keep();
    handler.anyProcess = true;
    const ScopeGuard release([this] { handler.anyProcess = false; });
    co_await Delay(AnyButtonSeconds);
}

void FriendLists::OnButtonAction(Ref<FriendListLayoutData> row, FriendListButtonType button)
{
    if (handler.anyProcess || !row)
        return;
    AnyButtonAsync();
    FriendActions& actions = *handler.actions;
    // Captures `row` by reference, so it may only be called within this function and not stored.
    const auto visit = [this, &row](Pot::VisitType type) {
        if (const auto visits = handler.visitHandler.Lock())
            visits->MycodeVisit(row->mycode, row->visitTime, type).Forget();
    };
    switch (button) {
    case FriendListButtonType::Profile:
        if (handler.onProfile)
            handler.onProfile(row->mycode);
        return;
    case FriendListButtonType::FriendVisit:
        // The lists are closed before the visit starts; the row's data stay at hand because `row`
        // is held by this call. The other visits do not close them here.
        handler.OnClose();
        visit(Pot::VisitType::Friend);
        return;
    case FriendListButtonType::ReturnVisit:
        visit(Pot::VisitType::Return);
        return;
    case FriendListButtonType::Delete:
        actions.DeleteFriend(row->mycode, row->homName);
        return;
    case FriendListButtonType::RequestCancel:
        actions.CancelFriendRequest(row->mycode);
        return;
    case FriendListButtonType::Accepting:
        actions.AcceptingFriend(row->mycode, row->homName);
        return;
    case FriendListButtonType::Request:
        actions.RequestFriend(row->mycode, row->homName);
        return;
    case FriendListButtonType::UnBlock:
        actions.UnblockUser(row->mycode, row->homName);
        return;
    case FriendListButtonType::FriendSelect:
        SelectFriend(*row);
        return;
    // A present sent and one returned are the same request; the row tells them apart if need be.
    case FriendListButtonType::SendCoin:
    case FriendListButtonType::ReturnCoin:
        actions.SendCoinRequest(row);
        return;
    case FriendListButtonType::ReciveCoin:
        actions.ReciveCoinRequest(row);
        return;
    case FriendListButtonType::OfficialVisit:
        visit(Pot::VisitType::None);
        return;
    case FriendListButtonType::Favorite:
        actions.UpdateUserFavoriteCategory(row->mycode);
        return;
    case FriendListButtonType::AllReturnCoin:
        // Only collects the row in the send list, which rows read back through getSendList.
        actions.AddSendList(row);
        return;
    case FriendListButtonType::MyShopVisit:
        visit(Pot::VisitType::MyShopFriend);
        return;
    case FriendListButtonType::ReturnVisitNpc:
        // No visit starts here; a toast says that the profile cannot be viewed at present.
        handler.LayerHandler().AddToast(Localize("この研究員のプロフィールは<br>現在確認できません"));
        return;
    }
}

void FriendLists::SelectFriend(const FriendListLayoutData& row)
{
    const FriendHandler::FriendDetailInfo info{
        .Mycode = row.mycode, .NickName = row.homName, .VizirivTumb = row.homThumbUrl};
    if (handler.onSelectFriend)
        handler.onSelectFriend(info);
}

void FriendLists::RemoveRecord(const std::string& mycode, ListType friendDataType, bool requestSent)
{
    const auto list = handler.friendListLayer.Lock();
    // A reference that still locks is not enough: the layer must also be registered as open.
    if (!list || !handler.LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        return;
    // A friend ended or blocked leaves the count over the list too.
    if (list->RemoveItem(mycode, friendDataType, requestSent) && friendDataType == ListType::Friend &&
        friendCount.shown > 0) {
        // Lowers the stored count only when a row of friends was really removed, and never below
        // 0: 15 becomes 14 without asking the server. The next reply for the friends replaces the
        // number.
        --friendCount.shown;
        ShowFriendCount();
    }
}

// Search

void FriendLists::OnSearchOverall(std::string text)
{
    handler.searchTextOverall = std::move(text);
    // Makes sure the request names a search type even if none was chosen.
    if (handler.friendSearchTypeOverall == ::friend_enum::NONE)
        handler.friendSearchTypeOverall = ::friend_enum::NICKNAME;
    LoadFriendList(ListType::Search);
}

void FriendLists::OnChangeSearchType(int type)
{
    const auto found = handler.searchTextList.find(type);
    // An unknown type gives an empty label instead of failing, and is stored all the same.
    const std::string label = found == handler.searchTextList.end() ? std::string() : Localize(found->second);
    if (const auto search = handler.userSearchLayer.Lock())
        search->SetupSearchTypeText(type, label);
    // Starts no load: the new type takes effect with the next search.
    handler.friendSearchTypeOverall = static_cast<::friend_enum::FriendSearchType>(type);
}

void FriendLists::OnMyFriendSearch(std::string text)
{
    handler.searchText = std::move(text);
    // An empty text is how a search is ended, and brings back the plain list. Both kinds build the
    // same request from the stored text.
    LoadFriendList(handler.searchText.empty() ? ListType::Friend : ListType::SearchInFriend);
}

void FriendLists::OnMyFriendSelectSearch(std::string text)
{
    handler.searchText = std::move(text);
    LoadFriendList(handler.searchText.empty() ? ListType::FriendSelect : ListType::SearchInFriendSelect);
}

// The order and the filters

::friend_enum::FriendOrderType FriendLists::GetFriendOrderType() const
{
    // Without a stored order, the stored name of FRIENDPOINT_DESC is parsed, so both cases take
    // the same path.
    return FriendDefine::ParseOrderType(handler.LocalData().GetString(
        LocalSaveKey::FriendOrderType, FriendDefine::OrderTypeStoredName(::friend_enum::FRIENDPOINT_DESC)));
}

FriendSortSetting::Filters FriendLists::GetFriendFilterTypes() const
{
    return FriendDefine::StoredFilters(handler.LocalData());
}

void FriendLists::SetFriendFilter(const FriendSortSetting::Filters& filters)
{
    // Writes every key, not just the chosen ones, so filters that were switched off do not come
    // back. Empty `filters` store false for all.
    for (const auto& [key, filter] : FriendDefine::FriendFilterKeyList)
        handler.LocalData().SetBool(key, filters && std::ranges::find(*filters, filter) != filters->end());
}

void FriendLists::ResetFriendFilter()
{
    UserPrefs& prefs = handler.LocalData();
    // The flag spares the filters once: a call that finds it set keeps them and clears it, and the
    // next call resets them.
    if (!prefs.GetBool(LocalSaveKey::FriendFilterTypeResetOffFlag, false))
        for (const auto& [key, filter] : FriendDefine::FriendFilterKeyList)
            prefs.SetBool(key, false);
    prefs.SetBool(LocalSaveKey::FriendFilterTypeResetOffFlag, false);
}

void FriendLists::SetSortOption(bool fromAllowedBadge)
{
    handler.isUseFavoriteSetting = false;
    handler.setting->SetFilterSetting(GetFriendFilterTypes());
    // The order for the badge goes into the setting but not to the device, so a later call without
    // the badge finds the player's stored order again.
    handler.setting->SetSortType(fromAllowedBadge ? ::friend_enum::FRIEND_DESC : GetFriendOrderType());
}

void FriendLists::SaveFilteredTreeList(const std::vector<std::string>& treeIds, bool isFriendFavorite)
{
    // The friend list and the selection mode keep their trees under separate keys, so neither
    // overwrites the other's choice.
    handler.LocalData().SetValue(
        isFriendFavorite ? LocalSaveKey::FriendFavoriteFilterTreeIds : LocalSaveKey::FriendFilterTreeIds, treeIds);
}

void FriendLists::OnChangeSortType(Ref<FriendSortSetting> resSetting, std::vector<std::string> treeIds,
                                   ListType listType)
{
    // Saved before the move on the next line, which leaves `treeIds` without its content.
    SaveFilteredTreeList(treeIds, false);
    handler.treeIdListForSave = std::move(treeIds);
    // `resSetting` must not be empty. It may have been moved from after this, so the lines below
    // read `handler.setting`, which holds the chosen values either way.
    if (!handler.setting->IsEqual(*resSetting))
        handler.setting = std::move(resSetting);
    ShowSortLabel();
    handler.LocalData().SetString(LocalSaveKey::FriendOrderType,
                                  FriendDefine::OrderTypeStoredName(handler.setting->OrderType()));
    SetFriendFilter(handler.setting->FilterSetting());
    if (listType == ListType::MyShopSort)
        LoadFriendList(ListType::MyShopOpenFriend);
    else
        // A search among the friends stays as it was, in the new order.
        LoadFriendList(handler.searchText.empty() ? ListType::Friend : ListType::SearchInFriend);
}

// Unlike OnChangeSortType, this stores only the trees on the device. The order and filters last in
// `handler.setting` until SetSortOption fills it again.
void FriendLists::OnChangeSortTypeInSelectMode(Ref<FriendSortSetting> resSetting, std::vector<std::string> treeIds)
{
    SaveFilteredTreeList(treeIds, true);
    handler.treeIdListForSave = std::move(treeIds);
    if (!handler.setting->IsEqual(*resSetting))
        handler.setting = std::move(resSetting);
    ShowSortLabel();
    LoadFriendList(handler.searchText.empty() ? ListType::FriendSelect : ListType::SearchInFriendSelect);
}

} // namespace Verant::Pomlet
