/*
 * Runs the island's small creatures under a real IslandCreatureController and checks where they
 * stand, what they play and when they can be operated. Tests that need creatures call
 * CreateRambles first, since it builds the controller, and then LandMini if they want the
 * present-bringer as well. After that they move time on with Step, Advance or RunUntil and read
 * cells, directions and animations back. The ramble table in the fixture feeds both the
 * controller's hook and the tests' own lookups, so both work from the same rows.
 */
#include "IslandLifeTest.h"

#include "app/creatures/CreatureOperator.h"
#include "app/creatures/mini/IslandMiniPomletAgent.h"
#include "app/creatures/mini/IslandRambleMiniPomletAgent.h"
#include "app/creatures/mini/RambleMiniPomletField.h"
#include "app/field/overhead/SmellColorLayer.h"
#include "app/rigs/mini/MiniPomlet.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

using namespace Verant::Pomlet;

namespace {

using Direction = AvatarDef::Direction;
using MiniType = IslandMiniPomlet::AnimationType;
using RambleType = IslandRambleMiniPomlet::AnimationType;
using State = MiniPomlet::ActionState;

// Both ids have a row in the ramble table, but they behave differently: the ladybird keeps its
// cell until it is let go, while the banana hops by itself.
constexpr std::string_view Ladybird = "3001-1-140-P";
constexpr std::string_view Banana = "3002-1-140-P";

/// The island with its avatar, the rambling creatures of the sample ramble items, and the present-bringer.
class MiniCreaturesTest : public IslandLifeTest {
protected:
    // The asset manager belongs to the creator class and not to an object, so it is set here,
    // before a test body can ask for ramblers.
    MiniCreaturesTest() { RambleMiniPomletCreator::SetManager(Make<BuiltBundleAssets>()); }

    void TearDown() override
    {
        // Undoes what the constructor set. As a class-wide setting it would otherwise carry over
        // into the next test.
        RambleMiniPomletCreator::SetManager(nullptr);
        IslandLifeTest::TearDown();
    }

    // Builds the controller anew, with the avatar and one rambler for each id that yields a body.
    // A repeated id yields a rambler each time it is listed, and an empty list leaves just the
    // avatar.
    void CreateRambles(const std::vector<std::string>& itemIds)
    {
        // EXPECT only records a failed load, so the set-up still goes on after it.
        EXPECT_TRUE(Await(assets->LoadManifestAsync()));
        IslandCreatureController::Hooks hooks;
        // The controller gets its ramble rows through this hook, from the same holder that the
        // tests query directly.
        hooks.getRambleData = RambleMiniPomletField::LookupIn(holder);
        controller = Make<IslandCreatureController>(map, "Pot", 1.0f, island, nullptr, hooks);
        IslandHom::CreateParameter hom;
        // The avatar takes pot position 1 and LandMini uses position 3, which keeps the two apart
        // at the start.
        hom.position = Pot::Define::MyPotPosition.at(1);
        hom.self = true;
        hom.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        Await(controller->CreateCreatureAsync(hom, {}, RambleMiniPomletField::ParametersFor(itemIds, map, true)));
    }

    // Finds the first rambler of an item, or null if there is none. With two bananas on the island
    // it is the earlier one in the controller's list that comes back.
    Ref<IslandRambleMiniPomlet> Ramble(std::string_view itemId) const
    {
        for (const Ref<IslandRambleMiniPomlet>& ramble : controller->RambleMiniPomletList())
            if (ramble->RambleItemId() == itemId)
                return ramble;
        return nullptr;
    }

    // Needs the controller that CreateRambles made. Creation is awaited before the creature is
    // fetched, so a caller gets the finished present-bringer, which is not yet operable and waits
    // for the Appear action.
    Ref<IslandMiniPomlet> LandMini()
    {
        Await(controller->CreateCreatureAsync(IslandMiniPomlet::CreateParameter{
            .position = Pot::Define::MyPotPosition.at(3), .direction = Direction::RIGHT_DOWN}));
        return controller->LandMiniPomlet();
    }

