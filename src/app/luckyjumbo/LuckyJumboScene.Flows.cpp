/*
 * Opens the lottery scene's screens and joins them through callbacks. The plain `Open` methods
 * start a coroutine and return at once; the coroutine asks the model where needed, adds the layer
 * and sets it up. Layers that a later step must reach are kept in members, which are read again
 * after a wait because the screen may have closed. Receiving prizes runs from the result screen
 * over the prize list to a confirmation, which leads to the gift box or closes both screens.
 */
#include "app/luckyjumbo/LuckyJumboScene.h"
#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboCurtain.h"
#include "app/luckyjumbo/LuckyJumboMainLayer.h"
#include "app/luckyjumbo/LuckyJumboModel.h"
#include "app/luckyjumbo/LuckyJumboPopups.h"
#include "app/luckyjumbo/LuckyJumboSampleCreatureController.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/result/LuckyJumboPrizeListLayer.h"
#include "app/luckyjumbo/result/LuckyJumboResultLayer.h"
#include "app/luckyjumbo/sample/LuckyJumboPrizeSampleLayer.h"
#include "app/luckyjumbo/tickets/LuckyJumboViewMyTicketsLayer.h"
#include "app/master/MasterHandler.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/web/WebViewLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "fashion/fashion.pb.h"
#include "luckyjumbo/luckyjumbo.pb.h"

namespace Verant::Pomlet {

void LuckyJumboScene::OpenHelp()
{
    OpenHelpFlow().Forget();
}

Task<> LuckyJumboScene::OpenHelpFlow()
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::LuckyJumboHelp, true, {}, {});
}

// `onClose` is called when the samples cannot be made as well as when the screen closes, so the
// caller can rely on it to resume what it paused; an empty one is skipped.
void LuckyJumboScene::OpenPrizeSample(Callback<> onClose)
{
    OpenPrizeSampleFlow(std::move(onClose)).Forget();
}

Task<> LuckyJumboScene::PrepareSampleCreatures()
{
    const auto shop = model->GetCurrentShopInfo();
    // A term without a help entry has nothing to sample, which is not an error: the method simply
    // returns.
    if (!shop || shop->help_info_list().empty())
        co_return;
    const auto& help = shop->help_info_list(0);
    CreatureInfo info;
    // Without an outfit in the entry `HomCoordinate` stays null. The outfit, ids and list are
    // copied, so `info` does not depend on the reply during the loading.
    if (help.fashion_info().has_hom())
        info.HomCoordinate = std::make_shared<const ::fashion::Coordinate>(help.fashion_info().hom());
    info.PomletId = help.pomlet_id();
    info.PrizeRambleIds = {help.item_id_list().begin(), help.item_id_list().end()};
    co_await creatureController->PrepareSampleCreatures(std::move(info));
}

Task<> LuckyJumboScene::OpenPrizeSampleFlow(Callback<> onClose)
{
    try {
        // Comes before the screen is added, so a failure leaves no empty screen behind.
        co_await PrepareSampleCreatures();
    } catch (const std::exception& error) {
        // A sample that cannot be made keeps the screen closed, and the banners turn on.
        Log::Warning("The prize samples could not be made: {0}", error.what());
        if (onClose)
            onClose();
        co_return;
    }
    const auto screen = co_await LayerHandler().AddLayerAsync<LuckyJumboPrizeSampleLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboPrizeSampleLayer);
    // Dragging works only once the controller has this rectangle.
    creatureController->SetLayerElement(screen->GetScaleFactor(), screen->ImageRect());
    const auto shop = model->GetCurrentShopInfo();
    if (shop->help_info_list().empty()) {
        if (onClose)
            onClose();
        co_return;
    }
    // Closing keeps the samples: they are stopped and scattered before the caller hears of it, and
    // the next opening wakes them.
    screen->Init(shop->help_info_list(0), *this, *creatureController, creatureCamera,
                 {this, [this, onClose = std::move(onClose)] {
                      creatureController->ResetRamblePomletPosition();
                      if (onClose)
                          onClose();
                  }});
}

