/*
 * Tests two small creatures: the present bringer, loaded from the game's content, and a wanderer,
 * loaded through a PomletAssets that the fixture serves from test files. The tests await creation,
 * start clips through the creature's animation object and watch a finish counter, the animator and
 * the nodes. Loading takes at least a frame for the wanderer, and the tests on poses depend on
 * that delay. Presents are followed from the creature to a receiver on the island. The wanderer's
 * asset manager is global state, set up by the fixture and cleared again in TearDown.
 */
#include "app/rigs/mini/MiniPomlet.h"
#include "app/rigs/mini/RambleMiniPomlet.h"
#include "app/rigs/pomlet/PomletAssets.h"
#include "app/rigs/spring/SpringBone.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

/// Serves one wandering creature's bundle from the test's files: the species art on the shared skeleton, and two
/// clips only.
class TestBundles final : public PomletAssets {
public:
    // Written in lower case because requested names are lowered before they are compared with it.
    static constexpr std::string_view Bundle = "pot/items/3001-1/3001-1-090-p";

    explicit TestBundles(AssetSource& files) : files(files) {}

    // Yielding first makes the load finish later instead of inside the call, as a real load would.
    // The id is compared without regard to case, but the path keeps the caller's spelling, so it
    // has to match the file's name. Other ids give null.
    Task<Ref<Template>> LoadIslandItem(std::string itemId) override
    {
        co_await Yield();
        co_return ToLower(itemId) == "3001-1-090-p" ? files->TryLoad<Template>("Wanderer/" + itemId) : nullptr;
    }
    // A clip that is not among the test's files comes back as null from TryLoad, the same answer
    // as for an unknown item.
    Task<Ref<AnimationClip>> LoadIslandItemClip(std::string itemId, std::string clip) override
    {
        co_await Yield();
        co_return ToLower(itemId) == "3001-1-090-p" ? files->TryLoad<AnimationClip>("Wanderer/" + clip) : nullptr;
    }
    Task<Ref<Template>> LoadBody(std::string) override { return Nothing<Template>(); }
    Task<Ref<AnimationClip>> LoadBodyClip(std::string, std::string) override { return Nothing<AnimationClip>(); }
    Task<Ref<Template>> LoadItem(std::string) override { return Nothing<Template>(); }
    // The names come in mixed forms, one clip within a folder and one without, next to the
    // template itself. Finding a clip by its bare name therefore means ignoring folders and
    // extensions. An unknown bundle gives an empty list.
    std::vector<std::string> GetAllAssetNames(const std::string& bundle) override
    {
        if (ToLower(bundle) != Bundle)
            return {};
        return {"3001-1-090-P.xml", "Clips/1_pom_wait.anim", "2_pom_walk.anim"};
    }

private:
    // Completes with null without yielding, for the kinds of asset that a wanderer does not need
    // here.
    template<typename T>
    static Task<Ref<T>> Nothing()
    {
        co_return nullptr;
    }

    Ref<AssetSource> files;
};

/// Stands in for the island: counts the presents handed to it.
class PresentCatcher final : public Component, public IMiniPomletPresentReceiver {
public:
    // The position is ignored; the tests check how often a present arrives and at which receiver.
    void PlayMiniPomletPresentGet(Vec2) override { ++caught; }
    int caught = 0;
};

class MiniPomlets : public EngineTest {
protected:
    MiniPomlets()
    {
        // The template starts with the waiting and walking clips in its two action states, and one
        // bone carries the whole body, so a clip's effect can be read from the body's bounds.
        TestFiles().Add("Wanderer/3001-1-090-P.xml", R"(<Node states="VariableAction1: Wanderer/1_pom_wait;
            VariableAction2: Wanderer/2_pom_walk"><With.AvatarActionEvent/>
            <Node name="bone"><Node name="right_down"><Bone id="b_B"/></Node></Node>
            <Node name="mesh"><Node name="right_down"><SpriteMesh name="m_body" sprite="Wanderer/Art#body"
              bones="#b_B"/></Node></Node></Node>)");
        // The circle is 120 units across, which is 1.2 in the scene; the bounds check below relies
        // on it.
        TestFiles().Add("Wanderer/Art.svg", R"(<svg viewBox="-100 -200 200 200">
            <symbol id="body"><circle cy="-80" r="60" fill="#E6E6E6"/></symbol></svg>)");
        // The two clips differ in length, 1 and 0.5, so a test can tell from the length which one
        // is playing.
        TestFiles().Add("Wanderer/1_pom_wait.anim", R"(<Clip length="1" loop="true"><Offset node="b_B"
            scale="0: 1; 1: 1.1"/></Clip>)");
        TestFiles().Add("Wanderer/2_pom_walk.anim", R"(<Clip length="0.5" loop="true"><Offset node="b_B"
            y="0: 0; 0.5: 0.2"/></Clip>)");
        RambleMiniPomletCreator::SetManager(Make<TestBundles>(TestFiles()));
    }

