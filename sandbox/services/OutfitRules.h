#pragma once

// What the sandbox takes of an avatar's outfit from its player's game, before others are sent it.

#include "fashion/fashion.pb.h"
#include "sandbox/frame/Refusal.h"

#include <cmath>

namespace Sandbox::OutfitRules {

/// Refuses face settings that are no number or lie outside the [-1, 1] that the game's sliders and the rig take.
inline void RequireFaceInRange(const ::fashion::FaceAdjustInfo& face)
{
    for (const auto* part : {&face.eye(), &face.eye_brow(), &face.nose(), &face.mouth(), &face.cheek()}) {
        for (const float value : {part->position_x(), part->position_y(), part->scale()}) {
            if (!std::isfinite(value) || std::abs(value) > 1)
                throw Refusal(
                    "InvalidParameter",
                    "{{顔の調整の値が正しくありません|That face setting is out of range.|臉部調整的數值不正確}}");
        }
    }
}

} // namespace Sandbox::OutfitRules
