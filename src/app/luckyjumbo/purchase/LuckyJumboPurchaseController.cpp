/*
 * Runs a ticket purchase as a chain of coroutines: question, check of the sale term, request to
 * the model, then one popup chosen by the reply's type. The public methods that open popups start
 * a flow and drop its task with Forget, while the flows await one another. Setup must come first,
 * as it stores the price, the success callback and weak references to the layer handler, the model
 * and the screen. Each flow turns the weak references it needs into a Ref before use. The screen's
 * count control is locked before the question and released through AllowSliderValueChange.
 */
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseController.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/ILuckyJumboPurchaseControlModel.h"
#include "app/luckyjumbo/LuckyJumboPopups.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseCompleteLayer.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "luckyjumbo/luckyjumbo.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboPurchaseController);

void LuckyJumboPurchaseController::Setup(int onePrice, ILayerHandler& layers, ILuckyJumboPurchaseControlModel& lottery,
                                         Callback<void(Ref<const ::luckyjumbo::BuyReply>)> succeeded,
                                         LuckyJumboBuyTicketsLayer& screen)
{
    price = onePrice;
    // Held weakly like the model and the screen below, so this component keeps none of the three
    // alive.
    layerHandler = Weak<ILayerHandler>(&layers);
    model = Weak<ILuckyJumboPurchaseControlModel>(&lottery);
    onPurchaseSucceeded = std::move(succeeded);
    buyTicketsLayer = screen;
}

std::string LuckyJumboPurchaseController::ConfirmText(int buyNum, int onePrice, bool isBuySingle)
{
    // One factor is widened before the multiplication: 30,000 tickets at 100,000 each make
    // 3,000,000,000, which a 32-bit int could not hold.
    std::string text = Localize("{0}GPを使用して\nくじ{1}枚を購入しますか？",
                                FormatGrouped(static_cast<long long>(buyNum) * onePrice), FormatGrouped(buyNum));
    if (isBuySingle)
        text += Localize("<color=#5A76CD><size=10><br><br><size=26>※すべてバラでの購入になります</color>");
    return text;
}

void LuckyJumboPurchaseController::OpenBuyTicketConfirm(int buyNum, bool isBuySingle)
{
    OpenBuyTicketConfirmFlow(buyNum, isBuySingle).Forget();
}

Task<> LuckyJumboPurchaseController::OpenBuyTicketConfirmFlow(int buyNum, bool isBuySingle)
{
    // Both references stay strong until the coroutine ends, so the screen and the handler outlive
    // the waits below.
    const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer;
    const Ref<ILayerHandler> layers = layerHandler;
    if (!screen || !layers)
        co_return;
    // Locked before the popup opens, so the count cannot drift from the buyNum that the question
    // names.
    screen->AllowValueChange(false);
    // Carries the button's answer from the popup's callback into this coroutine. The lambda keeps
    // its own copy, and the wait on GetTask below ends when that copy gets a result.
    TaskCompletionSource<bool> answer;
    co_await LuckyJumboPopups::Ask(layers, LayerType::Middle, ConfirmText(buyNum, price, isBuySingle),
                                   {this, [answer](bool yes) { answer.SetResult(yes); }});
    // Sets the slider to the count that the question named, so the screen and the purchase agree.
    screen->ForceSetSliderValue(static_cast<float>(buyNum));
    const bool yes = co_await answer.GetTask();
    // One frame passes after the answer, on a yes as on a no, before the controls are released or
    // the purchase goes on.
    co_await DelayFrames(1, Lifetime());
    if (!yes) {
        AllowSliderValueChange();
        co_return;
    }
    const Ref<ILuckyJumboPurchaseControlModel> lottery = model;
    // The term is checked after the answer, since the question may stay open past the end of the
    // sale. A model that is gone takes the same way as an expired term.
    if (lottery && lottery->CheckTerm(LuckyJumboState::Buy))
        co_await BuyTicket(buyNum, isBuySingle);
    else
        co_await ShowOutOfDatePopup();
}

Task<> LuckyJumboPurchaseController::BuyTicket(int buyNum, bool isBuySingle)
{
    const Ref<ILuckyJumboPurchaseControlModel> lottery = model;
    if (!lottery)
        co_return;
    const auto reply = co_await lottery->BuyLuckyJumboAsync(buyNum, isBuySingle);
    if (!reply) {
        // The error popup has spoken; the player may choose again.
        AllowSliderValueChange();
        co_return;
    }
    co_await ShowPopupByPurchaseResult(reply, buyNum);
}

