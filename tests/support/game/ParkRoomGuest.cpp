#include "support/game/ParkRoomGuest.h"

#include "chatgen1/roadmap/roadmap.client.h"

namespace Verant::Pomlet {

ParkRoomGuest::ParkRoomGuest(EngineTest& test, Sandbox::Server& sandbox, std::string_view neighbour)
    : test(test), player(test, sandbox, neighbour)
{
    roomId = player.Send(::roadmap::RoadMapClient(player.Invoker()).GetJoinGateInfo({}))->cr_id();
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(roomId);
    join.set_cr_ty("gt");
    join.set_my_cd(player.Mycode());
    heard = ::chatstream::ChatStreamClient(player.Invoker()).JoinChatRoom(join);
    player.Next(heard);
    speaking = ::chatstream::ChatStreamClient(player.Invoker()).SendMessage();
}

ParkRoomGuest::~ParkRoomGuest()
{
    heard.call->Cancel();
    speaking.call->Cancel();
}

void ParkRoomGuest::Say(const std::string& text)
{
    ::chatstream::SendMessageStream line;
    line.set_cr_id(roomId);
    line.set_act("/cht");
    line.set_act_m(text);
    line.add_act_p(0);
    test.Await(speaking.Write(line));
}

} // namespace Verant::Pomlet
