#pragma once

#include <optional>

namespace Engine {

/// What a phone's on-screen keyboard tells about itself. The desktop has none: typing comes from the real keyboard,
/// and screens that follow the on-screen one assume it takes the lower part of the screen.
namespace SoftKeyboard {

/// The height that screens assume where the device has no on-screen keyboard, in screen pixels.
inline constexpr float DesktopHeight = 500;

/// Whether the device types through an on-screen keyboard.
bool HasTouchKeyboard();
/// How much of the screen the keyboard covers from the bottom, its own line of input included, in screen pixels;
/// none when the platform cannot tell.
std::optional<float> Height();

/// How far, in canvas units, a bar at the bottom of a canvas `canvasHeight` units tall rises to stand over a keyboard
/// `keyboardHeight` screen pixels tall, of a screen `screenHeight` pixels tall whose lowest `safeAreaBottom` pixels
/// the bar keeps clear already; 0 while no keyboard is up.
float RaiseOver(float keyboardHeight, float canvasHeight, float screenHeight, float safeAreaBottom);

/// Stands in for a phone's keyboard until `ResetForTests`: with `hasTouchKeyboard`, `Height` answers `height`.
void SetForTests(bool hasTouchKeyboard, std::optional<float> height);
void ResetForTests();

} // namespace SoftKeyboard

} // namespace Engine
