/*
 * Runs the island's creatures and avatars through whole behaviours, frame by frame, and checks
 * position, direction, clip, visibility and callbacks. Most tests create an island with one
 * creature, command it through its agent, the controller or the figure itself, and then advance
 * time until the effect must show. Ends are watched through counters bound into callbacks, so a
 * callback that comes twice fails just like one that stays away. Many tests stop the agent first,
 * because a running agent picks acts of its own. Where a result hangs on random draws, the shared
 * generator is seeded and several seeds are tried.
 */
#include "IslandLifeTest.h"

#include "engine/animation/Tweens.h"

#include "app/creatures/CareHom.h"
#include "app/creatures/CreatureOperator.h"
#include "app/creatures/IslandHomAgent.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/field/IslandActionItem.h"
#include "app/localization/LocalizeManager.h"
#include "app/rigs/avatar/RovUdizodove.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletAttach.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Template.h"
#include "fashion/fashion.pb.h"

#include <functional>

using namespace Verant::Pomlet;

namespace {

using Type = PomletAnimationType;
using Direction = AvatarDef::Direction;

class CreatureBehaviourTest : public IslandLifeTest {
protected:
    // The default of 80 gives a creature with varied idles; a test below uses 30 to get one that
    // only sleeps.
    Ref<IslandPomlet> OneCreature(int satiation = 80)
    {
        CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), satiation)});
        return controller->MainPomlet();
    }

    // The callback refers to the caller's counter and does not copy it, so the counter must
    // outlive the operation it is handed to.
    Callback<> Count(int& calls)
    {
        return {this, [&calls] { ++calls; }};
    }

    /// The meadow swing at the ground's left edge: the seat hangs 5.9 below its pivot, over the stand point.
    Ref<IslandActionItem> MeadowSwing()
    {
        // The seat's pivot is at height 5.6, so a seat 5.9 below it hangs at 5.6 - 5.9 = -0.3, the
        // height of the stand point, and both share the x of -7.6.
        return LoadTemplate(R"(<IslandActionItem actionType="Swing"
            moveTargetTransform="#stand" itemAnimator="#seat" actionTargetTransform="#seat" actionTime="8">
          <Node id="seat" position="-7.6 5.6"><With.Animator/></Node>
          <Node id="stand" position="-7.6 -0.3"/>
        </IslandActionItem>)")
            ->Instantiate<IslandActionItem>(island);
    }
};

} // namespace

TEST_F(CreatureBehaviourTest, ATapOnTheFieldWalksTheMainCreatureThereAndHandsItBackToItsAgent)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    pomlet->Agent()->Stop();
    // A looping idle gives the tap a known act to interrupt, where the agent's own plan would be
    // drawn at random. An idle with this reason leaves the field open for commands, as the next
    // line makes sure.
    pomlet->Agent()->OperateLoopAnimation(ActionReason::SoloRandom, Type::Idle);
    ASSERT_TRUE(controller->Operable().Value());

    controller->FieldTapped({43, 31, 0});
    Step();
    EXPECT_EQ(pomlet->GetDirection(), Direction::RIGHT_DOWN);
    const Vec3 target = Cell::ToScreenSpace(43, 31, 0);
    // The creature starts in cell (33, 31). The time comes from the distance and the creature's
    // own speed, so the waits below follow if that speed changes.
    const float seconds = glm::distance(Cell::ToScreenSpace(33, 31, 0), target) / pomlet->ActWalkSpeed();
    // Ten cells along the first axis are 4.123 units of world space.
    EXPECT_NEAR(seconds, 4.123f / pomlet->ActWalkSpeed(), 1e-3);
    Advance(seconds / 2);
    // The move may be walked or flown, so either clip is right half way.
    EXPECT_TRUE(pomlet->CurrentAnimation() == Type::Walk || pomlet->CurrentAnimation() == Type::Flying);
    // The extra 0.2 seconds leave room for the frames in which the move begins and ends.
    Advance(seconds / 2 + 0.2);
    EXPECT_NEAR(glm::distance(pomlet->GetNode().WorldPosition(), target), 0, 1e-3);
    // The cell is checked apart from the node's position: the creature must also be booked in the
    // cell where it now stands.
    EXPECT_EQ(pomlet->GetCellPosition(), CellPosition(43, 31, 0));
    // Its idle over, it goes its own way again.
    Advance(30);
    EXPECT_TRUE(pomlet->Agent()->Operable());
}

TEST_F(CreatureBehaviourTest, AMoveToItsOwnCellOnlyTurnsAndIdles)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Vec3 start = pomlet->GetNode().WorldPosition();
    int finished = 0;
    // Column and row are the creature's own. The 7 in the third place does not turn this into a
    // walk.
    pomlet->Agent()->OperateMove(ActionReason::Operate, {33, 31, 7}, Direction::RIGHT_DOWN, Count(finished), {});
    EXPECT_EQ(pomlet->GetDirection(), Direction::RIGHT_DOWN);
    EXPECT_EQ(pomlet->CurrentAnimation(), Type::Idle);
    Advance(5);
    // Even a move of no length reports its end, once the idle that stands in for it is over, and
    // it does so a single time.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(pomlet->GetNode().WorldPosition(), start);
    // The finished operation stays until someone starts the agent again.
    Advance(10);
    EXPECT_EQ(pomlet->GetNode().WorldPosition(), start);
}

