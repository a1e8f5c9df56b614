#include "sandbox/SandboxProgram.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"
#include "support/game/SignUp.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// A server on a store of its own in a file, which a test starts anew on it as a restart of the program does.
class ParkPilesAcrossARestartTest : public EngineTest {
protected:
    /// Whether the stream comes to a message of that kind before it ends.
    bool HeardAct(const Hearing& heard, const std::string& act)
    {
        for (auto message = Await(heard.Next()); message; message = Await(heard.Next()))
            if (message->act() == act)
                return true;
        return false;
    }

    /// The dd that the player holds on the server, free and paid.
    static std::int64_t HeldDd(Sandbox::Server& server, std::uint64_t mid)
    {
        std::int64_t held = 0;
        server.Edit([&](Sandbox::Context& context) {
            const auto& wallet = Sandbox::Player(context, mid).State<stored::Wallet>();
            held = wallet.free_dd() + wallet.paid_dd();
        });
        return held;
    }

    /// Gives the player 100 free dd and no paid ones.
    static void GiveHundredDd(Sandbox::Server& server, std::uint64_t mid)
    {
        server.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player player(context, mid);
            player.State<stored::Wallet>().set_free_dd(100);
            player.State<stored::Wallet>().set_paid_dd(0);
        });
    }

    /// The caster drops two piles of 20 dd in the room, each heard on the stream, and gives the stream they went by.
    auto CastTwoPiles(ParkVisitor& caster, const std::string& room, const Hearing& heard)
    {
        auto casting = caster.Sending();
        for (const int y : {4, 5}) {
            const nlohmann::ordered_json pile{
                {"qty", 20}, {"position", {{"x", 3}, {"y", y}, {"z", 0}}}, {"abt", "verera"}};
            Await(casting.Write(Said(room, "/ht", Trick("trick-verera", pile))));
            EXPECT_TRUE(HeardAct(heard, "/ht")) << "the pile at y " << y;
        }
        return casting;
    }
};

// The rooms live in the server's memory, and a restart forgets them with the droppings that lay there: what those cost
// goes back to the caster once the server has started again, never lost with them, and a pile picked up is paid once.
TEST_F(ParkPilesAcrossARestartTest, DroppingsLyingWhenTheServerStopsGoBackToTheirCasterOnce)
{
    const auto database = TemporaryFolder() / "state.sqlite";
    ParkVisitor caster;
    {
        Sandbox::Server sandbox({.database = database});
        caster.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        const auto session = SignUpAnew(*this, caster.invoker);
        caster.mid = session->mid();
        caster.mycode = session->mycode();
        GiveHundredDd(sandbox, caster.mid);
        const std::string room = Await(caster.RoadMap().GetJoinGateInfo({}).Response())->cr_id();
        const Hearing heard = caster.Join(room);
        ASSERT_TRUE(HeardAct(heard, "/jin"));
        const auto casting = CastTwoPiles(caster, room, heard);
        ASSERT_EQ(HeldDd(sandbox, caster.mid), 60);
        casting.call->Cancel();
        heard.call->Cancel();
    }
    Sandbox::Server sandbox({.database = database});
    RunUntil([&] { return HeldDd(sandbox, caster.mid) == 100; }, "the droppings' dd back with their caster", 10);
    // Once: the server that goes on looks no more, and a restart after that finds nothing left to give.
    Advance(1);
    EXPECT_EQ(HeldDd(sandbox, caster.mid), 100);
}

// The sandbox's program killed outright with four seated in a room of the gate and droppings lying there: the four are
// seated again once it is started anew, and what the droppings cost goes back to their caster once.
TEST_F(ParkPilesAcrossARestartTest, FourSeatedWhenTheProgramIsKilledAreSeatedAgainAndTheDroppingsGoBackOnce)
{
    const auto database = TemporaryFolder() / "state.sqlite";
    std::array<ParkVisitor, 4> four;
    ParkVisitor& caster = four.front();
    {
        Sandbox::Server sandbox({.database = database});
        for (ParkVisitor& visitor : four) {
            visitor.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
            const auto session = SignUpAnew(*this, visitor.invoker);
            visitor.mid = session->mid();
            visitor.mycode = session->mycode();
        }
        GiveHundredDd(sandbox, caster.mid);
    }
    // Each in the room, having heard its own arrival; the streams are the callers' and outlive the program.
    const auto seatAll = [&](const std::string& address) {
        std::vector<Hearing> hearings;
        std::string room;
        for (ParkVisitor& visitor : four) {
            visitor.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{address}));
            const std::string entered = Await(visitor.RoadMap().GetJoinGateInfo({}).Response())->cr_id();
            if (room.empty())
                room = entered;
            EXPECT_EQ(entered, room) << visitor.mycode << " was seated in another room";
            hearings.push_back(visitor.Join(room));
            EXPECT_TRUE(HeardAct(hearings.back(), "/jin")) << visitor.mycode;
        }
        return std::pair(room, std::move(hearings));
    };
    {
        SandboxProgram program(database);
        const auto [room, hearings] = seatAll(program.RpcAddress());
        const auto casting = CastTwoPiles(caster, room, hearings.front());
        program.Kill();
        casting.call->Cancel();
        for (const Hearing& heard : hearings)
            heard.call->Cancel();
    }
    Sandbox::Server sandbox({.database = database});
    RunUntil([&] { return HeldDd(sandbox, caster.mid) == 100; }, "the droppings' dd back with their caster", 10);
    const auto [room, hearings] = seatAll(sandbox.RpcAddress());
    Advance(1);
    EXPECT_EQ(HeldDd(sandbox, caster.mid), 100);
    for (const Hearing& heard : hearings)
        heard.call->Cancel();
}

} // namespace
} // namespace Verant::Pomlet
