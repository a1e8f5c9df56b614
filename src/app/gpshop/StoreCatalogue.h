#pragma once

#include "app/Prelude.h"
#include "engine/device/AppStore.h"

#include <map>
#include <string>
#include <vector>

namespace billing {
class ProductListReply;
}

namespace Verant::Pomlet {

/// What the device's store sells of the products that the server lists, with its price texts. The server names
/// products by number, the store by its own id; a number is offered when the store knows its product's id.
class StoreCatalogue {
public:
    /// The store ids of every coin product, step-up offer and plan of the list, which the store is asked for.
    static std::vector<std::string> WantedIds(const ::billing::ProductListReply& list);
    /// What the store answered for the list's ids.
    void Fill(const ::billing::ProductListReply& list, const std::vector<Engine::StoreProduct>& sold);

    /// What the store answered for other ids, such as the bundles', beside the list's.
    void Add(const std::vector<Engine::StoreProduct>& sold);

    bool CoinsLoaded() const { return coinsLoaded; }
    bool PlansLoaded() const { return plansLoaded; }
    bool IsCoinProduct(int productNo) const;
    bool IsPlan(int productNo) const;
    /// The store's price text of its product; empty when it has none.
    std::string PriceOf(const std::string& productId) const;
    bool IsSubscribed(const std::string& productId) const;

private:
    const Engine::StoreProduct* Find(const std::string& productId) const;

    bool coinsLoaded = false;
    bool plansLoaded = false;
    std::map<std::string, Engine::StoreProduct> products;
    std::map<int, std::string> coinNumbers;
    std::map<int, std::string> planNumbers;
};

} // namespace Verant::Pomlet
