/*
 * Acts as a second player in the park's rooms: it takes a seat by a unary call, listens on a
 * joined stream and speaks on a separate one that outlives a change of room. The room id, room
 * type and area id say where it sits, and they must be set before a join or a spoken line, which
 * carry them to the server. Reading takes messages from the newest joined stream and uses them up,
 * so the order of the reading calls matters. The last told pose is kept as JSON, for newcomers and
 * for the dolls left behind.
 */
#include "support/game/ParkRoomGuest.h"

#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/player/ParkPlayerCreatureProperties.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Error.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Verant::Pomlet {

ParkRoomGuest::ParkRoomGuest(EngineTest& test, Sandbox::Server& sandbox, std::string_view neighbour)
    : test(test), sandbox(sandbox), player(test, sandbox, neighbour)
{
    // The gate's answer gives the room id that Join puts in its request, so this call comes first.
    roomId = player.Send(::roadmap::RoadMapClient(player.Invoker()).GetJoinGateInfo({}))->cr_id();
    Join();
    speaking = ::chatstream::ChatStreamClient(player.Invoker()).SendMessage();
}

ParkRoomGuest::~ParkRoomGuest()
{
    // Each join added a stream and none was removed, so the streams of earlier rooms are cancelled
    // here too.
    for (const auto& stream : heard)
        stream.call->Cancel();
    speaking.call->Cancel();
}

void ParkRoomGuest::Join()
{
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(roomId);
    join.set_cr_ty(roomType);
    join.set_my_cd(player.Mycode());
    heard.push_back(::chatstream::ChatStreamClient(player.Invoker()).JoinChatRoom(join));
    // The first message of the new stream is read and dropped, so later reads start behind it.
    player.Next(heard.back());
}

void ParkRoomGuest::ComeBackAfterABreak()
{
    // The break took the connection with it, and the streams that it carried: the guest hears it first, as its client
    // does, and speaks on a stream of the connection made anew.
    bool ended = false;
    try {
        ended = StreamEnds();
    } catch (const RpcError&) {
        // A broken stream may throw instead of giving an empty message, and both count as ended.
        ended = true; // With the break's error.
    }
    EXPECT_TRUE(ended) << player.Mycode() << "'s stream goes on after the break";
    speaking.call->Cancel();
    ::roadmap::RefreshChatRoomReq refresh;
    refresh.set_cr_id(roomId);
    refresh.set_cr_ty(roomType);
    player.Send(::roadmap::RoadMapClient(player.Invoker()).RefreshCurrentRoomInfo(refresh));
    Join();
    speaking = ::chatstream::ChatStreamClient(player.Invoker()).SendMessage();
}

std::pair<int, int> ParkRoomGuest::StepOut()
{
    ::roadmap::ReserveChatRoomReq reserve;
    reserve.set_cr_id(roomId);
    // The dolls are to stand where its pair stands, as its init said it last.
    if (standing) {
        const auto stands = Park::ParkPlayerCreatureProperties::CreateFromJson(player.Mycode(), *standing);
        const auto at = [](::roadmap::ReserveDollPos& position, CellPosition cell) {
            position.set_pos_x(cell.x);
            position.set_pos_y(cell.y);
            position.set_pos_z(cell.z);
        };
        at(*reserve.mutable_hom_pos(), stands.HomPosition);
        at(*reserve.mutable_pom_pos(), stands.PomletPosition);
    }
    const auto dolls = player.Send(::roadmap::RoadMapClient(player.Invoker()).ReserveChatRoom(reserve));
    // The leave message carries the doll ids from the reservation's answer, so it can only follow
    // that call.
    Send(Park::ParkChatRoomLeaveMessage("", false, dolls->dummy_doll_id_hom(), dolls->dummy_doll_id_pomlet()));
    return {dolls->dummy_doll_id_hom(), dolls->dummy_doll_id_pomlet()};
}

void ParkRoomGuest::ComeBack()
{
    // The goodbye of the step out is taken once the server has ended the guest's stream; a seat taken again before
    // that would be freed by the goodbye that follows, as no game that has left for dressing up could see.
    bool ended = false;
    try {
        ended = StreamEnds();
    } catch (const RpcError&) {
        ended = true;
    }
    EXPECT_TRUE(ended) << player.Mycode() << "'s stream goes on after stepping out";
    // An area id left by EnterArea leads back into that area and the same room; without one the
    // guest asks for the gate again. The speaking stream is kept, and only the listening one is
    // joined anew.
    if (!areaId.empty()) {
        EnterArea(std::string(areaId), roomId);
    } else {
        ::roadmap::GateInfoReq back;
        back.set_cr_id(roomId);
        roomId = player.Send(::roadmap::RoadMapClient(player.Invoker()).GetJoinGateInfo(back))->cr_id();
        roomType = "gt";
    }
    Join();
}

// Moves the seat only. Until Join runs, lines spoken carry the new room's id while reads still
// come from the stream joined before.
std::string ParkRoomGuest::WalkOn()
{
    ::roadmap::WalkReq walk;
    walk.set_gt_id("GATE_001");
    walk.set_mv_ty("fwd");
    roomId = player.Send(::roadmap::RoadMapClient(player.Invoker()).GoForWalk(walk))->cr_id();
    roomType = "ar";
    areaId.clear();
    return roomId;
}