// Turns each reply type into its popup. buyNum is passed along because the completion text shows
// it and a second attempt as single tickets needs it again.
Task<> LuckyJumboPurchaseController::ShowPopupByPurchaseResult(Ref<const ::luckyjumbo::BuyReply> reply, int buyNum)
{
    // Read once for the two cases below that tell a shortage from an empty stock.
    const int stock = reply->stockinfo().stock();
    switch (reply->buy_reply_type()) {
    case ::luckyjumbo::NONE: {
        const Ref<ILayerHandler> layers = layerHandler;
        const Ref<ILuckyJumboPurchaseControlModel> lottery = model;
        if (!layers || !lottery)
            co_return;
        const auto complete = co_await layers->AddLayerAsync<LuckyJumboPurchaseCompleteLayer>(
            LayerType::Middle, SubLayerType::LuckyJumboPurchaseCompleteLayer);
        // The date is read from the model's shop info before UpdateLotteryInfo hands the model the
        // reply's new state.
        complete->Setup(buyNum, lottery->GetCurrentShopInfo()->ex_start_at());
        lottery->UpdateLotteryInfo(reply->lottery_info());
        // Called last, so the receiver finds the model already updated and the completion popup
        // filled. An empty callback is allowed.
        if (onPurchaseSucceeded)
            onPurchaseSucceeded(reply);
        break;
    }
    case ::luckyjumbo::NO_CONSECUTIVE_TICKET:
        // The `true` makes a yes buy the same count as single tickets. That second reply comes
        // back through this switch.
        co_await ShowPurchaseWarningFlow(Localize("残数不足のため連番になりませんが\n購入しますか？"), buyNum, true,
                                         stock);
        break;
    case ::luckyjumbo::NO_BARA_TICKET:
        // With a stock of 0 the sold-out notice closes the screen. With a stock of 5 only the
        // single tickets are short, so the player gets the controls back and may choose otherwise.
        if (stock < 1)
            co_await ShowSoldOutFlow();
        else
            co_await ShowNoticeAndAllow(Localize("バラの残数不足のため購入ができません"));
        break;
    case ::luckyjumbo::NO_STOCK:
        co_await ShowSoldOutFlow();
        break;
    case ::luckyjumbo::VOX_EXPIRED:
        co_await ShowNoticeAndAllow(Localize("クラブ会員の期間が終わっているため購入できません"));
        break;
    default:
        // A type without a case of its own shows no popup, but still releases the controls, which
        // would otherwise stay locked.
        AllowSliderValueChange();
        break;
    }
}

void LuckyJumboPurchaseController::ShowPurchaseWarningPopup(std::string bodyText, int buyNum, bool isBuySingle,
                                                            int stock)
{
    ShowPurchaseWarningFlow(std::move(bodyText), buyNum, isBuySingle, stock).Forget();
}

Task<> LuckyJumboPurchaseController::ShowPurchaseWarningFlow(std::string bodyText, int buyNum, bool isBuySingle,
                                                             int stock)
{
    // With nothing left there is no point in asking, so a stock of 0 ends in the sold-out notice
    // and bodyText is not shown.
    if (stock < 1) {
        co_await ShowSoldOutFlow();
        co_return;
    }
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers)
        co_return;
    // Unlike the first question, this one acts inside the button's callback: a yes starts
    // BuyTicket as a task of its own, and a no releases the controls.
    co_await LuckyJumboPopups::Ask(layers, LayerType::Middle, bodyText,
                                   {this, [this, buyNum, isBuySingle](bool yes) {
                                        if (yes)
                                            BuyTicket(buyNum, isBuySingle).Forget();
                                        else
                                            AllowSliderValueChange();
                                    }});
}

void LuckyJumboPurchaseController::ShowSoldOutPopup()
{
    ShowSoldOutFlow().Forget();
}

Task<> LuckyJumboPurchaseController::ShowSoldOutFlow()
{
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers)
        co_return;
    // The purchase screen closes from the notice's callback, not when this task ends.
    co_await LuckyJumboPopups::Notice(layers, LayerType::Middle, Localize("くじは完売しました"),
                                      {this, [this] { CloseBuyTicketLayer(); }});
}

Task<> LuckyJumboPurchaseController::ShowOutOfDatePopup()
{
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers)
        co_return;
    co_await LuckyJumboPopups::Notice(layers, LayerType::Middle, Localize("販売期間が終了しました"),
                                      {this, [this] { CloseBuyTicketLayer(); }});
}

// Shared by the refusals after which the player may still change the count: the controls are
// released from the notice's callback.
Task<> LuckyJumboPurchaseController::ShowNoticeAndAllow(std::string text)
{
    const Ref<ILayerHandler> layers = layerHandler;
    if (!layers)
        co_return;
    co_await LuckyJumboPopups::Notice(layers, LayerType::Middle, text, {this, [this] { AllowSliderValueChange(); }});
}

void LuckyJumboPurchaseController::AllowSliderValueChange()
{
    // The screen may have gone while a popup or a request was pending. The reference is then empty
    // and nothing is done.
    if (const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer)
        screen->AllowValueChange(true);
}

void LuckyJumboPurchaseController::CloseBuyTicketLayer()
{
    if (const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer)
        screen->Close();
}

} // namespace Verant::Pomlet
