#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Bitmap;

/// The logical screen: portrait and of one fixed size, whatever the window's. Its origin is the bottom left.
namespace Screen {

constexpr int Width = 750;
constexpr int Height = 1334;

inline Vec2 Size()
{
    return Vec2(Width, Height);
}

/// The part that no notch covers, which in a window is all of it.
inline Rect SafeArea()
{
    return Rect{0, 0, Width, Height};
}

/// Draws the scene as it stands now and returns the opaque picture, `scale` pixels for each logical one.
/// It needs no window.
Bitmap Capture(float scale = 1);

} // namespace Screen

} // namespace Engine