TEST_F(CreatureBehaviourTest, IdleListsNeverPutTwoDifferentActsSideBySide)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    IslandPomletAgent& agent = *pomlet->Agent();
    // The lists are drawn at random, so one list proves little. A fixed row of forty seeds covers
    // many draws and lets a failure be repeated by its seed.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Shared() = Random::Salted(seed);
        const std::vector<Type> idles = agent.GetSoloSimpleAction();
        ASSERT_FALSE(idles.empty());
        for (std::size_t index = 1; index < idles.size(); ++index) {
            const Type before = idles[index - 1];
            const Type after = idles[index];
            // The two unique acts are the exception: they may stand next to each other without an
            // idle between them.
            const bool unique = (before == Type::Unique || before == Type::Unique2) &&
                                (after == Type::Unique || after == Type::Unique2);
            // Idle, Sleep, Sleep, Sleep, Idle passes, since each neighbour is the same act or an
            // idle. Sleep followed directly by Unique fails.
            EXPECT_TRUE(before == after || before == Type::Idle || after == Type::Idle || unique)
                << "seed " << seed << " at " << index;
        }
        // A list either has no sleep at all or holds three to five entries of it.
        const auto sleeps = std::ranges::count(idles, Type::Sleep);
        EXPECT_TRUE(sleeps == 0 || (sleeps >= 3 && sleeps <= 5)) << "seed " << seed;
    }
}

TEST_F(CreatureBehaviourTest, AHungryCreatureSleepsUnlessItSkipsSleepAndThenLoopsItsIdle)
{
    const Ref<IslandPomlet> pomlet = OneCreature(30);
    IslandPomletAgent& agent = *pomlet->Agent();
    std::vector<Type> idles = agent.GetSoloSimpleAction();
    // With the idles taken out, what is left must be sleep and nothing else, and at least three
    // entries of it, the same lower bound as in the test above.
    std::erase(idles, Type::Idle);
    EXPECT_GE(idles.size(), 3u);
    EXPECT_EQ(std::ranges::count(idles, Type::Sleep), static_cast<long>(idles.size()));

    pomlet->skipSleepAction = true;
    // With sleep ruled out too, a hungry creature has a single idle left to plan, so the started
    // agent repeats it and never walks.
    EXPECT_EQ(agent.GetSoloSimpleAction(), std::vector{Type::Idle});
    agent.Start();
    const Vec3 start = pomlet->GetNode().WorldPosition();
    Advance(20);
    EXPECT_EQ(pomlet->CurrentAnimation(), Type::Idle);
    EXPECT_EQ(pomlet->GetNode().WorldPosition(), start);
}

TEST_F(CreatureBehaviourTest, TheCreatureAndTheAvatarJumpOutAndBackIn)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Ref<IslandHom> hom = controller->Diz();
    int out = 0;
    // The jump out takes the creature and its avatar together, and its callback comes once,
    // between half a second and one and a half seconds.
    controller->JumpOutMyCreature("p1", Count(out));
    Advance(0.5);
    EXPECT_EQ(out, 0);
    Advance(1);
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(pomlet->SafeActiveSelf());
    // A figure that has jumped out waits at height 30, above the view. Only the creature is
    // switched off there.
    EXPECT_NEAR(pomlet->GetNode().WorldPosition().y, 30, 1e-3);
    EXPECT_TRUE(hom->SafeActiveSelf()); // The avatar stays shown, up out of sight.
    EXPECT_NEAR(hom->GetNode().WorldPosition().y, 30, 1e-3);

    // These cells put the two on different sides of the island's middle, so the directions they
    // face on arrival differ and one fixed direction could not pass for both.
    hom->SetCellPosition(36, 46);
    pomlet->SetCellPosition(33, 31);
    int in = 0;
    controller->JumpInMyCreature("p1", Count(in));
    Step();
    // The jump in first hides both, also the avatar that was still active up there, so neither is
    // seen before its turn.
    EXPECT_FALSE(pomlet->SafeActiveSelf());
    EXPECT_FALSE(hom->SafeActiveSelf());
    Step(31);
    EXPECT_TRUE(pomlet->SafeActiveSelf());
    EXPECT_FALSE(hom->SafeActiveSelf()); // Its avatar comes 13 frames later.
    // Each arrives facing the middle of the island.
    EXPECT_EQ(pomlet->GetDirection(), Direction::LEFT_DOWN);
    // The creature was shown by frame 32, so with 13 frames between them the avatar is due by
    // frame 45. This step reaches frame 46.
    Step(14);
    EXPECT_TRUE(hom->SafeActiveSelf());
    EXPECT_EQ(hom->GetDirection(), Direction::RIGHT_DOWN);
    Advance(2);
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(pomlet->SafeActiveSelf());
    EXPECT_TRUE(hom->SafeActiveSelf());
    // The figure must be back at its plain height once the landing is over.
    EXPECT_NEAR(pomlet->GetNode().LocalScale().y, 1, 1e-4);
    // Both go their own ways again.
    EXPECT_TRUE(pomlet->Agent()->Operable());
    EXPECT_TRUE(hom->Agent()->Operable());
}

// No frame passes between the calls and the checks, so each callback has to come from within its
// call. A sequence that waits for such a jump then goes on even if the name matches no creature.
TEST_F(CreatureBehaviourTest, AJumpOfNobodyFinishesAtOnce)
{
    OneCreature();
    int calls = 0;
    controller->JumpInPomlet("nobody", Count(calls));
    controller->JumpOutPomlet("nobody", Count(calls));
    EXPECT_EQ(calls, 2);
    // A cheer of a visitor who is not here does not hold up the celebration that waits for it.
    controller->PlayNpcAnimation(IslandHom::AnimationType::Npc1, false, Count(calls));
    EXPECT_EQ(calls, 3);
}

