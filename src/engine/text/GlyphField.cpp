#include "engine/text/GlyphField.h"

#include <algorithm>
#include <cmath>

// FreeType has two distance-field renderers, but the faster one takes 3 ms a glyph: a screen of new Japanese text
// would stall for half a second. Visiting only the pixels near each segment gives exact distances far sooner.
namespace Engine {

namespace {

constexpr int FullCoverage = 255;

/// Lowers the squared distances of the pixels near the segment. This is the hot loop, and it stays inside the field
/// by construction, so the sanitizers are kept out of it.
[[clang::no_sanitize("address", "undefined")]] void Approach(const OutlineSegment& segment, const GlyphImage& field,
                                                             int spread, float* squaredDistances)
{
    const float fromX = segment.fromX - static_cast<float>(field.left) - 0.5f;
    const float fromY = segment.fromY - static_cast<float>(field.top) - 0.5f;
    const float alongX = segment.toX - segment.fromX;
    const float alongY = segment.toY - segment.fromY;
    const float inverseLength = 1 / std::max(alongX * alongX + alongY * alongY, 1e-6f);

    const int width = field.width;
    const int left = std::max(static_cast<int>(std::min(fromX, fromX + alongX)) - spread + 1, 0);
    const int right = std::min(static_cast<int>(std::max(fromX, fromX + alongX)) + spread, width - 1);
    const int top = std::max(static_cast<int>(std::min(fromY, fromY + alongY)) - spread + 1, 0);
    const int bottom = std::min(static_cast<int>(std::max(fromY, fromY + alongY)) + spread, field.height - 1);

    for (int row = top; row <= bottom; ++row) {
        float* line = squaredDistances + row * width;
        const float y = static_cast<float>(row) - fromY;
        for (int column = left; column <= right; ++column) {
            const float x = static_cast<float>(column) - fromX;
            float share = (x * alongX + y * alongY) * inverseLength;
            share = share < 0 ? 0 : (share > 1 ? 1 : share);
            const float awayX = x - share * alongX;
            const float awayY = y - share * alongY;
            const float squared = awayX * awayX + awayY * awayY;
            line[column] = squared < line[column] ? squared : line[column];
        }
    }
}

/// Positive inside.
float SignedDistance(float squaredDistance, int coverage)
{
    const float distance = std::sqrt(squaredDistance);
    // Where contours overlap, a piece of outline runs through the inside; it must not show as a seam.
    if (coverage == FullCoverage)
        return distance < 0.5f ? 0.5f : distance;
    return coverage > FullCoverage / 2 ? distance : -distance;
}

} // namespace

GlyphImage MakeDistanceField(const GlyphImage& coverage, std::span<const OutlineSegment> outline, int spread)
{
    GlyphImage field{.width = coverage.width + 2 * spread,
                     .height = coverage.height + 2 * spread,
                     .left = coverage.left - spread,
                     .top = coverage.top - spread,
                     .emSize = coverage.emSize,
                     .pixels = {}};
    const auto area = static_cast<std::size_t>(field.width * field.height);

    std::vector<float> squaredDistances(area, static_cast<float>(spread * spread));
    for (const OutlineSegment& segment : outline)
        Approach(segment, field, spread, squaredDistances.data());

    field.pixels.resize(area);
    for (int row = 0; row < coverage.height; ++row) {
        std::copy_n(coverage.pixels.data() + row * coverage.width, coverage.width,
                    field.pixels.data() + (row + spread) * field.width + spread);
    }
    const float* squared = squaredDistances.data();
    for (std::uint8_t& pixel : std::span(field.pixels)) {
        const float level = 0.5f + SignedDistance(*squared++, pixel) / static_cast<float>(2 * spread);
        pixel = static_cast<std::uint8_t>(std::lround(level * FullCoverage));
    }
    return field;
}

} // namespace Engine