    // Filled as the fixture is constructed, so the table is ready before a test body runs and can
    // be checked without an island.
    Ref<RambleMiniPomletHolder> holder = RambleMiniPomletField::LoadTable();
};

} // namespace

TEST_F(MiniCreaturesTest, TheRambleTableTellsHowEachItemsCreatureMoves)
{
    ASSERT_TRUE(holder->Get(std::string(Ladybird)));
    EXPECT_EQ(holder->Get(std::string(Ladybird))->rambleType, RambleMiniPomletHolder::RambleType::Ladybird);
    EXPECT_EQ(holder->Get(std::string(Banana))->rambleType, RambleMiniPomletHolder::RambleType::Banana);
    // The exact value is left to the table; the test asks only that a hopping creature has a
    // positive one.
    EXPECT_GT(holder->Get(std::string(Banana))->value, 0);
    EXPECT_FALSE(holder->Get("3002-1-140-p")) << "ids are compared exactly";
}

TEST_F(MiniCreaturesTest, RamblersComeWithTheirItemsAndALadybirdSitsStillWhileABananaHops)
{
    // Four ids go in and three creatures come out: the second id has no body, and the banana
    // listed twice counts twice.
    CreateRambles({std::string(Ladybird), "3001-1-199-P", std::string(Banana), std::string(Banana)});
    ASSERT_EQ(controller->RambleMiniPomletList().size(), 3u) << "an item without a body brings none";
    const Ref<IslandRambleMiniPomlet> ladybird = Ramble(Ladybird);
    const Ref<IslandRambleMiniPomlet> banana = Ramble(Banana);
    ASSERT_TRUE(ladybird && banana);
    EXPECT_TRUE(ladybird->IsRambleMiniPomlet());
    // Both cells are noted before any time passes, because the banana may hop within the first
    // second.
    const CellPosition sitting = ladybird->GetCellPosition();
    const CellPosition start = banana->GetCellPosition();
    bool hopped = false;
    // The moment of the hop is random, so the loop looks once a second and gives up after 60. It
    // ends at the first change of cell, which means the ladybird below has been watched for just
    // as long as the banana needed.
    for (int second = 0; second < 60 && !hopped; ++second) {
        Advance(1);
        hopped = banana->GetCellPosition() != start;
    }
    EXPECT_TRUE(hopped);
    EXPECT_EQ(ladybird->GetCellPosition(), sitting);
    EXPECT_EQ(ladybird->CurrentAnimation(), RambleType::Idle);
    EXPECT_TRUE(ladybird->Agent()->Operable());
}

TEST_F(MiniCreaturesTest, ALadybirdLetGoRunsOffAndABananaGoesBackToItsWay)
{
    CreateRambles({std::string(Ladybird), std::string(Banana)});
    const Ref<IslandRambleMiniPomlet> ladybird = Ramble(Ladybird);
    const Ref<IslandRambleMiniPomlet> banana = Ramble(Banana);
    // Plays a pinch by hand on both creatures: the agent is stopped, the held loop is started, and
    // PlayScrollCompleted lets go. PinchOut has to be playing straight away, with no frame in
    // between.
    for (const Ref<IslandRambleMiniPomlet>& ramble : {ladybird, banana}) {
        IslandRambleMiniPomletAgent& agent = *ramble->Agent();
        agent.Stop();
        agent.OperateLoopAnimation(ActionReason::Operate, RambleType::PinchLoop);
        EXPECT_EQ(ramble->CurrentAnimation(), RambleType::PinchLoop);
        // LookupIn gives back a function from item id to table row. The row passed on here is what
        // tells the two creatures' ways of moving apart.
        ramble->PlayScrollCompleted(RambleMiniPomletField::LookupIn(holder)(ramble->RambleItemId()));
        EXPECT_EQ(ramble->CurrentAnimation(), RambleType::PinchOut);
    }
    // Noted after the release but before time moves on, so the later comparison shows that the run
    // itself changed the cell.
    const CellPosition sitting = ladybird->GetCellPosition();
    Advance(0.5);
    EXPECT_EQ(ladybird->CurrentAnimation(), RambleType::Walk) << "off it runs";
    // Half a second was enough to get from PinchOut to Walk; 20 more seconds leave room for the
    // run to end and the Idle to return.
    Advance(20);
    EXPECT_NE(ladybird->GetCellPosition(), sitting);
    EXPECT_EQ(ladybird->CurrentAnimation(), RambleType::Idle);
    EXPECT_TRUE(banana->Agent()->Operable());
}

