#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

/// One entry of the shower list: the item's master row and how many the player holds.
struct ClientShowerData {
    Ref<const ::master::ClientItemMst> itemMst;
    int stock = 0;
};

/// A shower list in display order; an entry without data is an empty cell.
using ShowerList = std::vector<std::pair<std::string, std::optional<ClientShowerData>>>;

} // namespace Verant::Pomlet
