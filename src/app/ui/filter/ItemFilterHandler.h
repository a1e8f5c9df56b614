#pragma once

#include "app/core/layer/LayerType.h"
#include "app/ui/filter/ItemFilterSetting.h"

#include <memory>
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

class ILayerHandler;
class ItemMasterRepository;

namespace Filter {

enum class Mode { NORMAL = 0, PRESENT = 1, MYSHOP = 2 };

/// Holds the filter of one item list, opens the filter screen to change it, and filters and sorts the list.
///
///     Filter::ItemFilterHandler filter(LayerHandler(), Master().Item(), {}, Filter::Mode::NORMAL);
///     const auto shown = filter.DoFilterAndSort(userItems, types);
///     filter.OpenFilterLayer({this, [this](bool changed) { if (changed) Refresh(); }}, SortType::GET_DESC,
///                            {SortType::WISH_ASC}).Forget();
class ItemFilterHandler final : public Object {
public:
    using UserItems = std::vector<Ref<const ::item::UserItem>>;
    using ItemTypes = std::vector<::item_type_enum::ItemType>;

    ItemFilterHandler(ILayerHandler& layers, const ItemMasterRepository& itemMaster, ItemFilterSetting setting,
                      Mode mode);

    const ItemFilterSetting& Setting() const { return setting; }
    void SetSetting(ItemFilterSetting value) { setting = std::move(value); }
    /// Whether the filter narrows the list beyond the mode's own least count.
    bool isFilterOn() const;

    /// `onClose` hears whether the setting changed; closing without confirming calls nothing.
    Task<> OpenFilterLayer(Callback<void(bool)> onClose, SortType defaultSort, std::vector<SortType> hiddenSortItem);
    Task<> Unload(LayerType layer);

    /// The player's items that have a master row, at least one in stock, a listed type, and pass the filter.
    UserItems DoFilterAndSort(const UserItems& items, const ItemTypes& types) const;

    /// The same for wish-list and attach-list entries, which carry `Item`, `Master` and `WishDate`.
    template<typename Entry>
    std::vector<Entry> DoFilterAndSort(const std::vector<Entry>& entries, const ItemTypes& types,
                                       bool checkTypeOnly) const
    {
        std::vector<SortEntry> kept;
        for (std::size_t index = 0; index < entries.size(); ++index) {
            const Entry& entry = entries[index];
            if (Keeps(entry.Master.Get(), *entry.Item, types, checkTypeOnly))
                kept.push_back(EntryOf(*entry.Master, *entry.Item, entry.WishDate, index));
        }
        std::vector<Entry> sorted;
        for (const std::size_t index : SortedIndices(std::move(kept), IsAscending(setting.SortTypeSetting)))
            sorted.push_back(entries[index]);
        return sorted;
    }

private:
    bool Keeps(const ::master::ClientItemMst* master, const ::item::UserItem& item, const ItemTypes& types,
               bool checkTypeOnly) const;
    SortEntry EntryOf(const ::master::ClientItemMst& master, const ::item::UserItem& item, std::int64_t wishDate,
                      std::size_t index) const;

    ILayerHandler& layerHandler;
    const ItemMasterRepository& itemMaster;
    ItemFilterSetting setting;
    Mode mode;
};

} // namespace Filter
} // namespace Verant::Pomlet