// Whether a creature is operable hangs on the reason given to its agent, not on the animation. The
// same Idle leaves the banana operable under Care but not under Fixed, whereas the present-bringer
// is blocked by Care and freed by Operate.
TEST_F(MiniCreaturesTest, OnlyTheRamblerStaysOperableThroughCare)
{
    CreateRambles({std::string(Banana)});
    const Ref<IslandRambleMiniPomlet> banana = Ramble(Banana);
    banana->Agent()->OperateLoopAnimation(ActionReason::Care, RambleType::Idle);
    EXPECT_TRUE(banana->Agent()->Operable());
    banana->Agent()->OperateLoopAnimation(ActionReason::Fixed, RambleType::Idle);
    EXPECT_FALSE(banana->Agent()->Operable());

    const Ref<IslandMiniPomlet> mini = LandMini();
    mini->Agent()->OperateLoopAnimation(ActionReason::Care, MiniType::Idle);
    EXPECT_FALSE(mini->Agent()->Operable());
    mini->Agent()->OperateLoopAnimation(ActionReason::Operate, MiniType::Idle);
    EXPECT_TRUE(mini->Agent()->Operable());
}

// Follows the present-bringer through its whole visit in order: waiting, walking in, dropping the
// present, walking freely, leaving. The later steps build on the state the earlier ones left
// behind.
TEST_F(MiniCreaturesTest, ThePresentBringerLandsDropsItsPresentWalksAndGoesOnlyOnceFree)
{
    CreateRambles({});
    const Ref<IslandMiniPomlet> mini = LandMini();
    ASSERT_TRUE(mini);
    EXPECT_EQ(controller->Operator()->MiniPomlet(), mini);
    EXPECT_FALSE(mini->Agent()->Operable()) << "it waits to be led in";

    // Asked for too early, GoOut has no effect: a second later the creature is still active.
    controller->StartMiniPomletAction(State::GoOut);
    Advance(1);
    EXPECT_TRUE(mini->SafeActiveSelf()) << "it only leaves from its free walk";

    controller->StartMiniPomletAction(State::Appear);
    Step();
    EXPECT_EQ(mini->CurrentAnimation(), MiniType::WalkWithPresent);
    RunUntil([&] { return mini->CurrentAnimation() == MiniType::DropPresent; }, "the present to go down", 30);
    // By the time the present goes down, the walk in has ended on a fixed cell and with a fixed
    // facing, whatever the random draws were.
    EXPECT_EQ(mini->GetCellPosition(), CellPosition(55, 40, 0));
    EXPECT_EQ(mini->GetDirection(), Direction::RIGHT_DOWN);
    // Operable turns true only when DropPresent has given way to the free walk, which is also the
    // state from which GoOut now works.
    RunUntil([&] { return mini->CurrentAnimation() != MiniType::DropPresent; }, "the free walk", 5);
    EXPECT_TRUE(mini->Agent()->Operable());

    controller->StartMiniPomletAction(State::GoOut);
    RunUntil([&] { return !mini->SafeActiveSelf(); }, "it to leave", 3);
    // The extra half second shows that nothing sets it going again once it is hidden: it rests in
    // Idle and stays closed to operation.
    Advance(0.5);
    EXPECT_FALSE(mini->Agent()->Operable());
    EXPECT_EQ(mini->CurrentAnimation(), MiniType::Idle);
}

