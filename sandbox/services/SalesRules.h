#pragma once

#include "sandbox/Service.h"
#include "sandbox/frame/Call.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/TradeRules.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/sales.pb.h"
#include "wishlist/wishlist.pb.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

/// Where the sample world's items are sold.
inline const stored::Sales& WorldSales(Context& context)
{
    return context.World<stored::Sales>("sales");
}

/// What names one shop, whichever item it is asked about: "gacha/101/1", "lucky_bag/ID", "store/ID", "street/ID".
inline std::string ShopKey(const ::wishlist::ShopIdInfo& shop)
{
    switch (shop.id_case()) {
    case ::wishlist::ShopIdInfo::kGacha:
        return "gacha/" + std::to_string(shop.gacha().theme_id()) + "/" + std::to_string(shop.gacha().gacha_id());
    case ::wishlist::ShopIdInfo::kLuckyBag:
        return "lucky_bag/" + shop.lucky_bag().shop_id();
    case ::wishlist::ShopIdInfo::kStore:
        return "store/" + shop.store().store_id();
    case ::wishlist::ShopIdInfo::kStreetStore:
        return "street/" + shop.street_store().store_id();
    case ::wishlist::ShopIdInfo::ID_NOT_SET:
        break;
    }
    return {};
}

/// The shop of a sale, as the item detail names it.
inline ::wishlist::ShopIdInfo ShopIdOf(const stored::Sales::Sale& sale)
{
    ::wishlist::ShopIdInfo shop;
    switch (sale.kind_case()) {
    case stored::Sales::Sale::kGacha:
        shop.mutable_gacha()->set_theme_id(sale.gacha().theme_id());
        shop.mutable_gacha()->set_gacha_id(sale.gacha().gacha_id());
        break;
    case stored::Sales::Sale::kLuckyBag:
        shop.mutable_lucky_bag()->set_shop_id(sale.lucky_bag().shop_id());
        break;
    case stored::Sales::Sale::kStore:
        shop.mutable_store()->set_store_id(sale.store().store_id());
        break;
    case stored::Sales::Sale::kStreetStore:
        shop.mutable_street_store()->set_store_id(sale.street_store().store_id());
        break;
    case stored::Sales::Sale::KIND_NOT_SET:
        break;
    }
    return shop;
}

/// When a sale runs, whichever kind of shop holds it: its first and its last instant.
struct SaleTimes {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

inline SaleTimes TimesOf(const stored::Sales::Sale& sale)
{
    switch (sale.kind_case()) {
    case stored::Sales::Sale::kGacha:
        return {sale.gacha().start_time(), sale.gacha().end_time()};
    case stored::Sales::Sale::kLuckyBag:
        return {sale.lucky_bag().start_time(), sale.lucky_bag().end_time()};
    case stored::Sales::Sale::kStore:
        return {sale.store().start_time(), sale.store().end_time()};
    case stored::Sales::Sale::kStreetStore:
        return {sale.street_store().start_time(), sale.street_store().end_time()};
    case stored::Sales::Sale::KIND_NOT_SET:
        break;
    }
    return {};
}

namespace SalesDetail {

/// The members' club shops are left out of the list, as the client leaves them out of its shops.
inline bool IsClubShop(const std::string& storeId)
{
    return storeId == "VOX_ITEM_SHOP" || storeId == "SUPPORTERS_ITEM_SHOP";
}

inline bool Sells(const stored::Sales::Sale& sale, const std::string& itemId)
{
    return std::find(sale.item_ids().begin(), sale.item_ids().end(), itemId) != sale.item_ids().end();
}

/// The sale as one entry of the general list.
template<typename Detail>
inline void AddEntry(::wishlist::ItemDetailInfo& info, const stored::Sales::Sale& sale, const Detail& detail)
{
    auto& entry = *info.add_list();
    *entry.mutable_id_info() = ShopIdOf(sale);
    entry.set_name(detail.name());
    entry.set_banner_url(sale.banner_url());
    entry.set_start_time(detail.start_time());
    entry.set_end_time(detail.end_time());
    entry.set_is_revival(sale.is_revival());
}

/// Every sale of the item by kind, and the general list in the order the client lists the kinds: gachas, lucky bags,
/// street shops, then stores.
inline void FillSales(Call& call, const std::string& itemId, ::wishlist::ItemDetailInfo& info)
{
    std::vector<const stored::Sales::Sale*> sales;
    for (const stored::Sales::Sale& sale : WorldSales(call).sales())
        if (Sells(sale, itemId))
            sales.push_back(&sale);
    for (const auto* sale : sales)
        if (sale->has_gacha()) {
            *info.add_gacha_list() = sale->gacha();
            AddEntry(info, *sale, sale->gacha());
        }
    for (const auto* sale : sales)
        if (sale->has_lucky_bag()) {
            *info.add_lucky_bag_list() = sale->lucky_bag();
            AddEntry(info, *sale, sale->lucky_bag());
        }
    for (const auto* sale : sales)
        if (sale->has_street_store()) {
            *info.add_street_store_list() = sale->street_store();
            AddEntry(info, *sale, sale->street_store());
        }
    for (const auto* sale : sales)
        if (sale->has_store()) {
            *info.add_store_list() = sale->store();
            if (!IsClubShop(sale->store().store_id()))
                AddEntry(info, *sale, sale->store());
        }
}

} // namespace SalesDetail

/// What the item detail tells of an item: how many players wish for it and every sale of it. Nothing ties an item up
/// yet: trades and the players' shops add their marks to `status_list`.
inline void FillItemDetail(Call& call, const std::string& itemId, ::wishlist::ItemDetailInfo& info)
{
    const auto* row = ItemRow(call, itemId);
    info.set_id(itemId);
    if (row)
        info.set_item_release_date(row->start_at());
    int wishes = 0;
    for (const Player& player : call.Players())
        if (FindRow(player.State<stored::Lists>().wishes(), &::wishlist::WishItemInfo::item_id, itemId))
            ++wishes;
    info.set_wish_count(wishes);
    SalesDetail::FillSales(call, itemId, info);
    // Copies of the asker's own that an open trade holds, on either side of it, or that stand unsold in their shop.
    const Player asker = call.Caller();
    const auto offers = [&](const TradeRules::ItemList& items) {
        return std::ranges::any_of(items, [&](const ::common::ItemWithQty& item) { return item.item_id() == itemId; });
    };
    const auto trades = [&](const stored::Trade& trade) {
        const ::trade::TradeData& data = trade.data();
        if (!TradeRules::IsOpen(trade))
            return false;
        if (data.sender_mid() == asker.Mid())
            return offers(data.sender_data().item_list());
        return data.receiver_mid() == asker.Mid() && data.state() == ::trade_enum::REPLY &&
               offers(data.receiver_data().item_list());
    };
    if (std::ranges::any_of(TradeRules::Book(call).trades(), trades))
        info.add_status_list(::item_enum::TRADING);
    const auto& products = asker.State<stored::MyShop>().products();
    if (std::ranges::any_of(products,
                            [&](const auto& product) { return product.item_id() == itemId && !product.is_sold(); }))
        info.add_status_list(::item_enum::MY_SHOP_LISTING);
}

} // namespace Sandbox
