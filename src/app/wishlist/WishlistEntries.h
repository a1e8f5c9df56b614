#pragma once

#include "app/model/items/ItemListEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

namespace Filter {
class ItemFilterHandler;
enum class SortType;
} // namespace Filter
class AbstractHandler;
class IUserModel;
class MasterHandler;
enum class SubCategory;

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
    /// The order a list opens in: the player's own wishes the latest wished first, the player's other lists the latest
    /// got first, and another player's lists the latest released first.
    static Filter::SortType DefaultSort(bool isMyList, bool isWishTab);

    /// How a list chooses and orders what it shows of its entries.
    struct ShownRules {
        /// The hair parts stand among the fashion, as on the fashion of the player's own or worn items.
        bool hairAsFashion = false;
        /// Only what can be presented stands, as on the duplicates.
        bool presentsOnly = false;
        /// The filter looks at the item types only, as on what is worn.
        bool typesOnly = false;
        /// First what the viewer wishes for, as the duplicates' switch asks.
        bool wishedFirst = false;
        /// First what the viewer could give, held twice or more, as the wishes' switch asks.
        bool givableFirst = false;
    };
    /// The entries of a list of a kind of item that the filter lets through, in its order, with those that the rules
    /// bring first at the front.
    static std::vector<ItemListEntry> Shown(const std::vector<ItemListEntry>& list, SubCategory subTab,
                                            const Filter::ItemFilterHandler* filter, ShownRules rules);

    /// Puts an item on the viewer's wish list or takes it off, as every list with a wish mark does: a toast once the
    /// server took it, and the beginners' quests told either way. Whether the server took it.
    static Task<bool> CheckWish(Ref<AbstractHandler> handler, std::string wishId, bool on);

private:
    std::optional<ItemListEntry> Make(Ref<const ::master::ClientItemMst> item, Ref<const ::item::UserItem> held,
                                      ItemListShowFlag flag, std::int64_t wishDate) const;

    IUserModel& model;
    const MasterHandler& master;
};

} // namespace Verant::Pomlet
