/*
 * Takes a product from its purchase screen through the price check, the confirmation and the buy
 * request, then brings the local figures into line with the outcome. The steps are joined by
 * callbacks: the purchase screen leads to CheckPurchase, a yes in the confirmation leads to
 * Purchase, and a short balance leads to the exchange popup, whose success starts the check again.
 * Wrappers without the Async suffix start a coroutine and forget it, so their callers get no
 * result. Closing time is tested again at the purchase steps because the player may wait between
 * them.
 */
#include "app/yamishop/YamiShopHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopParts.h"
#include "app/yamishop/YamiShopPopups.h"
#include "app/yamishop/YamiShopPurchaseLayer.h"
#include "app/yamishop/YamiShopReviewLayer.h"
#include "store/store.client.h"

#include <memory>

namespace Verant::Pomlet {

// Serves callers that hold a product id, such as the news banners. With no shop data, or an id
// that is not found, nothing opens.
void YamiShopHandler::OpenPurchaseLayer(const std::string& productId)
{
    if (const Ref<YamiShopItemData> item = yamiShopData ? yamiShopData->FindItem(productId) : nullptr)
        OpenPurchaseLayer(item);
}

void YamiShopHandler::OpenPurchaseLayer(Ref<YamiShopItemData> item)
{
    OpenPurchaseLayerAsync(std::move(item)).Forget();
}

Task<> YamiShopHandler::OpenPurchaseLayerAsync(Ref<YamiShopItemData> item)
{
    // True means that the closed message has been shown, so the coroutine must stop here.
    if (co_await KickIfNeeded())
        co_return;
    const Ref<YamiShopPurchaseLayer> layer = co_await LayerHandler().AddLayerAsync<YamiShopPurchaseLayer>(
        LayerType::Middle, SubLayerType::YamiShopPurchaseLayer);
    // Kept so that later stock, wish and owned-count changes can reach this screen.
    purchaseLayer = layer;
    const auto& dd = UserModel().Wallet().TotalVerera();
    layer->Setup(item, dd.Value(),
                 {.onWishButtonTapped = {this, [this](Ref<YamiShopItemData> wished) { SwitchWish(wished); }},
                  .onPurchaseButtonTapped = {this,
                                             [this](Ref<YamiShopItemData> bought, int count, int unitPrice) {
                                                 CheckPurchase(std::move(bought), count, unitPrice);
                                             }},
                  .onReviewButtonTapped = {this, [this](Ref<YamiShopItemData> read) { OpenReviewLayer(read); }}});
    // The subscription holds the screen weakly, so listening to the balance does not keep it
    // alive.
    const Weak<YamiShopPurchaseLayer> shown = layer;
    // Setup has already been given the current balance, so the first value is skipped and Refresh
    // handles the later ones.
    dd.Skip(1).Subscribe(layer.Get(), [shown](std::int64_t value) {
        if (const Ref<YamiShopPurchaseLayer> screen = shown.Lock())
            screen->Refresh(value);
    });
}

void YamiShopHandler::CheckPurchase(Ref<YamiShopItemData> item, int count, int unitPrice)
{
    CheckPurchaseAsync(std::move(item), count, unitPrice).Forget();
}

Task<> YamiShopHandler::CheckPurchaseAsync(Ref<YamiShopItemData> item, int count, int unitPrice)
{
    if (co_await KickIfNeeded())
        co_return;
    // A total past what a request carries is never affordable and never sent.
    const std::int64_t total = YamiShopDefines::TotalPrice(count, unitPrice);
    // A negative total is turned away before the balance is looked at. An exact balance is enough:
    // for a total of 600, a balance of 600 reaches the confirmation and 599 goes on to the
    // exchange popup.
    if (total >= 0 && UserModel().Wallet().TotalVerera().Value() >= total) {
        const Ref<YamiShopPurchaseConfirmPopupLayer> confirm =
            co_await LayerHandler().AddLayerAsync<YamiShopPurchaseConfirmPopupLayer>(
                LayerType::Middle, SubLayerType::YamiShopPurchaseConfirmPopupLayer);
        // The answer comes after this coroutine has ended, so the item, count and price are
        // captured by value.
        confirm->Setup(item->Name, count, {this, [this, item, count, unitPrice](bool yes) {
                                               if (yes)
                                                   Purchase(item, count, unitPrice);
                                           }});
        co_return;
    }
    // After an exchange the whole check runs again with the same count and price, so closing time
    // and the new balance are both tested afresh. A refusal needs no further step, hence the empty
    // second callback.
    co_await OpenNotEnoughDdPopup({this, [this, item, count, unitPrice] { CheckPurchase(item, count, unitPrice); }},
                                  {});
}

void YamiShopHandler::Purchase(Ref<YamiShopItemData> item, int count, int unitPrice)
{
    PurchaseAsync(std::move(item), count, unitPrice).Forget();
}

Task<> YamiShopHandler::PurchaseAsync(Ref<YamiShopItemData> item, int count, int unitPrice)
{
    if (co_await KickIfNeeded()) {
        soundHandler->PlaySystemSe(UISeType::YamiShopNG);
        co_return;
    }
    // Tested again here because a stock poll may have updated the item while the confirmation
    // stood open.
    if (item->IsSoldOut()) {
        soundHandler->PlaySystemSe(UISeType::YamiShopNG);
        co_await OpenMessagePopup(YamiShopDefines::SoldOutMessage());
        co_return;
    }
    const std::int64_t total = YamiShopDefines::TotalPrice(count, unitPrice);
    // Stops before a request is built. It also keeps the narrowing cast of the total below within
    // range.
    if (total < 0 || count < 1)
        co_return;
    ::store::StoreBuyRequest request;
    (*request.mutable_product_id_to_qty_map())[item->ProductId] = count;
    request.set_total_price(static_cast<std::int32_t>(total));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).Buy(request); }, UseConnecting::Yes,
        NetworkErrorNotifyRule::Ignore);
    if (result.Error || !result.Result) {
        // The purchase sound waits for the answer: a refusal must not sound like a sale. What the server holds is read
        // again once the player has closed the server's words. A lost connection never comes here: it ends on the
        // title.
        co_await OpenMessagePopup(result.Error ? result.Error->Message() : std::string(),
                                  {this, [this] { ReloadAfterFailedPurchaseAsync().Forget(); }});
        co_return;
    }
    soundHandler->PlaySystemSe(YamiShopSeHandler::OverrideSeIfNeeded(ToName(UISeType::YamiShopPurchase)));
    ModelOperator& model = UserModel().Operator();
    // The sale is booked from the values that were sent, without reading figures from the answer.
    // A total of 600 is passed as -600.
    model.AddCurrencyInLocal(0, -total, 0);
    model.UpsertItem(item->Id, count, IslandNotice::No);
    // PurchaseCount is the amount picked in the list and starts over, while PurchasedCount is the
    // running tally. The purchasable count is updated last, once both have their new values.
    item->PurchaseCount = 0;
    item->PurchasedCount += count;
    item->UpdatePurchasableCount();
    if (const Ref<YamiShopPurchaseLayer> layer = purchaseLayer) {
        layer->ResetPurchaseCounter();
        layer->UpdateHavingCount();
    }
    // Not awaited: the completion message does not wait for the stock answer.
    UpdateStock();
    co_await OpenMessagePopup(YamiShopDefines::PurchaseCompleteMessage());
}

