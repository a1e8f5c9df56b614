#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace Engine {

/// A direction of the interface. It also indexes a vector.
enum Axis : int { AxisX, AxisY };

/// Distances from the four edges of a rectangle.
struct Insets {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;

    static Insets All(float distance) { return {distance, distance, distance, distance}; }

    /// The width and height that they take up together.
    Vec2 Total() const { return {left + right, top + bottom}; }
    /// What they leave of a rectangle.
    Rect Inside(const Rect& area) const
    {
        const Vec2 size = glm::max(area.Size() - Total(), Vec2(0));
        return {area.x + left, area.y + area.height - top - size.y, size.x, size.y};
    }

    bool operator==(const Insets&) const = default;
};

/// "all", "vertical horizontal" or "top right bottom left".
void ParseField(std::string_view text, Insets& value);

} // namespace Engine