// A clip that the rig lacks ends as soon as it begins, and so does a cycle made of it. Such a cycle is planned again
// in the next frame rather than without end, and meanwhile the avatar still counts as about its own business, so
// that the island goes on taking taps.
TEST_F(CreatureBehaviourTest, ACycleWhoseClipsAreMissingNeitherPlansWithoutEndNorHoldsTheIsland)
{
    OneCreature();
    const Ref<IslandHom> hom = controller->Diz();
    IslandHomAgent& agent = *hom->Agent();
    // A number outside the rig's clips stands for a clip that is missing.
    const auto missing = static_cast<IslandHom::AnimationType>(999);
    int writes = 0;
    const Subscription counting = agent.OperableObservable().Subscribe(this, [&writes](bool) { ++writes; });
    agent.SetFixedSimpleAction(missing);
    agent.UpdateConnectingHeart(false);
    EXPECT_TRUE(agent.Operable());
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        EXPECT_TRUE(agent.Operable()) << "frame " << frame;
    }
    // The figure reports the clip that was asked for, though the rig has nothing to play for it.
    EXPECT_EQ(hom->CurrentAnimation(), missing);
    // Twelve leaves room for two writes in each of six rounds: the one started outside the frames
    // and one for each of the five frames.
    EXPECT_LE(writes, 12);
}

// The clip before a missing one goes on playing, but the one asked for is over: asking again for the same one-shot
// clip must finish again rather than wait on the clip before.
TEST_F(CreatureBehaviourTest, EachRequestForAMissingClipFinishes)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Ref<IslandHom> hom = controller->Diz();
    pomlet->Agent()->Stop();
    hom->Agent()->Stop();
    // A looping clip has to be running first, since the case in question is a missing clip that
    // follows one that plays on.
    pomlet->PlayAnimation(Type::Idle, true, {});
    hom->PlayAnimation(IslandHom::AnimationType::Idle1, true, {});
    Advance(0.5);

    int pomletCalls = 0;
    int homCalls = 0;
    // The same request is made three times. The counts must equal the number of requests each
    // time, so none is dropped and none is answered twice.
    for (int request = 1; request <= 3; ++request) {
        pomlet->PlayAnimation(static_cast<Type>(999), false, Count(pomletCalls));
        hom->PlayAnimation(static_cast<IslandHom::AnimationType>(999), false, Count(homCalls));
        Advance(0.2);
        EXPECT_EQ(pomletCalls, request);
        EXPECT_EQ(homCalls, request);
    }
}

TEST_F(CreatureBehaviourTest, LeavingDuringTheArrivalLeavesOnceItHasArrived)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    int arrived = 0;
    int left = 0;
    pomlet->PlayEnter(Direction::LEFT_DOWN, Count(arrived));
    // The arrival is still running here, so the departure waits for it: the arrival reports within
    // the first second and the departure within the next.
    pomlet->PlayOut(Count(left));
    Advance(0.5);
    EXPECT_EQ(arrived, 0);
    Advance(0.5);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(left, 0);
    Advance(1);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(pomlet->SafeActiveSelf());

    // Two that wait take their turns, and each caller hears back.
    int again = 0;
    // The creature is hidden at this point. Arrival, departure and second arrival now queue up,
    // and since an arrival comes last, the creature ends up shown.
    pomlet->PlayEnter(Direction::LEFT_DOWN, Count(arrived));
    pomlet->PlayOut(Count(left));
    pomlet->PlayEnter(Direction::RIGHT_DOWN, Count(again));
    Advance(3);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(pomlet->SafeActiveSelf());
}

TEST_F(CreatureBehaviourTest, AnArrivalThatSomethingStopsHalfwayStillLandsAndReports)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    int arrived = 0;
    pomlet->PlayEnter(Direction::LEFT_DOWN, Count(arrived));
    Advance(0.2);
    // Killing the tweens at 0.2 seconds cuts the arrival well before its end. No frame runs before
    // the checks, so the landing and its callback must happen inside this call.
    Tweens::Kill(pomlet->GetNode());
    EXPECT_EQ(arrived, 1);
    // A departure waits for a running arrival, so a creature that counted as arriving for ever
    // could not leave again.
    EXPECT_FALSE(pomlet->IsPlayingEnterOrOut());
    // The scale must not stay at whatever value the tween had when it was cut.
    EXPECT_EQ(pomlet->GetNode().LocalScale(), Vec3(1));
}

// A pause holds the clips and the tweens of the creature and of the avatar; each goes on at its own speed after.
TEST_F(CreatureBehaviourTest, APauseHoldsTheClipsAndTweensUntilTheFiguresResumeAtTheirOwnSpeeds)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Ref<IslandHom> hom = controller->Diz();
    pomlet->Agent()->Stop();
    hom->Agent()->Stop();
    // A speed other than 1 shows that resuming restores the figure's own speed and does not just
    // set the usual one.
    pomlet->SetAnimationSpeed(1.5f);
    pomlet->ResumeAnimation();
    // Both figures are driven through their common base. The clip's speed is read through a
    // function, because the way to the rig goes through each figure's own class.
    struct Figure {
        IslandCellCreature& figure;
        std::function<float()> clipSpeed;
        float ownSpeed;
    };
    const Figure figures[] = {
        {*pomlet, [&] { return pomlet->Entity()->Animation()->GetPlaySpeed(); }, 1.5f},
        {*hom, [&] { return hom->Entity()->Animation()->GetPlaySpeed(); }, 1},
    };
    for (const Figure& each : figures) {
        const float start = each.figure.GetNode().LocalPosition().x;
        // The linear tween covers 100 units in one second, so a pause after a quarter of a second
        // catches it at roughly 25, clearly on its way.
        Tweens::MoveLocalX(each.figure, start + 100, 1, Ease::Linear);
        Advance(0.25);
        each.figure.Pause();
        const float held = each.figure.GetNode().LocalPosition().x;
        EXPECT_GT(held, start);
        EXPECT_EQ(each.clipSpeed(), 0);
        Advance(0.5);
        // The comparison is exact: a paused tween may not creep at all.
        EXPECT_EQ(each.figure.GetNode().LocalPosition().x, held);

        each.figure.Resume();
        EXPECT_EQ(each.clipSpeed(), each.ownSpeed);
        // About three quarters of a second of the tween remain, so one more second brings it to
        // its end.
        Advance(1);
        EXPECT_NEAR(each.figure.GetNode().LocalPosition().x, start + 100, 1e-3);
    }
}

