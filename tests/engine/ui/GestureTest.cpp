/*
 * Checks how one press is told apart as a tap, hold, flick, drag or pinch when several gestures
 * share a node with a button inside it. The setup connects each signal to a list of words, which
 * shows both what fired and in which order. Movement and scale are accumulated from the single
 * steps, so a test compares the total of a whole gesture and has to clear it before measuring
 * another.
 */
#include "support/UiTest.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/input/FlickGesture.h"
#include "engine/ui/input/LongPressGesture.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TouchLayer.h"
#include "engine/ui/input/TransformGesture.h"

namespace Engine {

namespace {

class GestureTest : public UiTest {
protected:
    void SetUp() override
    {
        const Ref<Node> area = Show(R"(<TapGesture id="area">
                                         <With.LongPressGesture/><With.FlickGesture/><With.TransformGesture/>
                                         <Button id="button" anchor="top" height="100"/>
                                       </TapGesture>)");
        Record(area->Get<TapGesture>()->onTapped, "tap");
        Record(area->Get<LongPressGesture>()->onLongPressed, "hold");
        Record(area->Get<FlickGesture>()->onFlicked, "flick");
        Record(Find<Button>("button")->onClick, "click");
        transform = area->Get<TransformGesture>();
        Record(transform->onStarted, "start");
        Record(transform->onCompleted, "end");
        transform->onWheelPinched.Connect(this, [this](float factor) { scale *= factor; });
        transform->onTransformed.Connect(this, [this](const TransformStep& step) {
            moved += step.worldDelta;
            scale *= step.scale;
        });
    }

    // The handler takes no arguments, whatever the signal carries, so one helper serves signals of
    // different shapes.
    template<typename... Arguments>
    void Record(Signal<Arguments...>& signal, std::string name)
    {
        signal.Connect(this, [this, name = std::move(name)] { events.push_back(name); });
    }

    // Reading empties the list, so each expectation sees just what happened since the one before.
    std::string TakeEvents() { return Join(std::exchange(events, {}), " "); }

    Ref<TransformGesture> transform;
    std::vector<std::string> events;
    Vec2 moved{};
    // Factors multiply, so the neutral start is 1, and wheel and fingers add to the same product.
    float scale = 1;
};

TEST_F(GestureTest, EachPressIsRecognisedAsOneThing)
{
    Tap("area");
    EXPECT_EQ(TakeEvents(), "tap");
    LongPress("area");
    EXPECT_EQ(TakeEvents(), "hold");
    Flick("area", {200, 0});
    EXPECT_EQ(TakeEvents(), "start flick end");
    Tap("button");
    EXPECT_EQ(TakeEvents(), "click");
    // A drag that begins on the button still reaches the area around it, and it costs the button
    // its click.
    Drag("button", {200, 0});
    EXPECT_EQ(TakeEvents(), "start end");
}

TEST_F(GestureTest, ADragIsMeasuredInTheCamerasUnits)
{
    const Ref<Camera> camera = Node::Create("camera")->Add<Camera>();
    camera->SetMain(true);
    // At this size one unit on the screen is 0.01 in the world, so a drag of (120, -60) comes to
    // (1.2, -0.6).
    camera->SetSize(6.67f);
    // The camera follows the drag, as it does over a map.
    transform->onTransformed.Connect(this, [camera](const TransformStep& step) {
        // Moving the camera shifts what lies under the finger. A step measured against a point
        // from before that shift would count the camera's own movement as well.
        camera->GetNode().SetLocalPosition(camera->GetNode().LocalPosition() - Vec3(step.worldDelta, 0));
    });
    Vec2 started{0};
    transform->onStarted.Connect(this, [&started](Vec2 screen) { started = screen; });
    const Vec2 pressed = Reach("area");
    Drag(pressed, pressed + Vec2(120, -60));
    EXPECT_NEAR(moved.x, 1.2, 0.001);
    EXPECT_NEAR(moved.y, -0.6, 0.001);
    EXPECT_EQ(scale, 1);
    // The drag starts where the finger came down, short of the threshold it had to cross.
    EXPECT_EQ(started, pressed);
}

TEST_F(GestureTest, ATouchLayerOnTheGesturesNodeDecidesTheProjection)
{
    const Ref<Camera> main = Node::Create("main")->Add<Camera>();
    main->SetMain(true);
    main->SetSize(6.67f);
    const Ref<Camera> map = Node::Create("map")->Add<Camera>();
    map->SetSize(13.34f);
    const Ref<StandardLayer> layer = transform->GetNode().Add<StandardLayer>();
    Drag("area", {120, -60});
    EXPECT_NEAR(moved.x, 1.2, 0.001);
    // Without this the second drag would add to the 1.2 of the first.
    moved = {};
    // The map camera is twice the size, so the same drag covers 2.4 instead of 1.2, although the
    // other camera is still the main one.
    layer->SetCamera(map);
    Drag("area", {120, -60});
    EXPECT_NEAR(moved.x, 2.4, 0.001);
    EXPECT_NEAR(moved.y, -1.2, 0.001);
}

TEST_F(GestureTest, TwoFingersOrTheWheelPinch)
{
    Pinch({375, 600}, 2);
    EXPECT_EQ(TakeEvents(), "start end");
    EXPECT_NEAR(scale, 2, 0.001);
    EXPECT_NEAR(glm::length(moved), 0, 0.01);
    // One notch back divides by 1.1, on top of the 2 left by the fingers.
    Wheel("area", -1);
    EXPECT_NEAR(scale, 2 / 1.1, 0.001);
}

} // namespace

} // namespace Engine