// Seats a player that has no guest around it. No room is named in the request, so the answer's id
// is the one to join, and the stream is handed back with its first message still unread, unlike in
// Join.
AreaSeat SeatInArea(SecondPlayer& player, const std::string& areaId)
{
    ::roadmap::ChangeChatRoomReq into;
    into.set_ar_id(areaId);
    const auto entered = player.Send(::roadmap::RoadMapClient(player.Invoker()).DirectJoinChatRoom(into));
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(entered->cr_id());
    join.set_cr_ty("ar");
    join.set_my_cd(player.Mycode());
    return {entered->cr_id(), ::chatstream::ChatStreamClient(player.Invoker()).JoinChatRoom(join)};
}

int ParkRoomGuest::EnterArea(const std::string& areaId, const std::string& roomToEnter)
{
    ::roadmap::ChangeChatRoomReq into;
    into.set_ar_id(areaId);
    into.set_cr_id(roomToEnter);
    const auto entered = player.Send(::roadmap::RoadMapClient(player.Invoker()).DirectJoinChatRoom(into));
    // The id is taken from the answer, not from the argument, so that the guest speaks in the room
    // it was really given.
    roomId = entered->cr_id();
    roomType = "ar";
    this->areaId = areaId;
    return entered->mass_field_hom_index();
}

// Drops each message before the one it looks for: if "/jin" comes before "/out", the result is
// "/out" and a later Hears can't find that "/jin". An empty result means the stream ended first.
std::string ParkRoomGuest::LeaveOf(const std::string& mycode)
{
    for (auto message = player.Next(heard.back()); message; message = player.Next(heard.back()))
        if (message->my_cd() == mycode && (message->act() == "/out" || message->act() == "/exit"))
            return message->act();
    return {};
}

bool ParkRoomGuest::Hears(std::string_view act, const std::string& mycode)
{
    for (auto message = player.Next(heard.back()); message; message = player.Next(heard.back()))
        if (message->my_cd() == mycode && message->act() == act)
            return true;
    return false;
}

// Sends a line of its own as a marker and reads until the room gives it back, so what came before
// it is returned without waiting for more. A "/wrt" of another player doesn't stop the reading, as
// the code is compared too. Entries read as act, space, code.
std::vector<std::string> ParkRoomGuest::HeardUntilNow()
{
    ::chatstream::SendMessageStream marker;
    marker.set_cr_id(roomId);
    marker.set_act("/wrt");
    marker.add_act_p(-1);
    Speak(marker);
    std::vector<std::string> said;
    for (auto message = player.Next(heard.back()); message; message = player.Next(heard.back())) {
        if (message->my_cd() == player.Mycode() && message->act() == "/wrt")
            break;
        said.push_back(message->act() + " " + message->my_cd());
    }
    return said;
}

bool ParkRoomGuest::StreamEnds()
{
    // The limit makes a stream that goes on give false after 100 messages instead of being read
    // without end. An RpcError passes through to the caller.
    constexpr int MostMessages = 100;
    for (int read = 0; read < MostMessages; ++read)
        if (!player.Next(heard.back()))
            return true;
    return false;
}

void ParkRoomGuest::Say(const std::string& text)
{
    ::chatstream::SendMessageStream line;
    line.set_cr_id(roomId);
    line.set_act("/cht");
    line.set_act_m(text);
    line.add_act_p(0);
    Speak(line);
}

void ParkRoomGuest::Send(const Park::ParkChatRoomMessageData& message)
{
    ::chatstream::SendMessageStream line;
    line.set_cr_id(roomId);
    line.set_act(std::string(message.Act()));
    line.set_act_m(message.ActM);
    for (const int value : message.ActP)
        line.add_act_p(value);
    Speak(line);
}

void ParkRoomGuest::Speak(const ::chatstream::SendMessageStream& line)
{
    const auto& method = ::chatstream::ChatStream::SendMessage;
    // Counted before the write: read afterwards, the count could already hold this line, and the
    // wait would ask for one too many. With 4 handled before, it waits for the 5th.
    const int handled = sandbox.Handled(method, player.Mid());
    test.Await(speaking.Write(line));
    // The write is over once the line is on its way, and the server's thread takes it in its own time: a journey that
    // then reads the server's store or breaks the streams must find it taken.
    if (!sandbox.AwaitHandled(method, player.Mid(), handled + 1))
        throw Error("The sandbox never handled {0}'s {1}.", player.Mycode(), line.act());
}

void ParkRoomGuest::StandAt(CellPosition hom, CellPosition pomlet, std::vector<std::string> running)
{
    Park::ParkPlayerCreatureProperties properties;
    properties.HomPosition = hom;
    properties.PomletPosition = pomlet;
    properties.ZodOvodiActionParametersList = std::move(running);
    Tell(properties);
}

void ParkRoomGuest::Tell(const Park::ParkPlayerCreatureProperties& properties)
{
    // Stored before sending, since StepOut reads the positions back from it and AnswerNewcomers
    // sends it again.
    standing = properties.ToJson();
    Send(Park::ParkChatRoomCreatureInitializeMessage("", *standing));
}

bool ParkRoomGuest::AnswerNewcomers()
{
    const std::vector<std::string> said = HeardUntilNow();
    const bool came = std::ranges::any_of(said, [&](const std::string& heard) {
        // The guest's own join is left out by the code at the end of the entry.
        return heard.starts_with("/jin ") && !heard.ends_with(player.Mycode());
    });
    // One message answers however many newcomers were heard. A guest that has told no pose yet
    // sends nothing but still returns true.
    if (came && standing)
        Send(Park::ParkChatRoomCreatureInitializeMessage("", *standing));
    return came;
}

} // namespace Verant::Pomlet