TEST_F(CreatureBehaviourTest, TheDroppingsFallAtTheirMomentInTheClipBeforeItEnds)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    int fallen = 0;
    int finished = 0;
    // The second callback marks the drop. It checks from inside that the clip has not reported its
    // end, which fixes the order of the two and not just their counts.
    pomlet->PlayExcreteDdAnimation(Count(finished), {this, [&] {
                                                         EXPECT_EQ(finished, 0);
                                                         ++fallen;
                                                     }});
    Step();
    EXPECT_EQ(pomlet->CurrentAnimation(), Type::DD);
    EXPECT_EQ(fallen, 0);
    // The loop stops at the frame in which the clip ends and gives up after 600, so a clip that
    // never ends fails the checks below and does not hang the test.
    for (int frame = 0; frame < 600 && finished == 0; ++frame)
        Step();
    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CreatureBehaviourTest, SizesScaleTheCreature)
{
    struct Case {
        int size;
        float scale;
    };
    // Above zero a unit adds 0.0001, so 2500 gives 1 + 0.25 = 1.25. Below zero a unit takes away
    // only 0.00006, so -5000 gives 1 - 0.3 = 0.7. One slope for both signs would fail here.
    for (const Case& row :
         {Case{0, 1}, Case{100, 1.01f}, Case{-100, 0.994f}, Case{2500, 1.25f}, Case{5000, 1.5f}, Case{-5000, 0.7f}})
        EXPECT_NEAR(IslandPomlet::SizeInfoToScale(row.size), row.scale, 1e-5) << row.size;
    // A creature without a size still has a sound, the one that ends in m.
    EXPECT_EQ(IslandPomlet::JumpOutSound(PomletSize::None), "se_move_m");
    EXPECT_EQ(IslandPomlet::JumpOutSound(PomletSize::Xsmall), "se_move_xs");
}

TEST_F(CreatureBehaviourTest, CareMessagesComeFromTheirStatus)
{
    using Status = Pot::Define::CareStatus;
    EXPECT_EQ(Pot::Define::GetCareMessage(Status::Feed), "お腹が空いているみたい...");
    EXPECT_EQ(Pot::Define::GetCareMessage(Status::Normal), "まだお世話できません");
    EXPECT_EQ(Pot::Define::GetCareMessages(Status::Toilet).size(), 3u);
    // Each reads in the player's language, as the island's toast shows it.
    LocalizeManager& texts = LocalizeManager::Instance();
    for (const std::string language : {"en", "zh-TW"}) {
        texts.SetCurrentLang(language);
        // A status can have several messages, as Toilet has three, so the whole list is looked up
        // and not just one pick. A text that comes back unchanged counts as not translated.
        for (const Status status : {Status::Normal, Status::Toilet, Status::Shower, Status::Feed})
            for (const std::string& message : Pot::Define::GetCareMessages(status))
                EXPECT_NE(texts.GetFromPath(message, Pot::Define::FileName), message) << language << ": " << message;
    }
}

TEST_F(CreatureBehaviourTest, ThePictureOfTheIslandsCreatures)
{
    CreateIsland(
        {Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80), Creature("p2", "004-m-000", {40, 40}, 80)});
    const Ref<Node> eye = Node::Create("camera");
    eye->SetWorldPosition({0, -1, -5});
    const Ref<Camera> camera = eye->Add<Camera>();
    camera->SetSize(7.5f);
    camera->SetPlanes(-1, 20);
    camera->SetBackgroundColor(Color::FromRgb(0xFFF8EC));
    const Ref<RenderTexture> target = Make<RenderTexture>(720, 900);
    camera->SetTarget(target);
    Advance(1);
    for (const char* moment : {"start", "later"}) {
        Step();
        Bitmap picture = target->Read();
        picture.MakeOpaque();
        // Nothing compares the pictures, they are there to be looked at. What this test checks is
        // the drawing order at the end.
        Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "CreatureBehaviourTest" /
                         (std::string("island-") + moment + ".png"),
                     picture.EncodePng());
        Advance(20);
    }
    // The creature lower on the screen is drawn in front.
    const Ref<IslandPomlet> first = controller->PomletList()[0];
    const Ref<IslandPomlet> second = controller->PomletList()[1];
    // Both sides are comparisons, so the rule can be checked wherever the two creatures have
    // wandered in the meantime, without knowing which one is lower.
    EXPECT_EQ(first->SortOrder() > second->SortOrder(),
              first->GetNode().WorldPosition().y < second->GetNode().WorldPosition().y);
}