// Reads the server's state again step by step. The order matters at the end:
// ReloadPurchasedCountsAsync counts owned pomlets from the user model, so the pomlets have to be
// loaded before it runs.
Task<> YamiShopHandler::ReloadAfterFailedPurchaseAsync()
{
    // The handler may go away during a wait, so this is tested after each awaited load before
    // members are touched again.
    const Weak<YamiShopHandler> self = this;
    UpdateStock();
    co_await UserModel().Operator().LoadBalanceTask();
    if (!self.Lock())
        co_return;
    co_await UserModel().Operator().ForceLoadUserItemAsync();
    if (!self.Lock())
        co_return;
    co_await UserModel().Operator().LoadAllPomletAsync();
    if (!self.Lock())
        co_return;
    co_await ReloadPurchasedCountsAsync();
    if (!self.Lock())
        co_return;
    if (const Ref<YamiShopPurchaseLayer> layer = purchaseLayer)
        layer->UpdateHavingCount();
}

Task<> YamiShopHandler::ReloadPurchasedCountsAsync()
{
    if (!yamiShopData || leaving)
        co_return;
    ::store::StoreGetRequest request;
    // Store and stains match those sent when the shop was opened; the stains come from the fields
    // OpenYamiShop filled.
    request.set_store_id(Master().Setting().Store().DefaultSecondaryCurrencyStoreId);
    request.set_stain_location(static_cast<::store_enum::StainLocation>(stainLocation));
    request.set_fixed_stain_location(static_cast<::store_enum::FixedStainLocation>(fixedStainLocation));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::store::StoreClient(invoker).GetDetail(request); }, UseConnecting::No,
        NetworkErrorNotifyRule::Ignore);
    // The player may have left during the wait, so both conditions are tested a second time.
    if (result.Error || !result.Result || leaving || !yamiShopData)
        co_return;
    // Assigns the server's tally instead of adding to it, so repeated reloads do not count a
    // purchase twice.
    const auto recount = [](YamiShopProductData& product, const ::store::StoreItemStockInfo& stock) {
        product.PurchasedCount = stock.buy_count();
        product.UpdateStockInfo(stock.base_info().stock_count(), stock.base_info().stock_status());
    };
    // Matched by product id. Products unknown locally are passed over, and local items missing
    // from the answer keep their figures.
    for (const ::store::ProductInfo& product : result.Result->product_info_list())
        for (const Ref<YamiShopItemData>& item : yamiShopData->ItemDataList)
            if (item->ProductId == product.product_id())
                recount(*item, product.stock_item_info());
    for (const ::store::ProductPomletInfo& product : result.Result->product_pomlet_list())
        for (const Ref<YamiShopPomletItemData>& pomlet : yamiShopData->PomletItemDataList)
            if (pomlet->ProductId == product.product_id()) {
                recount(*pomlet, product.stock_item_info());
                // Ownership is counted by pomlet id, not by the product id used for the match.
                pomlet->HavingCount = GetPomletHavingCount(pomlet->Id);
            }
    UpdateItemsInLayer();
}