    // The manager is static and would outlive this test, so it is cleared before the engine is
    // taken down.
    void TearDown() override
    {
        RambleMiniPomletCreator::SetManager(nullptr);
        EngineTest::TearDown();
    }

    // Counts finish callbacks over a whole test, so each check expects the running total and not 1
    // again.
    int finished = 0;
};

} // namespace

// Creation is awaited because the creature is loaded asynchronously.
TEST_F(MiniPomlets, ThePresentBringerIsMadeTurnedAndHidden)
{
    const Ref<MiniPomlet> mini = Await(MiniPomletCreator::CreateAsync(nullptr));
    ASSERT_TRUE(mini);
    EXPECT_EQ(mini->GetOffsetPosition(), Vec3(0, 0.2f, 0));
    EXPECT_EQ(mini->ActWalkSpeed(), 1.6f);

    mini->SetScale(0.5f);
    mini->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_NEAR(mini->GetRotateVec().y, 180, 1e-3);
    // Facing left is a half turn about y, which would also reverse the depth of the parts. The
    // negative z scale reverses it once more, so what was in front stays in front.
    EXPECT_EQ(mini->GetScaleVec(), Vec3(0.5f, 0.5f, -0.02f));
    EXPECT_NEAR(mini->GetNode().Find("collider")->Get<SpringCollider>()->RadiusInternal(), 0.45f, 1e-6);
    mini->SetDirection(AvatarDef::Direction::RIGHT_DOWN);
    EXPECT_EQ(mini->GetScaleVec(), Vec3(0.5f, 0.5f, 0.02f));

    mini->SetSafeActive(false);
    EXPECT_FALSE(mini->GetNode().Find("mesh")->IsActiveSelf());
    EXPECT_FALSE(mini->GetNode().Find("items")->IsActiveSelf());
    // Hiding switches off the drawn parts and the items but leaves the skeleton active.
    EXPECT_TRUE(mini->GetNode().Find("bone")->IsActiveSelf());
}

// A caller may wait for the finish callback, so it has to come for no clip, for a real one and for
// one that does not exist.
TEST_F(MiniPomlets, ThePresentBringerPlaysItsClipsAndAlwaysFinishes)
{
    using AnimationType = MiniPomlet::AnimationType;
    const Ref<MiniPomlet> mini = Await(MiniPomletCreator::CreateAsync(nullptr));
    MiniPomletAnimation& clips = *mini->Animation();
    clips.Play(AnimationType::None, 0, false, {this, [this] { ++finished; }});
    // Playing None finishes within the call itself; no frame has run yet.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(clips.LastPlayType(), AnimationType::None);

    clips.Play(AnimationType::DropPresent, 0.1f, false, {this, [this] { ++finished; }});
    RunUntil([this] { return finished == 2; }, "the present to be put down", 3);
    const Ref<Animator> animator = mini->GetNode().Get<Animator>();
    EXPECT_TRUE(animator->CurrentState().Is("2_minipom_wait")) << "the second slot comes first";

    clips.Play("no_such_clip", 0, false, {this, [this] { ++finished; }});
    // A missing clip also finishes, but the test allows it some frames, as the callback need not
    // come within the call.
    RunUntil([this] { return finished == 3; }, "the finish of a clip that is not there", 1);

    clips.Pause(false);
    EXPECT_FALSE(animator->IsEnabled()) << "false stops it";
    clips.Pause(true);
    EXPECT_TRUE(animator->IsEnabled());
    // None has no clip and is left out, so three types give two paths, in the order asked.
    EXPECT_EQ(clips.GetAnimationPaths({AnimationType::None, AnimationType::Walk, AnimationType::IdleWithPresent}),
              (std::vector<std::string>{"4_minipom_walk", "1_minipom_wait_g"}));
}

