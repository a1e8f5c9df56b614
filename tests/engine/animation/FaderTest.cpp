#include "engine/animation/Fader.h"
#include "engine/animation/Tweens.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

#include <cmath>

namespace Engine {

class FaderTest : public EngineTest {
protected:
    static void Pass(double seconds)
    {
        constexpr double frame = 0.125;
        for (auto frames = static_cast<int>(std::ceil(seconds / frame)); frames > 0; --frames)
            FrameLoop::Step(frame);
    }

    float Alpha() const { return CanvasGroup::Of(*control)->Alpha(); }

    Ref<Node> control = Node::Create("control");
    Fader fader = Fader::Of(*control);
};

// A control shown again while it fades out, by a fade-in or at once, is never hidden by the end of that fade-out, even
// where a plain kill of the node's tweens would have missed the fade of its group.
TEST_F(FaderTest, TheEndOfAFadeOutNeverHidesAControlShownAgain)
{
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce);
        fader.FadeOut(0.5f);
        EXPECT_FALSE(fader.IsShown());
        Pass(0.25);
        EXPECT_TRUE(control->IsActiveSelf());
        Tweens::Kill(control); // What the node's own moves would do: the fade of its group runs on.
        if (atOnce)
            fader.Show();
        else
            fader.FadeIn(0.5f);
        EXPECT_TRUE(fader.IsShown());
        Pass(1);
        EXPECT_TRUE(control->IsActiveSelf());
        EXPECT_EQ(Alpha(), 1);
    }
}

// A fade-out that gets there hides the control and completes; one cut short by a show neither hides nor completes.
TEST_F(FaderTest, AFadeOutHidesAtItsEndAndCompletesOnlyIfItGotThere)
{
    int completed = 0;
    fader.FadeOut(0.5f).OnComplete(control, [&] { ++completed; });
    Pass(0.5);
    EXPECT_FALSE(control->IsActiveSelf());
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(completed, 1);

    fader.FadeIn(0.5f);
    EXPECT_TRUE(control->IsActiveSelf()) << "shown as the fade-in starts";
    fader.FadeOut(0.5f).OnComplete(control, [&] { ++completed; });
    Pass(0.25);
    fader.FadeIn(0.5f);
    Pass(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(control->IsActiveSelf());

    fader.Hide();
    EXPECT_FALSE(control->IsActiveSelf());
    EXPECT_FALSE(fader.IsShown());
}

// A group may fade a control other than its own node, as a layer that fades and a button that it hides.
TEST_F(FaderTest, TheGroupMayFadeAnotherNodeThanTheOneItHides)
{
    const Ref<Node> button = Node::Create("button");
    button->SetParent(control);
    Fader other(CanvasGroup::Of(*control), button);
    other.FadeOut(0.5f);
    Pass(0.5);
    EXPECT_TRUE(control->IsActiveSelf());
    EXPECT_FALSE(button->IsActiveSelf());
    other.FadeIn(0.5f);
    EXPECT_TRUE(button->IsActiveSelf());
}

} // namespace Engine
