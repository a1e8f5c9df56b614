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

/// What a row of the item attach list shows, as bits; every row of a list has the same.
enum class ItemListShowFlag {
    None = 0,
    WishButton = 1,
    PrivateButton = 2,
    HavingCount = 4,
    HavingIcon = 8,
    DoubleIcon = 16
};

/// One item that a post can carry: the item, the player's stock of it, and the player's wish and private marks.
struct AttachlistItemData {
    Ref<const ::master::ClientItemMst> Master;
    /// Always present: a placeholder with stock 0 when the player holds none.
    Ref<const ::item::UserItem> Item;
    /// When the item was wished, for rows of the wish list; else 0.
    std::int64_t WishDate = 0;
    Ref<const ReactiveProperty<bool>> Wished;
    Ref<const ReactiveProperty<bool>> Privated;
    ItemListShowFlag ShowFlag = ItemListShowFlag::None;
    std::string IdForWish;
};

} // namespace Verant::Pomlet
