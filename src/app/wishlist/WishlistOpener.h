#pragma once

#include "app/Prelude.h"

#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

/// How a wish list hands items on to a present or a trade request: the recipient's code, name and picture (all empty
/// from the player's own list), the items with their counts, an action that hears whether the present or trade went
/// through, and one that redraws the list. The present and the trade make theirs (`ForWishlist`), so the wish list
/// includes neither.
using WishlistOpener = Callback<void(const std::string&, const std::string&, const std::string&,
                                     std::vector<std::pair<std::string, int>>, Callback<void(bool)>, Callback<>)>;

} // namespace Verant::Pomlet