TEST_F(MiniCreaturesTest, ThePresentBringerWandersOffItsRowAndColumnAndReportsAFrameAfterItsMove)
{
    CreateRambles({});
    const Ref<IslandMiniPomlet> mini = LandMini();
    IslandMiniPomletAgent& agent = *mini->Agent();
    const CellPosition own = mini->GetCellPosition();
    // The target is drawn at random, so one draw would prove little. 200 draws from the same cell
    // must all differ from it in both x and y.
    for (int draw = 0; draw < 200; ++draw) {
        const CellPosition target = agent.FindRandomPosition();
        ASSERT_NE(target.x, own.x);
        ASSERT_NE(target.y, own.y);
    }

    bool finished = false;
    // The target is the cell it already stands on, so the move comes down to a turn to LEFT_DOWN.
    // The Idle shows first and the callback follows a frame later, so code waiting on the callback
    // must not expect both in the same frame.
    agent.OperateMove(ActionReason::Operate, own, Direction::LEFT_DOWN, {this, [&] { finished = true; }}, {}, false);
    RunUntil([&] { return mini->CurrentAnimation() == MiniType::Idle; }, "the turn", 1);
    EXPECT_FALSE(finished) << "one frame later";
    Step();
    EXPECT_TRUE(finished);
    EXPECT_EQ(mini->GetDirection(), Direction::LEFT_DOWN);
}

TEST_F(MiniCreaturesTest, TheSameAnimationAgainOnlyFinishesUnlessItIsTheIdle)
{
    CreateRambles({});
    const Ref<IslandMiniPomlet> mini = LandMini();
    // Stops the agent, whose own choices could otherwise start other animations between the calls
    // below.
    mini->Agent()->Stop();
    int finished = 0;
    mini->PlayAnimation(MiniType::Walk, true, {});
    // Walk is already playing, so this call starts nothing and runs its callback at once: the
    // count goes from 0 to 1 before any frame passes.
    mini->PlayAnimation(MiniType::Walk, true, {this, [&] { ++finished; }});
    EXPECT_EQ(finished, 1);
    mini->PlayAnimation(MiniType::Idle, false, {});
    // The Idle is the exception. It starts over, so the count stays at 1 here and reaches 2 only
    // when the animation has run to its end.
    mini->PlayAnimation(MiniType::Idle, false, {this, [&] { ++finished; }});
    EXPECT_EQ(finished, 1) << "the idle plays again";
    RunUntil([&] { return finished == 2; }, "the idle to end", 5);
}