// On yes the popup stays open beneath the exchange and closes once a conversion is reported. If
// the exchange is closed without one, nothing here closes the popup.
Task<> YamiShopHandler::OpenNotEnoughDdPopup(Callback<> onConverted, Callback<> onDeclined)
{
    const Ref<YamiShopNotEnoughDdPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<YamiShopNotEnoughDdPopupLayer>(
            LayerType::Middle, SubLayerType::YamiShopNotEnoughDdPopupLayer);
    // The popup holds the callback below, so a strong reference in it would make the popup keep
    // itself alive.
    const Weak<YamiShopNotEnoughDdPopupLayer> shown = popup;
    popup->Setup(
        {this, [this, shown, onConverted, onDeclined](bool yes) {
             if (!yes) {
                 if (const auto open = shown.Lock())
                     open->Close();
                 // Either callback may be empty, as in CheckPurchaseAsync, and is tested before
                 // the call.
                 if (onDeclined)
                     onDeclined();
                 return;
             }
             // Listens from the yes until the exchange closes or first completes, whichever comes first.
             const auto listening = std::make_shared<ScopedSubscription>();
             *listening = onVereraConverted.Connect(this, [this, listening, shown, onConverted] {
                 listening->Dispose();
                 LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::VereraConvertLayer}).Forget();
                 if (const auto open = shown.Lock())
                     open->Close();
                 if (onConverted)
                     onConverted();
             });
             // Opened after the listener is connected, so a conversion cannot be reported before
             // someone is listening.
             vereraConvertHandler->OpenVereraConvert({this, [listening] { listening->Dispose(); }});
         }});
}

void YamiShopHandler::OpenReviewLayer(Ref<YamiShopItemData> item)
{
    OpenReviewLayerAsync(std::move(item)).Forget();
}

Task<> YamiShopHandler::OpenReviewLayerAsync(Ref<YamiShopItemData> item)
{
    if (co_await KickIfNeeded())
        co_return;
    const Ref<YamiShopReviewLayer> layer = co_await LayerHandler().AddLayerAsync<YamiShopReviewLayer>(
        LayerType::Middle, SubLayerType::YamiShopReviewLayer);
    layer->Setup(*item);
}

} // namespace Verant::Pomlet
