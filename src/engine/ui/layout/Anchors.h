#pragma once

#include "engine/core/Math.h"
#include "engine/ui/layout/Insets.h"

#include <string_view>

namespace Engine {

/// Where a rectangle hangs in its parent's, in fractions: (0, 0) is the bottom left and (1, 1) the top right.
struct Anchors {
    Vec2 min{0.5f};
    Vec2 max{0.5f};
    /// The pivot that goes with them, unless the rectangle has one of its own.
    Vec2 pivot{0.5f};

    bool Stretches(Axis axis) const { return min[axis] != max[axis]; }

    bool operator==(const Anchors&) const = default;
};

/// A preset such as "fill", "top" or "bottom-right", a point "x y", or an area "left bottom right top".
void ParseField(std::string_view text, Anchors& value);

} // namespace Engine
