#pragma once

#include "sandbox/frame/Context.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/sales.pb.h"
#include "wishlist/wishlist.pb.h"

#include <string>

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

} // namespace Sandbox
