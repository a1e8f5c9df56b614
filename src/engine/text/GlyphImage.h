#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// The picture of one glyph, rows from the top: one byte a pixel, or straight RGBA for a colour glyph.
struct GlyphImage {
    int width = 0;
    int height = 0;
    /// From the pen on the baseline to the picture's top-left corner, in pixels, y downwards.
    int left = 0;
    int top = 0;
    /// The font size that the picture shows, in pixels.
    float emSize = 1;
    std::vector<std::uint8_t> pixels;
};

} // namespace Engine