TEST_F(CreatureBehaviourTest, AHuggedCreatureGoesWithItsAvatarAndPartsAgain)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Ref<IslandHom> hom = controller->Diz();
    pomlet->Agent()->Stop();

    AttachConfig odd;
    odd.type = 7; // No join has this number: the pair only turns.
    // Facing the other way first makes sure that the direction checked below comes from the call.
    hom->SetDirection(Direction::LEFT_DOWN);
    CreatureOperator::SetupPomletHomAttach(hom, pomlet, odd);
    EXPECT_EQ(hom->GetDirection(), Direction::RIGHT_DOWN);
    EXPECT_EQ(hom->AttachType(), ExternalPomletAttachType::None);

    AttachConfig hug;
    hug.type = static_cast<int>(ExternalPomletAttachType::HomHug1);
    CreatureOperator::SetupPomletHomAttach(hom, pomlet, hug);
    EXPECT_EQ(hom->AttachType(), ExternalPomletAttachType::HomHug1);
    EXPECT_EQ(pomlet->AttachType(), ExternalPomletAttachType::HomHug1);
    EXPECT_EQ(hom->GetChildPomlet(), pomlet);
    // Once joined, the creature follows the avatar: it is no longer a cell object of its own,
    // cannot move by itself and takes the avatar's sort order.
    EXPECT_FALSE(pomlet->IsPotCellObjectChild());
    // The join also swaps the act that the avatar's agent repeats, and the parting has to swap it
    // back to Idle1.
    EXPECT_EQ(hom->Agent()->FixedSimpleAction(), IslandHom::AnimationType::Pom1);
    EXPECT_FALSE(pomlet->CanMove());
    EXPECT_EQ(pomlet->SortOrder(), hom->SortOrder());

    // A hugged creature arrives in its avatar's arms: one arrival, without the pause between the two.
    int arrived = 0;
    controller->JumpInMyCreature("p1", Count(arrived));
    // For a pair that is apart the avatar is still hidden after 32 frames. Here both must be
    // visible after 31.
    Step(31);
    EXPECT_TRUE(pomlet->SafeActiveSelf());
    EXPECT_TRUE(hom->SafeActiveSelf());
    Advance(1.5);
    EXPECT_EQ(arrived, 1);

    // The island is handed in as the creature's new parent, and parting undoes each of the changes
    // that the join made.
    CreatureOperator::SetupPomletHomDetach(hom, pomlet, island);
    EXPECT_EQ(hom->AttachType(), ExternalPomletAttachType::None);
    EXPECT_EQ(pomlet->AttachType(), ExternalPomletAttachType::None);
    EXPECT_FALSE(hom->GetChildPomlet());
    EXPECT_TRUE(pomlet->IsPotCellObjectChild());
    EXPECT_EQ(pomlet->GetNode().Parent(), island);
    EXPECT_EQ(hom->Agent()->FixedSimpleAction(), IslandHom::AnimationType::Idle1);
    EXPECT_TRUE(pomlet->CanMove());
}

TEST_F(CreatureBehaviourTest, ChangingTheJoinJumpsThePairOutAndBackInJoined)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Ref<IslandHom> hom = controller->Diz();
    CreatureOperator& registry = *controller->Operator();
    AttachConfig hug;
    hug.type = static_cast<int>(ExternalPomletAttachType::HomHug1);
    int started = 0;
    int finished = 0;

    // A hidden avatar or an absent creature makes the change refuse with false, without calling
    // back. A stray finish would also show, as it would spoil the count of 1 further down.
    hom->SetActive(false);
    EXPECT_FALSE(registry.ChangeAttachState(hom, pomlet, hug, Count(started), Count(finished), {}, 1.0f));
    EXPECT_FALSE(registry.ChangeAttachState(hom, nullptr, hug, Count(started), Count(finished), {}, 1.0f));
    EXPECT_EQ(started, 0);
    hom->SetActive(true);

    ASSERT_TRUE(registry.ChangeAttachState(hom, pomlet, hug, Count(started), Count(finished), {}, 1.0f));
    // The start is reported from within the call, before any frame has passed.
    EXPECT_EQ(started, 1);
    // Four seconds cover the whole sequence of jumping out, joining and jumping back in.
    Advance(4);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(hom->AttachType(), ExternalPomletAttachType::HomHug1);
    EXPECT_TRUE(pomlet->SafeActiveSelf());
    EXPECT_TRUE(hom->SafeActiveSelf());

    // A config left at its defaults asks for no join, so the same call also takes the pair apart.
    // The start callback may be empty.
    AttachConfig apart;
    ASSERT_TRUE(registry.ChangeAttachState(hom, pomlet, apart, {}, Count(finished), {}, 1.0f));
    Advance(4);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(hom->AttachType(), ExternalPomletAttachType::None);
    EXPECT_EQ(pomlet->GetNode().Parent(), island);
    // The creature lands a unit below its avatar, and both go their own ways again.
    EXPECT_TRUE(pomlet->Agent()->Operable());
    EXPECT_TRUE(hom->Agent()->Operable());
}

// Joined to a creature much bigger than usual, the avatar grows to its size; once apart it shrinks back to its own,
// its rig too, and keeps that size when the wrapper's steps are done.
TEST_F(CreatureBehaviourTest, AnAvatarThatPartsFromABigCreatureGoesBackToItsOwnSize)
{
    auto big = Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80);
    // A size of 3000 scales the creature by 1 + 3000 * 0.0001 = 1.3.
    big.pomletSizeInfo = 3000;
    CreateIsland({big});
    const Ref<IslandPomlet> pomlet = controller->MainPomlet();
    const Ref<IslandHom> hom = controller->Diz();
    CreatureOperator& registry = *controller->Operator();
    ASSERT_NEAR(pomlet->Entity()->GetScale(), 1.3f, 1e-4);
    EXPECT_NEAR(hom->GetEntityScale(), 1.0f, 1e-4) << "the avatar's size is its rig's";

    AttachConfig hug;
    hug.type = static_cast<int>(ExternalPomletAttachType::HomHug1);
    int finished = 0;
    ASSERT_TRUE(registry.ChangeAttachState(hom, pomlet, hug, {}, Count(finished), {}, 1.0f));
    Advance(4);
    ASSERT_EQ(finished, 1);
    // The avatar now has the creature's 1.3 in place of its own 1.0.
    EXPECT_NEAR(hom->GetEntityScale(), 1.3f, 1e-4);

    ASSERT_TRUE(registry.ChangeAttachState(hom, pomlet, AttachConfig{}, {}, Count(finished), {}, 1.0f));
    Advance(4);
    ASSERT_EQ(finished, 2);
    // Rig and node are checked one by one, since a scale left behind on either would show.
    EXPECT_NEAR(hom->Entity()->GetScale(), 1.0f, 1e-4);
    EXPECT_NEAR(hom->GetNode().LocalScale().x, 1.0f, 1e-4);
}

