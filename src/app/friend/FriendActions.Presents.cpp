/*
 * Drives the GP present views over one shared friend list layer: it calls the server, keeps the
 * day's counters on `handler`, and swaps headers and footers around the list. Receiving in bulk
 * leads to the question whether to send presents back, then to the return list with its picks in
 * handler.sendList, and from there back to the receive view. The request flows look layers up with
 * Lock() after waiting, since one may have closed meanwhile. The receive and return views store
 * their header and footer in `handler` before loading, because the loading code writes the counts
 * through them.
 */
#include "app/friend/FriendActions.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendListCache.h"
#include "app/friend/FriendListHeader.h"
#include "app/friend/FriendListLayer.h"
#include "app/friend/FriendLists.h"
#include "app/friend/FriendReceiveHeader.h"
#include "app/friend/FriendReceiveLayer.h"
#include "app/friend/FriendReturnHeader.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/notices/NoticeType.h"
#include "app/network/CallRefusal.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "common/common.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Shared.h"
#include "enum/profile_enum.pb.h"
#include "present/coin_present.client.h"

#include <algorithm>

// GP presents: sending from the friends and the presents received, receiving one or all, the history, and sending
// presents back to all who sent one.
namespace Verant::Pomlet {

namespace {

using ListType = FriendListLayoutData::ListType;

// A page of 10 presents of which 3 are already received gives 7.
int Unreceived(const ::present::ReceiveCoinPresentList& list)
{
    return static_cast<int>(std::ranges::count_if(
        list.receive_info_list(), [](const ::present::ReceiveCoinPresentInfo& info) { return !info.received(); }));
}

// A layer that is gone takes no room, so callers can add the result without checking for null.
float Height(const auto& layer)
{
    return layer ? layer->ContentHeight() : 0.f;
}

/// Holds the header's counters while presents are received: whichever way the flow ends, the header then shows the
/// balance that it reached.
auto HoldCounters(const Ref<GlobalHeader>& header)
{
    if (header)
        header->Pause();
    // The guard keeps its own reference, so it resumes the header that was paused even if
    // handler.header is replaced meanwhile. Without a header both steps do nothing.
    return ScopeGuard([header] {
        if (header)
            header->Resume();
    });
}

} // namespace

// Sending

void FriendActions::SendCoinRequest(Row row)
{
    SendCoinFlow(std::move(row)).Forget();
}

// Sends one present. The row, the counters and the stored receive list change only after the
// server accepted it, so a failed call leaves them as they were.
Task<> FriendActions::SendCoinFlow(Row row)
{
    const auto keep = Keep();
    ::common::MycodeRequest request;
    request.set_mycode(row->mycode);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).SendCoinPresent(request); });
    if (result.Error) {
        // A friend who ended the friendship meanwhile takes no present, and leaves the list shown.
        ReloadWhenRefused(IsRefusal(*result.Error), ListType::Friend);
        co_return;
    }
    FriendListCacheProxy::Instance().SetCacheUpdateFlag();
    if (const auto list = handler.friendListLayer.Lock())
        list->SendCoin(row);
    // What the server counted is what is left, whichever list the present went from.
    ShowSendable(result.Result->send_limit() - result.Result->send_total());
    // The friend has now been sent a present, so the first stored present from them is dropped.
    // This edits the handler's own copy, which ShowReceiveList made for that reason among others;
    // the reply stays untouched.
    auto& received = *handler.receiveCoinPresentList->mutable_receive_info_list();
    const auto found = std::ranges::find_if(
        received, [&](const ::present::ReceiveCoinPresentInfo& info) { return info.user().mycode() == row->mycode; });
    if (found != received.end())
        received.erase(found);
}

// Spreads the number of presents that can still be sent to whatever is open. With a limit of 20
// and 18 sent, callers pass 2. At 0 the list loses its send-all state, and this method does not
// give it back.
void FriendActions::ShowSendable(int remaining)
{
    handler.canSendLimit = remaining;
    if (remaining < 1)
        if (const auto list = handler.friendListLayer.Lock())
            list->SetCanSendAll(false);
    if (const auto strip = handler.friendReceiveLayer.Lock())
        strip->SetSendCount(remaining);
    if (const auto head = handler.friendReceiveHeader.Lock())
        head->SetSendCount(remaining);
}

