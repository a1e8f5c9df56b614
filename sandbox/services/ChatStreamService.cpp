#include "chatgen1/chatstream/chatstream.client.h"
#include "nlohmann/json.hpp"
#include "sandbox/Service.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"

namespace Sandbox {

// The room's messages, for a player who sits in it. The others hear that the player came in; when the stream ends
// without the player having said goodbye, they hear that the player went.
SANDBOX_CALL(::chatstream::ChatStream::JoinChatRoom)
{
    const Player caller = call.Caller();
    Require(request.my_cd() == caller.Mycode());
    Park::ParkRoom* room = Park::RoomOf(call, caller.Mid());
    if (!room || room->id != request.cr_id())
        throw Refusal("NotSeated", "{{このルームには入れません|You cannot enter this room.|無法進入這個房間}}");
    const int stream = ++room->streams[caller.Mid()];
    room->leftByMessage.erase(caller.Mid());
    call.Listen(Park::RoomTopic(room->id));
    const nlohmann::json join{{"ncknm", caller.State<stored::Profile>().hom_name()}};
    Park::Relay(call, *room, caller.Mycode(), "/jin", join.dump(), {0});
    call.OnEnd([roomId = room->id, stream](Call& end) {
        const Player leaver = end.Caller();
        Park::ParkRoom* left = Park::FindRoom(end, roomId);
        if (!left || left->streams[leaver.Mid()] != stream)
            return;
        if (left->leftByMessage.erase(leaver.Mid()) > 0)
            return;
        Park::Relay(end, *left, leaver.Mycode(), "/exit", R"({"key_delete":false})", {-1, -1});
        if (!left->reservedUntil.contains(leaver.Mid()))
            Park::Unseat(end, leaver.Mid());
    });
}

// What the player says in the room it sits in.
SANDBOX_CALL(::chatstream::ChatStream::SendMessage)
{
    reply.set_result(true);
    const Player caller = call.Caller();
    Park::ParkRoom* room = Park::RoomOf(call, caller.Mid());
    if (!room || room->id != request.cr_id())
        return;
    ::chatstream::ReceiveMessageStream message;
    message.set_act(request.act());
    message.set_act_m(request.act_m());
    message.mutable_act_p()->CopyFrom(request.act_p());
    Park::Speak(call, caller, *room, std::move(message));
}

} // namespace Sandbox
