/*
 * Runs the creature side of the hidden shop, from its list to a finished purchase. A purchase
 * passes through the detail screen, a check of cages and balance, the choice of an individual, a
 * confirmation and the server call, and each step hands the same product record on through
 * callbacks. Plain methods start their coroutine and forget it, so that callbacks can call them.
 * The steps up to the server call first await KickIfNeeded and stop when it gives true. The cached
 * storageInfo and the remembered layers are shared between steps.
 */
#include "app/yamishop/YamiShopHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/yamishop/YamiPomlet/YamiPomletPopups.h"
#include "app/yamishop/YamiPomlet/YamiPomletShopDetailLayer.h"
#include "app/yamishop/YamiPomlet/YamiPomletShopLayer.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopParts.h"
#include "app/yamishop/YamiShopReviewLayer.h"
#include "pomlet/storage.client.h"
#include "store/store.client.h"

namespace Verant::Pomlet {

namespace {

// Used when the count has reached maxSlotCount. Another cage would not help then, so this text
// does not suggest buying one, unlike the text for EmptySlotNotExist.
std::string SlotMaxAndFullText()
{
    return Localize("保管ケージに空きがありません<br>お迎え出来るポムレット数の上限達してます");
}

std::string EmptySlotNotExistText()
{
    return Localize("保管ケージに空きがありません<br>ご購入にはあらかじめ保管ケージが必要です<br><size=20><br>"
                    "保管ケージをご購入の上ご来店くださいませ<br>またのお越しをお待ちしております</size>");
}

} // namespace

void YamiShopHandler::OpenYamiPomletShop()
{
    OpenYamiPomletShopAsync().Forget();
}

Task<> YamiShopHandler::OpenYamiPomletShopAsync()
{
    if (co_await KickIfNeeded())
        co_return;
    if (soundHandler) {
        soundHandler->PlayBgm(BgmType::YamiPomletShop);
        soundHandler->Stop(SoundGroup::EnvironmentalBgm);
    }
    const Ref<YamiPomletShopLayer> layer = co_await LayerHandler().AddLayerAsync<YamiPomletShopLayer>(
        LayerType::Middle, SubLayerType::YamiPomletShopLayer);
    // Remembered so that OpenYamiPomletPurchasedPopup can refresh the list after a purchase.
    yamiPomletShopLayer = layer;
    // Undoes the music change above when the layer closes. The three callbacks are built once
    // because both the open and the closed shop use them.
    const Callback<> onClose{this, [this] { PlayYamiShopBgm(); }};
    const Callback<> help{this, [this] { OpenHelpWebView(); }};
    const Callback<> storage{this, [this] { OpenStorageScene(); }};
    // With creatures on sale the layer gets the list and its news. Otherwise it gets NotFoundText
    // and a button for the missing popup, and no stock timer is started here.
    if (yamiShopData->IsSalePomlet()) {
        layer->Setup(
            GetPomletItemDataList(), yamiShopData->PomletNewsDataList,
            {.onNewsTapped = {this, [this](const std::string& productId) { OpenYamiPomletDetailPopup(productId); }},
             .onPurchaseButtonTapped = {this,
                                        [this](Ref<YamiShopPomletItemData> pomlet) {
                                            OpenYamiPomletDetailPopup(std::move(pomlet));
                                        }},
             .onReviewTapped = {this,
                                [this](Ref<YamiShopPomletItemData> pomlet) {
                                    OpenYamiPomletReviewPopup(std::move(pomlet));
                                }},
             .onHelpButtonTapped = help,
             .onStorageButtonTapped = storage,
             .onClose = onClose});
        // The main screen's polls already run while items are on sale.
        if (!yamiShopData->IsSaleItem())
            StartStockTimer(*layer);
    } else {
        layer->SetupForClosed({.onMissingButtonTapped = {this, [this] { OpenMissingPopup(); }},
                               .onHelpButtonTapped = help,
                               .onStorageButtonTapped = storage,
                               .onClose = onClose},
                              yamiShopData->NotFoundText);
    }
    if (moveFrontHeader)
        moveFrontHeader();
}

void YamiShopHandler::OpenYamiPomletDetailPopup(const std::string& productId)
{
    // A news line may carry an id that matches no creature, or the catalogue may be gone; the tap
    // then does nothing.
    if (const auto pomlet = yamiShopData ? yamiShopData->FindPomlet(productId) : nullptr)
        OpenYamiPomletDetailPopup(pomlet);
}

void YamiShopHandler::OpenYamiPomletDetailPopup(Ref<YamiShopPomletItemData> pomlet)
{
    OpenYamiPomletDetailPopupAsync(std::move(pomlet)).Forget();
}

Task<> YamiShopHandler::OpenYamiPomletDetailPopupAsync(Ref<YamiShopPomletItemData> pomlet)
{
    if (co_await KickIfNeeded())
        co_return;
    const Ref<YamiPomletShopDetailLayer> layer = co_await LayerHandler().AddLayerAsync<YamiPomletShopDetailLayer>(
        LayerType::Middle, SubLayerType::YamiPomletShopDetailLayer);
    yamiPomletDetailLayer = layer;
    const auto& dd = UserModel().Wallet().TotalVerera();
    layer->Setup(pomlet, dd.Value(),
                 {this, [this](Ref<YamiShopPomletItemData> bought) { CheckPurchaseYamiPomlet(std::move(bought)); }},
                 {this, [this](Ref<YamiShopPomletItemData> read) { OpenYamiPomletReviewPopup(std::move(read)); }});
    // Setup already received the current balance, so the first value is skipped and Refresh runs
    // on later changes. The callback holds the layer weakly, so the subscription does not keep a
    // closed screen alive.
    const Weak<YamiPomletShopDetailLayer> shown = layer;
    dd.Skip(1).Subscribe(layer.Get(), [shown](std::int64_t value) {
        if (const Ref<YamiPomletShopDetailLayer> screen = shown.Lock())
            screen->Refresh(value);
    });
}

void YamiShopHandler::CheckPurchaseYamiPomlet(Ref<YamiShopPomletItemData> pomlet)
{
    CheckPurchaseYamiPomletAsync(std::move(pomlet)).Forget();
}

Task<> YamiShopHandler::CheckPurchaseYamiPomletAsync(Ref<YamiShopPomletItemData> pomlet)
{
    if (co_await KickIfNeeded())
        co_return;
    // The cage counts are fetched once and reused by later checks. If the request fails,
    // storageInfo stays empty, the cage checks below are skipped, and a full storage shows up only
    // as an error code from BuyPomlet.
    if (!storageInfo) {
        const auto result = co_await Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetSummaryInfo(::common::Empty()); });
        if (!result.Error && result.Result)
            storageInfo = StorageSummary{result.Result->pomlet_count(), result.Result->slot_count(),
                                         result.Result->max_slot_count()};
    }
    if (storageInfo) {
        // The absolute limit is tested first because a full storage at its limit meets both
        // conditions. With 50 creatures, 50 slots and a maximum of 50 the player reads that the
        // limit is reached; with 30 creatures, 30 slots and a maximum of 50 the player is told to
        // get a cage.
        if (storageInfo->pomletCount >= storageInfo->maxSlotCount) {
            OpenYamiPomletPurchaseErrorPopup(pomlet, ::store_enum::SlotMaxAndFull);
            co_return;
        }
        if (storageInfo->pomletCount >= storageInfo->slotCount) {
            OpenYamiPomletPurchaseErrorPopup(pomlet, ::store_enum::EmptySlotNotExist);
            co_return;
        }
    }
    // A balance equal to the price is enough: 500 against a price of 500 goes on to the selection.
    if (UserModel().Wallet().TotalVerera().Value() < pomlet->UnitPrice()) {
        OpenYamiPomletNotEnoughDdPopup(pomlet);
        co_return;
    }
    co_await OpenYamiPomletSelectPopup(pomlet);
}

