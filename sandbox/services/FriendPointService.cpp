#include "profile/profile.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendPoints.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/VisitRules.h"

// Friend points: what a friend did for the player over the counted days, today included, by kind.
namespace Sandbox {

SANDBOX_CALL(::profile::Profile::GetFriendPoint)
{
    const auto other = FriendRules::ByMycode(call, request.mycode());
    if (!other)
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    reply.set_mycode(other->Mycode());
    if (!VisitRules::AreFriends(call.Caller(), *other)) {
        reply.mutable_friend_point();
        return;
    }
    *reply.mutable_friend_point() = FriendPoints::Count(call, call.Caller(), *other);
}

} // namespace Sandbox
