#include "billing/billing.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/BillingRules.h"
#include "sandbox/services/PlayerRules.h"

namespace Sandbox {

SANDBOX_CALL(::billing::Billing::GetUserBillingAmount)
{
    const auto& wallet = call.State<stored::Wallet>();
    if (request.select_type() != ::billing::SELECT_VERERA_AMOUNT) {
        reply.mutable_zevozuz_amount()->set_paid_amount(wallet.paid_gp());
        reply.mutable_zevozuz_amount()->set_free_amount(wallet.free_gp());
    }
    if (request.select_type() != ::billing::SELECT_ZEVOZUZ_AMOUNT) {
        reply.mutable_verera_amount()->set_paid_amount(wallet.paid_dd());
        reply.mutable_verera_amount()->set_free_amount(wallet.free_dd());
    }
}

namespace {

/// What the GP shop tells each player of their own: the step-up offer's month and the months in a row, the GP points
/// toward the bonus tiers, and which plan they hold.
void FillStanding(Call& call, bool member, std::int64_t clubExpiresAt, ::billing::ProductListReply& reply)
{
    auto& purchases = PurchasesNow(call, call.State<stored::StorePurchases>());
    const std::int64_t month = JapanMonth(call.Now());
    auto& offers = *reply.mutable_step_up_product_list();
    if (purchases.step_up_month() == month) {
        offers.Clear(); // Bought this month: the next step comes with the next month.
    } else {
        for (::billing::StepUpProductInfo& offer : offers) {
            offer.set_consecutive_buy_cnt(StepUpStanding(purchases, month));
            offer.set_start_at(JapanMonthStart(month));
            offer.set_end_at(JapanMonthStart(month + 1) - 1);
        }
    }
    for (::billing::SubscriptionProductInfo& plan : *reply.mutable_subscription_product_list()) {
        plan.set_active(member);
        plan.set_expire_time(member ? clubExpiresAt : 0);
    }
    ::gppointbonus::ProgressInfo& progress = *reply.mutable_gp_point_bonus_progress();
    progress.set_gp_point(purchases.gp_points());
    progress.set_status_text("{{GPを買うとGPポイントがたまります|Buying GP earns GP points|購買GP可累積GP點數}}");
}

} // namespace

// Every list tells the club membership, which the client takes from whichever list it loaded last.
SANDBOX_CALL(::billing::Billing::ProductList)
{
    if (request.coin_no() != 1 && request.coin_no() != 2)
        throw Refusal("InvalidCoin", "{{商品が見つかりませんでした。|No products were found.|找不到商品。}}");
    reply = ProductWorld(call, request.coin_no());
    const auto& profile = call.State<stored::Profile>();
    const bool member = profile.club_expires_at() > call.Now();
    if (member)
        FillClubMembership(call.Caller().Mid(), profile.club_expires_at(), *reply.mutable_vox_member_info());
    if (request.coin_no() == 1)
        FillStanding(call, member, profile.club_expires_at(), reply);
}

} // namespace Sandbox
