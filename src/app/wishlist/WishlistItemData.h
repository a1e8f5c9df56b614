#pragma once

#include "app/model/items/ItemListEntry.h"

namespace Verant::Pomlet {

using WishlistShowFlag = ItemListShowFlag;
/// One entry of a wish list.
using WishlistItemData = ItemListEntry;

} // namespace Verant::Pomlet
