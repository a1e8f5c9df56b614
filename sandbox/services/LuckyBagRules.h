#pragma once

// The lucky bags' draws, as plain functions over the sample world's bags.

#include "sandbox/services/GachaRules.h"

#include <vector>

namespace Sandbox {

/// The items of `draws` draws from the bag's pool by its weights, on the player's generator; refused for a bag with no
/// odds.
inline std::vector<::common::ItemWithQty> DrawBagItems(Context& context, stored::GachaRecord& record, std::uint64_t mid,
                                                       const stored::LuckyBagWorld::Bag& bag, int draws)
{
    std::vector<std::int64_t> weights(bag.weights().begin(), bag.weights().end());
    weights.resize(bag.pool_size(), 0);
    std::vector<::common::ItemWithQty> items;
    items.reserve(draws);
    for (int draw = 0; draw < draws; ++draw) {
        const int place = PickByWeight(weights, NextRandom(context, record, mid));
        if (place < 0)
            throw Refusal::SystemError("A lucky bag of the sample world has no odds.");
        items.push_back(bag.pool(place));
    }
    return items;
}

} // namespace Sandbox
