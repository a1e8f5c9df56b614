/*
 * Converts between the room's scaled colour and the key colours shown on the rig. Both directions
 * work channel by channel on the same spread, taken from the creature's own colours, where a place
 * on the scale stands for one offset added to every key colour. Going there and back agrees only
 * up to rounding, and only while at least one key colour escapes the clamp to 0..1.
 */
#include "app/park/plump/ParkPlumpPygmyColor.h"

#include "engine/core/Math.h"

#include "common/common.pb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Verant::Pomlet::Park::PlumpPygmyColor {

namespace {

constexpr float Full = 255.0f;

float Channel(const Color& color, int channel)
{
    return channel == 0 ? color.r : channel == 1 ? color.g : color.b;
}

/// The smallest and largest of one channel over the creature's own colours, in 0..255 units, and the span of the
/// offset between the two ends of the scale.
struct Spread {
    float min = 0;
    float max = 0;
    float range = Full;
};

Spread SpreadOf(const std::vector<Color>& defaultColor, int channel)
{
    // No own colours count as a single black one: smallest and largest 0, span 255.
    if (defaultColor.empty())
        return {};
    Spread spread{.min = Channel(defaultColor.front(), channel) * Full,
                  .max = Channel(defaultColor.front(), channel) * Full};
    for (const Color& color : defaultColor) {
        spread.min = std::min(spread.min, Channel(color, channel) * Full);
        spread.max = std::max(spread.max, Channel(color, channel) * Full);
    }
    // The offset runs from minus the largest to 255 minus the smallest. Own values of 51, 102 and
    // 204 give -204 to 204, a span of 408. The span is never below 255, so dividing by it is
    // always possible.
    spread.range = Full - spread.min + spread.max;
    return spread;
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

std::vector<Color> ConvertScaledToPomletColor(const PlumpScaledColor& scaledColor,
                                              const std::vector<Color>& defaultColor,
                                              const PlumpScaledColor& maxScaledColor)
{
    std::array<float, 3> offset{};
    for (int channel = 0; channel < 3; ++channel) {
        const Spread spread = SpreadOf(defaultColor, channel);
        // A scale without a top gives the creature its own colours.
        const float share =
            maxScaledColor[channel] > 0 ? scaledColor[channel] / maxScaledColor[channel] : spread.max / spread.range;
        // With that span and a scale up to 100, a scaled 75 gives 0.75 * 408 - 204 = 102, an
        // offset of 0.4; 50 would give 0, the creature's own colours.
        offset[channel] = (share * spread.range - spread.max) / Full;
    }
    std::vector<Color> shown;
    for (std::size_t index = 0; index < 3; ++index) {
        const Color own = index < defaultColor.size() ? defaultColor[index] : Color{};
        shown.push_back({Clamp01(own.r + offset[0]), Clamp01(own.g + offset[1]), Clamp01(own.b + offset[2]), 1.0f});
    }
    return shown;
}

PlumpScaledColor ConvertPomletToScaledColor(const std::vector<Color>& pomletColor,
                                            const std::vector<Color>& defaultColor,
                                            const PlumpScaledColor& maxScaledColor)
{
    PlumpScaledColor scaled{};
    for (int channel = 0; channel < 3; ++channel) {
        float kept = 0;
        for (std::size_t index = 0; index < defaultColor.size() && index < pomletColor.size(); ++index) {
            const float diff =
                Channel(pomletColor[index], channel) * Full - Channel(defaultColor[index], channel) * Full;
            // Clamping can only shrink a change, so the largest is nearest to the true offset. In
            // the example 204 stops at 255 and shows just 51, while 51 rises by the full 102.
            if (std::fabs(diff) > std::fabs(kept))
                kept = diff;
        }
        const Spread spread = SpreadOf(defaultColor, channel);
        // Undoes the offset formula: (204 + 102) / 408 * 100 is 75 again.
        const float value = (spread.max + kept) / spread.range * maxScaledColor[channel];
        scaled[channel] = static_cast<float>(RoundHalfToEven(value));
    }
    return scaled;
}

PlumpScaledColor FromProto(const ::common::ProtoColor& color)
{
    return {static_cast<float>(color.red()), static_cast<float>(color.green()), static_cast<float>(color.blue())};
}

PlumpScaledColor Clamped(PlumpScaledColor color, const PlumpScaledColor& maxScaledColor)
{
    // The clamp needs an upper bound that is not below 0, so a negative top counts as 0 and the
    // channel becomes 0.
    for (int channel = 0; channel < 3; ++channel)
        color[channel] = std::clamp(color[channel], 0.0f, std::max(maxScaledColor[channel], 0.0f));
    return color;
}

} // namespace Verant::Pomlet::Park::PlumpPygmyColor