// Toggles a friend in the picks: tapping A, B and then A again leaves only B.
void FriendActions::AddSendList(Row row)
{
    auto& picked = handler.sendList;
    // Compares by mycode, so two row objects for the same friend count as one pick.
    const auto found = std::ranges::find(picked, row->mycode, &FriendListLayoutData::mycode);
    if (found != picked.end())
        picked.erase(found);
    else
        picked.push_back(std::move(row));
    ShowReturnCount();
}

// Hands out the live list, not a snapshot: later ticks and the clearing after a send show through
// the reference.
const std::vector<FriendActions::Row>& FriendActions::GetSendList() const
{
    return handler.sendList;
}

void FriendActions::ShowReturnCount()
{
    if (const auto foot = handler.friendReturnFooter.Lock()) {
        foot->SetReturnCount(static_cast<int>(handler.sendList.size()), handler.canSendLimit);
        // The button depends on there being picks, not on the limit. With 6 picks and 5 left it
        // stays usable, and SendAllCoinFlow answers the press with the balloon.
        foot->SetInteractable(!handler.sendList.empty());
    }
}

void FriendActions::SendAllCoinRequest()
{
    SendAllCoinFlow().Forget();
}

// Sends to all picks in one request, or to none: a selection over the limit is refused here rather
// than cut down.
Task<> FriendActions::SendAllCoinFlow()
{
    const auto keep = Keep();
    // Exactly as many picks as are left passes; one more plays the balloon and ends the flow
    // before any request.
    if (static_cast<int>(handler.sendList.size()) > handler.canSendLimit) {
        if (const auto foot = handler.friendReturnFooter.Lock())
            foot->PlayBalloonAnimation();
        co_return;
    }
    if (handler.sendList.empty())
        co_return;
    ::present::SendCoinPresentListRequest request;
    // The codes are copied before the wait, so ticks made while the call runs do not change what
    // is sent.
    for (const Row& row : handler.sendList)
        request.add_mycode_list(row->mycode);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).SendCoinPresentList(request); });
    // On failure the picks stay, so the same selection can be sent again.
    if (result.Error)
        co_return;
    FriendListCacheProxy::Instance().SetCacheUpdateFlag();
    ShowSendable(result.Result->send_limit() - result.Result->send_total());
    // Emptied before the popup, whose callback brings the receive view back.
    handler.sendList.clear();
    const auto popup = co_await handler.LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("GPを贈ってくれたフレンドに\nお返しを贈りました"),
                           {this, [this] { OnReturnReceiveList().Forget(); }});
}

// The return list

Task<> FriendActions::OnOpenAllReturnList()
{
    const auto keep = Keep();
    ILayerHandler& layers = handler.LayerHandler();
    // The receive header and footer go first, one after the other, and the return pair is added
    // once both removals are done.
    co_await layers.RemoveLayerAsync(LayerType::Middle, {SubLayerType::FriendReceiveHeader});
    co_await layers.RemoveLayerAsync(LayerType::Middle, {SubLayerType::FriendReceiveFooter});
    const auto head =
        co_await layers.AddLayerAsync<FriendReturnHeader>(LayerType::Middle, SubLayerType::FriendReturnHeader);
    // Stored now because LoadReturnCoinList looks the header up through `handler` to write the
    // counts.
    handler.friendReturnHeader = head;
    head->Setup({this, [this] { OnReturnFriendList().Forget(); }});
    const auto foot =
        co_await layers.AddLayerAsync<FriendReturnFooter>(LayerType::Middle, SubLayerType::FriendReturnFooter);
    handler.friendReturnFooter = foot;
    foot->Setup({this, [this] { SendAllCoinRequest(); }});
    // Must run before ShowReturnCount: it fills sendList with the preselection that the footer
    // then counts.
    LoadReturnCoinList();
    ShowReturnCount();
    SetInsets(head->ContentHeight(), foot->ContentHeight());
    co_await ShowOnlyGpInHeader();
}