TEST_F(MiniPomlets, AWandererKnowsWhichClipsItsBundleHasAndHoldsAPose)
{
    using AnimationType = RambleMiniPomlet::AnimationType;
    // The id lacks its last part and is refused; the next one is well formed, but the test bundle
    // has no such item.
    EXPECT_FALSE(Await(RambleMiniPomletCreator::CreateAsync("3001-1-090", nullptr))) << "not an item id";
    EXPECT_FALSE(Await(RambleMiniPomletCreator::CreateAsync("3001-1-091-P", nullptr))) << "no template";

    const Ref<RambleMiniPomlet> wanderer = Await(RambleMiniPomletCreator::CreateAsync("3001-1-090-P", nullptr));
    ASSERT_TRUE(wanderer);
    RambleMiniPomletAnimation& clips = *wanderer->Animation();
    std::vector<AnimationType> played;
    clips.OnPlayAnimation().Subscribe(this, [&](AnimationType type) { played.push_back(type); });
    EXPECT_TRUE(clips.ExistsAnimation(AnimationType::Walk));
    EXPECT_FALSE(clips.ExistsAnimation(AnimationType::PinchIn));
    clips.Play(AnimationType::PinchIn, 0, false, {this, [this] { ++finished; }});
    // The list of the bundle's clips is known by now, so the finish comes within the call, without
    // a load being tried.
    EXPECT_EQ(finished, 1) << "a clip that it lacks";
    clips.Play(AnimationType::Walk, 0, true);
    clips.Replay(AnimationType::Walk);
    // Subscribers hear of what was asked for, not of what could be played: the missing PinchIn is
    // reported, and a replay is reported like a play.
    EXPECT_EQ(played, (std::vector{AnimationType::PinchIn, AnimationType::Walk, AnimationType::Walk}));

    wanderer->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_EQ(wanderer->GetScaleVec(), Vec3(1, 1, -0.001f));

    Await(clips.PlayPause(AnimationType::Idle, 0.5f));
    const Ref<Animator> animator = wanderer->GetNode().Get<Animator>();
    EXPECT_EQ(animator->Speed(), 0);
    // Time moves in frames, so the pose may stop a little after the half but not before it.
    EXPECT_GE(animator->NormalizedTime(), 0.5f);
    clips.Play(AnimationType::Walk, 0, true);
    // Five frames leave time for the walk to load, so the check would notice if it replaced the
    // pose.
    Step(5);
    // A length of 1 belongs to the waiting clip; the walk would give 0.5.
    EXPECT_EQ(animator->CurrentClip()->Length(), 1) << "the pose stays";
    const auto [low, high] = wanderer->BoundingBox();
    // Half-way through the waiting clip the scale is half-way from 1 to 1.1, so the body is 1.2
    // times 1.05, about 1.26, high. The tolerance covers a pose slightly past the half.
    EXPECT_NEAR(high.y - low.y, 1.2f * 1.05f, 0.05f);
}

// The walk is still loading when the pose is asked for, as no frame runs between the two calls.
// Even a pose that has no clip must cancel that load, or the walk would start after it.
TEST_F(MiniPomlets, AWanderersPoseWithoutAClipStillDropsTheClipThatWasLoading)
{
    using AnimationType = RambleMiniPomlet::AnimationType;
    const Ref<RambleMiniPomlet> wanderer = Await(RambleMiniPomletCreator::CreateAsync("3001-1-090-P", nullptr));
    ASSERT_TRUE(wanderer);
    const Ref<Animator> animator = wanderer->GetNode().Get<Animator>();
    const Ref<AnimationClip> before = animator->CurrentClip();
    wanderer->Animation()->Play(AnimationType::Walk, 0, true);
    Await(wanderer->Animation()->PlayPause(AnimationType::PinchIn, 0.5f));
    Step(5);
    EXPECT_EQ(animator->CurrentClip(), before) << "the walk asked for before the pose never comes in";
}

