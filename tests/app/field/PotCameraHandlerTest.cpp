/*
 * Drives the camera handler through its modes, gestures, timed moves and following, and reads the
 * result from the camera's size and local position. Handlers made in a test share the fixture's
 * one camera, so a test that makes several disposes each before the next. The expected numbers
 * come from a picture reaching 11.25 to each side and 24.36 up and down, inside which the view
 * must stay. Sizes are half heights, as usual for an orthographic camera.
 */
#include "support/EngineTest.h"

#include "app/field/PotCameraHandler.h"
#include "engine/animation/Ease.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

using namespace Verant::Pomlet;

namespace {

class PotCameraHandlerTest : public Engine::EngineTest {
protected:
    Ref<PotCameraHandler> Make(float width = 1080, float height = 1920,
                               PotCameraHandler::Mode mode = PotCameraHandler::Mode::Home)
    {
        // The qualifier is needed: inside the class, the plain name Make finds this method and
        // hides the engine's function.
        return Engine::Make<PotCameraHandler>(camera, nullptr, width, height, mode, 2.0f);
    }

    Vec3 Position() const { return camera->GetNode().LocalPosition(); }

    Ref<Node> node = Node::Create("camera");
    Ref<Camera> camera = node->Add<Camera>();
};

} // namespace

TEST_F(PotCameraHandlerTest, SizesItsModesFromTheScreensShape)
{
    struct Case {
        float width, height;
        PotCameraHandler::Mode mode;
        float view, play;
    };
    // The view size fits the picture's width: 11.25 * 1920 / 1080 = 20. At 1000 by 3000 that would
    // be 33.75, so the picture's half height of 24.36 caps it. Home play mode shows 6 to each
    // side: 6 * 1920 / 1080 = 10.667.
    const Case cases[] = {
        {1080, 1920, PotCameraHandler::Mode::Home, 20.0f, 10.667f},
        {1080, 1920, PotCameraHandler::Mode::Visit, 20.0f, 6.542f},
        {750, 1334, PotCameraHandler::Mode::Home, 20.01f, 10.672f},
        {1000, 3000, PotCameraHandler::Mode::Home, 24.36f, 18.0f},
    };
    for (const auto& [width, height, mode, view, play] : cases) {
        const auto handler = Make(width, height, mode);
        EXPECT_NEAR(handler->ViewModeOrthographicSize(), view, 0.01f) << width << "x" << height;
        EXPECT_NEAR(handler->PlayModeOrthographicSize(), play, 0.01f) << width << "x" << height;
        // A new handler starts at half the view size; SetViewMode is what brings the camera to the
        // full size.
        EXPECT_NEAR(camera->Size(), handler->ViewModeOrthographicSize() / 2, 1e-4f);
        EXPECT_EQ(Position().z, -5);
        handler->Dispose();
    }
}

TEST_F(PotCameraHandlerTest, KeepsThePictureEdgesOutsideTheView)
{
    const auto handler = Make();
    // -6 would show space below the picture, so y stops at -(24.36 - 20) = -4.36.
    handler->SetViewMode(-6);
    EXPECT_EQ(Position().x, 0);
    EXPECT_NEAR(Position().y, -4.36f, 1e-4f); // The view's bottom rests on the picture's.
    handler->SetCameraPositionWithMargin({40, 40, 0}, {}, {}, true);
    EXPECT_EQ(Position().x, 0); // The view is as wide as the picture.
    EXPECT_NEAR(Position().y, 4.36f, 1e-4f);

    handler->SetPlayMode();
    handler->OnScroll({-100, 0});
    // In play mode the view reaches 6.0 to each side, which leaves 11.25 - 6.0 = 5.25 of travel.
    // Dragging left moves the camera right.
    EXPECT_NEAR(Position().x, 11.25f - 6.0f, 1e-3f);
    const Vec3 before = Position();
    // Tiny drags are dropped, so the position must be exactly unchanged.
    handler->OnScroll({0.01f, -0.01f});
    EXPECT_EQ(Position(), before);

    handler->OnZoom(100);
    // Zooming stops at 10 going in and at 20 going out. At 20 the view is as wide as the picture,
    // which pulls x back to 0.
    EXPECT_NEAR(camera->Size(), 10.0f, 1e-4f);
    handler->OnZoom(0.01f);
    EXPECT_NEAR(camera->Size(), 20.0f, 1e-4f);
    EXPECT_EQ(Position().x, 0);
}

