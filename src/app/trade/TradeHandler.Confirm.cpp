/*
 * Opens one trade of the gift box and carries out what the player does with it.
 * OpenTradeConfirmFlow reads the detail and the setting from the server, fills `tradeDataModel`,
 * and lets SetupConfirmLayer build the screen, whose buttons depend on the trade's state. The
 * button handlers take the trade id and the partner from `tradeDataModel`, so it has to be filled
 * before they can be tapped. Cancelling and completing reload the player's holdings after success,
 * and a failed request ends in Close.
 */
#include "app/trade/TradeHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/trade/TradeGpPopupLayer.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "common/common.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "engine/core/Shared.h"
#include "enum/translate_enum.pb.h"
#include "master/item_master.pb.h"
#include "trade/trade.client.h"

// The confirm side of the trades: a trade of the gift box read again from the server and shown in the layout of its
// state, and the steps its buttons take: answering, completing, declining and cancelling.
namespace Verant::Pomlet {

namespace {

// These two states are final. In the other two handled here, REQUESTED and REPLY, one of the
// players still has a step to take.
bool IsLog(const ::trade::TradeData& data)
{
    return data.state() == ::trade_enum::COMPLETE || data.state() == ::trade_enum::CANCELED;
}

} // namespace

// Starts the flow and returns without waiting for it, so the callbacks may run long after this
// call.
void TradeHandler::OpenTradeConfirm(ClientTradeData data, Callback<void(const ClientTradeData&)> onUpdateBadge,
                                    Callback<> onOpenTradeAfter, Callback<void(bool)> onClose, Callback<> updateList)
{
    OpenTradeConfirmFlow(std::move(data), std::move(onUpdateBadge), std::move(onOpenTradeAfter), std::move(onClose),
                         std::move(updateList))
        .Forget();
}

Task<> TradeHandler::OpenTradeConfirmFlow(ClientTradeData data, Callback<void(const ClientTradeData&)> onUpdateBadge,
                                          Callback<> onOpenTradeAfter, Callback<void(bool)> onClose,
                                          Callback<> updateList)
{
    // Stored before the first await, because ReloadHoldings reads it from the member, both in this
    // flow and after a later cancel or completion.
    updateListFunc = updateList;
    if (!co_await CheckLevelAndTransferId(
            Localize("交換機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします")))
        co_return;
    // This reference is used across the awaits below. It relies on `data` being a by-value
    // parameter, which the coroutine keeps until it ends.
    const ::trade::TradeData& listed = *data.Info;
    // The server is told whether to look for a finished trade, and the category of the list the
    // entry came from decides that.
    const auto detail = co_await TradeDetailRequest(listed.trade_id(), data.Category == GiftboxCategory::TRADE_LOG,
                                                    listed.user_info().mycode());
    // Until the caller's own close action is taken over, the caller hears of the close through it.
    onCloseCallback = onClose;
    if (!detail) {
        Close(true, false).Forget();
        co_return;
    }
    // If the list says REQUESTED and the server says REPLY, the layout for the listed state would
    // offer the wrong buttons. The flow therefore stops before any confirm layer is made, and
    // closing follows the popup.
    if (detail->data().state() != listed.state()) {
        // The other side moved on while the list was open: the list is read again.
        const auto popup = co_await LayerHandler().AddPopupLayer();
        popup->SetupNotifyOnly(Localize("交換の情報を更新します"), {this, [this] { Close(true, false).Forget(); }});
        co_return;
    }
    const auto setting = co_await RequestSetting();
    if (!setting) {
        Close(true, false).Forget();
        co_return;
    }
    onOpenTradeAfterCallback = onOpenTradeAfter;

    const auto& partner = listed.user_info();
    // The id and the partner kept here are what cancelling, completing and the thank-you message
    // of a finished trade use later. The call also drops the items and wishes of the flow before.
    tradeDataModel.InitializeSettingDatas(
        *setting, TradeDefine::TradeRequestSetting(partner.mycode(), partner.hom().name(), partner.hom().thumb_url()),
        listed.trade_id());
    // The screen shows what the server holds now.
    const Ref<const ::trade::TradeData> current = PartOf(detail, detail->data());
    auto messages = PickupMessages(TradeDefine::TradePickupMessageIdList);
    if (messages.empty())
        co_return;
    // Comes after the detail, the setting and the messages are there, so an opening that stopped
    // earlier leaves the entry unbrowsed. An entry that was browsed before skips both the badge
    // and the reload.
    if (!listed.is_browsed()) {
        // Set before the callback, so that the badge is worked out from an entry that already
        // counts as browsed.
        data.Info->set_is_browsed(true);
        if (onUpdateBadge)
            onUpdateBadge(data);
        // The partner ended it: what it brought or gave back is in the player's belongings by now.
        if (IsLog(*current))
            ReloadHoldings().Forget();
    }
    co_await UpdateFriendWishList();
    co_await SetupConfirmLayer(setting, data.Category, current, std::move(messages));
    SetupHeader().Forget();
    ShowContentsTelopBar().Forget();
    // The friend list is closed only once the confirm layer has been set up. `headerState` is
    // reset even if the friend handler is gone by then.
    if (LayerHandler().Exists(LayerType::Middle, SubLayerType::FriendListLayer)) {
        if (const Ref<FriendHandler> friends = friendHandler.Lock())
            friends->Close();
        headerState.reset();
    }
}

// Returns null when the call fails, so callers must test the result before they read the trade.
Task<Ref<const ::trade::TradeDetailReply>> TradeHandler::TradeDetailRequest(std::string tradeId, bool isCompleted,
                                                                            std::string mycode)
{
    ::trade::TradeDetailRequest request;
    request.set_trade_id(tradeId);
    request.set_is_completed(isCompleted);
    request.set_partner_mycode(mycode);
    // The lambda takes the request by value, so it carries its own message and does not depend on
    // this local.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).TradeDetail(request); });
    co_return result.Error ? nullptr : result.Result;
}

// Builds a new list for one side of the trade on each call. The list may be empty but is never
// null, as the data model dereferences it without a test.
Ref<ItemInfoList> TradeHandler::ConfirmItems(const ::trade::TradeData& data, bool sender) const
{
    auto list = MakeShared<ItemInfoList>();
    const auto& side = sender ? data.sender_data() : data.receiver_data();
    for (const ::common::ItemWithQty& item : side.item_list()) {
        // An item this client does not know yet is still shown, by its id, so that nothing of a trade is hidden.
        Ref<ItemInfo> info = MakeItemInfo(item.item_id(), item.qty(), item.qty());
        // MakeItemInfo gives null for an unknown item. The entry made here has only an id and
        // counts: a quantity of 3 gives a Cnt of 3 and a UsableMaxCnt of 3.
        if (!info)
            info = MakeShared<ItemInfo>(ItemInfo{.Id = item.item_id(), .Cnt = item.qty(), .UsableMaxCnt = item.qty()});
        list->push_back(std::move(info));
    }
    return list;
}

// Adds the layer, fills it with Init, connects the item callbacks and then chooses the buttons.
// The trade is passed as a Ref, so it stays alive while the layer is being added.
Task<> TradeHandler::SetupConfirmLayer(Ref<const ::trade::SettingReply> setting, GiftboxCategory category,
                                       Ref<const ::trade::TradeData> trade,
                                       std::vector<TradeDefine::SendMessage> messages)
{
    const Ref<TradeConfirmLayer> screen =
        co_await LayerHandler().AddLayerAsync<TradeConfirmLayer>(LayerType::Middle, SubLayerType::TradeConfirmLayer);
    // Must be set before SetupTradeConfirmLayerByState, which gets the screen by locking this
    // member and does nothing without it. The local `screen` holds the layer for the rest of this
    // function.
    tradeConfirmLayer = screen;
    editTradeItems = Weak<IEditTradeItems>(screen);
    screen->Init(*setting, ConfirmItems(*trade, true), ConfirmItems(*trade, false), UserModel().Account(), trade,
                 {this,
                  [this](const std::string& mycode) {
                      // Locked at the time of the tap and not when the callback is made, so a tap
                      // does nothing once the profile handler is gone.
                      if (const Ref<ProfileHandler> profiles = profileHandler.Lock())
                          profiles->OpenProfile(mycode);
                  }},
                 {this, [this] { ShowReturnConfirmAndClose().Forget(); }});
    screen->SetupItemCallback({
        .onTapAddItem = {this, [this](Ref<ItemInfoList> items) { OnTapAddItem(std::move(items)); }},
        .onTapDeleteItem = {this, [this](const std::string& id) { OnTapDeleteItem(id); }},
        .onTapIncreaseItem = {this, [this](const Ref<ItemInfo>& item) { OnTapIncreaseItem(item); }},
        .onTapTradeConfirmItem = {this, [this](const std::string& id) { OnTapTradeConfirmItemThumb(id); }},
        .onTapTradeRequestItem = {this, [this](const std::string& id) { OnTapTradeRequestItemThumb(id); }},
    });
    // The messages are moved on, as they are not needed here any more.
    SetupTradeConfirmLayerByState(category, *trade, std::move(messages));
    SetupTranslationCallback(IsLog(*trade) ? ::translate_enum::TRADE_LOG : ::translate_enum::TRADE_REQUEST);
}

// Gives the step to the side whose turn it is. In REQUESTED the receiver can answer and the sender
// waits; in REPLY the sender can complete and the receiver waits. The two final states show a log.
void TradeHandler::SetupTradeConfirmLayerByState(GiftboxCategory category, const ::trade::TradeData& trade,
                                                 std::vector<TradeDefine::SendMessage> messages)
{
    const Ref<TradeConfirmLayer> screen = tradeConfirmLayer.Lock();
    if (!screen)
        return;
    // The side is taken from the gift box category, not from the trade's codes. An entry of
    // TRADE_LOG counts as not sent by the player, which has no effect, since the final states do
    // not look at this flag.
    const bool isSender = category == GiftboxCategory::TRADE_REQUEST;
    // One action serves all four open layouts, so a receiver who declines and a sender who
    // withdraws take the same path to the server.
    const Callback<> cancel{this, [this] { OnTapTradeRequestCancel().Forget(); }};
    switch (trade.state()) {
    case ::trade_enum::REQUESTED:
        // The messages go only to the receiver's answer, the one layout here that takes them.
        if (isSender)
            screen->SetupReplyWait(cancel);
        else
            screen->SetupReply({this, [this] { OnTapTradeReplyOk().Forget(); }}, cancel, std::move(messages));
        break;
    case ::trade_enum::REPLY:
        if (isSender)
            screen->SetupComp({this, [this] { OnTapTradeCompOk().Forget(); }}, cancel);
        else
            screen->SetupCompWait(cancel);
        break;
    case ::trade_enum::COMPLETE:
        // The id is read when the button is tapped, from the model that the flow filled; without
        // an id an empty string is passed.
        screen->SetupCompLog({this, [this] { OnTapThankYouMessage(tradeDataModel.TradeId.value_or("")).Forget(); }});
        break;
    case ::trade_enum::CANCELED:
        screen->SetupCancelLog();
        break;
    // A state without a case gets no buttons and keeps the screen as Init left it.
    default:
        break;
    }
}

void TradeHandler::OnTapTradeConfirmItemThumb(const std::string& itemId)
{
    Service().ItemDetail().Open(itemId, false, ItemLockStatus::DisableTrading);
}

// Items first, then the balance, and the list callback last, so that whatever the callback redraws
// can use the new holdings. Callers start it without waiting for it.
Task<> TradeHandler::ReloadHoldings()
{
    co_await UserModel().Operator().ForceLoadUserItemAsync();
    co_await UserModel().Operator().LoadBalanceTask();
    if (updateListFunc)
        updateListFunc();
}

Task<> TradeHandler::OnTapTradeRequestCancel()
{
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupSelect(
        "", Localize("交換リクエストを\nキャンセルしますか？"), Localize("はい"), Localize("いいえ"),
        {this, [this](bool yes) {
             // The trade is cancelled only on yes; on no the confirm screen stays as it is. The id
             // and the partner are read at this moment, not when the popup opens.
             if (yes)
                 SendCancelTrade(tradeDataModel.TradeId.value_or(""), tradeDataModel.FriendMycode).Forget();
         }});
}

// The strings are taken by value because the caller does not wait: references into
// `tradeDataModel` could change while the call runs.
Task<> TradeHandler::SendCancelTrade(std::string tradeId, std::string mycode)
{
    ::trade::CancelTradeRequest request;
    request.set_trade_id(tradeId);
    request.set_partner_mycode(mycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).CancelTrade(request); });
    // Holdings are not reloaded on an error, and the screen closes without the popup that reports
    // a cancel.
    if (result.Error) {
        Close(true, false).Forget();
        co_return;
    }
    // What was held back is the player's again: the server gave it back.
    ReloadHoldings().Forget();
    // The confirm screen closes from the popup's callback, so the player reads the notice first.
    const auto popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("交換リクエストをキャンセルしました"),
                           {this, [this] { Close(true, false).Forget(); }});
}

