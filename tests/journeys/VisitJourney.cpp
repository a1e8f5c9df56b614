#include "support/game/GameJourney.h"

#include "app/creatures/IslandHom.h"
#include "app/field/tree/TreeObject.h"
#include "app/home/PotScene.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitScene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "island/visitor.client.h"
#include "master/setting_master.pb.h"
#include "present/coin_present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/player.pb.h"
#include "tree/tree.client.h"

namespace Verant::Pomlet {

namespace {

class VisitJourney : public GameJourney {
protected:
    void ArriveHome()
    {
        StartGame();
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        Advance(1);
    }

    static Vec2 OnScreen(Vec3 world) { return Vec2(Camera::Main()->WorldToScreen(world)); }

    /// Opens the footer's visit menu and picks one of its ways out.
    void ChooseVisit(std::string_view button)
    {
        Tap("visitToggle");
        WaitFor(button);
        Advance(0.5);
        Tap(button);
    }

    /// Waits until the visitor's pair has landed on the island and leaving is allowed.
    void WaitForIsland()
    {
        WaitFor<PotVisitScene>();
        WaitFor("backButton");
        RunUntil([&] { return !WaitFor<PotVisitScene>()->SceneHandler().IsLoading(); }, "the island");
        Advance(3);
    }

    Vec2 TreeCrown() { return OnScreen(WaitFor<TreeObject>()->GetNode().WorldPosition() + Vec3(0, 9, 0)); }

    std::string VisitedMycode() { return sandbox.Requests(::tree::Tree::WaterV2).back().mycode(); }
};

} // namespace

TEST_F(VisitJourney, ARandomVisitWatersTheNeighboursTreeAndComesHomeWithTheRewards)
{
    ArriveHome();
    const std::int64_t gp = sandbox.State<stored::Wallet>().free_gp();
    ChooseVisit("randomButton");
    WaitForIsland();
    Screenshot("arrived");
    ASSERT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).size(), 1U);
    EXPECT_EQ(sandbox.Requests(::island::Visitor::GetVisitorHome).front().mycode(), "");

    TapAt(TreeCrown());
    RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    EXPECT_FALSE(VisitedMycode().empty());
    WaitFor("DropCoin");
    Advance(0.3);
    Screenshot("coins");
    Advance(3);
    Screenshot("watered");
    EXPECT_GT(sandbox.State<stored::Wallet>().free_gp(), gp);

    Tap("backButton");
    WaitForHome();
    Advance(2);
    Screenshot("home-again");
}

} // namespace Verant::Pomlet