// Asks the server which individuals of the species can be received through this shop. An error or
// a missing result comes back as an empty Ref, which each caller must test: the selection then
// does not open, while a reload only frees its button.
Task<Ref<const ::pomlet::GetReceivablePomletListResultData>>
YamiShopHandler::GetReceivablePomletList(std::string pomletId)
{
    ::pomlet::GetReceivablePomletListRequestParam request;
    request.set_pomlet_id(pomletId);
    request.set_receive_type(::pomlet_enum::RtBuyYamiShop);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetReceivablePomletList(request); });
    if (result.Error || !result.Result)
        co_return Ref<const ::pomlet::GetReceivablePomletListResultData>();
    co_return result.Result;
}

Task<> YamiShopHandler::OpenYamiPomletSelectPopup(Ref<YamiShopPomletItemData> pomlet)
{
    if (co_await KickIfNeeded())
        co_return;
    // The list is fetched before the layer is added, so a failed request leaves no empty popup on
    // the screen.
    const auto offered = co_await GetReceivablePomletList(pomlet->Id);
    if (!offered)
        co_return;
    const Ref<YamiPomletSelectPopupLayer> popup = co_await LayerHandler().AddLayerAsync<YamiPomletSelectPopupLayer>(
        LayerType::Middle, SubLayerType::YamiPomletSelectPopupLayer);
    // ReloadYamiPomletSelectListAsync finds the popup through this member.
    yamiPomletSelectPopupLayer = popup;
    popup->Setup(pomlet, *offered,
                 {this,
                  [this](Ref<YamiShopPomletItemData> chosenFor, ::pomlet::ReceivablePomletInfo chosen) {
                      OpenYamiPomletConfirmPurchasePopup(std::move(chosenFor), std::move(chosen));
                  }},
                 {this, [this](std::string pomletId) { ReloadYamiPomletSelectList(std::move(pomletId)); }});
}

