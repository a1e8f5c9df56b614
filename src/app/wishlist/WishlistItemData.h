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

/// What a list cell shows for an entry, as bits.
enum class WishlistShowFlag {
    None = 0,
    WishButton = 1,
    PrivateButton = 2,
    HavingCount = 4,
    HavingIcon = 8,
    /// A duplicate mark: the item can be presented and the viewer holds two or more.
    DoubleIcon = 16,
};

/// One entry of a wish list: the item, what the viewing player holds of it, and the viewer's wish and private marks,
/// which are the wish-list model's own properties, so that a change reaches every list at once.
struct WishlistItemData {
    Ref<const ::master::ClientItemMst> Master;
    /// The viewer's copy; a placeholder with stock 0 when the viewer holds none.
    Ref<const ::item::UserItem> Item;
    /// When the item was wished, for the viewer's own list; else 0.
    std::int64_t WishDate = 0;
    Ref<const ReactiveProperty<bool>> Wished;
    Ref<const ReactiveProperty<bool>> Privated;
    WishlistShowFlag ShowFlag = WishlistShowFlag::None;
    /// The id under which the item is wished: a hair part's is that of its hair set.
    std::string IdForWish;
};

} // namespace Verant::Pomlet
