#include "sandbox/residents/Acts.h"
#include "streetstore/streetstore.client.h"

#include <vector>

// What a resident does at the street stores, through the same calls as the game's shop.
namespace Sandbox {

/// Goes to a street store that sells now (the habit's option "store" names the one it keeps to) and buys one of a good
/// that it still has, at the store's price, as a player passing by would: the stock that every player shares falls.
/// The server refuses it when the resident cannot pay or has bought its fill.
SANDBOX_RESIDENT_ACT("buy-at-street-store")
{
    const auto schedule =
        resident.Send(::streetstore::StreetStore::GetStreetStoreSchedule, ::streetstore::StreetStoreScheduleRequest());
    const auto kept = habit.options().find("store");
    std::vector<const ::streetstore::StreetStoreInfo*> open;
    for (const auto& store : schedule.store_info_list())
        if (store.start_at() <= resident.Now() && resident.Now() <= store.end_at() &&
            (kept == habit.options().end() || kept->second == store.store_id()))
            open.push_back(&store);
    if (open.empty())
        return;
    const auto& store = *open[resident.Random().Range(0, static_cast<int>(open.size()))];
    ::streetstore::GetDetailRequest look;
    look.set_store_id(store.store_id());
    look.set_term_id(store.term_id());
    const auto detail = resident.Send(::streetstore::StreetStore::GetDetail, look);
    std::vector<const ::streetstore::ProductInfo*> left;
    for (const auto& product : detail.product_info_list()) {
        const auto& stock = product.stock_item_info();
        const bool inStock = stock.base_info().unlimited() || stock.base_info().stock_count() > 0;
        const bool allowed = stock.buy_limit() <= 0 || stock.buy_count() < stock.buy_limit();
        if (inStock && allowed)
            left.push_back(&product);
    }
    if (left.empty())
        return;
    const auto& product = *left[resident.Random().Range(0, static_cast<int>(left.size()))];
    ::streetstore::BuyRequest buy;
    buy.set_store_id(detail.store_id());
    buy.set_term_id(detail.term_id());
    (*buy.mutable_product_id_to_qty_map())[product.product_id()] = 1;
    buy.set_total_price(product.price());
    resident.Send(::streetstore::StreetStore::Buy, buy);
}

} // namespace Sandbox
