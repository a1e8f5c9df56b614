#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <vector>

namespace item {
class UserItem;
}
namespace master {
class ClientItemMst;
}
namespace item_type_enum {
enum ItemType : int;
}

namespace Verant::Pomlet {

class IUserItemModel;
class ItemMasterRepository;

/// The player's items together with their master rows, kept from one opening of the belongings to the next. Looking
/// up the rows of twenty thousand items takes longer than showing the screen, and they change only when items come
/// or go, or the master table is loaded anew; stocks and flags are read from the items themselves at each use.
namespace OwnedItemIndex {

/// One owned item, in the form the filter sorts.
struct Entry {
    Ref<const ::item::UserItem> Item;
    Ref<const ::master::ClientItemMst> Master;
    std::int64_t WishDate = 0;
};

/// The held items (a stock of at least 1) of these types that have a master row, in order of arrival.
std::vector<Entry> ItemsOfTypes(const IUserItemModel& items, const ItemMasterRepository& masters,
                                const std::vector<::item_type_enum::ItemType>& types);

} // namespace OwnedItemIndex
} // namespace Verant::Pomlet
