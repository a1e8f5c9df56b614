#pragma once

#include "app/ui/items/ItemListGrid.h"
#include "app/wishlist/WishlistItemData.h"

namespace Verant::Pomlet {

/// One row of a wish list: a single item, or a bundle that holds a whole outfit.
using WishlistLayoutItemInfo = ItemListRow;

} // namespace Verant::Pomlet
