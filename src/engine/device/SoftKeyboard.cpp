#include "engine/device/SoftKeyboard.h"

namespace Engine::SoftKeyboard {

namespace {

struct Stand {
    bool hasTouchKeyboard = false;
    std::optional<float> height;
};

std::optional<Stand> stand;

} // namespace

bool HasTouchKeyboard()
{
    return stand && stand->hasTouchKeyboard;
}

std::optional<float> Height()
{
    if (!HasTouchKeyboard())
        return DesktopHeight;
    return stand->height;
}

float RaiseOver(float keyboardHeight, float canvasHeight, float screenHeight, float safeAreaBottom)
{
    if (keyboardHeight < 1 || screenHeight <= 0)
        return 0;
    // With a keyboard of 500 pixels, a safe area of 100 and a 1000-unit canvas on 2000 pixels,
    // this gives 0.5 * 400 = 200 units.
    const float raise = canvasHeight / screenHeight * (keyboardHeight - safeAreaBottom);
    return raise > 0 ? raise : 0;
}

void SetForTests(bool hasTouchKeyboard, std::optional<float> height)
{
    stand = Stand{hasTouchKeyboard, height};
}

void ResetForTests()
{
    stand.reset();
}

} // namespace Engine::SoftKeyboard
