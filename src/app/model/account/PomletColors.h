#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <vector>

namespace common {
class PomletColor;
} // namespace common

namespace Verant::Pomlet {

/// A creature's base colour and its two others. Only the low byte of each channel counts.
std::vector<Color> ToColorArray(const ::common::PomletColor& color);
/// The reverse, without alpha and with each channel rounded down. Throws for fewer than three colours.
::common::PomletColor ToPomletColor(const std::vector<Color>& colors);

} // namespace Verant::Pomlet
