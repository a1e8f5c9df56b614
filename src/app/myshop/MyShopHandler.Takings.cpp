// The takings of the player's own shop: the receipt of what sold since the last look, the coins that fly from each
// sold product into the gift box, and closing the shop for good once the sales have ended.

#include "app/myshop/MyShopHandler.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopReceiptLayer.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/items/IItemDetailViewService.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/ui/RectTransform.h"
#include "myshop/myshop.client.h"

#include <algorithm>
#include <memory>

namespace Verant::Pomlet {

namespace {

using namespace MyShopDefines;

/// The coins that fly from each sold product.
constexpr int CoinsPerProduct = 13;
/// How long the gift box icon stays after the coins landed.
constexpr float GiftBoxStaySeconds = 3.0f;

// Keeps the products the server flags for the sold effect, oldest sale first. The stable sort
// leaves sales with the same time in the server's order, so sales at 30, 10 and 10 come out as the
// two tens in their given order, then 30.
std::vector<::myshop::ProductInfo> SalesToShow(const google::protobuf::RepeatedPtrField<::myshop::ProductInfo>& list)
{
    std::vector<::myshop::ProductInfo> sold;
    for (const auto& product : list)
        if (product.need_sold_effect())
            sold.push_back(product);
    std::ranges::stable_sort(sold, {}, &::myshop::ProductInfo::sold_at);
    return sold;
}

} // namespace

// Called by ReloadAll on each successful load, so a receipt can follow any reload. A visited shop
// is skipped, since its sales are not the player's takings.
Task<> MyShopHandler::CheckMySoldItem(Ref<const ::myshop::MyShopInfoReply> shop)
{
    if (other || !shop)
        co_return;
    co_await PlaySoldAnimation(SalesToShow(shop->product_list()), {});
}

// Shows the receipt and, when it is finished, starts the coins with the same products and total.
// If there is nothing to show or no shop layer, it returns without calling onFinish, so a caller
// that depends on that callback must check both conditions itself, as ClearUpShopFlow does.
Task<> MyShopHandler::PlaySoldAnimation(std::vector<::myshop::ProductInfo> sold, Callback<> onFinish)
{
    if (sold.empty() || !myShopLayer)
        co_return;
    std::int64_t latest = 0;
    int total = 0;
    for (const auto& product : sold) {
        latest = std::max(latest, product.sold_at());
        // The profit is taken per product and then added up, using the same function the receipt
        // is given. Applying it once to the summed prices could differ if it rounds.
        total += CalculateProfit(product.price());
    }
    const Ref<MyShopReceiptLayer> receipt =
        co_await LayerHandler().AddLayerAsync<MyShopReceiptLayer>(LayerType::Middle, SubLayerType::MyShopReceiptLayer);
    // The finish callback holds the receipt weakly, so it does not keep the layer alive and copes
    // with one that has already closed.
    const Weak<MyShopReceiptLayer> shown = receipt;
    receipt->Setup({
        .itemData = GetDisplayItems(sold, false, 0),
        .shopName = myShopInfo ? myShopInfo->shop_name() : std::string(),
        .time = latest,
        .totalPrice = total,
        .type = ReceiptType::Sell,
        .onSelect = {this, [](const std::string&) {}},
        .playSystemSE = {this,
                         [this](const std::string& key) {
                             if (soundHandler)
                                 soundHandler->PlaySystemSe(key, Playback::Once);
                         }},
        .calculateProfit = {this, [this](int price) { return CalculateProfit(price); }},
        .onFinish = {this,
                     [this, shown, sold, total, onFinish] {
                         if (const Ref<MyShopReceiptLayer> open = shown.Lock())
                             open->Close();
                         if (itemDetailLayer)
                             Service().ItemDetail().Close();
                         // The shop layer finds its products by index, so only the indexes go on
                         // to the coins. sold is captured by value because this runs long after
                         // the coroutine has ended.
                         std::vector<int> indexes;
                         indexes.reserve(sold.size());
                         for (const auto& product : sold)
                             indexes.push_back(product.product_idx());
                         PlayGetCoinAnimation(std::move(indexes), total, onFinish).Forget();
                     }},
    });
}

// Sends coins from each sold product that is on screen and calls onFinish once, at the first
// landing or at once if nothing can fly. finishAnim is false from the start of the flight until
// that moment.
Task<> MyShopHandler::PlayGetCoinAnimation(std::vector<int> indexes, int total, Callback<> onFinish)
{
    if (soundHandler)
        soundHandler->PlaySystemSe(SoundTypeExtention::ToName(SeType::MyShopGetGp), Playback::Once);
    co_await DelayFrames(1);
    finishAnim = false;
    const Ref<MyShopLayer> layer = myShopLayer.Lock();
    // The first landing completes the flight; a shop closed meanwhile, or without a product on the screen, completes
    // at once, so whoever waits on it goes on.
    const auto landed = std::make_shared<bool>(false);
    // Each flight gets this same callback, and copies share one flag through the shared pointer.
    // With three products it may be called three times, but only the first call unlocks the
    // buttons, shows the toast and runs onFinish. A plain bool captured by value would not be
    // shared between the copies.
    const Callback<> land{this, [this, landed, total, onFinish] {
                              if (*landed)
                                  return;
                              *landed = true;
                              finishAnim = true;
                              if (const Ref<MyShopLayer> open = myShopLayer.Lock())
                                  open->SetButtonInteractionForCoinFlying(true);
                              // The takings are told before `onFinish` may close the shop: a closing's calls
                              // show the connecting indicator, which holds toasts back.
                              CompleteCoinAnimation(total);
                              if (onFinish)
                                  onFinish();
                          }};
    // The sound handler is tested with the layer because PlayFlyCoins takes it by reference and it
    // is dereferenced below.
    if (!layer || !soundHandler) {
        land();
        co_return;
    }
    const auto anchors = layer->FlyingCoinInfo();
    int flights = 0;
    for (const int index : indexes) {
        const auto anchor = std::ranges::find(anchors, index, [](const auto& pair) { return pair.first; });
        // A sold product without an anchor on the screen is skipped, but its profit is still in
        // total, which covers all the sales.
        if (anchor == anchors.end())
            continue;
        // Done at the first real flight only. Locking the buttons before an anchor is found would
        // be premature; once they are locked, land is what unlocks them.
        if (flights == 0) {
            layer->ShowGiftBoxIcon(0, true).Forget();
            layer->SetButtonInteractionForCoinFlying(false);
        }
        const Rect bounds = anchor->second->ScreenBounds();
        // The start point is the middle of the product's bounds: a minimum of (100, 200) and a
        // size of (80, 40) give (140, 220). flights numbers the launches 0, 1, 2, without gaps for
        // skipped products.
        layer->PlayFlyCoins(CoinsPerProduct, bounds.Min() + bounds.Size() * 0.5f, *soundHandler, land, flights);
        ++flights;
    }
    if (flights == 0)
        land();
}

// The effects need the layer, but the toast does not, so the player still learns the amount if the
// shop was closed during the flight.
void MyShopHandler::CompleteCoinAnimation(int total)
{
    if (const Ref<MyShopLayer> layer = myShopLayer.Lock()) {
        layer->ShowFlyCoinsFinishAnimation();
        layer->ShowGiftBoxIcon(GiftBoxStaySeconds, false).Forget();
    }
    LayerHandler().AddToast(ToastType::MyShop,
                            Localize("売り上げの{0}GPをプレゼントボックスに格納しました", FormatGrouped(total)));
}

void MyShopHandler::OnTapCloseShopButton()
{
    CloseShopFlow().Forget();
}

// Nothing is sent to the server until the player answers yes; any other answer leaves the shop as
// it is.
Task<> MyShopHandler::CloseShopFlow()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect(Localize("店じまいをしてマイショップを終了します\nよろしいですか？\n<size=20>"
                                "※出品中のアイテムはプレゼントボックスへ送られます</size>"),
                       {this, [this](bool yes) {
                            if (yes)
                                ClearUpShopFlow().Forget();
                        }});
}

