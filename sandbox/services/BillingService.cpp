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

// Every list tells the club membership, which the client takes from whichever list it loaded last.
SANDBOX_CALL(::billing::Billing::ProductList)
{
    if (request.coin_no() != 1 && request.coin_no() != 2)
        throw Refusal("InvalidCoin", "{{商品が見つかりませんでした。|No products were found.|找不到商品。}}");
    reply = ProductWorld(call, request.coin_no());
    const auto& profile = call.State<stored::Profile>();
    if (profile.club_expires_at() > call.Now()) {
        reply.mutable_vox_member_info()->set_vox_member_id("club-" + std::to_string(call.Caller().Mid()));
        reply.mutable_vox_member_info()->set_expire_time(profile.club_expires_at());
    }
}

} // namespace Sandbox
