#include "billing/billing.client.h"
#include "sandbox/Service.h"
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

} // namespace Sandbox
