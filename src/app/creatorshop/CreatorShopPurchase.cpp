/*
 * Adds up an order at the prices the shop's detail gives, checks the total against the player's
 * GP, and sends the order to the server. Every way out ends in one result value, and the user
 * model changes only after a reply that names no shortage. The shop's detail supplies the prices,
 * the ids in the request and, at the end, the purchase counts, so an order means something only
 * while that detail is loaded.
 */
#include "app/creatorshop/CreatorShopPurchase.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "streetstore/streetstore.client.h"

#include <limits>

namespace Verant::Pomlet {

namespace {

/// Offers the GP shop to a player whose GP does not reach the total.
Task<> OfferGpShop(Ref<CreatorShopHandler> handler)
{
    const Ref<PopupLayer> popup = co_await handler->LayerHandler().AddPopupLayer(LayerType::Front);
    // The answer is not awaited: the order ends as NotEnoughGp once the popup is set up, and the
    // captured reference keeps the handler alive until the player chooses.
    popup->SetupSelect(Localize("GPが足りません\n購入しますか？"), {handler.Get(), [handler](bool yes) {
                                                                        if (yes)
                                                                            handler->OpenGpShop();
                                                                    }});
}

Task<> Notify(Ref<CreatorShopHandler> handler, std::string message)
{
    const Ref<PopupLayer> popup = co_await handler->LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {});
}

} // namespace

// Each line adds its price times its count, multiplied in 64 bits: two goods at 300 and one at 150
// give 750. A product that the shop does not list adds nothing, and without a detail the total is
// 0.
std::int64_t CreatorShopPurchase::TotalPrice(const CreatorShopHandler& handler, const CreatorShopOrder& order)
{
    const CreatorShopDetail* detail = handler.GetShopDetail();
    std::int64_t total = 0;
    for (const CreatorShopOrderLine& line : order)
        if (const DeroverShopItemRef item = detail ? detail->FindItem(line.productId) : nullptr)
            total += static_cast<std::int64_t>(detail->PriceOf(*item)) * line.count;
    return total;
}

Task<CreatorShopPurchaseResult> CreatorShopPurchase::Buy(Ref<CreatorShopHandler> handler, CreatorShopOrder order)
{
    const std::int64_t total = TotalPrice(*handler, order);
    // The request carries the total in 32 bits, so a larger one has to stop before the cast below.
    // A missing detail gives a total of 0 and also ends here, which is why the detail can be
    // dereferenced further down.
    if (order.empty() || total <= 0 || total > std::numeric_limits<std::int32_t>::max())
        co_return CreatorShopPurchaseResult::Failed;
    if (handler->UserModel().Wallet().TotalZevozuz().Value() < total) {
        co_await OfferGpShop(handler);
        co_return CreatorShopPurchaseResult::NotEnoughGp;
    }
    const CreatorShopDetail& detail = *handler->GetShopDetail();
    ::streetstore::BuyRequest request;
    request.set_store_id(detail.StoreId());
    request.set_term_id(detail.TermId());
    request.set_total_price(static_cast<std::int32_t>(total));
    // Lines of the same product are merged, as the map holds one quantity for each: lines of 2 and
    // 1 go out as 3.
    for (const CreatorShopOrderLine& line : order)
        (*request.mutable_product_id_to_qty_map())[line.productId] += line.count;
    const auto result = co_await handler->Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).Buy(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error) {
        if (StreetShopDetail::IsClosedError(result.Error->StatusMessage(), result.Error->Message()))
            handler->CloseShop(true);
        co_return CreatorShopPurchaseResult::Failed;
    }
    if (!result.Result)
        co_return CreatorShopPurchaseResult::Failed;
    const ::streetstore::BuyReply& reply = *result.Result;
    // Entries here mean that the order was refused for stock. With 0 and 0 available it counts as
    // sold out; with 0 and 2 it is merely short, as a smaller order could still go through.
    if (!reply.diff_list().empty()) {
        const bool soldOut =
            std::ranges::none_of(reply.diff_list(), [](const auto& diff) { return diff.available() >= 1; });
        if (soldOut)
            co_await OpenDeroverShopSoldOutPopup(Ref<ILayerHandler>(&handler->LayerHandler()), false);
        else
            co_await Notify(handler, Localize("在庫が足りないため購入できませんでした"));
        co_return soldOut ? CreatorShopPurchaseResult::SoldOut : CreatorShopPurchaseResult::Short;
    }
    // From here the order has gone through, and the local model is brought in line with the
    // reply's goods and the total that was sent.
    ModelOperator& model = handler->UserModel().Operator();
    std::vector<std::pair<std::string, int>> gains;
    for (const auto& item : reply.item_list())
        gains.emplace_back(item.item_id(), item.qty());
    model.UpsertItems(gains, IslandNotice::Yes);
    model.AddCurrencyInLocal(-total, 0, 0);
    // The goods count what the player has bought, for their limits.
    if (CreatorShopDetail* shop = handler->GetShopDetail())
        shop->UpdatePurchased(reply.item_list());
    co_return CreatorShopPurchaseResult::Purchased;
}

} // namespace Verant::Pomlet
