#pragma once

#include "app/Prelude.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/Color.h"

#include <cstdint>

namespace Verant::Pomlet {

/// The notes of the coloured puff that a mystery food lets a creature give off: each with its sound and colour.
enum class GasSoundType : std::int32_t { C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6, C2 = 7 };

struct MysteryFeedGasSoundDefine {
    /// White for a note that the table lacks.
    static Color GetColor(GasSoundType type);
    /// `SeType::None` for a note that the table lacks.
    static SeType GetSeType(GasSoundType type);
};

} // namespace Verant::Pomlet