TEST_F(PotCameraHandlerTest, MovesTakeLongerTheFartherTheyGoAndIgnoreGesturesMeanwhile)
{
    const auto handler = Make();
    handler->SetPlayMode();
    bool done = false;
    handler->FocusCameraTo({0, 0, -5}, camera->Size(), 0, {this, [&done] { done = true; }}, true);
    // No time has passed: a move with nowhere to go calls back before FocusCameraTo returns.
    EXPECT_TRUE(done);

    handler->FocusCameraTo({0, 5, 0});
    handler->OnScroll({1, 1});
    handler->OnZoom(2);
    // Five units take between 2.4 and 2.6 seconds. Had the scroll or the zoom counted, the final
    // height or size would be off.
    Advance(2.4);
    EXPECT_LT(Position().y, 5);
    Advance(0.2);
    EXPECT_NEAR(Position().y, 5, 1e-4f);
    EXPECT_NEAR(camera->Size(), handler->PlayModeOrthographicSize() + 0.5f, 1e-4f);

    handler->SetViewMode(0);
    done = false;
    handler->TransitionToViewMode(2, {}, {}, {this, [&done] { done = true; }});
    Advance(0.15);
    EXPECT_FALSE(done);
    Advance(0.1);
    EXPECT_TRUE(done);
}

TEST_F(PotCameraHandlerTest, IsInPlayModeWhenZoomedIn)
{
    const auto handler = Make();
    std::vector<float> scales;
    handler->ScaleObservable().Subscribe(this, [&scales](float scale) { scales.push_back(scale); });
    handler->SetScale(1);
    Step(2);
    ASSERT_FALSE(scales.empty());
    // Scale is the picture's half height over twice the camera's size, so scale 1 belongs to size
    // 12.18.
    EXPECT_NEAR(scales.back(), 24.36f / camera->Size() / 2, 1e-4f);
    EXPECT_TRUE(handler->IsPlayMode().Value());
    EXPECT_EQ(Position().y, 0);
}

TEST_F(PotCameraHandlerTest, FollowsTwoObjectsAndStopsWhenBothAreGone)
{
    const auto handler = Make();
    // Play mode leaves 5.25 of sideways travel, enough for the midpoint x = (2 + 4) / 2 = 3. In
    // view mode x would be held at 0.
    handler->SetPlayMode();
    const auto first = Node::Create("first");
    const auto second = Node::Create("second");
    first->SetLocalPosition({2, 1, 0});
    second->SetLocalPosition({4, 1, 0});
    handler->Following(first, second, {0, 0});
    EXPECT_EQ(handler->FollowingStatus(), 2);
    Step(60);
    EXPECT_NEAR(Position().x, 3, 0.05f);
    first->Destroy();
    Step(2);
    EXPECT_EQ(handler->FollowingStatus(), 1);
    second->Destroy();
    Step(2);
    // With nobody left the status is -1, not 0.
    EXPECT_EQ(handler->FollowingStatus(), -1);
}

TEST_F(PotCameraHandlerTest, FramesAGroupTallerThanTheScreenIsWideByItsHeight)
{
    struct Case {
        const char* name;
        Vec3 first, second;
    };
    // The first group has no width, so a height to width ratio would divide by zero. The second
    // has 8 / 2 = 4, well above the screen's 1920 / 1080, about 1.78.
    const Case cases[] = {
        {"straight up", {0, -4, 0}, {0, 4, 0}},
        {"steep", {-1, -4, 0}, {1, 4, 0}},
    };
    for (const auto& [name, from, to] : cases) {
        const auto handler = Make();
        handler->SetViewMode(0);
        const auto first = Node::Create("first");
        const auto second = Node::Create("second");
        first->SetLocalPosition(from);
        second->SetLocalPosition(to);
        handler->ForceFollowing({0, 0}, 1, {first, second});
        // Half the group's height from its centre, halved, and the offset.
        EXPECT_NEAR(camera->Size(), 4 * 0.5f + 1, 1e-4f) << name;
        handler->Dispose();
    }
}
