/*
 * Carries an offer or a thank-you message to the server and turns the answer into popups, toasts
 * and closed screens. `OnTrade` sends either a new request or an answer, then hands the reply to
 * `PostProcessingTheTrade`, which updates the local holdings on success. `isTradeSending` spans
 * both, so one offer cannot be sent twice while its result is pending. Screens are held weakly and
 * locked when needed, because a player may close them during a call.
 */
#include "app/trade/TradeHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/trade/TradeRequestLayer.h"
#include "app/trade/TradeThankYouMsgPopupLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "common/common.pb.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Unicode.h"
#include "enum/translate_enum.pb.h"
#include "trade/trade.client.h"

// Sending a request or an answer, leaving a trade screen without losing edits unasked, the thank-you after a trade,
// and the translation of the two messages of a trade.
namespace Verant::Pomlet {

namespace {

// Appends one entry per item id and does not clear the list first, so it expects the item list of
// a freshly made request.
void FillItems(google::protobuf::RepeatedPtrField<::common::ItemWithQty>& list, const TradeHandler::ItemCounts& items)
{
    for (const auto& [id, count] : items) {
        auto& item = *list.Add();
        item.set_item_id(id);
        item.set_qty(count);
    }
}

} // namespace

Task<> TradeHandler::OnTrade(std::string msgTextId, std::string msgText, ItemCounts items, std::int64_t totalGp,
                             std::int64_t totalVerera, bool isTradeReply, bool isTradeRequest)
{
    // A second tap while a send is under way ends here, and so does an offer without items.
    if (isTradeSending || items.empty())
        co_return;
    // An answer always names its trade: without one nothing goes, rather than a new request that costs a fee.
    if (isTradeReply && tradeDataModel.TradeId.value_or("").empty()) {
        Close(true, false).Forget();
        co_return;
    }
    // The fees are added up in 64 bits but travel in 32-bit fields. The narrowing casts below rely
    // on both totals having passed this check.
    if (!CommissionDataModel::FitsRequest(totalGp) || !CommissionDataModel::FitsRequest(totalVerera))
        co_return;
    // No `co_await` stands between the test of this flag and this line, so a second call cannot
    // slip in between. The returns above come before it and have nothing to undo.
    isTradeSending = true;
    // Every way out but the success popup lets the next send go.
    ScopeGuard sending{[this] { isTradeSending = false; }};
    const std::string name = OthersText(tradeDataModel.FriendNickName);
    std::string popupText = isTradeReply ? Localize("{0}さんの交換リクエストに応じました", name)
                                         : Localize("{0}さんに交換リクエストを送りました", name);
    const auto gp = static_cast<std::int32_t>(totalGp);
    const auto verera = static_cast<std::int32_t>(totalVerera);
    const auto reply =
        isTradeReply ? co_await SendReplyTradeRequest(*tradeDataModel.TradeId, tradeDataModel.FriendMycode, msgTextId,
                                                      msgText, items, gp, verera)
                     : co_await SendTradeRequest(tradeDataModel.FriendMycode, msgTextId, msgText, items, gp, verera);
    // No reply means that the call itself failed, not that the server refused. The screens close
    // without a popup, and the guard clears the flag on return.
    if (!reply) {
        Close(true, false).Forget();
        co_return;
    }
    // On success the flag must outlive this coroutine: the guard is dismissed, and the success
    // popup's callback clears the flag instead. For other results the guard clears it as this
    // method ends.
    if (reply->process_result() == ::trade_enum::SUCCESS)
        sending.Dismiss();
    // Not awaited, so this method ends while the popup may still be opening. The items and the
    // text are moved into the new task, which then owns them.
    PostProcessingTheTrade(std::move(items), std::move(popupText), isTradeRequest, reply).Forget();
}

Task<Ref<const ::trade::ProcessResultReply>> TradeHandler::SendTradeRequest(std::string mycode, std::string msgTextId,
                                                                            std::string msgText, ItemCounts items,
                                                                            std::int32_t totalGp,
                                                                            std::int32_t totalVerera)
{
    ::trade::TradeRequestParam request;
    request.set_mycode(mycode);
    request.set_commission_total(totalGp);
    request.set_commission_total_dd(totalVerera);
    request.set_ap_message_id(msgTextId);
    request.set_message(msgText);
    FillItems(*request.mutable_item_list(), items);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).SendTradeRequest(request); });
    // A failed call becomes a null reply, which `OnTrade` tells apart from a refusal by the
    // server.
    co_return result.Error ? nullptr : result.Result;
}

