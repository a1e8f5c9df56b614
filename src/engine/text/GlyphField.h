#pragma once

#include "engine/text/GlyphImage.h"

#include <span>

namespace Engine {

/// A straight piece of a glyph's outline, in pixels from the pen, y downwards.
struct OutlineSegment {
    float fromX;
    float fromY;
    float toX;
    float toY;
};

/// Gives each pixel its distance to the outline: a half on it, 1 at `spread` pixels inside, 0 as far outside.
/// `coverage` is the filled outline, which tells inside from outside; the result is `spread` larger on each side.
GlyphImage MakeDistanceField(const GlyphImage& coverage, std::span<const OutlineSegment> outline, int spread);

} // namespace Engine