TEST_F(CreatureBehaviourTest, AVisitorComesWithItsCreatureAndGoesAgain)
{
    OneCreature();
    IslandHom::CreateParameter visitor;
    visitor.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
    visitor.position = Pot::Define::PotNpcHomPosition;
    visitor.direction = Pot::Define::PotNpcHomDirection;
    std::vector<bool> told;
    // The watch begins before the first visitor is made, so the list of notices starts with the
    // state of an island without one.
    const Subscription watch =
        controller->NpcHomObserver().Subscribe(this, [&told](bool present) { told.push_back(present); });

    Await(controller->CreateNpcHomAsync(visitor));
    const Ref<IslandHom> first = controller->NpcHom();
    ASSERT_TRUE(first);
    // The first visitor is put on the grid by hand, so that the check below can tell whether its
    // replacement took it off again.
    map.SetCellObject(46, 36, *first);
    // A second visitor replaces the first, which leaves the grid before it goes.
    Await(controller->CreateNpcHomAsync(visitor));
    const Ref<IslandHom> hom = controller->NpcHom();
    EXPECT_NE(hom, first);
    EXPECT_TRUE(map.GetCellObjects().empty());
    // A new visitor stays hidden until it is told to enter.
    EXPECT_FALSE(hom->SafeActiveSelf());

    IslandPomlet::CreateParameter companion = Creature("npc1", "005-m-000", Pot::Define::PotNpcPomletPosition, 80);
    companion.self = false;
    // Appearing individually means that visitor and creature are not joined, which the attach type
    // confirms.
    Await(controller->CreateNpcPomlettesAsync({companion, Creature("gone", "999-m-000", {40, 30}, 80)},
                                              IslandCreatureController::PomNpcAppearanceType::Individual));
    ASSERT_EQ(controller->NpcPomletList().size(), 1u); // A species this client cannot draw is left out.
    EXPECT_EQ(controller->NpcAttachType(), ExternalPomletAttachType::None);
    const Ref<IslandPomlet> pomlet = controller->NpcPomletList().front();

    int entered = 0;
    controller->EnterNpc(Count(entered));
    Advance(2);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(hom->SafeActiveSelf());
    EXPECT_TRUE(pomlet->SafeActiveSelf());

    int left = 0;
    // Leaving also lets go of the visitor and its creatures, so the controller holds neither once
    // the callback has come.
    controller->OutNpc(Count(left));
    Advance(2);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(controller->NpcHom());
    EXPECT_TRUE(controller->NpcPomletList().empty());
    // The first false comes with the subscription, then one true for each visitor made, and a
    // false when the last one leaves. The replacement itself gives no false in between.
    EXPECT_EQ(told, (std::vector<bool>{false, true, true, false}));
}

TEST_F(CreatureBehaviourTest, ATappedCreaturePlaysItsOwnActUnlessItIsBusyArriving)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    // The tap takes effect at once, without a frame passing, and after the act the agent is free
    // for commands again.
    controller->PomletTapped(*pomlet);
    EXPECT_EQ(pomlet->CurrentAnimation(), Type::Unique);
    Advance(10);
    EXPECT_TRUE(pomlet->Agent()->Operable());

    // While it leaves, it is not the player's to command: neither taps nor the field move it.
    pomlet->Agent()->OperateOut(ActionReason::Fixed, {});
    EXPECT_FALSE(pomlet->Agent()->Operable());
    // A single creature that is leaving closes the whole field, not just itself.
    EXPECT_FALSE(controller->Operable().Value());
    controller->PomletTapped(*pomlet);
    EXPECT_NE(pomlet->CurrentAnimation(), Type::Unique);
    Advance(1);
    // The departure is over by now, yet nothing has started the agent again, so a tap on the field
    // must still leave the creature where it is.
    const Vec3 gone = pomlet->GetNode().WorldPosition();
    controller->FieldTapped({43, 31, 0});
    Advance(5);
    EXPECT_EQ(pomlet->GetNode().WorldPosition(), gone);
}

