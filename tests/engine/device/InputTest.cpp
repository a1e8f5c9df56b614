#include "engine/device/Input.h"
#include "engine/core/FrameLoop.h"
#include "engine/device/Application.h"
#include "support/EngineTest.h"

using namespace Engine;
using enum PointerPhase;

using Inputs = EngineTest;

TEST_F(Inputs, EveryPressEndsExactlyOnce)
{
    std::vector<PointerPhase> heard;
    Input::OnPointer().Connect(this, [&](const PointerInput& input) { heard.push_back(input.phase); });
    for (const PointerPhase phase : {Move, Up, Down, Move, Down, Up, Up, Down})
        Input::Send(PointerInput{phase, {1, 2}});
    Input::CancelPointers();

    EXPECT_THAT(heard, testing::ElementsAre(Down, Move, Cancel, Down, Up, Down, Cancel));
    EXPECT_TRUE(Input::HeldPointers().empty());
}

TEST_F(Inputs, EscapeGoesBackUnlessItIsUsed)
{
    int backs = 0;
    Application::OnBack().Connect(this, [&] { ++backs; });
    Input::Send(KeyInput{Key::Escape});
    Input::OnKey().Connect(this, [](KeyInput& input) { input.handled = true; });
    Input::Send(KeyInput{Key::Escape});
    EXPECT_EQ(backs, 1);
}

// A window that the screen lacks less than a pixel of is filled whole: a bar that thin would only make every whole
// frame clear part of the window, which the software renderer does by drawing.
TEST_F(Inputs, TheScreenIsLetterboxedByBarsOfAPixelOrMore)
{
    struct Case {
        Vec2Int window;
        Rect screen;
    };
    const Case cases[] = {
        {{1000, 667}, {312, 0, 375, 667}}, {{1500, 3000}, {0, 166, 1500, 2668}}, {{389, 691}, {0, 0, 389, 691}},
        {{390, 691}, {1, 0, 388, 691}},    {{388, 691}, {0, 0, 388, 691}},       {{388, 692}, {0, 1, 388, 690}},
    };
    for (const auto& [window, screen] : cases)
        EXPECT_EQ(Window::FitScreen(window), screen) << window.x << " x " << window.y;
}

// A tap that begins and ends between two frames still touches the next frame, and only that one.
TEST_F(Inputs, ATouchCountsForTheFrameItCameIn)
{
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::Send(PointerInput{Down, {1, 2}, 0});
    Input::Send(PointerInput{Down, {5, 6}, 1});
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::Send(PointerInput{Up, {1, 2}, 0});
    EXPECT_EQ(Input::TouchCount(), 2);
    FrameLoop::Step(1.0 / 30);
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::Send(PointerInput{Up, {5, 6}, 1});
    Input::Send(PointerInput{Up, {5, 6}, 1});
    EXPECT_EQ(Input::TouchCount(), 1);
    FrameLoop::Step(1.0 / 30);
    EXPECT_EQ(Input::TouchCount(), 0);
}
