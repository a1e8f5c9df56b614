#pragma once

namespace Verant::Pomlet {

/// The tabs of the header, and what a flight into one stands for.
enum class HeaderTabType { None = 0, Exp = 1, Stamina = 2, Verera = 3, Veriduz = 4, TreasureHunt = 5 };

} // namespace Verant::Pomlet