TEST_F(CreatureBehaviourTest, TheResearchersCreaturesArriveCountForTapsAndLeaveTheIslandClean)
{
    OneCreature();
    IslandHom::CreateParameter researcher;
    researcher.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
    researcher.position = Pot::Define::PotNpcHomPosition;
    researcher.direction = Pot::Define::PotNpcHomDirection;
    std::vector<bool> told;
    const Subscription watch =
        controller->CareHomObserver().Subscribe(this, [&told](bool present) { told.push_back(present); });

    Await(controller->CreateCareHomAsync(researcher, nullptr));
    ASSERT_TRUE(controller->GetCareHom());
    EXPECT_TRUE(controller->GetCareHom()->IsCareHom());
    EXPECT_FALSE(controller->GetCareHom()->SafeActiveSelf());
    IslandPomlet::CreateParameter care = Creature({}, "005-m-000", Pot::Define::PotNpcPomletPosition, 100);
    care.self = false;
    // The unknown species stands between two that can be drawn, so skipping it must not end the
    // list early: two of the three remain.
    Await(controller->CreateCarePomlettesAsync({care, Creature({}, "999-m-000", {40, 30}, 100), care}));
    ASSERT_EQ(controller->CarePomletList().size(), 2u); // A species this client cannot draw stays away.
    const Ref<IslandPomlet> first = controller->CarePomletList().front();
    EXPECT_TRUE(first->IsCarePomlet());
    EXPECT_TRUE(first->CanMove()); // It walks about, unlike other visitors' creatures.
    // Like the visitor's, these creatures are made hidden and show only when they jump in.
    EXPECT_FALSE(first->SafeActiveSelf());

    int arrived = 0;
    controller->JumpInCareCreatures(Count(arrived));
    Advance(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(controller->GetCareHom()->SafeActiveSelf());
    EXPECT_TRUE(first->SafeActiveSelf());
    // Once shown, it takes the taps meant for it.
    const Ref<Node> eye = Node::Create("camera");
    eye->SetWorldPosition({0, -1, -5});
    Camera& camera = *eye->Add<Camera>();
    camera.SetSize(7.5f);
    camera.SetPlanes(-1, 20);
    bool hit = false;
    // The probe climbs from the creature's position in steps of 0.1, up to two units, and stops at
    // the first hit. So the test does not depend on the exact place and height of the area that
    // takes taps.
    for (float up = 0; up < 2 && !hit; up += 0.1f)
        hit = controller->TryGetHitCreature(
                  camera, Vec2(camera.WorldToScreen(first->GetNode().WorldPosition() + Vec3(0, up, 0)))) == first;
    EXPECT_TRUE(hit);

    int left = 0;
    controller->JumpOutCareCreatures(Count(left));
    Advance(3);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(controller->GetCareHom());
    EXPECT_TRUE(controller->CarePomletList().empty());
    // Going away has to clear the grid as well as the controller's list, or the cell would stay
    // taken by a creature that is gone.
    EXPECT_TRUE(std::ranges::none_of(map.GetCellObjects(), [&](const auto& object) { return object == first; }));
    // As with the other visitor, the first false is the state on subscribing, followed by the
    // arrival and the departure.
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
}

TEST_F(CreatureBehaviourTest, ACareTakesOffWhatItMustAndPutsItBackWithASparkleOfItsOwn)
{
    IslandPomlet::CreateParameter worn = Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80);
    worn.wearingItems = {"2001-1-001-PF"};
    CreateIsland({worn});
    Await(PomletCreator::PreloadDecorationItemAsync());
    const Ref<IslandPomlet> pomlet = controller->MainPomlet();
    Advance(1);
    // The size is asserted because taking the front of an empty list would be undefined.
    ASSERT_EQ(pomlet->Entity()->AttachItemList().size(), 1u);
    const Ref<AvatarItem> item = pomlet->Entity()->AttachItemList().front();

    // Nothing of it must come off for a meal; under the shower it is laid aside.
    EXPECT_FALSE(pomlet->PushItems(ItemStashSituation::Eat).any);
    const IslandPomlet::StashedItems shower = pomlet->PushItems(ItemStashSituation::Shower);
    EXPECT_TRUE(shower.any);
    // The result names what came off by the same id under which the creature was told to wear it.
    EXPECT_EQ(shower.landIds, std::vector<std::string>{"2001-1-001-PF"});
    EXPECT_TRUE(item->Pushed());
    // An item already off counts as off for any other care, and only its own care puts it back.
    EXPECT_EQ(pomlet->PushItems(ItemStashSituation::Eat).landIds, shower.landIds);
    pomlet->PopItems(ItemStashSituation::Eat);
    EXPECT_TRUE(item->Pushed());
    pomlet->PopItems(ItemStashSituation::Shower);
    EXPECT_FALSE(item->Pushed());

    // A sparkle is made once and goes when it is hidden.
    const Ref<Node> sparkle = pomlet->SetDecorationEffect(true, PomletDecorationType::Feed);
    ASSERT_TRUE(sparkle);
    // Asking again while the sparkle shows gives back the same node, so repeated requests do not
    // pile up effects.
    EXPECT_EQ(pomlet->SetDecorationEffect(true, PomletDecorationType::Feed), sparkle);
    EXPECT_FALSE(pomlet->SetDecorationEffect(false, PomletDecorationType::Feed));
    // The check comes a frame after the sparkle was hidden, which leaves time for a destruction
    // that waits for the end of the frame.
    Step();
    EXPECT_TRUE(sparkle->IsDestroyed());

    // A laid item stands where the rig's bone for it says, whichever way the creature faces.
    const Ref<Node> bone = pomlet->Entity()->GetChildNode("b_shower_acc");
    ASSERT_TRUE(bone);
    // The bone's position decides: neither the direction nor the 0.5 passed along changes the
    // result.
    EXPECT_EQ(pomlet->GetShowerItemPosition(Direction::LEFT_DOWN, 0.5f), bone->WorldPosition());
    EXPECT_EQ(pomlet->GetShowerItemPosition(Direction::RIGHT_DOWN, 0.5f), bone->WorldPosition());
}

TEST_F(CreatureBehaviourTest, ACreatureLeavingTheSwingAtEitherEndOfItsArcComesDownOnTheGround)
{
    const Ref<IslandPomlet> pomlet = OneCreature();
    const Ref<IslandActionItem> swing = MeadowSwing();
    const Ref<Node> seat = swing->ActionTargetTransform();
    const auto onGround = [&] { return StandsOnGround(pomlet->GetNode()); };
    // Swung out over the edge it comes down on the nearest ground; swung inwards it stays where the seat left it.
    for (const float angle : {-14.0f, 14.0f}) {
        SCOPED_TRACE(angle);
        // The seat is put back to rest for each round, since the previous one left it at the end
        // of its arc.
        seat->SetLocalEuler({0, 0, 0});
        pomlet->Agent()->Stop();
        pomlet->Agent()->OperateActionItem(swing);
        RunUntil([&] { return pomlet->GetNode().Parent() == seat; }, "the creature to sit on the swing");

        // The seat is turned only once the creature is its child, so the creature is carried along
        // to the end of the arc.
        seat->SetLocalEuler({0, 0, angle});
        const Vec3 released = pomlet->GetNode().WorldPosition();
        const bool outside = !onGround();
        // Where the creature is let go is measured, and this line pins that each angle yields the
        // case it is meant for. Otherwise both rounds could take the same branch below unnoticed.
        EXPECT_EQ(outside, angle < 0) << "the arc's end lies past the ground's edge on its outer side only";
        RunUntil([&] { return !pomlet->Agent()->IsPomletActionPlaying(); }, "the creature to leave the swing");
        EXPECT_NE(pomlet->GetNode().Parent(), seat);
        const Vec3 landed = pomlet->GetNode().WorldPosition();
        if (outside)
            EXPECT_GT(landed.x, released.x) << "it comes down further in";
        else
            EXPECT_LT(glm::distance(landed, released), 0.2f) << "it walks off from where the seat left it";
        // It walks off from there without ever leaving the ground.
        for (int frame = 0; frame < 300; ++frame) {
            ASSERT_TRUE(onGround()) << "at frame " << frame;
            Step();
        }
    }
}