// Answers a request with the edited offer. The answer is not sent here: the offer and the message
// go on to ConfirmFees together with the text of the fee question.
Task<> TradeHandler::OnTapTradeReplyOk()
{
    const Ref<TradeConfirmLayer> screen = tradeConfirmLayer.Lock();
    if (!screen)
        co_return;
    // CheckedOffer also learns whether the screen finds fault with the message. An empty result
    // ends the answer here, and the screen stays open for another try.
    std::optional<Offer> offer = CheckedOffer(screen->IsMessageError());
    if (!offer)
        co_return;
    co_await ConfirmFees(std::move(*offer), screen->GetMessageId(), screen->GetMessage(), Localize("応じる"),
                         Localize("こちらの送料で交換リクエストに応じますか？"), true);
}

// Completes a trade that the partner has answered. The request carries only the trade id and the
// partner, since both offers are already with the server.
Task<> TradeHandler::OnTapTradeCompOk()
{
    ::trade::TradeRequest request;
    request.set_trade_id(tradeDataModel.TradeId.value_or(""));
    request.set_partner_mycode(tradeDataModel.FriendMycode);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).Trade(request); });
    if (result.Error) {
        Close(true, false).Forget();
        co_return;
    }
    // The partner's items are the player's now.
    ReloadHoldings().Forget();
    // Copied out because the popup's callback runs later, when `result` may be gone.
    const std::string logId = result.Result->log_id();
    const Ref<TradeCompConfirmPopupLayer> popup = co_await LayerHandler().AddLayerAsync<TradeCompConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::TradeCompConfirmPopupLayer);
    // The three ways out differ. Yes closes the screen and runs the caller's follow-up action, no
    // goes on to the thank-you message, and closing without a choice only closes the screen. The
    // popup drops its close action once a choice is made, so the last callback never follows one
    // of the others.
    popup->Setup({this,
                  [this, logId](bool yes) {
                      if (!yes) {
                          // Uses the log id from the reply and not TradeId: the trade has just
                          // been completed, and the message refers to its log entry.
                          OnTapThankYouMessage(logId).Forget();
                          return;
                      }
                      // Close is started but not awaited, so the follow-up action does not wait
                      // for the closing to finish.
                      Close(false, false).Forget();
                      if (onOpenTradeAfterCallback)
                          onOpenTradeAfterCallback();
                  }},
                 {this, [this] { Close(true, false).Forget(); }});
}

} // namespace Verant::Pomlet
