#pragma once

#include "app/field/PotCellObject.h"

#include <algorithm>
#include <array>

/// The scale statuses of avatars and creatures as steps from the smallest to the biggest.
namespace Verant::Pomlet::Park::ParkUtils {

using ScaleStatusType = PotCellObject::ScaleStatusType;

inline constexpr std::array<ScaleStatusType, 5> CREATURE_SCALE_LIST{ScaleStatusType::Minimum, ScaleStatusType::Small,
                                                                    ScaleStatusType::Default, ScaleStatusType::Big,
                                                                    ScaleStatusType::Maximum};

/// The status's step, -1 for one that is no step.
constexpr int GetScaleIndex(ScaleStatusType status)
{
    const auto* found = std::find(CREATURE_SCALE_LIST.begin(), CREATURE_SCALE_LIST.end(), status);
    return found == CREATURE_SCALE_LIST.end() ? -1 : static_cast<int>(found - CREATURE_SCALE_LIST.begin());
}

/// The status of a step, the ends standing for whatever lies beyond them.
constexpr ScaleStatusType GetScaleStatusType(int index)
{
    return CREATURE_SCALE_LIST[static_cast<std::size_t>(std::clamp(index, 0, 4))];
}

constexpr ScaleStatusType GetNextScale(ScaleStatusType status)
{
    return GetScaleStatusType(GetScaleIndex(status) + 1);
}

constexpr ScaleStatusType GetPrevScale(ScaleStatusType status)
{
    return GetScaleStatusType(GetScaleIndex(status) - 1);
}

} // namespace Verant::Pomlet::Park::ParkUtils
