#include "account/alert.client.h"
#include "sandbox/services/NewsRules.h"

namespace Sandbox {

SANDBOX_CALL(::account::Alert::Confirm)
{
    // Only an alert that the player has pending may be confirmed, each once.
    const auto pending = NewsRules::PendingAlerts(call);
    if (std::ranges::find(pending, request.token(), &::myisland::Alert::token) == pending.end())
        throw Refusal("AlertNotFound",
                      "{{このお知らせは確認済みです|This notice has already been confirmed.|此通知已確認}}");
    call.State<stored::ConfirmedAlerts>().add_tokens(request.token());
}

} // namespace Sandbox