// Unlike a new request, an answer carries the id of the trade it belongs to. `OnTrade` has made
// sure that the id is there before it dereferences the optional.
Task<Ref<const ::trade::ProcessResultReply>>
TradeHandler::SendReplyTradeRequest(std::string tradeId, std::string mycode, std::string msgTextId, std::string msgText,
                                    ItemCounts items, std::int32_t totalGp, std::int32_t totalVerera)
{
    ::trade::ReplyTradeRequestParam request;
    request.set_trade_id(tradeId);
    request.set_mycode(mycode);
    request.set_partner_mycode(mycode);
    request.set_message(msgText);
    request.set_ap_message_id(msgTextId);
    request.set_commission_total(totalGp);
    request.set_commission_total_dd(totalVerera);
    FillItems(*request.mutable_item_list(), items);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).ReplyTradeRequest(request); });
    co_return result.Error ? nullptr : result.Result;
}

// `resultReply` must not be null; `OnTrade` filters out failed calls first. `isTradeRequest` is
// only passed on to `Close`, where it picks the inventory layer to close.
Task<> TradeHandler::PostProcessingTheTrade(ItemCounts items, std::string popupText, bool isTradeRequest,
                                            Ref<const ::trade::ProcessResultReply> resultReply)
{
    switch (resultReply->process_result()) {
    case ::trade_enum::SUCCESS: {
        // The server holds the items now, and has taken the fee.
        for (const auto& [id, count] : items)
            UserModel().Operator().UpsertItem(id, -count, IslandNotice::No);
        // Awaited before the popup is added, so the player is told of the success only after the
        // balance load has ended.
        co_await UserModel().Operator().LoadBalanceTask();
        const auto popup = co_await LayerHandler().AddPopupLayer();
        popup->SetupNotifyOnly(popupText, {this, [this, isTradeRequest] {
                                               Close(true, isTradeRequest).Forget();
                                               // Until the player answers the popup, the trade
                                               // screen is still there beneath it. Keeping the flag
                                               // set up to this point makes `OnTrade` ignore
                                               // another send of the same offer.
                                               isTradeSending = false;
                                           }});
        break;
    }
    case ::trade_enum::NGWORD: {
        // The words are the server's: they are shown as it wrote them, and the screen stays for other words.
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(OthersText(resultReply->error_message()), {});
        break;
    }
    default: {
        // The server refused what the client reckoned: the player hears so before the screens close.
        const auto popup = co_await LayerHandler().AddPopupLayer();
        popup->SetupNotifyOnly(Localize("交換できませんでした\nもう一度お試しください"),
                               {this, [this, isTradeRequest] { Close(true, isTradeRequest).Forget(); }});
        break;
    }
    }
}

// Serves both trade screens. The confirm screen is asked for its message only when no request
// screen is alive.
Task<> TradeHandler::ShowReturnConfirmAndClose()
{
    std::string freeMsg;
    bool isFree = false;
    if (const Ref<TradeRequestLayer> request = tradeRequestLayer.Lock())
        isFree = request->IsFreeInput(freeMsg);
    else if (const Ref<TradeConfirmLayer> confirm = tradeConfirmLayer.Lock())
        isFree = confirm->IsFreeInput(freeMsg);
    // Items in the offer or a free message that is not blank count as edits. A chosen preset
    // message does not: with no items and no free text the screens close without a question.
    if (!tradeDataModel.RequestItemList->empty() || (isFree && !IsBlank(freeMsg))) {
        const auto popup = co_await LayerHandler().AddPopupLayer();
        popup->SetupSelect("", Localize("まだ交換は実行されていません\nこのまま戻ると\n編集内容が破棄されます"),
                           Localize("内容を破棄"), Localize("続ける"), {this, [this](bool discard) {
                                                                            if (discard)
                                                                                Close(false, true).Forget();
                                                                        }});
        co_return;
    }
    // Nothing would be lost, so the close is awaited here. The first argument tells
    // `onCloseCallback` that no trade was done.
    co_await Close(false, true);
}

