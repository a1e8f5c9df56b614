/*
 * Picks an index at random in proportion to integer weights, by drawing a number below their sum
 * and walking the entries until it falls inside one.
 */
#include "app/field/WeightedChoice.h"

#include "engine/core/Random.h"

#include <numeric>

namespace Verant::Pomlet::WeightedChoice {

// Weights {2, 0, 3} send draws 0 and 1 to index 0 and draws 2 to 4 to index 2; a draw of 5 gives
// none.
std::optional<std::size_t> IndexForDraw(const std::vector<int>& weights, int draw)
{
    for (std::size_t index = 0; index < weights.size(); ++index) {
        if (weights[index] > draw)
            return index;
        draw -= weights[index];
    }
    return std::nullopt;
}

std::optional<std::size_t> Pick(const std::vector<int>& weights, Engine::Random& random)
{
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    if (sum <= 0)
        return std::nullopt;
    return IndexForDraw(weights, random.Range(0, sum));
}

} // namespace Verant::Pomlet::WeightedChoice
