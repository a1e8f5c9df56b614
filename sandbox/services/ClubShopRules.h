#pragma once

// The members' club's two shops, the club's own goods and the supporters' packs: store catalogues of the Store
// service, sold for GP to members only. The stock is shared by every player, the buy limit is each player's own, and
// the price is the server's.

#include "master/all_master.pb.h"
#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/HotelRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/clubshop.pb.h"
#include "store/store.pb.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Sandbox::ClubShopRules {

/// A stock at or under this many pieces is told as running low.
inline constexpr int LowStock = 5;

inline const ::master::StoreSetting& Settings(Context& context)
{
    return context.World<::master::ClientSettingMstReply>("masters/settings").store_setting();
}

/// The club's catalogue of that store id, or none for any other store.
inline const ::store::StoreDetailReply* FindStore(Context& context, const std::string& storeId)
{
    if (storeId.empty())
        return nullptr;
    if (storeId == Settings(context).vox_item_shop_store_id())
        return &context.World<::store::StoreDetailReply>("club-shop/items");
    if (storeId == Settings(context).supporters_item_shop_store_id())
        return &context.World<::store::StoreDetailReply>("club-shop/supporters");
    return nullptr;
}

inline const ::store::ProductInfo* FindProduct(const ::store::StoreDetailReply& store, const std::string& productId)
{
    for (const ::store::ProductInfo& product : store.product_info_list())
        if (product.product_id() == productId)
            return &product;
    return nullptr;
}

/// The club's store that sells the product, or none.
inline const ::store::StoreDetailReply* StoreOfProduct(Context& context, const std::string& productId)
{
    for (const std::string& id :
         {Settings(context).vox_item_shop_store_id(), Settings(context).supporters_item_shop_store_id()})
        if (const auto* store = FindStore(context, id); store && FindProduct(*store, productId))
            return store;
    return nullptr;
}

inline void RequireMember(Call& call)
{
    if (!HotelRules::IsMember(call, call.Caller()))
        throw Refusal("VoxMembershipExpired", "{{V.O.X.クラブ会員の期間が終了しました|Your V.O.X. Club membership has "
                                              "ended.|V.O.X.俱樂部會員的期間已經結束了}}");
}

inline stored::ClubShopSales& Sales(Context& context)
{
    return context.Shared<stored::ClubShopSales>("club-shop");
}

/// What is left of a product's stock; negative for a stock that never runs out.
inline std::int64_t StockLeft(Context& context, const ::store::ProductInfo& product)
{
    const int initial = product.stock_item_info().base_info().stock_count();
    if (initial < 0)
        return -1;
    const auto& sold = Sales(context).sold();
    const auto found = sold.find(product.product_id());
    return std::max<std::int64_t>(0, initial - (found == sold.end() ? 0 : found->second));
}

inline ::store::StoreStockInfo StockInfo(Context& context, const ::store::ProductInfo& product)
{
    ::store::StoreStockInfo info;
    const std::int64_t left = StockLeft(context, product);
    info.set_stock_count(static_cast<int>(left));
    using enum ::store_enum::StockStatus;
    info.set_stock_status(left < 0 ? INFINITE_STOCK : left == 0 ? NO_STOCK : left <= LowStock ? LOW_STOCK : IN_STOCK);
    return info;
}

inline int Bought(Call& call, const std::string& productId)
{
    const auto& bought = call.State<stored::ClubShopRecord>().bought();
    const auto found = bought.find(productId);
    return found == bought.end() ? 0 : found->second;
}

/// The catalogue as the caller sees it: the stock left now, and how many the caller has bought of each.
inline void Describe(Call& call, const ::store::StoreDetailReply& store, ::store::StoreDetailReply& reply)
{
    reply = store;
    for (::store::ProductInfo& product : *reply.mutable_product_info_list()) {
        *product.mutable_stock_item_info()->mutable_base_info() = StockInfo(call, product);
        product.mutable_stock_item_info()->set_buy_count(Bought(call, product.product_id()));
    }
    reply.set_request_time(call.Now());
}

inline void DescribeStock(Call& call, const ::store::StoreDetailReply& store, ::store::StoreStockInfoList& reply)
{
    for (const ::store::ProductInfo& product : store.product_info_list())
        (*reply.mutable_stock_list())[product.product_id()] = StockInfo(call, product);
}

/// A purchase in one of the club's shops, whole or not at all: the price is the server's, the stock and the buy
/// limit are checked for every product before anything moves.
inline void Buy(Call& call, const ::store::StoreBuyRequest& request, ::store::StoreBuyReply& reply)
{
    RequireMember(call);
    Require(!request.product_id_to_qty_map().empty());
    const int most = Settings(call).max_of_qty_per_sku();
    std::int64_t total = 0;
    for (const auto& [productId, quantity] : request.product_id_to_qty_map()) {
        const auto* store = StoreOfProduct(call, productId);
        Require(store != nullptr);
        const ::store::ProductInfo& product = *FindProduct(*store, productId);
        Require(quantity >= 1 && (most <= 0 || quantity <= most) && !product.item_list().empty());
        const std::int64_t left = StockLeft(call, product);
        if (left >= 0 && left < quantity)
            throw Refusal("NoStock", "{{売り切れました|It has sold out.|已經售完了}}");
        const int limit = product.stock_item_info().buy_limit();
        if (limit > 0 && static_cast<std::int64_t>(Bought(call, productId)) + quantity > limit)
            throw Refusal("BuyLimitReached",
                          "{{購入できる数をこえています|That is more than you may buy.|超過可購買的數量}}");
        total += static_cast<std::int64_t>(product.price()) * quantity;
    }
    if (total > std::numeric_limits<std::int32_t>::max() || total != request.total_price())
        throw Refusal("PriceChanged", "{{ねだんがかわりました|The price has changed.|價格已變更}}");
    auto& wallet = call.State<stored::Wallet>();
    if (!SpendGp(wallet, total))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    auto& inventory = call.State<stored::Inventory>();
    auto& record = call.State<stored::ClubShopRecord>();
    for (const auto& [productId, quantity] : request.product_id_to_qty_map()) {
        const ::store::ProductInfo& product = *FindProduct(*StoreOfProduct(call, productId), productId);
        for (const ::common::ItemWithQty& item : product.item_list()) {
            GiveItem(call, inventory, wallet, item.item_id(), item.qty() * quantity);
            auto& bought = *reply.add_item_list();
            bought.set_item_id(item.item_id());
            bought.set_qty(item.qty() * quantity);
        }
        (*record.mutable_bought())[productId] += quantity;
        if (product.stock_item_info().base_info().stock_count() >= 0)
            (*Sales(call).mutable_sold())[productId] += quantity;
    }
    reply.set_use_seq(std::to_string(call.NextNumber("store-purchase")));
}

} // namespace Sandbox::ClubShopRules
