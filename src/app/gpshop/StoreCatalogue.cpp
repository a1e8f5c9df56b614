/*
 * Joins the server's product list with what the device's store answered. Two maps lead from
 * product number to store id, one for coin products and step-up offers, one for plans, and a third
 * leads from store id to the store's product. A lookup by number passes through both steps and
 * fails when either lacks its entry. WantedIds comes first, its ids go to the store, and Fill
 * takes the answer.
 */
#include "app/gpshop/StoreCatalogue.h"

#include "billing/billing.pb.h"

namespace Verant::Pomlet {

namespace {

/// Both lists of numbers, and every product id that the store is asked for.
struct Wanted {
    std::map<int, std::string> coins;
    std::map<int, std::string> plans;
    std::vector<std::string> ids;
};

Wanted WantedOf(const ::billing::ProductListReply& list)
{
    Wanted wanted;
    for (const ::billing::ProductInfo& product : list.product_info_list())
        wanted.coins[product.product_no()] = product.product_id();
    // Offers share the coins' map, so an offer with a coin product's number replaces that
    // product's id.
    for (const ::billing::StepUpProductInfo& offer : list.step_up_product_list())
        wanted.coins[offer.product_no()] = offer.product_id();
    for (const ::billing::SubscriptionProductInfo& plan : list.subscription_product_list())
        wanted.plans[plan.product_info().product_no()] = plan.product_info().product_id();
    // Coins come before plans, each by rising number: coins {3: b, 1: a} and plan {1: c} give a,
    // b, c. An id listed under two numbers appears twice.
    for (const auto* numbers : {&wanted.coins, &wanted.plans})
        for (const auto& [number, id] : *numbers)
            wanted.ids.push_back(id);
    return wanted;
}

} // namespace

std::vector<std::string> StoreCatalogue::WantedIds(const ::billing::ProductListReply& list)
{
    return WantedOf(list).ids;
}

void StoreCatalogue::Fill(const ::billing::ProductListReply& list, const std::vector<Engine::StoreProduct>& sold)
{
    Wanted wanted = WantedOf(list);
    // Drops what Add laid in earlier too, so products from Add must be added again after each
    // Fill.
    products.clear();
    for (const Engine::StoreProduct& product : sold)
        products[product.id] = product;
    coinNumbers = std::move(wanted.coins);
    planNumbers = std::move(wanted.plans);
    // Set even when the store returned nothing: loaded means answered, not that something is for
    // sale.
    coinsLoaded = true;
    plansLoaded = true;
}

void StoreCatalogue::Add(const std::vector<Engine::StoreProduct>& sold)
{
    for (const Engine::StoreProduct& product : sold)
        products[product.id] = product;
}

const Engine::StoreProduct* StoreCatalogue::Find(const std::string& productId) const
{
    const auto found = products.find(productId);
    // Points into the map, so it must not be kept past the next Fill, which clears the entries.
    return found == products.end() ? nullptr : &found->second;
}

bool StoreCatalogue::IsCoinProduct(int productNo) const
{
    const auto found = coinNumbers.find(productNo);
    const Engine::StoreProduct* product = found == coinNumbers.end() ? nullptr : Find(found->second);
    // The store's own kind must agree with the server's list; a plan listed among the coins is
    // refused here.
    return product && !product->plan;
}

bool StoreCatalogue::IsPlan(int productNo) const
{
    const auto found = planNumbers.find(productNo);
    const Engine::StoreProduct* product = found == planNumbers.end() ? nullptr : Find(found->second);
    return product && product->plan;
}

std::string StoreCatalogue::PriceOf(const std::string& productId) const
{
    const Engine::StoreProduct* product = Find(productId);
    return product ? product->priceText : std::string();
}

bool StoreCatalogue::IsSubscribed(const std::string& productId) const
{
    const Engine::StoreProduct* product = Find(productId);
    return product && product->subscribed;
}

} // namespace Verant::Pomlet
