#pragma once

#include "engine/core/Math.h"

#include <limits>

namespace Verant::Pomlet {

/// A box of a rig or a worn item in world units; rigs compare only x and y and leave z at 0.
struct RigBounds {
    Vec3 min{0};
    Vec3 max{0};

    /// The start of a union that nothing has joined yet: min above max.
    static RigBounds Inverted(float limit = std::numeric_limits<float>::max())
    {
        return {Vec3(limit, limit, 0), Vec3(-limit, -limit, 0)};
    }
    void Encapsulate(const Rect& rect)
    {
        min = {std::min(min.x, rect.x), std::min(min.y, rect.y), 0};
        max = {std::max(max.x, rect.x + rect.width), std::max(max.y, rect.y + rect.height), 0};
    }
    Vec3 Size() const { return max - min; }
    Vec3 Center() const { return (min + max) / 2.0f; }
};

} // namespace Verant::Pomlet