Task<> TradeHandler::OnTapThankYouMessage(std::string logId)
{
    const auto messages = PickupMessages(TradeDefine::ThankYouPickupMessageIdList);
    // The popup is built around these preset messages, so with none to offer it is not opened.
    if (messages.empty())
        co_return;
    const Ref<TradeThankYouMsgPopupLayer> popup = co_await LayerHandler().AddLayerAsync<TradeThankYouMsgPopupLayer>(
        LayerType::Middle, SubLayerType::TradeThankYouMsgPopupLayer);
    popup->SetUp(Localize("相手のMy掲示板に\n交換のお礼を書くことができます"),
                 {this,
                  [this, logId](const std::string&, const std::string& message) {
                      soundHandler.PlaySystemSe(SeType::OK);
                      // Only the text of the message is sent; the first callback argument is left
                      // unnamed and unused.
                      SendThankYouMessage(logId, message).Forget();
                  }},
                 {this,
                  [this] {
                      // This way out closes the trade screens and then runs
                      // `onOpenTradeAfterCallback`, if one was given. Sending a message goes
                      // through `SendThankYouMessage` instead, which only closes them.
                      Close(true, false).Forget();
                      if (onOpenTradeAfterCallback)
                          onOpenTradeAfterCallback();
                  }},
                 {this,
                  [this](const std::string& notice) {
                      LayerHandler().AddToast(notice, WithHeader::No);
                      soundHandler.PlaySystemSe(SeType::NG);
                  }},
                 messages);
}

// The screens close after a success, a failed call or an unlisted result. Only a message refused
// for its words leaves them open, so that the player can write another.
Task<> TradeHandler::SendThankYouMessage(std::string logId, std::string message)
{
    ::trade::SendThankyouMessageRequest request;
    request.set_log_id(logId);
    request.set_message(message);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::trade::TradeClient(invoker).SendThankyouMessage(request); });
    if (result.Error) {
        Close(true, false).Forget();
        co_return;
    }
    switch (result.Result->process_result()) {
    case ::trade_enum::SUCCESS:
        LayerHandler().AddToast(ToastType::Trade, Localize("お礼のメッセージを送信しました"), WithHeader::No);
        Close(true, false).Forget();
        break;
    case ::trade_enum::NGWORD: {
        const auto popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
        popup->SetupNotifyOnly(OthersText(result.Result->error_message()), {});
        break;
    }
    default:
        Close(true, false).Forget();
        break;
    }
}

// Does nothing unless the confirm screen is alive, so it has to be called after that screen is
// stored. The category is fixed here for all later taps; text and side come with each tap.
void TradeHandler::SetupTranslationCallback(::translate_enum::DataCategory category)
{
    if (const Ref<TradeConfirmLayer> screen = tradeConfirmLayer.Lock())
        screen->SetupTranslationCallback({this, [this, category](const std::string& text, bool isSender) {
                                              OnTranslationText(category, text, isSender).Forget();
                                          }});
}

Task<> TradeHandler::OnTranslationText(::translate_enum::DataCategory category, std::string text, bool isSender)
{
    const auto translated = co_await LocalizeManager::Instance().SendTradeTranslateRequest(
        Network(), text, tradeDataModel.TradeId.value_or(""), isSender, category);
    // A failed or empty translation leaves the screen as it is, rather than replacing the message
    // with nothing.
    if (!translated || translated->empty())
        co_return;
    // Locked only after the call: the screen may have closed while the translation was on its way,
    // and the result is then dropped.
    if (const Ref<TradeConfirmLayer> screen = tradeConfirmLayer.Lock())
        screen->SetTranslationText(isSender, true, *translated);
}

} // namespace Verant::Pomlet
