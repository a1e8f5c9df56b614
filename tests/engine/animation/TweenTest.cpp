/*
 * Moves time forward in fixed frames and checks tweens and sequences on a single node. Tests read
 * the node's position, scale and angle for progress, and a shared string of notes for which
 * callbacks ran and in what order. They cover delays, repeats, sequences, completion, pausing and
 * killing, and what a handle does after its tween has ended.
 */
#include "engine/animation/Tweens.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

#include <cmath>

namespace Engine {

class TweenTest : public EngineTest {
protected:
    float X() const { return node->LocalPosition().x; }
    Tween MoveTo(float x, float seconds) const { return Tweens::MoveLocalX(node, x, seconds, Ease::Linear); }
    auto Note(std::string text)
    {
        return [this, text = std::move(text)] { notes += text; };
    }

    static void Pass(double seconds)
    {
        // An eighth of a second is exact in binary, so halfway values can be compared for
        // equality. Times are rounded up to whole frames: 0.3 seconds would run three.
        constexpr double frame = 0.125;
        for (auto frames = static_cast<int>(std::ceil(seconds / frame)); frames > 0; --frames)
            FrameLoop::Step(frame);
    }

    Ref<Node> node = Node::Create("node");
    std::string notes;
};

TEST_F(TweenTest, EveryEasingRunsFromZeroToOneWithoutAJump)
{
    for (const Ease ease : EnumValues<Ease>()) {
        for (int step = 0; step < 1000 && ease != Ease::Step; ++step)
            ASSERT_NEAR(Eased(ease, step / 1000.0f), Eased(ease, (step + 1) / 1000.0f), 0.05) << EnumName(ease);
    }
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLeavesOtherAxesFree)
{
    // The node is moved to 100 during the delay, and that is where the tween starts. Half a second
    // after the delay x is 105 and in the end 110, while the y written from outside stays.
    const Tween tween = MoveTo(10, 1).Delayed(0.5f).Relative().OnComplete(node, Note("done"));
    Pass(0.25);
    node->SetLocalPosition({100, 0, 0});
    Pass(0.5);
    node->SetLocalPosition({X(), 7, 0});
    Pass(0.25);
    EXPECT_EQ(node->LocalPosition(), Vec3(105, 7, 0));
    Pass(1);
    EXPECT_EQ(X(), 110);
    EXPECT_EQ(notes, "done");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, YoyoAndPunchComeBackAndTurnsTakeTheShortWay)
{
    // Two yoyo passes go out to 8 and back to 0. The turn to 340 goes down by 20 degrees rather
    // than up, so halfway it reads 350.
    MoveTo(8, 0.5f).Yoyo(2);
    Tweens::PunchScale(node, Vec3(0.5f), 1, 1);
    Tweens::Rotate(node, 340, 1, Ease::Linear);
    Pass(0.5);
    EXPECT_EQ(X(), 8);
    EXPECT_EQ(node->LocalScale(), Vec3(1.5f));
    EXPECT_NEAR(node->LocalEuler().z, 350, 0.01);
    Pass(0.5);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(node->LocalScale(), Vec3(1));
}

TEST_F(TweenTest, WholeNumbersEndExactly)
{
    int shown = 0;
    // A float cannot hold 999,999,999 and would round it to a full billion, so the end value must
    // not pass through one.
    Tweens::Value(node, 0, 999'999'999, 0.3f, [&](int value) { shown = value; });
    Pass(0.5);
    EXPECT_EQ(shown, 999'999'999);
}

TEST_F(TweenTest, ASequencePlaysItsPartsInOrderOnEveryPass)
{
    // One pass lasts a second: the move to 4 ends at 0.5, the wait at 0.75 and the way back at 1.
    // CallAt places b at 0.1 although it is added last. At 0.875 x is halfway back, and at 1.25
    // the second pass is halfway out, so both read 2.
    Tweens::NewSequence()
        .Call(node, Note("a"))
        .Append(MoveTo(4, 0.5f).OnComplete(node, Note("c")))
        .Wait(0.25f)
        .Append(MoveTo(0, 0.25f))
        .CallAt(0.1f, node, Note("b"))
        .Repeat(2)
        .OnComplete(node, Note("!"));
    Pass(0.875);
    EXPECT_EQ(X(), 2);
    Pass(0.375);
    EXPECT_EQ(X(), 2);
    Pass(1);
    EXPECT_EQ(notes, "abcabc!");
}

TEST_F(TweenTest, AnEmptySequenceCompletes)
{
    Tweens::NewSequence().OnComplete(node, Note("done"));
    Pass(0.125);
    EXPECT_EQ(notes, "done");
}

TEST_F(TweenTest, CompletingByTargetFinishesTheWholeSequence)
{
    const Ref<Node> other = Node::Create("other");
    Tweens::NewSequence().Append(MoveTo(4, 0.1f)).Append(Tweens::FadeGroup(other, 0.25f, 0.7f)).Call(node, Note("end"));
    // The fade belongs to another node but shares the sequence, so it is finished too, and the
    // closing callback runs without a frame passing.
    Tweens::Complete(node);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(other->Get<CanvasGroup>()->Alpha(), 0.25f);
    EXPECT_EQ(notes, "end");
    EXPECT_FALSE(Tweens::IsTweening(node));
}

TEST_F(TweenTest, APausedTweenHoldsAndAKilledOneWakesItsWaiterWithoutCompleting)
{
    const Task<> ended = MoveTo(8, 1).OnComplete(node, Note("done")).Ended();
    Pass(0.25);
    Tweens::Pause(node);
    Pass(1);
    Tweens::Resume(node);
    Pass(0.25);
    Tweens::Kill(node);
    Pass(1);
    // Two quarters of a second have counted, out of one second for 8 units; the paused second has
    // not.
    EXPECT_EQ(X(), 4);
    EXPECT_TRUE(ended.IsDone());
    EXPECT_EQ(notes, "");
}

TEST_F(TweenTest, AHandleKeptPastTheEndHoldsNothing)
{
    // The clock that plays them comes with the first.
    MoveTo(0, 0);
    Pass(0.125);
    const int before = Object::LiveCount();
    const Tween kept = MoveTo(4, 0.25f).OnComplete(node, Note("done"));
    const Sequence sequence = Tweens::NewSequence().Append(MoveTo(8, 0.25f)).Call(node, Note(" and after"));
    Pass(1);
    EXPECT_EQ(notes, "done and after");
    EXPECT_EQ(Object::LiveCount(), before) << "a tween that has ended is still held by its handle";
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(kept.Duration(), 0);
    // Calls on handles whose tweens have ended do nothing, so x stays at 8.
    kept.Kill();
    sequence.Complete();
    EXPECT_EQ(X(), 8);
}

TEST_F(TweenTest, EndsWithItsTargetAlsoInAnEndlessSequence)
{
    // Without a count, Yoyo and Repeat go on for ever, so losing the target is what ends both.
    const Tween single = Tweens::Scale(node, 2, 1).Yoyo();
    const Tween sequence = Tweens::NewSequence().Append(MoveTo(1, 1)).Repeat();
    Pass(0.25);
    node->Destroy();
    Pass(0.125);
    EXPECT_FALSE(single.IsActive());
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillItsOwnSequence)
{
    Sequence sequence = Tweens::NewSequence();
    // The exchange empties the variable before the kill, so the sequence is stopped from within
    // its own callback with no handle left outside. The second call and the zero-length move are
    // due at the same moment and must still not run.
    sequence.Call(node, [&] { std::exchange(sequence, {}).Kill(); }).Call(node, Note("late")).Append(MoveTo(4, 0));
    Pass(0.25);
    EXPECT_EQ(notes, "");
    EXPECT_EQ(X(), 0);
}

} // namespace Engine