Task<Ref<const ::myshop::ClearUpShopReply>> MyShopHandler::CloseShopAsync()
{
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::myshop::MyShopClient(invoker).ClearUpShop({}); });
    co_return result.Error ? nullptr : result.Result;
}

// Closes the shop on the server first, then shows the last takings, and only then leaves the
// screen. If the request fails, the layer stays open and the player can try again.
Task<> MyShopHandler::ClearUpShopFlow()
{
    const Ref<const ::myshop::ClearUpShopReply> closed = co_await CloseShopAsync();
    if (!closed)
        co_return;
    const bool existReturnProduct = closed->exist_return_product();
    auto sold = SalesToShow(closed->sold_item_list());
    // PlaySoldAnimation would drop its callback in exactly these two cases, and the shop would
    // never close on the client, so it is closed directly here. Keep this test in step with the
    // one there.
    if (sold.empty() || !myShopLayer) {
        co_await CloseMyShop(existReturnProduct);
        co_return;
    }
    // Leaving is tied to the end of the coins and not to this await, which returns once the
    // receipt is set up. The flag is copied into the callback, so the reply need not live that
    // long.
    co_await PlaySoldAnimation(std::move(sold),
                               {this, [this, existReturnProduct] { CloseMyShop(existReturnProduct).Forget(); }});
}

// The event's badge goes in either case, as the shop is closed. The gift box badge and the toast
// follow only if unsold items came back; otherwise they would announce a gift that is not there.
Task<> MyShopHandler::CloseMyShop(bool existReturnProduct)
{
    CloseMyShopLayer();
    co_await UserModel().Operator().RemoveNoticeKey(NoticeType::MyShopEvent);
    if (!existReturnProduct)
        co_return;
    UserModel().Operator().AddNoticeKey(NoticeType::Giftbox);
    LayerHandler().AddToast(ToastType::MyShop, Localize("出品していたアイテムを\nプレゼントボックスに格納しました"));
}

} // namespace Verant::Pomlet
