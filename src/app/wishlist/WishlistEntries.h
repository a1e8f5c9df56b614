#pragma once

#include "app/model/items/ItemListEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace Filter {
enum class SortType;
}
class IUserModel;
class MasterHandler;

/// Makes the entries of the wish lists and of the lists built like them, such as the board's item picker: each entry
/// holds the viewer's own copy of the item, or a stand-in with stock 0, and is bound to the wish-list model's marks of
/// the id under which the item is wished.
class WishlistEntries {
public:
    WishlistEntries(IUserModel& model, const MasterHandler& master) : model(model), master(master) {}

    /// A hair part is wished and marked as the hair set it belongs to; every other item as itself.
    std::string WishIdOf(const ::master::ClientItemMst& item) const;
    /// An entry of one of the viewer's own items; none for an item that the masters lack.
    std::optional<ItemListEntry> FromUserItem(const Ref<const ::item::UserItem>& item, ItemListShowFlag flag) const;
    /// An entry of an item id, with what the viewer holds of it; none for an id that the masters lack.
    std::optional<ItemListEntry> FromId(const std::string& itemId, ItemListShowFlag flag,
                                        std::int64_t wishDate = 0) const;
    /// How many of the player's creatures wear the item.
    int PomletUseCount(const std::string& itemId) const;

    /// "x3", or "2/3" for a creature's fashion of which one of three is worn.
    static std::string CellLabel(int used, int stock, bool isPomletFashion);
    /// The orders that a list's filter does not offer: the player's own wishes have no oldest first, the other lists
    /// of the player no least wished first, and another player's lists neither, nor the least held first but on the
    /// wishes.
    static std::vector<Filter::SortType> HiddenSorts(bool isMyList, bool isWishTab);

private:
    std::optional<ItemListEntry> Make(Ref<const ::master::ClientItemMst> item, Ref<const ::item::UserItem> held,
                                      ItemListShowFlag flag, std::int64_t wishDate) const;

    IUserModel& model;
    const MasterHandler& master;
};

} // namespace Verant::Pomlet
