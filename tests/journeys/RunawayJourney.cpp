#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/creatures/IslandHom.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visit/PotVisitScene.h"
#include "block/block.client.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "island/visitor.client.h"
#include "myisland/myisland.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"

#include <chrono>

namespace Verant::Pomlet {

namespace {

class RunawayJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartOnTheIsland();
        Advance(1);
    }

    /// Loads the home island again, as coming back to it does, and waits until it has opened.
    void ReloadHome()
    {
        const Ref<PotScene> home = WaitFor<PotScene>();
        home->SceneHandler().LoadScene(SceneType::Pot);
        RunUntil([&] { return !home->SceneHandler().IsLoading(); }, "the island again");
        Advance(1);
    }

    bool PlateShows(std::string_view name)
    {
        for (const Ref<Node>& plate : FindAll("VizirivOverheadCanvas"))
            if (const auto text = plate->GetInChildren<Text>(); text && text->GetText() == OthersText(name))
                return true;
        return false;
    }

    std::string MyMycode()
    {
        std::string mycode;
        sandbox.EditPlayer([&](Sandbox::Player player) { mycode = player.Mycode(); });
        return mycode;
    }
};

} // namespace

// The guest's name is another player's typing, shown as typed on its plate and when it has gone.
TEST_F(RunawayJourney, AnotherPlayersRunawayStaysHereUntilFetchedAndItsLeavingIsToldOnce)
{
    constexpr const char* Guest = "<b>ぽち</b>{0}";
    ArriveHome();
    const std::string host = MyMycode();
    std::string owner;
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Player other = context.CreatePlayer();
        other.SetUp();
        owner = other.Mycode();
        auto& pomlet = other.State<stored::Creatures>().mutable_pomlets()->at(0);
        pomlet.set_name(Guest);
        pomlet.set_runaway(true);
        auto& runaway = other.State<stored::Runaway>();
        runaway.set_pomlet_uid(pomlet.pomlet_uid());
        runaway.set_host_mycode(host);
    });
    ReloadHome();
    EXPECT_TRUE(PlateShows(Guest));
    EXPECT_FALSE(ShowsText("旅立ちました"));
    Screenshot("guest");

    // Its owner takes it home; the host hears of it at the next load, and only then.
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Player other = context.PlayerByMycode(owner);
        other.State<stored::Creatures>().mutable_pomlets()->at(0).set_runaway(false);
        other.State<stored::Runaway>().Clear();
    });
    ReloadHome();
    WaitForText(std::string(Guest) + "は\n無事元の飼い主のもとへ戻りました");
    EXPECT_FALSE(PlateShows(Guest));
    Screenshot("departed");
    // The hint opens the help page over the popup, which stays.
    Tap("hintButton");
    WaitForText("放浪ポムレット");
    Screenshot("departed-help");
    PressBack();
    Advance(1);
    EXPECT_TRUE(ShowsText("無事元の飼い主のもとへ戻りました"));
    TapText("OK");
    WaitForGone("okButton");

    ReloadHome();
    EXPECT_FALSE(ShowsText("無事元の飼い主のもとへ戻りました"));
}

TEST_F(RunawayJourney, ACreatureHungryForADayRunsOffAndTheHowToLeadsToIt)
{
    ArriveHome();
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            pomlet.mutable_feed_info()->set_satiation(0);
    });
    ReloadHome();
    EXPECT_FALSE(ShowsText("放浪中です"));
    EXPECT_FALSE(sandbox.State<stored::Runaway>().hungry_since().empty());

    sandbox.AdvanceClock(std::chrono::hours(25));
    ReloadHome();
    WaitForText("放浪中です");
    // Without its creature the Diz holds no heart link: the island's interface rests, the name plates too.
    EXPECT_TRUE(FindAll("VizirivOverheadCanvas").empty());
    const stored::Runaway runaway = sandbox.State<stored::Runaway>();
    ASSERT_FALSE(runaway.pomlet_uid().empty());
    // Neither the back key nor the curtain sends it away.
    PressBack();
    Advance(1);
    EXPECT_TRUE(ShowsText("放浪中です"));

    // The island it stays on cannot be reached: the avatar stays, and the way there is offered again.
    sandbox.Inject(::island::Visitor::GetVisitorHome, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    TapText("むかえにいく");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("放浪中です");
    EXPECT_TRUE(WaitFor<IslandHom>()->SafeActiveSelf());
    EXPECT_EQ(WaitFor<PotScene>()->SceneHandler().CurrentScene(), SceneType::Pot);

    Tap("hintButton");
    WaitForText("ポムレットのむかえかた");
    EXPECT_FALSE(ShowsText("放浪中です"));
    Screenshot("how-to");
    Tap("pickupButton");
    WaitFor<PotVisitScene>();
    WaitFor("profileButton");
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).back().mycode(), runaway.host_mycode());
}

// The host blocks the owner while the creature stays on the host's island: it comes home on the server, and the owner's
// next tap on the way there, refused, finds it at home rather than offering the way again for ever.
TEST_F(RunawayJourney, ACreatureStayingWithAHostWhoBlocksTheOwnerIsFoundAtHome)
{
    ArriveHome();
    SecondPlayer kumo(*this, sandbox, "kumo");
    sandbox.EditPlayer([&](Sandbox::Player player) {
        auto& pomlet = player.State<stored::Creatures>().mutable_pomlets()->at(0);
        pomlet.set_runaway(true);
        auto& runaway = player.State<stored::Runaway>();
        runaway.set_pomlet_uid(pomlet.pomlet_uid());
        runaway.set_host_mycode(kumo.Mycode());
    });
    ReloadHome();
    WaitForText("放浪中です");

    ::common::MycodeRequest block;
    block.set_mycode(MyMycode());
    kumo.Send(::block::BlockClient(kumo.Invoker()).Block(block));
    ASSERT_EQ(sandbox.State<stored::Runaway>().host_mycode(), "");
    const int arrivals = sandbox.CallCount(::myisland::MyIsland::GetMyIsland);
    TapText("むかえにいく");
    WaitForText("このユーザーは見つかりません");
    Screenshot("refused");
    TapText("OK");
    RunUntil([&] { return !WaitFor<PotScene>()->UserModel().Account().RunawayMyPomletInfo(); },
             "the creature at home in the game too");
    RunUntil([&] { return sandbox.CallCount(::myisland::MyIsland::GetMyIsland) > arrivals; }, "the island asked again");
    RunUntil([&] { return !WaitFor<PotScene>()->SceneHandler().IsLoading(); }, "the island again");
    WaitFor("menuToggle");
    Advance(2);
    EXPECT_FALSE(ShowsText("放浪中です"));
    EXPECT_FALSE(ShowsText("むかえにいく"));
    EXPECT_TRUE(WaitFor<GlobalHeader>()->IsShowHeader()) << "the island's interface back with the heart link";
    Screenshot("home");
}

} // namespace Verant::Pomlet