TEST_F(CreatureBehaviourTest, ATapThatCutsAnActWhoseEndTookAToyLeavesTheToyFree)
{
    // After a toy the creature idles, and the idle's end or cancel starts the agent again, which may pick the toy anew;
    // a tap on the field then cuts that walk to the toy before it has begun. The first restart picks the toy as the
    // agent's own start does when its draw falls so, the second is that start, whichever way its draw falls.
    for (const bool picksTheToy : {true, false}) {
        SCOPED_TRACE(picksTheToy ? "picks the toy" : "starts again");
        Ref<IslandActionItem> swing;
        IslandCreatureController::Hooks hooks;
        hooks.isShownBioRecord = [](const IslandPomlet&) { return false; };
        // The hook is handed over before the swing exists, because the swing needs the new island
        // as its parent. It therefore looks at the variable on each call and offers nothing while
        // it is empty or the toy is taken.
        hooks.getActionItem = [&swing] { return swing && swing->IsReady() ? swing : nullptr; };
        // The second round still has the controller of the first, which is disposed of before a
        // new island is made.
        if (controller)
            controller->Dispose();
        CreateIsland({Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 80)}, std::move(hooks));
        swing = MeadowSwing();
        const Ref<IslandPomlet> pomlet = controller->MainPomlet();
        IslandPomletAgent& agent = *pomlet->Agent();
        agent.Stop();
        bool picked = false;
        // The same callback serves as end and as cancel, so cutting the idle restarts the agent in
        // the middle of the call that cuts it.
        const Callback<> restart{this, [&agent, &swing, &picked, picksTheToy] {
                                     if (picksTheToy)
                                         agent.OperateActionItem(swing);
                                     else
                                         agent.Start();
                                     // Noted inside the callback, before the tap goes on and may
                                     // free the toy again. Afterwards there would be no telling
                                     // whether it had been taken.
                                     picked = !swing->IsReady();
                                 }};
        agent.OperateAnimation(ActionReason::Operate, Type::Idle, restart, restart);
        Step();
        ASSERT_TRUE(controller->Operable().Value());
        // The tap cancels the idle, the cancel takes the toy, and only then does the walk to the
        // tapped cell begin. That walk has to win and give the toy back.
        controller->FieldTapped({43, 31, 0});
        // Only the first round must take the toy. In the second the agent's own draw decides, and
        // the checks below hold either way.
        EXPECT_TRUE(!picksTheToy || picked) << "the restart took the toy";
        EXPECT_TRUE(swing->IsReady()) << "the toy stays taken by a creature that walks elsewhere";
        EXPECT_FALSE(agent.IsPomletActionPlaying());
    }
}

TEST_F(CreatureBehaviourTest, AToyWhoseClipsTellNothingStillTakesTheCreatureAndLetsItGo)
{
    // A toy to hang from whose animator has neither clip, as the sand castle's: the moments the clips would mark come
    // at their ends.
    const Ref<IslandPomlet> pomlet = OneCreature();
    // The creature walks to the same node from which it then hangs, so its becoming a child of
    // that node marks the start of the hanging.
    const Ref<IslandActionItem> toy = LoadTemplate(R"(<IslandActionItem actionType="Catch"
        moveTargetTransform="#stand" itemAnimator="#art" actionTargetTransform="#stand" actionTime="2">
      <Node id="art"><With.Animator/></Node>
      <Node id="stand" position="1 -1"/>
    </IslandActionItem>)")
                                          ->Instantiate<IslandActionItem>(island);
    pomlet->Agent()->Stop();
    pomlet->Agent()->OperateActionItem(toy);
    RunUntil([&] { return pomlet->GetNode().Parent() == toy->ActionTargetTransform(); }, "the creature to hang on");
    RunUntil([&] { return !pomlet->Agent()->IsPomletActionPlaying(); }, "the creature to let go");
    EXPECT_NE(pomlet->GetNode().Parent(), toy->ActionTargetTransform());
    // The block on input is waited for on its own, as the end of the act does not by itself say
    // that the creature takes taps.
    RunUntil([&] { return !pomlet->Agent()->InputBlock(); }, "the creature to take taps again");
}

TEST_F(CreatureBehaviourTest, ACareThatCutsAnActWhichHandsTheCreatureBackToItsPlansIsNotWalkedOver)
{
    // Some seeds plan a walk or a flight when the agent starts again, others an idle.
    for (const std::uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        // Seeding before the island is made ties the draws of its creation to the seed as well, so
        // each round can be repeated alone.
        Random::Shared() = Random::Salted(seed);
        const Ref<IslandPomlet> pomlet = OneCreature();
        IslandPomletAgent& agent = *pomlet->Agent();
        // As after a toy: an idle whose end, or cancel, starts the agent again.
        const Callback<> restart{this, [&agent] { agent.Start(); }};
        agent.OperateAnimation(ActionReason::Operate, Type::Idle, restart, restart);
        Step();
        int finished = 0;
        int cancelled = 0;
        // This call cancels the idle, and the cancel starts the agent, which may set off on a
        // walk. The meal must replace that fresh plan too, not only the idle.
        agent.OperateAnimation(ActionReason::Care, Type::Eat, Count(finished), Count(cancelled));
        const Vec3 eatsAt = pomlet->GetNode().WorldPosition();
        // Either outcome ends the wait, so a cancelled meal fails at the next check and not by
        // running out of time.
        RunUntil([&] { return finished + cancelled > 0; }, "the meal to end", 10);
        EXPECT_EQ(finished, 1);
        // The comparison is exact, so even one frame of a walk left over from the restart would
        // show.
        EXPECT_EQ(pomlet->GetNode().WorldPosition(), eatsAt) << "nothing moves it while it eats";
    }
}