void LuckyJumboScene::OpenBuyTickets()
{
    OpenBuyTicketsFlow().Forget();
}

Task<> LuckyJumboScene::OpenBuyTicketsFlow()
{
    // Drawn before the wait so that it already covers the loading; the close callback below takes
    // it away.
    SwitchCurtain(true);
    const auto screen = co_await LayerHandler().AddLayerAsync<LuckyJumboBuyTicketsLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboBuyTicketsLayer);
    buyTicketsLayer = screen;
    const auto shop = model->GetCurrentShopInfo();
    screen->Setup(shop->lottery_info().buy_count(), UserModel().Wallet().TotalZevozuz().Value(),
                  shop->lottery_info().buy_max_count(), shop->price(), model->CurrentStock(),
                  {this, [this](const std::string& key) { SoundHandler().PlaySystemSe(key, Playback::Once); }},
                  {this, [this] { OpenBuyGpConfirm().Forget(); }}, {this, [this] {
                                                                        SwitchCurtain(false);
                                                                        // A purchase or a shop question that ends after the
                                                                        // closing finds null here and leaves the screen
                                                                        // alone.
                                                                        buyTicketsLayer = nullptr;
                                                                    }});
    screen->SetupPurchaseController(
        shop->price(), LayerHandler(),
        {this, [this](Ref<const ::luckyjumbo::BuyReply> reply) { OnPurchaseSucceeded(std::move(reply)).Forget(); }},
        *model);
}

Task<> LuckyJumboScene::OpenBuyGpConfirm()
{
    // The number of tickets is frozen while the question is open. `Ask` finishes as soon as the
    // popup is up, so the release has to sit in the answer's callback, where it happens on yes and
    // no alike.
    if (const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer)
        screen->AllowValueChange(false);
    co_await LuckyJumboPopups::Ask(Ref<ILayerHandler>(&LayerHandler()), LayerType::Middle,
                                   Localize("GPが足りません\n購入しますか？"),
                                   {this, [this](bool yes) {
                                        if (yes)
                                            OpenGpShop();
                                        if (const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer)
                                            screen->AllowValueChange(true);
                                    }});
}

Task<> LuckyJumboScene::OnPurchaseSucceeded(Ref<const ::luckyjumbo::BuyReply> reply)
{
    // The balance is loaded first because the screen is given the wallet's total below; in the
    // other order it would show the amount from before the purchase.
    co_await UserModel().Operator().LoadBalanceTask();
    // Done before the check for the buying screen, so the button becomes active even if the player
    // has closed that screen.
    if (const Ref<LuckyJumboMainLayer> main = mainLayer)
        main->ActivateViewMyTicketsButton(true);
    const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer;
    if (!screen)
        co_return;
    // Stock and number of tickets come from the reply itself: a reply listing 3 tickets reports 3
    // as just bought.
    screen->UpdateAfterPurchase(reply->stockinfo().stock(), reply->ticket_info_list_size(),
                                UserModel().Wallet().TotalZevozuz().Value());
    screen->AllowValueChange(true);
}

void LuckyJumboScene::OpenViewMyTickets()
{
    OpenViewMyTicketsFlow().Forget();
}

Task<> LuckyJumboScene::OpenViewMyTicketsFlow()
{
    const auto reply = co_await model->GetLuckyJumboTicketInfoAsync();
    // The ticket call also yields none while no shop is held, so this return comes before the shop
    // is used below.
    if (!reply)
        co_return;
    const auto screen = co_await LayerHandler().AddLayerAsync<LuckyJumboViewMyTicketsLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboViewMyTicketsLayer);
    screen->Setup({reply->ticket_info_list().begin(), reply->ticket_info_list().end()},
                  model->GetCurrentShopInfo()->lottery_info().buy_max_count(), model->IsPrizeReceived());
}