// Fills the list with the friends from the last bulk receive and ticks as many as the preselection
// allows. Without a list layer it returns early and leaves the picks alone.
void FriendActions::LoadReturnCoinList()
{
    const auto list = handler.friendListLayer.Lock();
    if (!list)
        return;
    // Each return list starts from its own preselection: ticks left unsent on an earlier one are gone.
    handler.sendList.clear();
    list->Setup(handler.Master(), handler.coinReternableList, handler.canSendLimit,
                {this,
                 [this](int count) {
                     // With 5 left, a count of 5 passes silently and 6 brings up the popup.
                     if (handler.canSendLimit >= count)
                         return;
                     ShowOverLimitPopup().Forget();
                 }},
                PresentRowActions(::profile_enum::GP_SCREEN_GIFT));
    // The remaining count bounds the preselection. Its rows go into sendList, which is what the
    // footer counts and SendAllCoinFlow sends.
    for (Row& row : list->SelectDefaultSendList(handler.canSendLimit))
        handler.sendList.push_back(std::move(row));
    list->Reloaded();
    if (const auto head = handler.friendReturnHeader.Lock()) {
        head->SetReceiveCount(handler.canReceiveTotalCount);
        head->SetSendCount(handler.canSendLimit);
        // Both limits come from the receive list stored by ShowReceiveList, since the return list
        // has no reply of its own.
        head->SetBonusCount(handler.receiveCoinPresentList->send_limit_origin(),
                            handler.receiveCoinPresentList->send_limit());
    }
}

// Only informs. The picks stay as they are, and it is SendAllCoinFlow that refuses a selection
// over the limit.
Task<> FriendActions::ShowOverLimitPopup()
{
    const auto keep = Keep();
    const auto popup = co_await handler.LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("まとめて贈れる上限人数を超えています。\nお返しするフレンドを選択してください。"),
                           {});
}

// Sets just the friend point action and the screen code; other members of Actions keep their
// defaults. The code passed in tells the gift lists from the history.
FriendListLayer::Actions FriendActions::PresentRowActions(::profile_enum::ScreenSrcCode screen)
{
    FriendListLayer::Actions actions;
    actions.showFriendPoint = {this, [this](const std::string& mycode, ::profile_enum::ScreenSrcCode source,
                                            const Row& row) { OpenFriendPoint(mycode, source, row); }};
    actions.screenSrcCode = screen;
    return actions;
}

// The views

void FriendActions::OnOpenReceive()
{
    OnOpenReceiveFlow().Forget();
}

Task<> FriendActions::OnOpenReceiveFlow()
{
    const auto keep = Keep();
    handler.helpPage = ExternalUrlPage::HelpFriend;
    // Removed one at a time, each awaited, so the old views are gone before the receive header is
    // added.
    for (const SubLayerType type : {SubLayerType::FriendListHeader, SubLayerType::FriendSortLayer,
                                    SubLayerType::FriendReceiveLayer, SubLayerType::FriendListFooter})
        co_await handler.LayerHandler().RemoveLayerAsync(LayerType::Middle, {type});
    co_await OpenReceiveView();
    // The notice is cleared after the view has opened, not when the button is pressed.
    co_await handler.UserModel().Operator().RemoveNoticeKeys({NoticeType::CoinPresentReceive});
}

// Takes no Keep() of its own: both flows that await it hold one until it returns.
Task<> FriendActions::OpenReceiveView()
{
    ILayerHandler& layers = handler.LayerHandler();
    const auto head =
        co_await layers.AddLayerAsync<FriendReceiveHeader>(LayerType::Middle, SubLayerType::FriendReceiveHeader);
    // Header and footer are stored before the load starts, because ShowReceiveList finds them
    // through `handler`.
    handler.friendReceiveHeader = head;
    head->Setup({this, [this] { OnReturnFriendList().Forget(); }}, {this, [this] { OnOpenReceiveHistory().Forget(); }},
                {this, [this] { OnReturnReceiveList().Forget(); }});
    const auto foot =
        co_await layers.AddLayerAsync<FriendReceiveFooter>(LayerType::Middle, SubLayerType::FriendReceiveFooter);
    handler.friendReceiveFooter = foot;
    foot->Setup({this, [this] { OnReceiveCoinPresentBulk(); }});
    SetInsets(head->ContentHeight(), foot->ContentHeight());
    // Not awaited, so the global header changes without waiting for the presents to arrive.
    LoadRecieveCoinList().Forget();
    co_await ShowOnlyGpInHeader();
}

