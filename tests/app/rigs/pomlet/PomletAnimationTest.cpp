/*
 * Plays clips on a single creature and checks the callbacks, the published types and the state of
 * its Animator. The fixture creates the rig and listens to OnPlayAnimation, so published records
 * the types in the order they are played, while finished counts the finish callbacks. Time passes
 * only when a test asks for it, through Advance, RunUntil or Await, which is why counts can be
 * compared exactly between two calls. The blend override test needs no playback and asks a plain
 * override object directly.
 */
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletTest.h"
#include "app/rigs/pomlet/PomletTuning.h"
#include "engine/animation/Animator.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

class PomletClips : public PomletTest {
protected:
    // The subscription comes after Create, so the first Play of a test is the first entry in
    // published.
    PomletClips()
    {
        rig = Create("001-m-000");
        clips = rig->Animation();
        clips->OnPlayAnimation().Subscribe(this, [this](PomletAnimationType type) { published.push_back(type); });
    }

    Ref<Animator> GetAnimator() const { return rig->GetNode().Get<Animator>(); }

    Ref<Pomlet> rig;
    // A plain pointer obtained from rig that keeps nothing alive, so the Ref is held beside it.
    PomletAnimation* clips = nullptr;
    std::vector<PomletAnimationType> published;
    int finished = 0;
};

} // namespace

TEST_F(PomletClips, AMissingClipOnlyFinishesAndAPlayedOneFinishesAtItsEnd)
{
    using enum PomletAnimationType;
    clips->Play(Damaged, 0.2f, false, {this, [this] { ++finished; }});
    EXPECT_EQ(finished, 1) << "at once";
    EXPECT_EQ(clips->LastPlayType(), Damaged);
    EXPECT_EQ(published, std::vector{Damaged});

    // This clip lasts 2 seconds. At 1.5 the count is still the 1 left by Damaged, at 2.5 it has
    // gone up once, and at 5.5 it must not have moved again.
    clips->Play(DD, 0, false, {this, [this] { ++finished; }});
    Advance(1.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(GetAnimator()->CurrentClip()->Length(), 2.0f);
    Advance(1);
    EXPECT_EQ(finished, 2) << "once, at the end";
    Advance(3);
    EXPECT_EQ(finished, 2);

    // Six seconds are two and a half rounds of the 2.4 second loop, so a callback run at the end
    // of a round would already have shown up twice.
    clips->Play(Idle, 0.1f, true, {this, [this] { ++finished; }});
    Advance(6);
    EXPECT_EQ(finished, 2) << "a loop plays on";
    EXPECT_EQ(GetAnimator()->CurrentClip()->Length(), 2.4f);
    // Damaged, DD and Idle make three entries so far. Replaying Walk adds none because Idle is the
    // type that loops; replaying Idle publishes it again as the fourth.
    clips->Replay(Walk);
    EXPECT_EQ(published.size(), 3u) << "only the last looping type replays";
    clips->Replay(Idle);
    EXPECT_EQ(published.size(), 4u);
}

TEST_F(PomletClips, AClipThatFailsToLoadStillFinishes)
{
    // Without its managers the creature cannot fetch the clip. The callback must still run, or
    // whoever waits for the finish would wait for good.
    PomletCreator::SetManager(nullptr, nullptr);
    clips->Play(PomletAnimationType::Eat, 0, false, {this, [this] { ++finished; }});
    RunUntil([this] { return finished == 1; }, "the finish of a clip that is not there");
}

TEST_F(PomletClips, APoseIsHeldForGood)
{
    Await(clips->PlayPause(PomletAnimationType::Thumbnail, 0.5f));
    const Ref<Animator> animator = GetAnimator();
    EXPECT_EQ(animator->Speed(), 0);
    // The pose is given as a fraction of the clip. The small range above 0.5 leaves room for a
    // little progress before the speed drops to 0.
    EXPECT_GE(animator->NormalizedTime(), 0.5f);
    EXPECT_LT(animator->NormalizedTime(), 0.52f);
    const Ref<AnimationClip> held = animator->CurrentClip();
    // A held pose outranks later requests: this Play is ignored, and the clip is still the same
    // one half a second on.
    clips->Play(PomletAnimationType::Walk, 0, true);
    Advance(0.5);
    EXPECT_EQ(animator->CurrentClip(), held);
}

TEST_F(PomletClips, EventsAreFoundWithoutPlaying)
{
    EXPECT_TRUE(Await(clips->HasExcreteDdEvent()));
    EXPECT_FLOAT_EQ(Await(clips->GetExcreteDdEventTime()), 1.2f);
    EXPECT_FALSE(Await(clips->HasEvent(PomletAnimationType::Idle, "ExcreteDd")));
    // Damaged has no clip here and answers 0 instead of failing, so a time of 0 alone does not
    // prove that the event exists.
    EXPECT_EQ(Await(clips->GetEventTime(PomletAnimationType::Damaged, "ExcreteDd")), 0);

    clips->SetExistingAnimations({"1_pom_wait", "6_pom_sleep"});
    // The result follows the order of the types asked for, not that of the existing names, and
    // Walk is skipped because no existing name belongs to it.
    EXPECT_EQ(
        clips->GetAnimationPaths({PomletAnimationType::Walk, PomletAnimationType::Sleep, PomletAnimationType::Idle}),
        (std::vector<std::string>{"6_pom_sleep", "1_pom_wait"}));
    EXPECT_FLOAT_EQ(PomletAnimation::TwoFrameSec(), 2.0f / 60);
}

TEST_F(PomletClips, BlendOverridesGoByPriorityAndATieToTheNextType)
{
    using enum PomletAnimationType;
    PomletAnimationBlendOverride overrides;
    overrides.overrideInfo = {{.type = Sleep, .isOverrideIn = true, .blendTimeIn = 0.5f, .priorityIn = 1},
                              {.type = Walk, .isOverrideOut = true, .blendTimeOut = 0.2f, .priorityOut = 2}};
    const auto blend = [&](PomletAnimationType previous, PomletAnimationType next) {
        // No override in the list holds -1, so getting it back shows that TryGetBlendOverride left
        // the time alone.
        float time = -1;
        overrides.TryGetBlendOverride(previous, next, time);
        return time;
    };
    // Both entries match this change: Walk offers 0.2 on the way out with priority 2, Sleep 0.5 on
    // the way in with priority 1. The higher priority wins; once both are 1, the type being
    // entered does.
    EXPECT_EQ(blend(Walk, Sleep), 0.2f);
    overrides.overrideInfo[1].priorityOut = 1;
    EXPECT_EQ(blend(Walk, Sleep), 0.5f);
    EXPECT_EQ(blend(Walk, Eat), 0.2f) << "only out of the previous";
    EXPECT_EQ(blend(Idle, Sleep), 0.5f) << "only into the next";
    EXPECT_EQ(blend(Idle, Eat), -1) << "unchanged";
}

TEST_F(PomletClips, APoseWithoutAClipStillDropsTheClipThatWasLoading)
{
    // The creature's bundle has no damage clip; holding its pose plays nothing, and the walk asked for just before
    // must not come in later either.
    const Ref<Animator> animator = GetAnimator();
    const Ref<AnimationClip> before = animator->CurrentClip();
    clips->Play(PomletAnimationType::Walk, 0, true);
    Await(clips->PlayPause(PomletAnimationType::Damaged, 0.5f));
    // Gives a late Walk the time to replace the current clip if its request were still alive.
    Advance(0.5);
    EXPECT_EQ(animator->CurrentClip(), before);
}