void LuckyJumboScene::OpenResult()
{
    OpenResultFlow().Forget();
}

Task<> LuckyJumboScene::OpenResultFlow()
{
    // Checked before the call, so outside the exchange period the player gets the notice and the
    // server is not asked.
    if (!model->CheckTerm(LuckyJumboState::Exchange)) {
        co_await OpenOutOfExchangeDataPopup();
        co_return;
    }
    const auto reply = co_await model->GetLuckyJumboWinningResultAsync();
    if (!reply)
        co_return;
    const auto screen = co_await LayerHandler().AddLayerAsync<LuckyJumboResultLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboResultLayer);
    // Kept so that the end of the exchange period or a finished receipt can close it later.
    resultLayer = screen;
    screen->Setup({this, [this] { ReceivePrize(); }},
                  {reply->winning_info_list().begin(), reply->winning_info_list().end()},
                  {reply->ticket_info_list().begin(), reply->ticket_info_list().end()}, model->IsPrizeReceived(),
                  &SoundHandler());
}

void LuckyJumboScene::ReceivePrize()
{
    ReceivePrizeFlow().Forget();
}

Task<> LuckyJumboScene::ReceivePrizeFlow()
{
    // Checked again, because the result screen may have stayed open past the end of the exchange
    // period since `OpenResultFlow` looked.
    if (!model->CheckTerm(LuckyJumboState::Exchange)) {
        co_await OpenOutOfExchangeDataPopup();
        co_return;
    }
    const auto reply = co_await model->RedeemJumboPrizeAsync();
    if (!reply)
        co_return;
    const auto list = co_await LayerHandler().AddLayerAsync<LuckyJumboPrizeListLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboPrizeListLayer);
    // Kept for `CloseReceivedScreens`, which runs only after the confirmation.
    prizeListLayer = list;
    list->Setup(
        LuckyJumboPrizeListLayer::Ordered({reply->get_prize_info_list().begin(), reply->get_prize_info_list().end()}),
        Master().Item(), {this, [this] { OpenReceiveConfirm().Forget(); }});
}

Task<> LuckyJumboScene::OpenReceiveConfirm()
{
    const auto popup = co_await LayerHandler().AddLayerAsync<LuckyJumboReceiveConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboReceiveConfirmPopupLayer);
    receiveConfirmLayer = popup;
    popup->Setup({this, [this] { OpenPresentBox(); }}, {this, [this] { CloseReceivedScreens(); }});
}

// Closes the prize list and then the result screen it was opened from; either may be gone already
// and is then skipped.
void LuckyJumboScene::CloseReceivedScreens()
{
    if (const Ref<LuckyJumboPrizeListLayer> list = prizeListLayer)
        list->Close(CloseMode::Force);
    if (const Ref<LuckyJumboResultLayer> result = resultLayer)
        result->Close(CloseMode::Force);
}

void LuckyJumboScene::OpenPresentBox()
{
    // A second press while the scene is changing does nothing, so the scene is loaded once.
    if (toPresentBox)
        return;
    toPresentBox = true;
    // The state timer and the scene's subscriptions end before the load starts, so none of them
    // can open something during the change of scene.
    model->Unload();
    disposable.Dispose();
    SceneHandler().LoadScene(SceneType::Pot, {{"scheme_parameter", std::string("giftbox")}});
}

Task<> LuckyJumboScene::OpenOutOfExchangeDataPopup()
{
    co_await DelayFrames(1, Lifetime());
    // Closing the notice also closes the result screen, if one is held, since its prizes can no
    // longer be received.
    co_await LuckyJumboPopups::Notice(Ref<ILayerHandler>(&LayerHandler()), LayerType::Middle,
                                      Localize("景品交換期間が終了しました"),
                                      {this, [this] {
                                           if (const Ref<LuckyJumboResultLayer> result = resultLayer)
                                               result->Close();
                                       }});
}

} // namespace Verant::Pomlet
