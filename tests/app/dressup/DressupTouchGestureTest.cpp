/*
 * Feeds simulated fingers to the dressing stage's gesture component and checks which of its three
 * signals fire. The fixture counts taps and sums drags and pinch amounts, so a test reads totals
 * and not single events.
 */
#include "support/game/ScreenTest.h"

#include "app/dressup/DressupTouchGesture.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* StageTemplate = R"(
<DressupTouchGesture id="stage" anchor="fill" tapGesture="#self" transformGesture="#self">
  <With.TouchArea/>
  <With.TapGesture/>
  <With.TransformGesture/>
</DressupTouchGesture>)";

class DressupTouchGestureTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        gesture = Show(StageTemplate)->Get<DressupTouchGesture>();
        gesture->OnTapped.Connect(this, [this](Vec2) { ++taps; });
        gesture->OnTransform.Connect(this, [this](Vec3 move) { drag += move; });
        gesture->OnPinch.Connect(this, [this](float amount) { pinch += amount; });
        Step(2);
        centre = BoundsOf("stage").Center();
    }

    Ref<DressupTouchGesture> gesture;
    int taps = 0;
    Vec3 drag{0};
    float pinch = 0;
    Vec2 centre{};
};

} // namespace

TEST_F(DressupTouchGestureTest, WithoutAFlickRecogniserTapsAndDragsStillCome)
{
    TapAt(centre);
    EXPECT_EQ(taps, 1);
    Drag(centre, centre + Vec2(120, 0));
    EXPECT_GT(drag.x, 0);
    EXPECT_EQ(drag.y, 0);
    EXPECT_EQ(pinch, 0) << "one finger never pinches";
}

TEST_F(DressupTouchGestureTest, TwoFingersMovingApartPinchAndThreeDoNothing)
{
    Pinch(centre, 1.5f);
    EXPECT_GT(pinch, 0.3f);
    EXPECT_EQ(drag, Vec3(0)) << "a pinch drags nothing";

    // The first pinch has to leave the running total before three fingers are tried.
    pinch = 0;
    // The fingers start 60 apart and end 120 apart, while also moving 40 along y. Two fingers
    // spreading like this would pinch, so a total of zero shows that the third one stops it.
    for (int id = 0; id < 3; ++id)
        PressPointer(centre + Vec2(60.0f * id, 0), id);
    Step();
    for (int id = 0; id < 3; ++id)
        MovePointer(centre + Vec2(60.0f * id * 2, 40), 4, id);
    for (int id = 0; id < 3; ++id)
        ReleasePointer(id);
    Step();
    EXPECT_EQ(pinch, 0);
}

} // namespace Verant::Pomlet
