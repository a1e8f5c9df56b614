#include "enum/myshop_enum.pb.h"
#include "myshop/myshop.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/myshop.pb.h"

// Players' own shops. None is open in this world, so a shop that a profile points at is one that its owner does not
// run; the event stops for maintenance only when a test says so.
namespace Sandbox {

SANDBOX_CALL(::myshop::MyShop::GetDisableReason)
{
    if (!FriendRules::ByMycode(call, request.mycode()))
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    reply.set_disable_reason(call.Shared<stored::MyShopEvent>("my-shop-event").in_maintenance()
                                 ? ::myshop_enum::DT_IN_MAINTENANCE
                                 : ::myshop_enum::DT_EVENT_NOT_USE);
}

} // namespace Sandbox
