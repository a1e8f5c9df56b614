/*
 * Sells store products for real money in two steps that share the player's StorePurchases state.
 * Reserve refuses what can't be bought now and otherwise records an order; Redeem matches a signed
 * receipt to that order, removes it and hands out the goods. Both look a product up twice: the
 * catalogue entry gives its price in yen, the Grant gives what the player receives, and a product
 * lacking either is refused. The month's spending rises only in Redeem, so reserving alone leaves
 * that total unchanged.
 */
#include "billing/store_purchase.client.h"
#include "sandbox/Service.h"
#include "sandbox/frame/StoreFront.h"
#include "sandbox/services/BillingRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/state/giftbox.pb.h"

#include <fmt/format.h>

#include <limits>

namespace Sandbox {

namespace {

// The LL keeps the product in 64 bits: 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
constexpr std::int64_t PlanMilliseconds = 30LL * MillisecondsPerDay;
// Orders that no receipt redeemed within a day are forgotten.
constexpr std::int64_t OrderLifetime = MillisecondsPerDay;

/// What a player of the age tier may spend through the store in a calendar month, in yen.
std::int64_t MonthlyLimit(::billing::AgeTier tier)
{
    // Tiers other than the two named get the largest int64, which no sum can exceed, so the caller
    // needs no separate case for "no limit".
    switch (tier) {
    case ::billing::UNDER_15:
        return 5000;
    case ::billing::FROM_16_TO_19:
        return 10000;
    default:
        return std::numeric_limits<std::int64_t>::max();
    }
}

// Returns a pointer into the catalogue itself, not a copy, or null when the product isn't listed.
// The first entry with the id wins.
const stored::StoreCatalogue::Product* CatalogueEntry(Context& context, const std::string& productId)
{
    for (const auto& product : context.World<stored::StoreCatalogue>("billing/store").products())
        if (product.id() == productId)
            return &product;
    return nullptr;
}

/// What the game sells under a store product: GP with its points, a step-up offer or the club's plan.
struct Grant {
    // GrantOf fills these first fields by position, so their order must stay paid, free, points,
    // step-up.
    std::int64_t paidGp = 0;
    std::int64_t freeGp = 0;
    int gpPoints = 0;
    bool stepUp = false;
    bool plan = false;
    /// A bundle, whose items go to the present box.
    const ::message::MarketShopProductInfo* bundle = nullptr;
};

// Searches the plain GP products, the step-up offers, the club plans and then the bundles; the
// first list that has the id decides the kind. An empty result means that no list sells the
// product.
std::optional<Grant> GrantOf(Context& context, const std::string& productId)
{
    const ::billing::ProductListReply& shop = ProductWorld(context, 1);
    for (const ::billing::ProductInfo& product : shop.product_info_list())
        if (product.product_id() == productId)
            return Grant{product.paid_amount(), product.free_amount(), product.gp_point()};
    // A step-up offer earns as many points as the GP it gives: 100 paid and 20 free GP make 120
    // points.
    for (const ::billing::StepUpProductInfo& offer : shop.step_up_product_list())
        if (offer.product_id() == productId)
            return Grant{offer.paid_amount(), offer.free_amount(), offer.paid_amount() + offer.free_amount(), true};
    for (const ::billing::SubscriptionProductInfo& plan : shop.subscription_product_list())
        if (plan.product_info().product_id() == productId)
            return Grant{.plan = true};
    // A bundle gives points and items but no GP of its own, so both GP amounts stay zero.
    if (const ::message::MarketShopProductInfo* bundle = FindBundle(context, productId))
        return Grant{.gpPoints = bundle->bill_product().gp_point(), .bundle = bundle};
    return std::nullopt;
}

// Only Reserve calls this, so an order past its day can still be redeemed until the player's next
// successful reservation.
void ForgetOldOrders(stored::StorePurchases& purchases, std::int64_t now)
{
    auto& orders = *purchases.mutable_orders();
    // Runs from the end because deleting an entry moves the later ones down; going forward would
    // skip the entry after each deletion.
    for (int i = orders.size() - 1; i >= 0; --i)
        if (orders[i].reserved_at() + OrderLifetime < now)
            orders.DeleteSubrange(i, 1);
}

} // namespace

// Checks the month's limit of the age tier before the store takes the money, and hands out the order number that
// the receipt must carry back.
SANDBOX_CALL(::billing::StorePurchase::Reserve)
{
    const auto* entry = CatalogueEntry(call, request.product_id());
    const std::optional<Grant> grant = GrantOf(call, request.product_id());
    // A bundle is sold only while its shop is open, as the shop lists it.
    if (!entry || !grant || (grant->bundle && !PackageShopOpen(call, BundleWorld(call).shop_id()))) {
        // Reserve reports a refusal as a code in the reply and returns, where Redeem throws. The
        // codes are 1 for not sold, 2 for already a member, 3 for over the month's limit and 4 for
        // bought already.
        reply.mutable_error_info()->set_error_code(1);
        reply.mutable_error_info()->set_error_msg("{{この商品は購入できません|This can't be bought.|此商品無法購買}}");
        return;
    }
    // A running membership blocks a second plan; from the very moment it expires the plan can be
    // reserved again.
    if (grant->plan && call.State<stored::Profile>().club_expires_at() > call.Now()) {
        reply.mutable_error_info()->set_error_code(2);
        reply.mutable_error_info()->set_error_msg("{{すでにV.O.X.クラブに入会しています|You are already a member of "
                                                  "the V.O.X. club.|您已經是V.O.X.俱樂部會員}}");
        return;
    }
    auto& purchases = PurchasesNow(call, call.State<stored::StorePurchases>());
    // The step-up offer is one a month: once bought, the next step comes with the next month, as the list says.
    if (grant->stepUp && purchases.step_up_month() == JapanMonth(call.Now())) {
        reply.mutable_error_info()->set_error_code(4);
        reply.mutable_error_info()->set_error_msg(
            "{{今月はもう購入できません|This can't be bought again this month.|本月已無法再購買}}");
        return;
    }
    // Only a remainder of exactly zero stops the sale.
    if (grant->bundle && BundleRemaining(*grant->bundle, purchases) == 0) {
        reply.mutable_error_info()->set_error_code(4);
        reply.mutable_error_info()->set_error_msg(
            "{{このセットはもう購入できません|This bundle can't be bought again.|此組合已無法再購買}}");
        return;
    }
    // Reaching the limit exactly is allowed. With a limit of 5000 and 4000 spent, a product of
    // 1000 yen passes and one of 1001 is refused.
    if (purchases.spent_yen() + entry->yen() > MonthlyLimit(request.age_tier())) {
        reply.mutable_error_info()->set_error_code(3);
        reply.mutable_error_info()->set_error_msg(
            "{{今月のご購入上限額をこえるため購入できません|This would go over what you may spend this month.|"
            "超過本月的購買上限，無法購買}}");
        return;
    }
    // Runs after the last refusal, so a refused request neither drops nor adds orders.
    ForgetOldOrders(purchases, call.Now());
    auto& order = *purchases.add_orders();
    order.set_order_no(fmt::format("order-{}-{}", call.Caller().Mid(), call.NextNumber("store-order")));
    order.set_product_id(request.product_id());
    order.set_reserved_at(call.Now());
    order.set_age_tier(request.age_tier());
    reply.set_order_no(order.order_no());
}

// Grants what a receipt signed by the store bought, once, to the player it was bought for and for an order the
// player reserved; the product's worth comes from the server's own lists.
SANDBOX_CALL(::billing::StorePurchase::Redeem)
{
    const auto receipt = StoreFront::Verify(call, request.receipt(), request.signature());
    if (!receipt)
        throw Refusal("ReceiptInvalid",
                      "{{レシートを確認できませんでした|The receipt could not be checked.|無法確認收據}}");
    if (receipt->account != call.Caller().Mycode())
        throw Refusal(
            "ReceiptOfAnother",
            "{{このレシートはほかのアカウントのものです|This receipt belongs to another account.|此收據屬於其他帳號}}");
    auto& purchases = PurchasesNow(call, call.State<stored::StorePurchases>());
    // Checked before the order is looked up: the first redemption erased that order, so a repeated
    // receipt would otherwise be reported as invalid instead of used.
    for (const std::string& redeemed : purchases.redeemed_transactions())
        if (redeemed == receipt->transaction)
            throw Refusal("ReceiptUsed",
                          "{{このご購入はもう受け取っています|This purchase was already received.|已領取此購買}}");
    auto& orders = *purchases.mutable_orders();
    // The number and the product must both match, so a receipt for one product can't use up an
    // order for another.
    const auto order = std::ranges::find_if(orders, [&](const stored::StorePurchases::Order& each) {
        return each.order_no() == receipt->orderNo && each.product_id() == receipt->productId;
    });
    const std::optional<Grant> grant = GrantOf(call, receipt->productId);
    const auto* entry = CatalogueEntry(call, receipt->productId);
    // The last check here before state changes; everything below may rely on the order, the grant
    // and the entry being present.
    if (order == orders.end() || !grant || !entry)
        throw Refusal("ReceiptInvalid",
                      "{{レシートを確認できませんでした|The receipt could not be checked.|無法確認收據}}");
    // Erasing uses up the order and invalidates the iterator, so it must not be read after this
    // line.
    orders.erase(order);
    purchases.add_redeemed_transactions(receipt->transaction);
    // Adds the catalogue price as it stands at redemption; the order doesn't store a price.
    purchases.set_spent_yen(purchases.spent_yen() + entry->yen());

    auto& wallet = call.State<stored::Wallet>();
    wallet.set_paid_gp(wallet.paid_gp() + grant->paidGp);
    wallet.set_free_gp(wallet.free_gp() + grant->freeGp);
    purchases.set_gp_points(purchases.gp_points() + grant->gpPoints);
    if (grant->stepUp) {
        const std::int64_t month = JapanMonth(call.Now());
        // The standing is capped at 3 before adding one, so the stored step never passes 4: 0
        // becomes 1, 3 becomes 4, and 5 would also become 4. It is worked out from the purchases,
        // so this has to come before the new month is written.
        purchases.set_step_up_months(std::min(StepUpStanding(purchases, month), 3) + 1);
        purchases.set_step_up_month(month);
    }
    if (grant->bundle) {
        (*purchases.mutable_bundles_bought())[grant->bundle->q7_product_id()] += 1;
        // Each item becomes its own present and its own line in the reply.
        for (const ::message::ProductItem& item : grant->bundle->product_items()) {
            ::giftbox::GiftboxItem gift;
            gift.set_title("{{おとくなセット|Bundles|超值組合}}");
            gift.set_text(grant->bundle->bill_product().product_name());
            gift.set_item_id(item.item_id());
            gift.set_qty(item.item_count());
            // The gift is moved away here, so the reply below is filled from the item instead.
            GiftboxRules::Deliver(call, call.Caller(), std::move(gift));
            auto& added = *reply.add_add_items();
            added.set_item_id(item.item_id());
            added.set_item_count(item.item_count());
        }
    }
    auto& profile = call.State<stored::Profile>();
    // Time is added to whichever is later, the current expiry or now. With 10 days left the
    // membership then runs 40 days; one that lapsed 5 days ago runs 30 days from now.
    if (grant->plan)
        profile.set_club_expires_at(std::max(profile.club_expires_at(), call.Now()) + PlanMilliseconds);

    reply.set_product_id(receipt->productId);
    // These are the balances after the grant, with gp under zevozuz and dd under verera.
    auto& coins = *reply.mutable_coin_info();
    coins.mutable_zevozuz_amount()->set_paid_amount(wallet.paid_gp());
    coins.mutable_zevozuz_amount()->set_free_amount(wallet.free_gp());
    coins.mutable_verera_amount()->set_paid_amount(wallet.paid_dd());
    coins.mutable_verera_amount()->set_free_amount(wallet.free_dd());
    // Filled for any active member, whatever product was bought.
    if (profile.club_expires_at() > call.Now())
        FillClubMembership(call.Caller().Mid(), profile.club_expires_at(), *reply.mutable_vox_member_info());
}

} // namespace Sandbox