void YamiShopHandler::ReloadYamiPomletSelectList(std::string pomletId)
{
    ReloadYamiPomletSelectListAsync(std::move(pomletId)).Forget();
}

Task<> YamiShopHandler::ReloadYamiPomletSelectListAsync(std::string pomletId)
{
    // Testing the popup here only saves a request when it has already closed. The reference itself
    // is taken after the fetch, because the popup may close while the coroutine waits.
    if (co_await KickIfNeeded() || !yamiPomletSelectPopupLayer)
        co_return;
    const auto offered = co_await GetReceivablePomletList(pomletId);
    const Ref<YamiPomletSelectPopupLayer> popup = yamiPomletSelectPopupLayer.Lock();
    if (!popup)
        co_return;
    // A reload that brought nothing frees the button again rather than leaving it dead.
    if (!offered)
        popup->EndReload();
    else
        popup->Reload(*offered);
}

void YamiShopHandler::OpenYamiPomletConfirmPurchasePopup(Ref<YamiShopPomletItemData> pomlet,
                                                         ::pomlet::ReceivablePomletInfo chosen)
{
    OpenYamiPomletConfirmPurchasePopupAsync(std::move(pomlet), std::move(chosen)).Forget();
}

Task<> YamiShopHandler::OpenYamiPomletConfirmPurchasePopupAsync(Ref<YamiShopPomletItemData> pomlet,
                                                                ::pomlet::ReceivablePomletInfo chosen)
{
    if (co_await KickIfNeeded())
        co_return;
    const Ref<YamiPomletConfirmPopupLayer> popup = co_await LayerHandler().AddLayerAsync<YamiPomletConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::YamiPomletConfirmPopupLayer);
    // The chosen individual travels along with the species: the species gives product id and
    // price, the individual gives the receive id for the request.
    popup->Setup(pomlet, chosen,
                 {this, [this](Ref<YamiShopPomletItemData> bought, ::pomlet::ReceivablePomletInfo individual) {
                      PurchaseYamiPomlet(std::move(bought), std::move(individual));
                  }});
}

void YamiShopHandler::PurchaseYamiPomlet(Ref<YamiShopPomletItemData> pomlet, ::pomlet::ReceivablePomletInfo chosen)
{
    PurchaseYamiPomletAsync(std::move(pomlet), std::move(chosen)).Forget();
}

// Buys one creature and then brings the local figures into line. A sold-out product, a failed call
// and a refusal by the server each end the method before balance or counts change.
Task<> YamiShopHandler::PurchaseYamiPomletAsync(Ref<YamiShopPomletItemData> pomlet,
                                                ::pomlet::ReceivablePomletInfo chosen)
{
    if (co_await KickIfNeeded()) {
        soundHandler->PlaySystemSe(UISeType::YamiShopNG);
        co_return;
    }
    // Several screens may have passed since the row was tapped, so the shared record is asked
    // again before a request is sent.
    if (pomlet->IsSoldOut()) {
        soundHandler->PlaySystemSe(UISeType::YamiShopNG);
        co_await OpenMessagePopup(YamiShopDefines::SoldOutMessage());
        co_return;
    }
    // One figure serves both the request and the local deduction, so the two cannot differ. With
    // Price 1000 and DiscountPrice 800 it is 800; with DiscountPrice -1 it is 1000.
    const int price = pomlet->UnitPrice();
    ::store::BuyPomletRequest request;
    request.set_product_id(pomlet->ProductId);
    request.set_receive_id(chosen.receive_id());
    request.set_price(price);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).BuyPomlet(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (result.Error || !result.Result) {
        // The server may have taken the creature into a cage all the same: the cages are counted again next time.
        storageInfo.reset();
        // The reload starts from the popup's callback, not as soon as the call fails.
        co_await OpenMessagePopup(result.Error ? result.Error->Message() : std::string(),
                                  {this, [this] { ReloadAfterFailedPurchaseAsync().Forget(); }});
        co_return;
    }
    // Here the call went through but the server declined. The cached cage counts are kept, unlike
    // after a failed call, where the outcome is unknown.
    if (result.Result->error_code() != ::store_enum::StoreBuyPomletError_None) {
        OpenYamiPomletPurchaseErrorPopup(pomlet, result.Result->error_code());
        co_return;
    }
    soundHandler->PlaySystemSe(UISeType::YamiPomletShopPurchase);
    // The reply's figures are not read for this; the price is taken off the local balance
    // directly.
    UserModel().Operator().AddCurrencyInLocal(0, -price, 0);
    ++pomlet->HavingCount;
    ++pomlet->PurchasedCount;
    // Must follow the new PurchasedCount, from which it works out what is left. With a
    // PurchaseLimit of 2, going from 1 to 2 also makes IsPurchasedUp true.
    pomlet->UpdatePurchasableCount();
    // Keeps the cache usable without a new request: with 30 slots, going from 29 to 30 makes the
    // next check stop at EmptySlotNotExist.
    if (storageInfo)
        ++storageInfo->pomletCount;
    UpdateStock();
    co_await OpenYamiPomletPurchasedPopup(pomlet, chosen);
}