// Reached from the receive header's own callback and from the popup after sending back, so it
// removes the return header and footer but leaves the receive header to OpenReceiveView.
Task<> FriendActions::OnReturnReceiveList()
{
    const auto keep = Keep();
    for (const SubLayerType type :
         {SubLayerType::FriendListHeader, SubLayerType::FriendReturnHeader, SubLayerType::FriendReturnFooter})
        co_await handler.LayerHandler().RemoveLayerAsync(LayerType::Middle, {type});
    co_await OpenReceiveView();
}

Task<> FriendActions::OnOpenReceiveHistory()
{
    const auto keep = Keep();
    handler.helpPage = ExternalUrlPage::HelpFriend;
    co_await handler.LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::FriendReceiveFooter});
    // The receive header stays for the history, but its footer is gone. The nullopt leaves the
    // bottom padding at its earlier value.
    SetInsets(Height(handler.friendReceiveHeader.Lock()), std::nullopt);
    LoadRecieveCoinHistoryList().Forget();
    co_await ShowOnlyGpInHeader();
}

// Removes the header and footer of both the receive and the return view, because both headers lead
// here.
Task<> FriendActions::OnReturnFriendList()
{
    const auto keep = Keep();
    handler.helpPage = ExternalUrlPage::HelpFriend;
    co_await handler.LayerHandler().RemoveLayerAsync(
        LayerType::Middle, {SubLayerType::FriendReceiveHeader, SubLayerType::FriendReceiveFooter,
                            SubLayerType::FriendReturnHeader, SubLayerType::FriendReturnFooter});
    const auto head = co_await handler.LayerHandler().AddLayerAsync<FriendListHeader>(LayerType::Middle,
                                                                                      SubLayerType::FriendListHeader);
    handler.friendListHeader = head;
    // Set before Setup hands over the callback into OnChangeList, so the flag is in place whenever
    // the first call comes.
    handler.lists->openingTab = true;
    head->Setup({this, [this] { handler.OnClose(); }},
                {this, [this](FriendCategory chosen) { handler.lists->OnChangeList(chosen); }}, FriendCategory::Friend,
                {this, [this] { handler.OpenHelp(); }});
    head->SetTitleText(Localize("フレンドリスト"), false);
    handler.BringTickerToFront();
}

// Awaited by flows that already hold Keep(). The header it stores is the one HoldCounters later
// pauses while presents are received.
Task<> FriendActions::ShowOnlyGpInHeader()
{
    const auto header = co_await handler.LayerHandler().GetContentsHeaderAsync();
    handler.header = header;
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    header->ZevozuzTab().ShowButton(false);
    handler.BringTickerToFront();
}

// Fits the list between the bars. A ticker of 40 and a header of 120 give a top inset made from
// 160, or from 120 when the ticker is gone. A footer height of 0 still sets the bottom padding,
// whereas nullopt skips it.
void FriendActions::SetInsets(float headerHeight, std::optional<float> footerHeight)
{
    const auto list = handler.friendListLayer.Lock();
    if (!list)
        return;
    list->SetPaddingTop(FriendHandler::Inset(Height(handler.telopBar.Lock()) + headerHeight));
    if (footerHeight)
        list->SetPaddingBottom(FriendHandler::Inset(*footerHeight));
    // Comes last, so the scroll position is reset against the new padding.
    list->ResetScroll();
}

// Loading the presents

Task<Ref<const ::present::ReceiveCoinPresentList>> FriendActions::GetReceivePage(int offset)
{
    // Gives null on an error, which the callers test before use. The first page has offset 0,
    // later ones the next_offset of the page before.
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [page = ListPage(offset, handler.numberOfTime)](CallInvoker& invoker) {
            return ::present::CoinPresentClient(invoker).GetReceiveCoinPresentList(page);
        });
    co_return result.Error ? nullptr : Ref<const ::present::ReceiveCoinPresentList>(result.Result);
}

Task<Ref<const ::present::ReceiveCoinPresentHistory>> FriendActions::GetHistoryPage(int offset)
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [page = ListPage(offset, handler.numberOfTime)](CallInvoker& invoker) {
            return ::present::CoinPresentClient(invoker).GetReceiveCoinPresentHistory(page);
        });
    co_return result.Error ? nullptr : Ref<const ::present::ReceiveCoinPresentHistory>(result.Result);
}

// Needs both a waiting present and room under the day's limit: 3 waiting with 0 left turns the
// button off.
void FriendActions::UpdateReceiveFooter()
{
    if (const auto foot = handler.friendReceiveFooter.Lock())
        foot->SetInteractable(handler.notRecieveCount > 0 && handler.canReceiveTotalCount > 0, true);
}

