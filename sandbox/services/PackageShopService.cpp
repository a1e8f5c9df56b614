#include "sale/shop/packageshop.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BillingRules.h"

namespace Sandbox {

namespace {

/// The shop's bundles as this player sees them: what is left of each limited one, and the GP points.
::message::MarketShopProductListReply BundlesFor(Call& call)
{
    ::message::MarketShopProductListReply shop = BundleWorld(call);
    const auto& purchases = call.State<stored::StorePurchases>();
    for (::message::MarketShopProductInfo& bundle : *shop.mutable_products())
        if (const int left = BundleRemaining(bundle, purchases); left >= 0)
            bundle.set_buy_remain_count(left);
    auto& progress = *shop.mutable_gp_point_bonus_progress();
    progress.set_gp_point(purchases.gp_points());
    progress.set_status_text("{{GPを買うとGPポイントがたまります|Buying GP earns GP points|購買GP可累積GP點數}}");
    return shop;
}

bool IsOpen(Call& call, const std::string& shopId)
{
    return PackageShopOpen(call, shopId);
}

} // namespace

SANDBOX_CALL(::shop::PackageShop::GetOpenPackageShops)
{
    reply = call.World<::message::OpenCommonShopInfoReply>("masters/package-shops");
}

// A shop that is not open sells nothing.
SANDBOX_CALL(::shop::PackageShop::GetPackageShopProductList)
{
    if (!IsOpen(call, request.shop_id()) || BundleWorld(call).shop_id() != request.shop_id()) {
        reply.set_shop_id(request.shop_id());
        return;
    }
    reply = BundlesFor(call);
}

// The bundles that the world picks up, as this player sees them: one the player may buy no more comes with nothing
// left, which the client leaves out.
SANDBOX_CALL(::shop::PackageShop::GetPickupPackageProductList)
{
    const ::message::MarketShopProductListReply shop = BundlesFor(call);
    if (!IsOpen(call, shop.shop_id()))
        return;
    for (const ::message::PickupProductInfo& picked :
         call.World<::message::PickupProductListReply>("package-shops").products())
        for (const ::message::MarketShopProductInfo& bundle : shop.products())
            if (picked.shop_id() == shop.shop_id() && bundle.q7_product_id() == picked.product().q7_product_id()) {
                auto& pickup = *reply.add_products();
                pickup.set_shop_id(shop.shop_id());
                *pickup.mutable_product() = bundle;
            }
}

} // namespace Sandbox
