#include "friend/friend.client.h"
#include "sandbox/residents/Acts.h"

// What a resident does with the friend requests that reach it, through the same calls as the game's answer popup.
namespace Sandbox {

/// Answers every request waiting for it, the oldest first: accepts them, or with the option answer "decline" turns
/// them down. A request that can no longer be accepted (a full list, say) is left for the next time.
SANDBOX_RESIDENT_ACT("answer-friend-requests")
{
    const auto found = habit.options().find("answer");
    const bool decline = found != habit.options().end() && found->second == "decline";
    ::friend_::GetIncomingRequestListRequest page;
    page.mutable_list_param()->set_limit(200);
    const auto waiting = resident.Send(::friend_::Friend::GetIncomingRequestList, page);
    for (auto request = waiting.requests().rbegin(); request != waiting.requests().rend(); ++request) {
        ::common::MycodeRequest answer;
        answer.set_mycode(request->user_info().mycode());
        try {
            if (decline)
                resident.Send(::friend_::Friend::AcceptReject, answer);
            else
                resident.Send(::friend_::Friend::Accept, answer);
        } catch (const ResidentCallFailed&) {
            continue;
        }
    }
}

} // namespace Sandbox
