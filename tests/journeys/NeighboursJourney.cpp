#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/visit/PotVisitScene.h"
#include "island/visitor.client.h"
#include "present/coin_present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/resident.pb.h"

#include <google/protobuf/text_format.h>

namespace Verant::Pomlet {

namespace {

using namespace std::chrono_literals;

/// The other players of the island's world: the sample neighbours, who live their habits, and a second player whom
/// the journey acts as.
class NeighboursJourney : public GameJourney {
protected:
    /// Leaves the neighbours but one without habits, and gives that one these, in the sample world's text format.
    void OnlyResident(const std::string& name, const std::string& habits)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players())
                if (player.IsNeighbour())
                    context.EditWorld<stored::Resident>("neighbours/" + player.Account().neighbour()).Clear();
            auto& script = context.EditWorld<stored::Resident>("neighbours/" + name);
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(habits, &script));
        });
    }

    void ReturnVisit()
    {
        Tap("visitToggle");
        WaitFor("returnButton");
        Advance(0.5);
        Tap("returnButton");
    }

    std::string PlayersMycode()
    {
        std::string mycode;
        sandbox.EditPlayer([&](Sandbox::Player player) { mycode = player.Mycode(); });
        return mycode;
    }
};

} // namespace

// Sora's habit brings her to the island of whoever signed in last; she waters its tree, and the player's return visit
// leads to her island.
TEST_F(NeighboursJourney, ANeighbourWhoDropsInIsWhereTheReturnVisitLeads)
{
    OnlyResident("sora", R"(seed: 2 habits { act: "visit-island" every_seconds: 60
                                              options { key: "water" value: "true" } })");
    StartOnTheIsland();
    Advance(1);
    // Nobody has come yet.
    ReturnVisit();
    WaitForText("おでかけできる島が見つかりませんでした");
    TapText("OK");
    Advance(1);

    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_EQ(sandbox.State<stored::Island>().tree().current_water(), 1);
    ReturnVisit();
    WaitForVisitedIsland();
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetReturnVisitorHome).back().mycode(), "");
    WaitForText("ソラさん");
    Screenshot("at-soras");
}

// A second player signs in beside the game: Mimi, a friend of everyone, drops in and sends GP once, while the player
// visits her back; her present waits for the player to receive it, and the GP in the header stays as it was.
TEST_F(NeighboursJourney, ASecondPlayersPresentWaitsForThePlayerAndHerIslandIsVisitedBack)
{
    StartOnTheIsland();
    Advance(1);
    const int gp = std::stoi(TextOf("zevozuzTab/label"));
    const std::string player = PlayersMycode();

    SecondPlayer mimi(*this, sandbox, "mimi");
    ::island::VisitorHomeParam visit;
    visit.set_mycode(player);
    const auto island = mimi.Send(::island::VisitorClient(mimi.Invoker()).GetVisitorHome(visit));
    EXPECT_EQ(island->user_info().mycode(), player);
    ASSERT_TRUE(island->can_coin_present());
    ::common::MycodeRequest present;
    present.set_mycode(player);
    const ::present::CoinPresentClient presents(mimi.Invoker());
    EXPECT_EQ(mimi.Send(presents.SendCoinPresent(present))->send_total(), 1);
    EXPECT_EQ(mimi.RefusalOf(presents.SendCoinPresent(present)), "AlreadySent");
    // Her calls carried her own token, not the game's.
    const auto sends = sandbox.Calls(::present::CoinPresent::SendCoinPresent.path);
    ASSERT_EQ(sends.size(), 2U);
    EXPECT_NE(sends[0].header, sandbox.Calls("/GetMyIsland").back().header);

    ReturnVisit();
    WaitForVisitedIsland();
    WaitForText("ミミさん");
    Screenshot("at-mimis");

    const auto waiting = sandbox.State<stored::CoinPresents>();
    ASSERT_EQ(waiting.presents_size(), 1);
    EXPECT_EQ(waiting.presents(0).from_mycode(), "MIMI0001");
    EXPECT_FALSE(waiting.presents(0).received());
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    Advance(2);
    EXPECT_EQ(TextOf("zevozuzTab/label"), std::to_string(gp));
}

} // namespace Verant::Pomlet
