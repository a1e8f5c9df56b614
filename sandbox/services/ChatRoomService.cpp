#include "chatgen1/chatroom/chatroom.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/ParkRules.h"

namespace Sandbox {

// The look of a user who sits in the caller's own room, and has not stepped out to dress up; none for a user who is
// not there, or no longer, which is no failure of the caller's. A caller not seated in that room learns no look
// either: one whose stream was cut asks for the looks it was waiting for while it finds its room again, whose join
// then lists everybody afresh, so that is no failure of its visit.
SANDBOX_CALL(::chatroom::ChatRoom::GetChatJoinUserInfo)
{
    const Player caller = call.Caller();
    const Park::ParkRoom* room = Park::RoomOf(call, caller.Mid());
    if (!room || room->id != request.cr_id())
        return;
    for (const Player& player : call.Players())
        if (const Park::ParkSeat* seat = room->SeatOf(player.Mid());
            seat && !seat->keptUntil && player.Mycode() == request.my_cd()) {
            *reply.mutable_chat_usr() = Park::ChatUserOf(player);
            return;
        }
}

} // namespace Sandbox
