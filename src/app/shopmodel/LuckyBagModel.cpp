/*
 * Keeps one lucky-bag shop as the server last gave it, refreshes its stock and buys bags from it.
 * LoadShopInfoAsync sets the held id and reply, and the reload, the stock refresh and the purchase
 * send that id, so a shop must be loaded first. A purchase adds the items to the user model and
 * then loads the balance. Load and purchase errors pass through CheckMaintenance, while a failed
 * stock refresh gives null and changes nothing.
 */
#include "app/shopmodel/LuckyBagModel.h"

#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Shared.h"
#include "gacha/luckybag.client.h"

namespace Verant::Pomlet {

LuckyBagModel::LuckyBagModel(IAppHandlers& appHandlers, Callback<> onMaintenanceError)
    : AbstractHandler(appHandlers), onMaintenanceError(std::move(onMaintenanceError))
{}

LuckyBagModel::~LuckyBagModel() = default;

void LuckyBagModel::CheckMaintenance(const GrpcClientException& error) const
{
    // The owner hears of this one status message; other errors are ignored here. The callback may
    // be empty, so it is tested before the call.
    if (error.StatusMessage() == "GachaMaintenance" && onMaintenanceError)
        onMaintenanceError();
}

Task<bool> LuckyBagModel::LoadShopInfoAsync(std::string shopId)
{
    ::luckybag::ShopId request;
    // For an empty id the field stays unset in the request.
    if (!shopId.empty())
        request.set_shop_id(shopId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).ShopRequest(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::CloseTiming);
    if (result.Error) {
        // The shop is cleared before the callback runs, so an owner that asks from within it finds
        // no shop held.
        currentShopId.clear();
        currentShopInfo = nullptr;
        CheckMaintenance(*result.Error);
        co_return false;
    }
    // The id comes from the reply, since the argument may have been empty.
    currentShopId = result.Result->shop_id();
    // The model keeps a copy of its own that it may change, because UpdateStockAsync writes new
    // stock into it.
    currentShopInfo = MakeShared<::luckybag::ShopReply>(*result.Result);
    co_return true;
}

Task<bool> LuckyBagModel::ReloadShopInfoAsync()
{
    // Both are saved first because a failed load clears them. While the load runs its maintenance
    // callback they are still empty; they come back after it returns.
    const std::string shopId = currentShopId;
    const Ref<::luckybag::ShopReply> held = currentShopInfo;
    if (co_await LoadShopInfoAsync(shopId))
        co_return true;
    currentShopId = shopId;
    currentShopInfo = held;
    co_return false;
}

Task<Ref<const ::luckybag::ShopStockList>> LuckyBagModel::UpdateStockAsync()
{
    ::luckybag::ShopId request;
    request.set_shop_id(currentShopId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).StockRequest(request); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    if (result.Error)
        co_return nullptr;
    // With no shop held the reply is still returned, just not merged. Stock is written into the
    // held reply itself, so holders of the same Ref see the new numbers. A bag id that matches no
    // product changes nothing.
    if (currentShopInfo)
        for (const auto& [bagId, stock] : result.Result->stock_list())
            for (auto& product : *currentShopInfo->mutable_product_info_list())
                if (product.lucky_bag_id() == bagId) {
                    *product.mutable_stock_info() = stock;
                    // The first product with the id takes the stock, and the search moves on to
                    // the next bag.
                    break;
                }
    co_return result.Result;
}

Task<std::optional<LotteryResult>> LuckyBagModel::PurchaseAsync(Ref<const ::luckybag::ProductInfo> product)
{
    if (!product)
        co_return std::nullopt;
    ::luckybag::BuyInfo request;
    // Shop id and price go along with the bag: the price is the one in the product the caller
    // passed, not one looked up again in the held shop.
    request.set_shop_id(currentShopId);
    request.set_lucky_bag_id(product->lucky_bag_id());
    request.set_price(product->price());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).BuyRequest(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error) {
        CheckMaintenance(*result.Error);
        co_return std::nullopt;
    }
    const auto& reply = *result.Result;
    // The items are added before the balance is loaded, and the result waits in `bought` until
    // that load has ended.
    LotteryResult bought =
        UpsertItems(reply.lucky_bag_name(), {reply.must_item_list().begin(), reply.must_item_list().end()},
                    {reply.item_list().begin(), reply.item_list().end()}, reply.tenjou_available());
    // The balance after the items, which it already counts: GP or dd in the bag then shows once.
    co_await UserModel().Operator().LoadBalanceTask();
    co_return bought;
}

LotteryResult LuckyBagModel::UpsertItems(std::string bagName, const std::vector<::common::ItemWithQty>& mustRewards,
                                         const std::vector<::common::ItemWithQty>& randomRewards, bool tenjouAvailable)
{
    LotteryResult result{.bagName = std::move(bagName), .tenjouAvailable = tenjouAvailable};
    // Each item gets an array of its own with one record: two sure items and three drawn ones give
    // two and three arrays of length one.
    for (const auto& item : mustRewards)
        result.mustItems.push_back({UserModel().Operator().UpsertItem(item.item_id(), item.qty(), IslandNotice::No)});
    for (const auto& item : randomRewards)
        result.randomItems.push_back({UserModel().Operator().UpsertItem(item.item_id(), item.qty(), IslandNotice::No)});
    return result;
}

} // namespace Verant::Pomlet
