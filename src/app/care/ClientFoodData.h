#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace item {
class FeedEffectData;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

/// One food of a food list: its master row, what is shown while it is eaten, and how many the player may give.
struct ClientFoodData {
    Ref<const ::master::ClientItemMst> itemMst;
    /// Empty for a food without a special eating effect.
    Ref<const ::item::FeedEffectData> effect;
    int stock = 0;
    bool IsMysteryFeed = false;
};

/// A food list in display order: item id and food. An entry without data is the cell that opens the food shop, and
/// comes last.
using FoodList = std::vector<std::pair<std::string, std::optional<ClientFoodData>>>;

} // namespace Verant::Pomlet
