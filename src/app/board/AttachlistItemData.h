#pragma once

#include "app/model/items/ItemListEntry.h"

namespace Verant::Pomlet {

/// One item that a post can carry, as the wish lists show it.
using AttachlistItemData = ItemListEntry;

} // namespace Verant::Pomlet