// A failed load leaves the list and the counters as they were.
Task<> FriendActions::LoadRecieveCoinList()
{
    const auto keep = Keep();
    if (const auto reply = co_await GetReceivePage(0))
        ShowReceiveList(reply);
}

// Resets the counters and rebuilds the list from one reply. The first load and the bulk receive
// both come through here, so the two show the same state in the same way.
void FriendActions::ShowReceiveList(Ref<const ::present::ReceiveCoinPresentList> reply)
{
    // A copy that can be changed, because SendCoinFlow removes entries from it while the reply is
    // const.
    handler.receiveCoinPresentList = MakeShared<::present::ReceiveCoinPresentList>(*reply);
    handler.canSendLimit = reply->send_limit() - reply->send_total();
    handler.numberOfReceiveLimit = reply->receive_limit();
    // With a limit of 30 and 28 received, 2 may still be received today.
    handler.canReceiveTotalCount = reply->receive_limit() - reply->receive_total();
    // Only what waits counts: a page may hold presents received earlier today.
    handler.notRecieveCount = Unreceived(*reply);
    // The counters above are already set, so they are current even when the list has closed.
    const auto list = handler.friendListLayer.Lock();
    if (!list)
        return;
    auto actions = PresentRowActions(::profile_enum::GP_SCREEN_GIFT);
    list->Setup(handler.Master(), reply,
                {this,
                 [this](Ref<const ::present::ReceiveCoinPresentList> last) {
                     OnMoreLoadRecieveCoinList(std::move(last)).Forget();
                 }},
                actions);
    if (handler.canReceiveTotalCount < 1)
        list->SetCanRecieveAll(false);
    if (const auto head = handler.friendReceiveHeader.Lock()) {
        head->SetReceiveCount(handler.canReceiveTotalCount);
        head->SetSendCount(handler.canSendLimit);
        head->SetBonusCount(reply->send_limit_origin(), reply->send_limit());
    }
    UpdateReceiveFooter();
    list->Reloaded();
}

Task<> FriendActions::OnMoreLoadRecieveCoinList(Ref<const ::present::ReceiveCoinPresentList> last)
{
    const auto keep = Keep();
    // The offset comes from the page the list hands back, so loading goes on where that page
    // ended.
    const auto page = co_await GetReceivePage(last->next_offset());
    const auto list = handler.friendListLayer.Lock();
    if (!page || !list)
        co_return;
    // Added, not replaced: 4 waiting and a new page with 7 unreceived make 11. ShowReceiveList
    // starts the count afresh instead.
    handler.notRecieveCount += Unreceived(*page);
    list->AddList(handler.Master(), page);
    if (page->receive_limit() - page->receive_total() < 1)
        list->SetCanRecieveAll(false);
    UpdateReceiveFooter();
    list->Reloaded();
}

// Shows past presents. Unlike the receive list it changes no counters, so what can be received or
// sent stays as last reported.
Task<> FriendActions::LoadRecieveCoinHistoryList()
{
    const auto keep = Keep();
    const auto page = co_await GetHistoryPage(0);
    const auto list = handler.friendListLayer.Lock();
    if (!page || !list)
        co_return;
    list->Setup(handler.Master(), page,
                {this,
                 [this](Ref<const ::present::ReceiveCoinPresentHistory> previous) {
                     OnMoreLoadRecieveCoinHistoryList(std::move(previous)).Forget();
                 }},
                PresentRowActions(::profile_enum::GP_SCREEN_HISTORY));
    list->Reloaded();
}

Task<> FriendActions::OnMoreLoadRecieveCoinHistoryList(Ref<const ::present::ReceiveCoinPresentHistory> last)
{
    const auto keep = Keep();
    const auto page = co_await GetHistoryPage(last->next_offset());
    const auto list = handler.friendListLayer.Lock();
    if (!page || !list)
        co_return;
    list->AddList(handler.Master(), page);
    list->Reloaded();
}

// Receiving

void FriendActions::ReciveCoinRequest(Row row, Callback<> success)
{
    ReceiveCoinFlow(std::move(row), std::move(success)).Forget();
}

