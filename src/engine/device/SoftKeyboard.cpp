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

void SetForTests(bool hasTouchKeyboard, std::optional<float> height)
{
    stand = Stand{hasTouchKeyboard, height};
}

void ResetForTests()
{
    stand.reset();
}

} // namespace Engine::SoftKeyboard
