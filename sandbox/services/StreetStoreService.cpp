#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/StreetStoreRules.h"
#include "streetstore/streetstore.client.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {
namespace {

using namespace StreetStoreRules;

[[noreturn]] void Closed()
{
    throw Refusal("StreetStoreClosed", "{{このお店は閉店しました|This shop has closed.|這間商店已經打烊了}}");
}

/// The open term of a store: the asked one, or with no term id the store's term that sells now.
::streetstore::StreetStoreInfo OpenTerm(Call& call, const std::string& storeId, const std::string& termId)
{
    for (const auto& store : StandingStores(call))
        if (store.store_id() == storeId && (termId.empty() || store.term_id() == termId) &&
            store.start_at() <= call.Now() && call.Now() < store.end_at())
            return store;
    Closed();
}

const stored::StreetStoreCatalogue& CatalogueOf(Call& call, const std::string& storeId)
{
    for (const auto& catalogue : call.World<stored::StreetStoreGoods>("street-stores").stores())
        if (catalogue.store_id() == storeId)
            return catalogue;
    Closed();
}

stored::StreetStoreSales& SalesOf(Call& call, const std::string& termId)
{
    return call.Shared<stored::StreetStoreSales>("street-store/" + termId);
}

int Sold(const stored::StreetStoreSales& sales, const std::string& productId)
{
    const auto found = sales.sold().find(productId);
    return found == sales.sold().end() ? 0 : found->second;
}

::streetstore::StockInfo StockOf(const ::streetstore::ProductInfo& product, const stored::StreetStoreSales& sales)
{
    ::streetstore::StockInfo stock;
    const auto& base = product.stock_item_info().base_info();
    stock.set_unlimited(base.unlimited());
    if (!base.unlimited())
        stock.set_stock_count(std::max(0, base.stock_count() - Sold(sales, product.product_id())));
    return stock;
}

std::string PurchaseKey(const std::string& termId, const std::string& productId)
{
    return termId + "/" + productId;
}

int Bought(Call& call, const std::string& termId, const std::string& productId)
{
    const auto& bought = call.State<stored::StreetStorePurchases>().bought();
    const auto found = bought.find(PurchaseKey(termId, productId));
    return found == bought.end() ? 0 : found->second;
}

/// How many of a product the caller may still buy: the shared stock, and what is left of the player's limit.
int Available(Call& call, const std::string& termId, const ::streetstore::ProductInfo& product,
              const stored::StreetStoreSales& sales)
{
    const auto stock = StockOf(product, sales);
    int available = stock.unlimited() ? std::numeric_limits<int>::max() : stock.stock_count();
    if (const int limit = product.stock_item_info().buy_limit(); limit > 0)
        available = std::min(available, std::max(0, limit - Bought(call, termId, product.product_id())));
    return available;
}

const ::streetstore::ProductInfo* FindProduct(const stored::StreetStoreCatalogue& catalogue, const std::string& id)
{
    for (const auto& product : catalogue.products())
        if (product.product_id() == id)
            return &product;
    return nullptr;
}

} // namespace

// The open store's goods with the stock left and the caller's purchases; a store that is not open is closed.
SANDBOX_CALL(::streetstore::StreetStore::GetDetail)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& catalogue = CatalogueOf(call, term.store_id());
    const auto& sales = SalesOf(call, term.term_id());
    reply.set_store_id(term.store_id());
    reply.set_term_id(term.term_id());
    reply.set_name(catalogue.name());
    reply.set_currency_type(::billing_enum::primary_coin);
    reply.set_stock_update_interval_msec(catalogue.stock_update_interval_msec());
    reply.set_end_at(term.end_at());
    *reply.mutable_banner_list() = catalogue.banners();
    for (auto product : catalogue.products()) {
        auto& info = *product.mutable_stock_item_info();
        *info.mutable_base_info() = StockOf(product, sales);
        info.set_buy_count(Bought(call, term.term_id(), product.product_id()));
        product.mutable_term()->set_start_time(term.start_at());
        product.mutable_term()->set_end_time(term.end_at());
        *reply.add_product_info_list() = std::move(product);
    }
}

SANDBOX_CALL(::streetstore::StreetStore::GetStockedInfo)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& sales = SalesOf(call, term.term_id());
    for (const auto& product : CatalogueOf(call, term.store_id()).products())
        (*reply.mutable_stock_list())[product.product_id()] = StockOf(product, sales);
}

// An order is sold whole or not at all: a product of which fewer are left than asked answers the difference and
// takes nothing. The total must be the store's own; GP short refuses the order.
SANDBOX_CALL(::streetstore::StreetStore::Buy)
{
    const auto term = OpenTerm(call, request.store_id(), request.term_id());
    const auto& catalogue = CatalogueOf(call, term.store_id());
    auto& sales = SalesOf(call, term.term_id());
    Require(!request.product_id_to_qty_map().empty());
    std::int64_t total = 0;
    // Sorted, so that the differences come in the same order whatever the map's.
    std::vector<std::pair<std::string, int>> order(request.product_id_to_qty_map().begin(),
                                                   request.product_id_to_qty_map().end());
    std::ranges::sort(order);
    for (const auto& [id, quantity] : order) {
        const auto* product = FindProduct(catalogue, id);
        Require(product != nullptr && quantity >= 1);
        if (const int available = Available(call, term.term_id(), *product, sales); available < quantity) {
            auto& diff = *reply.add_diff_list();
            diff.set_product_id(id);
            diff.set_desired(quantity);
            diff.set_available(available);
        }
        total += static_cast<std::int64_t>(product->price()) * quantity;
    }
    if (!reply.diff_list().empty())
        return;
    if (total != request.total_price())
        throw Refusal("StreetStorePriceChanged", "{{価格が変更されました|The prices have changed.|價格已變更}}");
    if (!SpendGp(call.State<stored::Wallet>(), total))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    auto& bought = *call.State<stored::StreetStorePurchases>().mutable_bought();
    for (const auto& [id, quantity] : order) {
        const auto* product = FindProduct(catalogue, id);
        (*sales.mutable_sold())[id] += quantity;
        bought[PurchaseKey(term.term_id(), id)] += quantity;
        for (const auto& item : product->item_list()) {
            GiveItem(call, inventory, wallet, item.item_id(), item.qty() * quantity);
            auto& given = *reply.add_item_list();
            given.set_item_id(item.item_id());
            given.set_qty(item.qty() * quantity);
        }
    }
    reply.set_use_seq(std::to_string(call.NextNumber("street-store")));
}

// The stores of the streets that are announced, open or still standing closed now.
SANDBOX_CALL(::streetstore::StreetStore::GetStreetStoreSchedule)
{
    for (auto& store : StandingStores(call))
        *reply.add_store_info_list() = std::move(store);
}

} // namespace Sandbox
