#include "app/luckyjumbo/LuckyJumboScene.h"
#include "app/core/ExternalUrl.h"
#include "app/core/NotAvailable.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboCurtain.h"
#include "app/luckyjumbo/LuckyJumboMainLayer.h"
#include "app/luckyjumbo/LuckyJumboModel.h"
#include "app/luckyjumbo/LuckyJumboPopups.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/tickets/LuckyJumboViewMyTicketsLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/web/WebViewLayer.h"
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

void LuckyJumboScene::OpenPrizeSample(Callback<> onClose)
{
    // TODO(lotteries): the prize samples.
    NotAvailable("lotteries");
    if (onClose)
        onClose();
}

void LuckyJumboScene::OpenBuyTickets()
{
    OpenBuyTicketsFlow().Forget();
}

Task<> LuckyJumboScene::OpenBuyTicketsFlow()
{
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
                                                                        buyTicketsLayer = nullptr;
                                                                    }});
    screen->SetupPurchaseController(
        shop->price(), LayerHandler(),
        {this, [this](Ref<const ::luckyjumbo::BuyReply> reply) { OnPurchaseSucceeded(std::move(reply)).Forget(); }},
        *model);
}

Task<> LuckyJumboScene::OpenBuyGpConfirm()
{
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
    co_await UserModel().Operator().LoadBalanceTask();
    if (const Ref<LuckyJumboMainLayer> main = mainLayer)
        main->ActivateViewMyTicketsButton(true);
    const Ref<LuckyJumboBuyTicketsLayer> screen = buyTicketsLayer;
    if (!screen)
        co_return;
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
    if (!reply)
        co_return;
    const auto screen = co_await LayerHandler().AddLayerAsync<LuckyJumboViewMyTicketsLayer>(
        LayerType::Middle, SubLayerType::LuckyJumboViewMyTicketsLayer);
    screen->Setup({reply->ticket_info_list().begin(), reply->ticket_info_list().end()},
                  model->GetCurrentShopInfo()->lottery_info().buy_max_count(), model->IsPrizeReceived());
}

void LuckyJumboScene::OpenResult()
{
    // TODO(lotteries): the results.
    NotAvailable("lotteries");
}

} // namespace Verant::Pomlet