// Saves a picture for people to look at, without comparing it to anything, and then uses the same
// camera and scene to check which creatures can be touched.
TEST_F(MiniCreaturesTest, ThePictureOfTheSmallCreatures)
{
    CreateRambles({std::string(Ladybird), std::string(Banana)});
    Ramble(Ladybird)->GetNode().SetWorldPosition(Cell::ToScreenSpace(30, 38, 0));
    Ramble(Banana)->GetNode().SetWorldPosition(Cell::ToScreenSpace(40, 36, 0));
    // The banana's first hop would carry it off, maybe in front of the ladybird.
    Ramble(Banana)->Agent()->Stop();
    const Ref<IslandMiniPomlet> mini = LandMini();
    mini->GetNode().SetWorldPosition(Cell::ToScreenSpace(36, 40, 0));
    mini->PlayAnimation(MiniType::IdleWithPresent, true, {});
    const Ref<Node> eye = Node::Create("camera");
    eye->SetWorldPosition({0, -1, -5});
    const Ref<Camera> camera = eye->Add<Camera>();
    camera->SetSize(5);
    camera->SetPlanes(-1, 20);
    camera->SetBackgroundColor(Color::FromRgb(0xFFF8EC));
    const Ref<RenderTexture> target = Make<RenderTexture>(720, 600);
    camera->SetTarget(target);
    // The camera draws into the texture as frames pass, so time has to move on before Read has a
    // picture to fetch.
    Advance(0.5);
    Bitmap picture = target->Read();
    picture.MakeOpaque();
    Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "MiniCreaturesTest" / "small-creatures.png",
                 picture.EncodePng());
    // Aims 0.6 above the ladybird's node, and the later points 1 above the present-bringer's. The
    // hit tests take screen points, hence the way through the camera.
    const Vec2 onLadybird = Vec2(camera->WorldToScreen(Ramble(Ladybird)->GetNode().WorldPosition() + Vec3(0, 0.6f, 0)));
    EXPECT_EQ(controller->TryGetHitCreature(*camera, onLadybird), Ramble(Ladybird));
    EXPECT_TRUE(controller->TryGetHitMiniPomlet(
        *camera, Vec2(camera->WorldToScreen(mini->GetNode().WorldPosition() + Vec3(0, 1, 0)))));
    // The screen point from before is used again, so the only thing that has changed for the
    // second hit test is that the ladybird is hidden.
    Ramble(Ladybird)->SetActive(false);
    EXPECT_FALSE(controller->TryGetHitCreature(*camera, onLadybird)) << "hidden, it cannot be touched";
    mini->SetActive(false);
    EXPECT_TRUE(controller->TryGetHitMiniPomlet(
        *camera, Vec2(camera->WorldToScreen(mini->GetNode().WorldPosition() + Vec3(0, 1, 0)))))
        << "the present-bringer can, hidden or not";
}

TEST_F(MiniCreaturesTest, TenMinutesOfIslandLifeLeaveNoSmallCreatureStuckOrOffTheGround)
{
    for (const std::uint64_t seed : {21u, 22u}) {
        // Reseeded before anything is created, so that the whole round follows from the seed. The
        // failure messages name it, and the round can be repeated with it.
        Random::Shared() = Random::Salted(seed);
        // There is no controller in the first round. In the second, the creatures of the first are
        // disposed of before CreateRambles puts a new controller in place.
        if (controller)
            controller->Dispose();
        CreateRambles({std::string(Banana), std::string(Ladybird)});
        const Ref<IslandMiniPomlet> mini = LandMini();
        controller->StartMiniPomletAction(State::Appear);
        const Ref<IslandRambleMiniPomlet> banana = Ramble(Banana);
        CellPosition lastBanana = banana->GetCellPosition();
        CellPosition lastMini = mini->GetCellPosition();
        int bananaStill = 0;
        int miniStill = 0;
        // 600 steps of one second make the ten minutes, with both creatures checked after each of
        // them.
        for (int second = 0; second < 600; ++second) {
            Advance(1);
            // The present-bringer lands at the island's edge and walks in before it wanders.
            ASSERT_TRUE(StandsOnGround(banana->GetNode())) << "the banana, seed " << seed << " at " << second << " s";
            // The walk in gets its first 31 checks free, seconds 0 to 30; from second 31 on the
            // present-bringer has to stand on ground too.
            if (second > 30)
                ASSERT_TRUE(StandsOnGround(mini->GetNode()))
                    << "the present-bringer, seed " << seed << " at " << second << " s";
            // Counts the checks in a row without a change of cell. After 89 still seconds a single
            // hop sets the count back to 0; a 90th still second fails the test.
            bananaStill = banana->GetCellPosition() == lastBanana ? bananaStill + 1 : 0;
            miniStill = mini->GetCellPosition() == lastMini ? miniStill + 1 : 0;
            lastBanana = banana->GetCellPosition();
            lastMini = mini->GetCellPosition();
            ASSERT_LT(bananaStill, 90) << "the banana stuck, seed " << seed << " at " << second << " s";
            ASSERT_LT(miniStill, 90) << "the present-bringer stuck, seed " << seed << " at " << second << " s";
        }
    }
}
