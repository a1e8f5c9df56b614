#include "chatgen1/chatstream/chatstream.client.h"
#include "nlohmann/json.hpp"
#include "sandbox/Service.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/ParkTricks.h"
#include "sandbox/state/player.pb.h"

namespace Sandbox {

namespace {

Refusal NotSeated()
{
    return {"NotSeated", "{{このルームには入っていません|You are not in this room.|你不在這個房間}}"};
}

} // namespace

// The room's messages, for a player who sits in it: one stream a seat, which a newer join takes over. The others hear
// that the player came in; when the stream ends without the player having said goodbye, they hear that it went.
SANDBOX_CALL(::chatstream::ChatStream::JoinChatRoom)
{
    const Player caller = call.Caller();
    Require(request.my_cd() == caller.Mycode());
    Park::ParkRoom* room = Park::RoomOf(call, caller.Mid());
    Park::ParkSeat* seat = room && room->id == request.cr_id() ? room->SeatOf(caller.Mid()) : nullptr;
    if (!seat)
        throw Refusal("NotSeated", "{{このルームには入れません|You cannot enter this room.|無法進入這個房間}}");
    Park::EndStreams(call, *room, *seat);
    const std::uint64_t stream = Park::Rooms(call).nextStream++;
    seat->stream = stream;
    seat->announced = true;
    call.Listen(Park::RoomTopic(room->id));
    const nlohmann::json join{{"ncknm", caller.State<stored::Profile>().hom_name()}};
    Park::Relay(call, *room, caller.Mycode(), "/jin", join.dump(), {0});
    Park::TellMissedGoodbyes(call, *room, *seat);
    call.OnEnd([roomId = room->id, stream](Call& end) { Park::StreamEnded(end, roomId, stream); });
}

// A line that is no UTF-8 is refused to its speaker at once, as any line that the room does not take.
[[maybe_unused]] static const bool takesMalformedLines =
    Registry::Instance().TakeMalformedText(::chatstream::ChatStream::SendMessage.path);

// What the player says in the room it joined. A goodbye to a room that the player has left already changes nothing.
SANDBOX_CALL(::chatstream::ChatStream::SendMessage)
{
    reply.set_result(true);
    const Player caller = call.Caller();
    Park::ParkRoom* room = Park::RoomOf(call, caller.Mid());
    const Park::ParkSeat* seat = room && room->id == request.cr_id() ? room->SeatOf(caller.Mid()) : nullptr;
    ::chatstream::ReceiveMessageStream message;
    message.set_act(request.act());
    message.set_my_cd(caller.Mycode());
    message.set_act_m(request.act_m());
    message.mutable_act_p()->CopyFrom(request.act_p());
    if (request.act() == "/out") {
        if (seat)
            Park::LeaveWithKey(call, caller, *room, message);
        if (seat)
            Park::SayGoodbye(call, *room, caller.Mid(), std::move(message));
        return;
    }
    // A player without a seat here is not in the room: nothing it says can be taken, and its game must hear so.
    if (!seat)
        throw NotSeated().EndingTheStream();
    // The join's stream and this one are opened one after the other, and this one's first line may come first.
    call.RetryUnless(seat->stream != 0, Refusal("NotJoined", "{{このルームにまだ入っていません|You have not entered "
                                                             "this room yet.|你還沒有進入這個房間}}"));
    Park::Speak(call, caller, *room, std::move(message));
}

} // namespace Sandbox
