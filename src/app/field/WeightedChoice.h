#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {
class Random;
}

namespace Verant::Pomlet::WeightedChoice {

/// The entry that a draw r in [0, sum of weights) lands on: each entry takes as many draws as its weight, in order.
std::optional<std::size_t> IndexForDraw(const std::vector<int>& weights, int draw);
/// One entry drawn by weight; none when the weights add up to 0 or less.
std::optional<std::size_t> Pick(const std::vector<int>& weights, Engine::Random& random);

} // namespace Verant::Pomlet::WeightedChoice
