#pragma once

#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Error.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// A player's stream of the messages of a room of the park.
using Hearing = Engine::ServerStreamingCall<::chatstream::ReceiveMessageStream>;

/// One player of a test of the park's servers, signed in over the protocol with its own token and streams.
struct ParkVisitor {
    Q7Interceptor invoker{RpcLogging::Off};
    std::uint64_t mid = 0;
    std::string mycode;

    ::roadmap::RoadMapClient RoadMap() { return ::roadmap::RoadMapClient(invoker); }

    /// Listens to the room of that id as its seated player.
    Hearing Join(const std::string& roomId)
    {
        ::chatstream::JoinChatRoomReq request;
        request.set_cr_id(roomId);
        request.set_cr_ty("gt");
        request.set_my_cd(mycode);
        return ::chatstream::ChatStreamClient(invoker).JoinChatRoom(request);
    }

    /// Opens a stream to say things in the rooms it sits in.
    auto Sending() { return ::chatstream::ChatStreamClient(invoker).SendMessage(); }
};

/// A sandbox on its own ports, with players who sign up, take their seats in the park's rooms and listen to them.
class ParkServerTest : public EngineTest {
protected:
    ParkVisitor& SignIn()
    {
        ParkVisitor& visitor = *visitors.emplace_back(std::make_unique<ParkVisitor>());
        visitor.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        visitor.mid = SignUpAnew(*this, visitor.invoker)->mid();
        sandbox.Edit(
            [&](Sandbox::Context& context) { visitor.mycode = Sandbox::Player(context, visitor.mid).Mycode(); });
        return visitor;
    }

    ::roadmap::GateInfoRes EnterGate(ParkVisitor& visitor)
    {
        return *Await(visitor.RoadMap().GetJoinGateInfo({}).Response());
    }

    /// The visitor goes straight into an area, as the map's doors take a player, and is seated in one of its rooms.
    auto EnterArea(ParkVisitor& visitor, const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq into;
        into.set_ar_id(areaId);
        return Await(visitor.RoadMap().DirectJoinChatRoom(into).Response());
    }

    /// The players enter the gate in turn and are seated in one room, whose id it gives.
    template<typename... Others>
    std::string EnterGateTogether(ParkVisitor& first, Others&... others)
    {
        const std::string room = EnterGate(first).cr_id();
        for (ParkVisitor* other : std::initializer_list<ParkVisitor*>{&others...})
            if (EnterGate(*other).cr_id() != room)
                throw Error("{0} was seated in another room of the gate than {1}", other->mycode, first.mycode);
        return room;
    }

    /// Each player's stream of the room, joined in the order given, each once it has heard its own arrival: a player
    /// hears the arrivals of those who join after it.
    template<typename... Players>
    std::array<Hearing, sizeof...(Players)> JoinInTurn(const std::string& room, Players&... players)
    {
        // The elements of a braced list are made in their order.
        return {HeardArriving(room, players)...};
    }

    Hearing HeardArriving(const std::string& room, ParkVisitor& visitor)
    {
        Hearing heard = visitor.Join(room);
        if (!NextOf(heard, "/jin"))
            throw Error("{0} never heard its own arrival in {1}", visitor.mycode, room);
        return heard;
    }

    /// The next message of the stream of that kind, or none once the stream ends; the others on the way are passed
    /// over.
    virtual Ref<::chatstream::ReceiveMessageStream> NextOf(const Hearing& stream, const std::string& act)
    {
        for (int skipped = 0; skipped < 30; ++skipped) {
            auto message = Await(stream.Next());
            if (!message || message->act() == act)
                return message;
        }
        return nullptr;
    }

    Sandbox::Server sandbox;
    std::vector<std::unique_ptr<ParkVisitor>> visitors;
};

} // namespace Verant::Pomlet
