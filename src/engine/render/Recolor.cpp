/*
 * Builds a `Blend` from four plain numbers, checking their range before they are cast to
 * `BlendFactor`.
 */
#include "engine/render/Recolor.h"

#include <algorithm>

namespace Engine {

Blend Blend::FromNumbers(int sourceColor, int destinationColor, int sourceAlpha, int destinationAlpha)
{
    const auto [lowest, highest] = std::minmax({sourceColor, destinationColor, sourceAlpha, destinationAlpha});
    // Four zeros are refused as well as numbers out of range; both give a default `Blend`.
    if (lowest < 0 || highest == 0 || highest > static_cast<int>(BlendFactor::OneMinusSourceAlpha))
        return {};
    return {static_cast<BlendFactor>(sourceColor), static_cast<BlendFactor>(destinationColor),
            static_cast<BlendFactor>(sourceAlpha), static_cast<BlendFactor>(destinationAlpha)};
}

} // namespace Engine