// The present bringer in its poses, for looking at: build/screenshots/PomletContactSheet/MiniPomlet.png.
TEST_F(MiniPomlets, ContactSheet)
{
    using AnimationType = MiniPomlet::AnimationType;
    const AnimationType poses[] = {AnimationType::IdleWithPresent,
                                   AnimationType::WalkWithPresent,
                                   AnimationType::DropPresent,
                                   AnimationType::Idle,
                                   AnimationType::Walk,
                                   AnimationType::IdleWithPresent};
    // A cell's width in scene units, drawn at 60 pixels to the unit: six cells give a sheet of
    // 1152 by 230 pixels.
    constexpr float Cell = 3.2f;
    const auto sheet =
        Make<RenderTexture>(static_cast<int>(std::size(poses) * Cell * 60), static_cast<int>(Cell * 1.2f * 60));
    const auto camera = Node::Create("Camera")->Add<Camera>();
    camera->SetTarget(sheet);
    camera->SetSize(Cell * 1.2f / 2);
    camera->SetPlanes(-1, 10);
    camera->SetBackgroundColor(Color::FromRgb(0xFFF8EC));
    // The camera is centred on the row at x 9.6. It sits at 1.62 and sees 1.92 up and down, so the
    // picture's lower edge is at -0.3, just below the creatures' feet.
    camera->GetNode().SetLocalPosition({std::size(poses) * Cell / 2, Cell * 0.6f - 0.3f, -5});
    for (std::size_t index = 0; index < std::size(poses); ++index) {
        const Ref<MiniPomlet> mini = Await(MiniPomletCreator::CreateAsync(nullptr));
        mini->SetPosition((index + 0.5f) * Cell, 0, 0);
        // The last cell repeats the first pose facing left, so the two directions can be compared.
        mini->SetDirection(index == 5 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
        mini->Animation()->Play(poses[index], 0, true);
    }
    Advance(0.45);
    Bitmap picture = sheet->Read();
    picture.MakeOpaque();
    Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "PomletContactSheet" / "MiniPomlet.png",
                 picture.EncodePng());
}

// The receiver is looked up when the present is played, starting at the present's own object and
// going up through its parents, and the search stops at the first one found.
TEST_F(MiniPomlets, APresentGoesToTheIslandOnItsOwnObjectOrAParentAndNowhereElse)
{
    const Ref<Node> island = Node::Create("island");
    const Ref<Node> present = Node::Create("present", island);
    const Ref<PresentCatcher> above = island->Add<PresentCatcher>();
    present->Add<MiniPomletPresent>()->PlayPresentGet();
    EXPECT_EQ(above->caught, 1);

    const Ref<PresentCatcher> own = present->Add<PresentCatcher>();
    present->Get<MiniPomletPresent>()->PlayPresentGet();
    EXPECT_EQ(own->caught, 1) << "its own object is looked at first";
    // The parent's count stays at 1, so a present is not handed to two receivers.
    EXPECT_EQ(above->caught, 1);

    const Ref<Node> elsewhere = Node::Create("elsewhere");
    elsewhere->Add<MiniPomletPresent>()->PlayPresentGet();
    // Without a receiver above it the present is dropped quietly, and the total stays at 2.
    EXPECT_EQ(above->caught + own->caught, 2);
}

// The creature is created under the island, which puts the receiver among its parents.
TEST_F(MiniPomlets, ThePresentBringerHandsItsPresentToTheIslandAsItPutsItDown)
{
    using AnimationType = MiniPomlet::AnimationType;
    const Ref<Node> island = Node::Create("island");
    const Ref<PresentCatcher> catcher = island->Add<PresentCatcher>();
    const Ref<MiniPomlet> mini = Await(MiniPomletCreator::CreateAsync(island));
    MiniPomletAnimation& clips = *mini->Animation();
    clips.Play(AnimationType::WalkWithPresent, 0, false, {this, [this] { ++finished; }});
    RunUntil([this] { return finished == 1; }, "a walk with the present", 3);
    EXPECT_EQ(catcher->caught, 0) << "carrying the present hands nothing over";

    clips.Play(AnimationType::DropPresent, 0.1f, false, {this, [this] { ++finished; }});
    RunUntil([this] { return finished == 2; }, "the present to be put down", 3);
    // By the time the clip reports its finish the present has been handed over, exactly once.
    EXPECT_EQ(catcher->caught, 1);
}
