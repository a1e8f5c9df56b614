#pragma once

namespace Verant::Pomlet {

/// The tab of a food list, which the food shop and the bio record share.
enum class FoodTabType { None = 0, Normal = 1, Special = 2, Labo = 3, PlumpPygmy = 4 };

} // namespace Verant::Pomlet
