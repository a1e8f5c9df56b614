#pragma once

namespace Verant::Pomlet {

/// The Diz level from which a player gives items and trades them, as presents or in a trade.
inline constexpr int ItemGivingLevel = 10;

} // namespace Verant::Pomlet
