#pragma once

#include "engine/core/Math.h"
#include "engine/render/Rgba8.h"

#include <cstdint>

namespace Engine {

/// Says that a picture's alpha is a distance field, and how to turn it into a shape.
struct DistanceField {
    /// The alpha at which the shape ends: 128 is a glyph's own outline, less makes it bolder. 0 is a plain picture.
    std::uint8_t edge = 0;
    /// The range of alpha over which the shape fades out, beyond the smoothing of its edge. For shadows and glows.
    std::uint8_t softness = 0;
    /// The distance, in the picture's pixels, over which its alpha falls from 128 to 0.
    std::uint8_t spread = 8;
};

/// A corner of a triangle.
struct Vertex {
    Vec2 position{};
    /// The place in the sprite or texture drawn: (0, 0) is its bottom left and (1, 1) its top right, atlas or not.
    Vec2 uv{};
    Rgba8 color = Rgba8::White();
    DistanceField field{};
};

using VertexIndex = std::uint16_t;

} // namespace Engine