// Receives one present and then updates the row, the counters, the rewards and the caller, in that
// order. The header stays paused until the flow ends, so it shows the new balance after `success`
// has run.
Task<> FriendActions::ReceiveCoinFlow(Row row, Callback<> success)
{
    const auto keep = Keep();
    const auto counters = HoldCounters(handler.header.Lock());
    // `row` lives in the coroutine for the whole flow, which keeps this plain pointer valid. A row
    // of another kind gives null and ends the flow before MayReceive can show its toast.
    const auto* present = dynamic_cast<const CoinPresentLayoutData*>(row.Get());
    if (!present || !MayReceive())
        co_return;
    ::present::ReceiveCoinPresentRequest request;
    request.set_coin_present_id(present->coinPresentId);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::present::CoinPresentClient(invoker).ReceiveCoinPresent(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error)
        co_return;
    FriendListCacheProxy::Instance().SetCacheUpdateFlag();
    const auto list = handler.friendListLayer.Lock();
    if (list)
        list->ReceiveCoin(row);
    handler.canReceiveTotalCount = result.Result->receive_limit() - result.Result->receive_total();
    // Taking the last present allowed today also switches off the other rows.
    if (handler.canReceiveTotalCount < 1 && list)
        list->SetCanRecieveAll(false);
    if (const auto head = handler.friendReceiveHeader.Lock())
        head->SetReceiveCount(handler.canReceiveTotalCount);
    // One present fewer is waiting. The footer reads this count, so it is refreshed afterwards.
    --handler.notRecieveCount;
    UpdateReceiveFooter();
    GainRewards(result.Result->rewards());
    if (success)
        success();
}

// Reaching the day's limit is told with a toast; having nothing to receive just gives false. The
// limit is tested first, so the toast also appears when nothing is waiting.
bool FriendActions::MayReceive()
{
    if (handler.canReceiveTotalCount < 1) {
        handler.LayerHandler().AddToast(Localize("今日受け取れるGPプレゼントの\n上限に達しています"), WithHeader::Yes);
        return false;
    }
    return handler.notRecieveCount > 0;
}

void FriendActions::OnReceiveCoinPresentBulk()
{
    ReceiveBulkFlow().Forget();
}

Task<> FriendActions::ReceiveBulkFlow()
{
    const auto keep = Keep();
    const auto counters = HoldCounters(handler.header.Lock());
    if (!MayReceive())
        co_return;
    // Asks from offset 0 for as many presents as the day's receive limit, which ShowReceiveList
    // stored from the last reply.
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [page = ListPage(0, handler.numberOfReceiveLimit)](CallInvoker& invoker) {
            return ::present::CoinPresentClient(invoker).ReceiveCoinPresentBulk(page);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error)
        co_return;
    FriendListCacheProxy::Instance().SetCacheUpdateFlag();
    // Held by reference because the popup callback captures it and reads user_list after this flow
    // has ended.
    const Ref<const ::present::ReceiveCoinPresentBulkReply> reply = result.Result;
    // The rows show what the server says of each present: the day's limit may have left some waiting.
    ShowReceiveList(MakeShared<const ::present::ReceiveCoinPresentList>(reply->receive_coin_present_list()));
    GainRewards(reply->rewards());
    const auto popup = co_await handler.LayerHandler().AddPopupLayer();
    popup->SetupSelect({}, Localize("{0}\n贈ってくれたフレンドに\nまとめてお返ししますか？", reply->message()),
                       Localize("はい"), Localize("いいえ"),
                       {this, [this, reply](bool yes) {
                            if (!yes)
                                return;
                            // Emptied first, or friends from an earlier bulk receive would be
                            // offered again. It must be filled before the return list opens, since
                            // LoadReturnCoinList reads it.
                            handler.coinReternableList.clear();
                            for (const auto& user : reply->user_list())
                                handler.coinReternableList.push_back(MakeShared<const ::common::SimpleUserInfo>(user));
                            OnOpenAllReturnList().Forget();
                        }});
}

// Gathers the rewards first, so the user model is updated in one call.
void FriendActions::GainRewards(const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& rewards)
{
    std::vector<std::pair<std::string, int>> gains;
    for (const ::common::ItemWithQty& reward : rewards)
        gains.emplace_back(reward.item_id(), reward.qty());
    handler.UserModel().Operator().UpsertItems(gains, IslandNotice::No);
}

} // namespace Verant::Pomlet
