/*
 * Keeps one list's filter setting, runs the list's items through it and lets the filter screen
 * replace it. Filtering looks up each item's master row, drops what fails Keeps, turns the rest
 * into sort entries that remember the item's index, and rebuilds the list in the order that
 * SortedIndices returns. A confirmed setting is stored before the caller hears of it, and the
 * caller then has to filter again, as no result is kept here.
 */
#include "app/ui/filter/ItemFilterHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/filter/FilterLayer.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Filter {

namespace {

/// The present and own-shop inventories list only what the player has two or more of: the last piece stays.
int DefaultItemNum(Mode mode)
{
    return mode == Mode::NORMAL ? 0 : 2;
}

} // namespace

ItemFilterHandler::ItemFilterHandler(ILayerHandler& layers, const ItemMasterRepository& master,
                                     ItemFilterSetting initial, Mode listMode)
    : layerHandler(layers), itemMaster(master), setting(std::move(initial)), mode(listMode)
{}

bool ItemFilterHandler::isFilterOn() const
{
    // The least count is measured against the mode's own: in PRESENT, a count of 2 with no rarity
    // and no keyword is "off". The sort order plays no part.
    return !setting.isDefaultFilterSetting(DefaultItemNum(mode));
}

bool ItemFilterHandler::Keeps(const ::master::ClientItemMst* master, const ::item::UserItem& item,
                              const ItemTypes& types, bool checkTypeOnly) const
{
    // An empty type list keeps nothing; it does not mean "any type".
    if (!master || std::ranges::find(types, master->type()) == types.end())
        return false;
    return checkTypeOnly || setting.CheckFilter(item.stock(), master->rarity(), master->name());
}

SortEntry ItemFilterHandler::EntryOf(const ::master::ClientItemMst& master, const ::item::UserItem& item,
                                     std::int64_t wishDate, std::size_t index) const
{
    // The entry only views the id's characters, so the item has to outlive the sorting.
    return {
        .key = SortKey(setting.SortTypeSetting, item.create_time(), master.start_at(), master.rarity(), item.stock(),
                       wishDate),
        .order = master.order(),
        .id = item.id(),
        .index = index,
    };
}

ItemFilterHandler::UserItems ItemFilterHandler::DoFilterAndSort(const UserItems& items, const ItemTypes& types) const
{
    std::vector<Ref<const ::master::ClientItemMst>> masters;
    std::vector<SortEntry> kept;
    masters.reserve(items.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Ref<const ::master::ClientItemMst> master = itemMaster.GetOrDefault(items[index]->id());
        masters.push_back(master);
        // Stock is tested here as well because a least count of 0 would let an item with none left
        // pass. Plain items have no wish date, so under a WISH order all keys are 0 and the master
        // order decides.
        if (items[index]->stock() >= 1 && Keeps(master.Get(), *items[index], types, false))
            kept.push_back(EntryOf(*master, *items[index], 0, index));
    }
    UserItems sorted;
    for (const std::size_t index : SortedIndices(std::move(kept), IsAscending(setting.SortTypeSetting)))
        sorted.push_back(items[index]);
    return sorted;
}

Task<> ItemFilterHandler::OpenFilterLayer(Callback<void(bool)> onClose, SortType defaultSort,
                                          std::vector<SortType> hiddenSortItem)
{
    for (const SortType hidden : hiddenSortItem) {
        const int current = static_cast<int>(setting.SortTypeSetting);
        // A hidden entry names the ascending half of its pair, and adding 1 gives the descending
        // half: hiding WISH_ASC (8) also moves a list off WISH_DESC (9).
        if (current == static_cast<int>(hidden) || current == static_cast<int>(hidden) + 1) {
            setting.SortTypeSetting = defaultSort;
            break;
        }
    }
    const Ref<FilterLayer> screen =
        co_await layerHandler.AddLayerAsync<FilterLayer>(LayerType::Front, SubLayerType::FilterLayer);
    if (!screen)
        co_return;
    screen->Setup(setting,
                  {this,
                   [this, onClose](const ItemFilterSetting& confirmed) {
                       // Compared before the assignment, which would make the two equal.
                       const bool changed = !confirmed.isEqual(setting);
                       if (changed)
                           setting = confirmed;
                       onClose(changed);
                   }},
                  hiddenSortItem);
}

Task<> ItemFilterHandler::Unload(LayerType layer)
{
    co_await layerHandler.RemoveLayerAsync(CloseMode::Force, layer, {SubLayerType::FilterLayer});
}

} // namespace Verant::Pomlet::Filter
