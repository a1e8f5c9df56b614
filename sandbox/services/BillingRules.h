#pragma once

#include "billing/billing.pb.h"
#include "engine/core/DateTime.h"
#include "sale/message/commonshop.pb.h"
#include "sale/message/marketshop.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/player.pb.h"

#include <string>

namespace Sandbox {

/// The sample world's product lists: 1 names the GP products, 2 what GP buys in dd.
inline const ::billing::ProductListReply& ProductWorld(Context& context, int coinNo)
{
    return context.World<::billing::ProductListReply>(coinNo == 2 ? "billing/dd" : "billing/gp");
}

/// Whether the term holds the time; 0 leaves its side open, and a product without a term is always on sale.
inline bool WithinTerm(const ::billing::ProductInfo& product, std::int64_t now)
{
    if (!product.has_term())
        return true;
    const ::common::Term& term = product.term();
    return (term.start_time() == 0 || term.start_time() <= now) && (term.end_time() == 0 || now <= term.end_time());
}

/// The exchange product that the shop sells under the game's id, or null.
inline const ::billing::ProductInfo* FindExchangeProduct(Context& context, const std::string& shopId,
                                                         const std::string& productId)
{
    for (const ::billing::ProductInfo& product : ProductWorld(context, 2).product_info_list())
        if (product.shop_id() == shopId && product.pomlet_product_id() == productId)
            return &product;
    return nullptr;
}

/// The bundle shop's bundles; every shop of the sample world sells from this one list.
inline const ::message::MarketShopProductListReply& BundleWorld(Context& context)
{
    return context.World<::message::MarketShopProductListReply>("package-shops");
}

/// Whether the bundle shop of that id is open now: a shop that is not sells nothing.
inline bool PackageShopOpen(Context& context, const std::string& shopId)
{
    for (const ::message::CommonShopInfo& shop :
         context.World<::message::OpenCommonShopInfoReply>("masters/package-shops").open_shops())
        if (shop.shop_id() == shopId && shop.open_at() < context.Now() &&
            (shop.close_at() == 0 || context.Now() < shop.close_at()))
            return true;
    return false;
}

/// The bundle that the store sells under its product id, or null.
inline const ::message::MarketShopProductInfo* FindBundle(Context& context, const std::string& storeProductId)
{
    for (const ::message::MarketShopProductInfo& bundle : BundleWorld(context).products())
        if (bundle.bill_product().product_id() == storeProductId)
            return &bundle;
    return nullptr;
}

/// What is left of a bundle for the player: a limited one's count less what was bought, or -1 when unlimited.
inline int BundleRemaining(const ::message::MarketShopProductInfo& bundle, const stored::StorePurchases& purchases)
{
    if (bundle.limit_count_reset_type() != "OT")
        return -1;
    const auto bought = purchases.bundles_bought().find(bundle.q7_product_id());
    return std::max(0, bundle.buy_limit_count() - (bought == purchases.bundles_bought().end() ? 0 : bought->second));
}

/// The calendar month in Japan, as year × 12 + month, and its first and last moments.
inline std::int64_t JapanMonth(std::int64_t time)
{
    const Engine::DateTime japan = Engine::DateTime::FromUnixMilliseconds(time + JapanOffsetMilliseconds);
    return std::int64_t{japan.Year()} * 12 + japan.Month() - 1;
}

inline std::int64_t JapanMonthStart(std::int64_t month)
{
    const Engine::DateTime first(static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, 1);
    return first.UnixMilliseconds() - JapanOffsetMilliseconds;
}

/// A player's purchases through the store as of now: the month's spending starts afresh in a new month.
inline stored::StorePurchases& PurchasesNow(Context& context, stored::StorePurchases& purchases)
{
    const std::int64_t month = JapanMonth(context.Now());
    if (purchases.month() != month) {
        purchases.set_month(month);
        purchases.set_spent_yen(0);
    }
    return purchases;
}

/// The months in a row of the step-up offer that still count: a month without a purchase in between breaks them.
inline int StepUpStanding(const stored::StorePurchases& purchases, std::int64_t month)
{
    return purchases.step_up_month() + 1 >= month ? purchases.step_up_months() : 0;
}

/// The club member id that the game shows, and when the membership ends. Told only while it runs.
inline void FillClubMembership(std::uint64_t mid, std::int64_t expiresAt, ::common::VoxMemberInfo& info)
{
    info.set_vox_member_id("club-" + std::to_string(mid));
    info.set_expire_time(expiresAt);
}

} // namespace Sandbox
