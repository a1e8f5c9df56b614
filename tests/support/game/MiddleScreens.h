#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The full screens of the middle canvas that are open at once, the back-most first, when they are the screens of two
/// features or more: screens there that span the canvas, are shown and have not begun to close, with no curtain
/// between them nor over them on a canvas in front, so that the player sees, and can touch, more than the front one.
/// The screens of one feature count as one, as the parts of its screen; the headers, footers and bars that stand with
/// a screen, the popups over one and the system's layers are none. Empty while no such pair is open.
std::vector<std::string> FullScreensOfTheMiddleOpenAtOnce();

} // namespace Verant::Pomlet
