#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

namespace Verant::Pomlet {

/// Which loading screen to show: the ordinary one or the members' club's.
enum class LoadingType { Normal, Vox };

namespace LoadingDefine {

inline constexpr Color LoadingVoxBgColor{0.4784F, 0.0862F, 0.0549F, 1.0F};
inline constexpr Color LoadingVoxHotelBgColor{0.2392F, 0.4196F, 0.2313F, 1.0F};

} // namespace LoadingDefine

} // namespace Verant::Pomlet
