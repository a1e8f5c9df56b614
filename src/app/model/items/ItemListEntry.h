#pragma once

#include "app/Prelude.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <string>

namespace item {
class UserItem;
}
namespace master {
class ClientItemMst;
}

namespace Verant::Pomlet {

/// What a row of an item list shows, as bits; every row of a list has the same.
enum class ItemListShowFlag {
    None = 0,
    WishButton = 1,
    PrivateButton = 2,
    HavingCount = 4,
    HavingIcon = 8,
    /// A duplicate mark: the item can be presented and the viewer holds two or more.
    DoubleIcon = 16,
};

/// One entry of the wish lists and of the list of items that a post can carry: the item, what the viewing player
/// holds of it, and the viewer's wish and private marks, which are the wish-list model's own properties, so that a
/// change reaches every list at once.
struct ItemListEntry {
    Ref<const ::master::ClientItemMst> Master;
    /// The viewer's copy; a placeholder with stock 0 when the viewer holds none.
    Ref<const ::item::UserItem> Item;
    /// When the item was wished, for the viewer's own wish list; else 0.
    std::int64_t WishDate = 0;
    Ref<const ReactiveProperty<bool>> Wished;
    Ref<const ReactiveProperty<bool>> Privated;
    ItemListShowFlag ShowFlag = ItemListShowFlag::None;
    /// The id under which the item is wished: a hair part's is that of its hair set.
    std::string IdForWish;
};

} // namespace Verant::Pomlet
