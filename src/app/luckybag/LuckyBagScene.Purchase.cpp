/*
 * Carries a purchase from the buy button to the refreshed shop. The chosen bag is confirmed,
 * checked against closing time, buy limit and balance, and bought through the model. A result then
 * starts the animation behind a fade, and its end fades again, reloads the shop and refills the
 * layer. The steps are coroutines, often started without waiting, so the closing time is checked
 * anew at several points. animFinishing and tenjouAvailable carry state from one step to the next.
 */
#include "app/luckybag/LuckyBagScene.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/gacha/ShopConfirmLayer.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckybag/LuckyBagAnimPlayer.h"
#include "app/luckybag/LuckyBagLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"

#include "enum/billing_enum.pb.h"
#include "enum/luckybag_enum.pb.h"
#include "gacha/luckybag.pb.h"

#include <exception>

namespace Verant::Pomlet {

namespace {

// A function without a co_ keyword is no coroutine, so this lone co_return is what makes the empty
// step a task that can be awaited.
Task<> NothingMore()
{
    co_return;
}

} // namespace

void LuckyBagScene::OnBuyBag(const ProductLayoutInfo& info)
{
    OnPurchaseLuckyBag(info.productInfo->lucky_bag_id()).Forget();
}

// The id is taken by value, since the coroutine may run on after the caller's info is gone. An
// empty id, no shop, or a bag the shop no longer lists ends it without a dialog.
Task<> LuckyBagScene::OnPurchaseLuckyBag(std::string bagId)
{
    const auto& shop = luckyBagModel->CurrentShopInfo();
    if (bagId.empty() || !shop)
        co_return;
    const auto& products = shop->product_info_list();
    const auto found = std::ranges::find_if(
        products, [&bagId](const ::luckybag::ProductInfo& product) { return product.lucky_bag_id() == bagId; });
    if (found == products.end())
        co_return;
    // The bag as it is now: a stock poll or a reload may replace the shop's record meanwhile.
    const Ref<const ::luckybag::ProductInfo> product = MakeShared<::luckybag::ProductInfo>(*found);
    const auto confirm =
        co_await LayerHandler().AddLayerAsync<ShopConfirmLayer>(LayerType::Middle, SubLayerType::ShopConfirmLayer);
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->MoveFront();
    // The callback holds its own reference to the copied record, so the price and limit checked on
    // confirming are the ones the dialog was given.
    confirm->SetupForLuckyBag(shop->shop_name(), product->lucky_bag_name(), product->price(), product->origin_price(),
                              product->buy_limit(), product->buy_count(),
                              {this, [this, product] { ExecutePurchaseLuckyBag(product).Forget(); }});
}

bool LuckyBagScene::IsFinished() const
{
    const auto& shop = luckyBagModel->CurrentShopInfo();
    if (luckyBagModel->CurrentShopId().empty() || !shop)
        return true;
    // The end moment itself already counts as closed: with end_at at 5000, 4999 is open and 5000
    // is not.
    return TimeUtility::GetCurrentUnixTimestampMillis() >= shop->end_at();
}

Task<> LuckyBagScene::ExecutePurchaseLuckyBag(Ref<const ::luckybag::ProductInfo> product)
{
    // The dialog may have stood open past the end, so the time is checked again on confirming.
    if (IsFinished()) {
        co_await ExpiredShop();
        co_return;
    }
    if (!product)
        co_return;
    // A limit below 1 means no limit here. With a limit of 3 and 3 bought, 3 - 3 is 0 and the
    // popup opens; with 2 bought, one more passes.
    if (product->buy_limit() >= 1 && product->buy_limit() - product->buy_count() <= 0) {
        const auto popup = co_await LayerHandler().AddLayerAsync<PopupLayer>(LayerType::Middle, SubLayerType::Popup);
        popup->SetupNotifyOnly(Localize("購入制限の上限に達しています"), {});
        co_return;
    }
    // A balance equal to the price is enough; only a smaller one leads to the shortage dialog.
    if (UserModel().Wallet().TotalZevozuz().Value() < product->price()) {
        SoundHandler().PlaySystemSe(SeType::Tap);
        co_await OpenShortageDialog(::billing_enum::primary_coin);
        co_return;
    }
    SoundHandler().PlaySystemSe(SeType::Decision);
    std::optional<LotteryResult> result;
    {
        // The block ends this loading hold before the animation starts; TransitionTask takes one
        // of its own.
        const auto loading = co_await LayerHandler().HoldLoading();
        result = co_await luckyBagModel->PurchaseAsync(product);
    }
    // Without a result no animation starts, and this method leaves the confirm layer where it is.
    if (result)
        TransitionAnim(std::move(*result));
}

Task<> LuckyBagScene::ExpiredShop()
{
    // Cleared before the popup opens, so it does not depend on how the popup is left.
    defaultShopId.reset();
    const auto popup = co_await LayerHandler().AddLayerAsync<PopupLayer>(LayerType::Middle, SubLayerType::Popup);
    popup->SetupNotifyOnly(Localize("開催期間が過ぎています。"),
                           {this, [this] { SceneHandler().LoadScene(SceneType::Pot); }});
}

Task<> LuckyBagScene::OpenShortageDialog(::billing_enum::CurrencyType currency)
{
    // Any other currency ends here without a dialog.
    if (currency != ::billing_enum::primary_coin)
        co_return;
    const auto popup = co_await LayerHandler().AddLayerAsync<PopupLayer>(LayerType::Middle, SubLayerType::Popup);
    popup->SetupSelect(Localize("GPが足りません\n購入しますか？"), {this, [this](bool yes) {
                                                                        if (yes)
                                                                            zevozuzShop->OpenShop();
                                                                    }});
}

void LuckyBagScene::TransitionAnim(LotteryResult result)
{
    // A player that reports Disposable is kept, and TransitionTask replays it; otherwise a new one
    // takes its place.
    if (!animPlayer || !animPlayer->Disposable())
        animPlayer = Make<LuckyBagAnimPlayer>(sceneCamera, subCamera, SceneHandler(), SoundHandler());
    // Reset for each new result, or the finish callback would return at once and the shop would
    // not come back.
    animFinishing = false;
    Fade({this, [this, result = std::move(result)]() { return TransitionTask(result); }}).Forget();
}

Task<> LuckyBagScene::TransitionTask(LotteryResult result)
{
    const auto loading = co_await LayerHandler().HoldLoading();
    LayerHandler()
        .ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ShopConfirmLayer, SubLayerType::GachaAgainLayer})
        .Forget();
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->ShowHeader(false, false);
    // Read now, because result is moved into the player below, before the callback needs the flag.
    const bool available = result.tenjouAvailable;
    const Callback<> finish{this, [this, available] {
                                // The close button answers once for each result.
                                if (animFinishing)
                                    return;
                                animFinishing = true;
                                // CloseAnimTask hands this to PrepareCall, so it is set before the
                                // close begins.
                                tenjouAvailable = available;
                                FinishLuckyBagAnim();
                            }};
    const Callback<> shopMusic{this, [this] { PlayLuckyBagShopBgm(); }};
    const Callback<> resultMusic{this, [this] { PlayLuckyBagResultBgm(); }};
    if (animPlayer->Disposable())
        co_await animPlayer->RePlay(std::move(result), finish, shopMusic, resultMusic);
    else
        co_await animPlayer->Play(std::move(result), finish, shopMusic, resultMusic);
    // Hidden only once the player's call has returned; CloseAnimTask shows it again.
    if (luckyBagLayer)
        luckyBagLayer->GetNode().SetActive(false);
}