// Serves both the local cage checks and the codes that BuyPomlet returns, so the player reads the
// same words whichever side found the problem.
void YamiShopHandler::OpenYamiPomletPurchaseErrorPopup(Ref<YamiShopPomletItemData> pomlet, int errorCode)
{
    switch (errorCode) {
    case ::store_enum::CoinNotEnough:
        OpenYamiPomletNotEnoughDdPopup(std::move(pomlet));
        break;
    case ::store_enum::EmptySlotNotExist:
        OpenMessagePopup(EmptySlotNotExistText()).Forget();
        break;
    case ::store_enum::SlotMaxAndFull:
        OpenMessagePopup(SlotMaxAndFullText()).Forget();
        break;
    default:
        // A refusal the game has no words for still tells the player that nothing was bought.
        OpenMessagePopup(Localize("エラーが発生しました")).Forget();
        break;
    }
}

void YamiShopHandler::BringDetailToFront()
{
    // Does nothing when the detail screen is no longer there.
    if (const Ref<YamiPomletShopDetailLayer> detail = yamiPomletDetailLayer)
        detail->MoveFront();
}

void YamiShopHandler::OpenYamiPomletNotEnoughDdPopup(Ref<YamiShopPomletItemData> pomlet)
{
    // The first callback raises the detail screen and restarts at CheckPurchaseYamiPomlet, so
    // cages and balance are tested again with current figures. The second only raises the detail
    // screen.
    OpenNotEnoughDdPopup({this,
                          [this, pomlet] {
                              BringDetailToFront();
                              CheckPurchaseYamiPomlet(pomlet);
                          }},
                         {this, [this] { BringDetailToFront(); }})
        .Forget();
}

Task<> YamiShopHandler::OpenYamiPomletPurchasedPopup(Ref<YamiShopPomletItemData> pomlet,
                                                     ::pomlet::ReceivablePomletInfo chosen)
{
    const Ref<YamiPomletPurchasedPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<YamiPomletPurchasedPopupLayer>(
            LayerType::Middle, SubLayerType::YamiPomletPurchasedPopupLayer);
    // The callback removes the whole purchase chain in one call, this popup included, and opens
    // the thank-you popup. The creature list is not among the removed layers, so it stays
    // underneath.
    popup->Setup(*pomlet, chosen, {this, [this] {
                                       LayerHandler()
                                           .RemoveLayerAsync(LayerType::Middle,
                                                             {SubLayerType::YamiPomletShopDetailLayer,
                                                              SubLayerType::YamiPomletSelectPopupLayer,
                                                              SubLayerType::YamiPomletConfirmPopupLayer,
                                                              SubLayerType::YamiPomletPurchasedPopupLayer})
                                           .Forget();
                                       OpenYamiPomletThankYouPopup().Forget();
                                   }});
    // The creature shop's row shows one more of the species.
    if (const Ref<YamiPomletShopLayer> shop = yamiPomletShopLayer; shop && yamiShopData->IsSalePomlet())
        shop->UpdateItemList(GetPomletItemDataList());
}

Task<> YamiShopHandler::OpenYamiPomletThankYouPopup()
{
    const Ref<YamiPomletThankYouPopupLayer> popup = co_await LayerHandler().AddLayerAsync<YamiPomletThankYouPopupLayer>(
        LayerType::Middle, SubLayerType::YamiPomletThankYouPopupLayer);
    // The popup's callback leads to the storage scene.
    popup->Setup({this, [this] { OpenStorageScene(); }});
}

void YamiShopHandler::OpenYamiPomletReviewPopup(Ref<YamiShopPomletItemData> pomlet)
{
    OpenYamiPomletReviewPopupAsync(std::move(pomlet)).Forget();
}

// Opens without awaiting KickIfNeeded, unlike the purchase steps, and sends no request of its own:
// the reviews are already in the product record.
Task<> YamiShopHandler::OpenYamiPomletReviewPopupAsync(Ref<YamiShopPomletItemData> pomlet)
{
    const Ref<YamiPomletReviewLayer> layer = co_await LayerHandler().AddLayerAsync<YamiPomletReviewLayer>(
        LayerType::Middle, SubLayerType::YamiPomletReviewLayer);
    layer->Setup(*pomlet);
}

} // namespace Verant::Pomlet
