#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"
#include "support/game/SignUp.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Verant::Pomlet {
namespace {

/// A server on a store of its own in a file, which a test starts anew on it as a restart of the program does.
class ParkPilesAcrossARestartTest : public EngineTest {};

// The rooms live in the server's memory, and a restart forgets them with the droppings that lay there: what those cost
// goes back to the caster once the server has started again, never lost with them, and a pile picked up is paid once.
TEST_F(ParkPilesAcrossARestartTest, DroppingsLyingWhenTheServerStopsGoBackToTheirCasterOnce)
{
    const auto database = TemporaryFolder() / "state.sqlite";
    ParkVisitor caster;
    const auto dd = [&](Sandbox::Server& server) {
        std::int64_t held = 0;
        server.Edit([&](Sandbox::Context& context) {
            const auto& wallet = Sandbox::Player(context, caster.mid).State<stored::Wallet>();
            held = wallet.free_dd() + wallet.paid_dd();
        });
        return held;
    };
    {
        Sandbox::Server sandbox({.database = database});
        caster.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        caster.mid = SignUpAnew(*this, caster.invoker)->mid();
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player player(context, caster.mid);
            caster.mycode = player.Mycode();
            player.State<stored::Wallet>().set_free_dd(100);
            player.State<stored::Wallet>().set_paid_dd(0);
        });
        const std::string room = Await(caster.RoadMap().GetJoinGateInfo({}).Response())->cr_id();
        const Hearing heard = caster.Join(room);
        const auto next = [&](const std::string& act) {
            for (auto message = Await(heard.Next()); message; message = Await(heard.Next()))
                if (message->act() == act)
                    return true;
            return false;
        };
        ASSERT_TRUE(next("/jin"));
        const auto casting = caster.Sending();
        for (const int y : {4, 5}) {
            const nlohmann::ordered_json pile{
                {"qty", 20}, {"position", {{"x", 3}, {"y", y}, {"z", 0}}}, {"abt", "verera"}};
            Await(casting.Write(Said(room, "/ht", Trick("trick-verera", pile))));
            ASSERT_TRUE(next("/ht"));
        }
        ASSERT_EQ(dd(sandbox), 60);
        casting.call->Cancel();
        heard.call->Cancel();
    }
    Sandbox::Server sandbox({.database = database});
    RunUntil([&] { return dd(sandbox) == 100; }, "the droppings' dd back with their caster", 10);
    // Once: the server that goes on looks no more, and a restart after that finds nothing left to give.
    Advance(1);
    EXPECT_EQ(dd(sandbox), 100);
}

} // namespace
} // namespace Verant::Pomlet