void LuckyBagScene::FinishLuckyBagAnim()
{
    // This only starts the fade, so the music below does not wait for the reload to end.
    CloseAnim({this, [] { return NothingMore(); }});
    if (potItemHolder)
        potItemHolder->PlayBazaarTopBgm();
}

void LuckyBagScene::CloseAnim(Callback<Task<>()> task)
{
    Fade({this, [this, task = std::move(task)]() { return CloseAnimTask(task); }}).Forget();
}

Task<> LuckyBagScene::CloseAnimTask(Callback<Task<>()> task)
{
    if (IsFinished()) {
        co_await ExpiredShop();
        co_return;
    }
    // A reload that fails keeps the shop as it was, rather than calling an open shop closed.
    co_await luckyBagModel->ReloadShopInfoAsync();
    // The end may have passed during the reload, so the question is asked again. Getting past it
    // also proves that CurrentShopInfo is not null for the status read below.
    if (IsFinished()) {
        co_await ExpiredShop();
        co_return;
    }
    if (const Ref<GlobalHeader> header = contentHeader.Lock()) {
        header->ShowHeader(true, false);
        header->MoveFront();
    }
    if (luckyBagLayer) {
        luckyBagLayer->GetNode().SetActive(true);
        luckyBagLayer->UpdateItems(GetShowcaseItems());
        // One data object serves both calls, so the cells and the guaranteed pick work from the
        // same figures.
        const Ref<LuckyBagLayoutData> data = NewLayoutData();
        luckyBagLayer->RefreshProduct(data, luckyBagModel->CurrentShopInfo()->tenjou_status() ==
                                                ::luckybag_enum::ALREADY_USED);
        luckyBagLayer->PrepareCall(tenjouAvailable, data);
    }
    ShowGpBalloon();
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->SetCurrencyTabPositionUp();
    // The player stops last, when the layer is visible and filled again.
    co_await animPlayer->Stop(std::move(task));
}

void LuckyBagScene::PlayLuckyBagResultBgm()
{
    // Without a skin, or with one that names no track of its own, the default track plays.
    if (skin && skin->luckyBagPlayBgm)
        SoundHandler().PlayBgm(skin->luckyBagPlayBgm);
    else
        SoundHandler().PlayBgm(BgmType::LuckyBagPlaying);
}

} // namespace Verant::Pomlet
