/*
 * Converts colours between RGB and hue, saturation and value, with hue as a fraction of a full
 * turn. Alpha is dropped on the way in and comes back as 1.
 */
#include "app/rigs/color/HSV.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

Engine::Color HSV::ToRGB() const
{
    // Hue wraps, so 1.25 acts as 0.25 and -0.25 as 0.75. Hue 0.5 at full saturation and value
    // gives sector 3 and fraction 0, hence cyan (0, 1, 1).
    const float sector = (h - std::floor(h)) * 6;
    // The remainder catches a tiny negative hue that rounds up to sector 6.
    const int index = static_cast<int>(std::floor(sector)) % 6;
    const float fraction = sector - std::floor(sector);
    const float low = v * (1 - s);
    const float falling = v * (1 - s * fraction);
    const float rising = v * (1 - s * (1 - fraction));
    switch (index) {
    case 0:
        return {v, rising, low, 1};
    case 1:
        return {falling, v, low, 1};
    case 2:
        return {low, v, rising, 1};
    case 3:
        return {low, falling, v, 1};
    case 4:
        return {rising, low, v, 1};
    default:
        return {v, low, falling, 1};
    }
}

HSV ColorExtension::ToHSV(const Engine::Color& color)
{
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float range = high - low;
    float hue = 0;
    if (range > 0) {
        if (high == color.r)
            hue = (color.g - color.b) / range;
        else if (high == color.g)
            hue = 2 + (color.b - color.r) / range;
        else
            hue = 4 + (color.r - color.g) / range;
        hue /= 6;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.083, which becomes 0.917.
        if (hue < 0)
            hue += 1;
    }
    // Greys keep hue 0, and black gets saturation 0 instead of a division by zero.
    return {hue, high > 0 ? range / high : 0, high};
}

} // namespace Verant::Pomlet
