/*
 * Feeds fingers, flicks and the wheel to the gesture layer and checks which signals come out and
 * in what order. The fixture writes each tap, transform and pinch signal as a word into one
 * string, so a test can compare a whole sequence, and gathers the moves and pinch factors beside
 * it.
 */
#include "support/game/ScreenTest.h"

#include "app/ui/system/GestureLayer.h"

namespace Verant::Pomlet {

namespace {

class GestureLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        gestures = Await(layers->AddLayerAsync<GestureLayer>(LayerType::Back, SubLayerType::Gesture));
        gestures->onScreenTapped.Connect(this, [this] { events += "tap "; });
        gestures->onTransformStarted.Connect(this, [this] { events += "start "; });
        gestures->onTransform.Connect(this, [this](Vec3 move) {
            events += "move ";
            moved += move;
        });
        gestures->onTransformCompleted.Connect(this, [this] { events += "done "; });
        gestures->onPinch.Connect(this, [this](float factor) {
            events += "pinch ";
            // Pinch factors are relative to the step before, so they multiply: above 1 means
            // zoomed in overall.
            zoom *= factor;
        });
        Step(2);
    }

    Ref<GestureLayer> gestures;
    std::string events;
    Vec3 moved{};
    float zoom = 1;
};

} // namespace

TEST_F(GestureLayerTest, ADragMovesStepByStepAndCompletesOnce)
{
    TapAt({300, 600});
    EXPECT_EQ(events, "tap ");
    // Without this the tap's word would stand before the drag's "start".
    events.clear();
    PressPointer({300, 600});
    MovePointer({300, 700}, 5);
    ReleasePointer();
    Step();
    EXPECT_THAT(events, testing::StartsWith("start move "));
    EXPECT_THAT(events, testing::EndsWith("move done "));
    EXPECT_GT(moved.y, 0);
}

TEST_F(GestureLayerTest, ADragThatBecomesAPinchCompletesWhenTheSecondFingerMoves)
{
    PressPointer({300, 600}, 0);
    MovePointer({300, 650}, 3, 0);
    PressPointer({400, 600}, 1);
    // The fingers part from about 112 to about 206, so the zoom must end above 1.
    MovePointer({500, 600}, 3, 1);
    ReleasePointer(1);
    ReleasePointer(0);
    Step();
    // Exactly one "done", with a pinch after it: the drag is closed before zooming goes on.
    const auto completed = events.find("done ");
    ASSERT_NE(completed, std::string::npos) << events;
    EXPECT_EQ(events.find("done ", completed + 1), std::string::npos) << events;
    EXPECT_NE(events.find("pinch ", completed), std::string::npos) << events;
    EXPECT_GT(zoom, 1);
}

TEST_F(GestureLayerTest, AFlickIsToldWithItsDirection)
{
    Vec2 flicked{};
    // Flicks aren't in the shared log, so this test listens for itself and keeps only the second
    // vector, the direction.
    gestures->onFlicked.Connect(this, [&](Vec2, Vec2 flick) { flicked = flick; });
    Flick("GestureLayer", {400, 0});
    Step(2);
    EXPECT_GT(flicked.x, 100);
}

TEST_F(GestureLayerTest, TheWheelPinchesAndTheBackKeyPassesOver)
{
    WheelAt({375, 667}, 2);
    // The whole log is one pinch: the wheel starts and completes no drag.
    EXPECT_EQ(events, "pinch ");
    EXPECT_GT(zoom, 1);
    EXPECT_FALSE(layers->OnBack());
}

} // namespace Verant::Pomlet
