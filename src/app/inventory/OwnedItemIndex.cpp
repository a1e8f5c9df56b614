#include "app/inventory/OwnedItemIndex.h"

#include "app/master/items/ItemMasterRepository.h"
#include "app/model/items/IUserItemModel.h"
#include "engine/core/Global.h"
#include "enum/item_type.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Verant::Pomlet::OwnedItemIndex {

namespace {

/// The items as last paired, and what they were paired from.
struct Index {
    std::uint64_t revision = 0;
    std::string checksum;
    std::vector<Ref<const ::item::UserItem>> items;
    /// By position in `items`: the row, and its type, so that a tab's items are found without reading the rows.
    std::vector<Ref<const ::master::ClientItemMst>> masters;
    std::vector<::item_type_enum::ItemType> types;
};

/// The indexes of the models in use, by model. A model has one for the whole run; tests and tools may make a few.
struct Indexes {
    static constexpr std::size_t Most = 4;
    std::unordered_map<const IUserItemModel*, Index> byModel;
};

/// The model's index, paired again when its items or the master table are no longer those it was paired from.
const Index& Current(const IUserItemModel& model, const ItemMasterRepository& masters)
{
    auto& indexes = Global<Indexes>().byModel;
    if (!indexes.contains(&model) && indexes.size() >= Indexes::Most)
        indexes.clear();
    Index& index = indexes[&model];
    if (index.revision == model.ItemsRevision() && index.checksum == masters.Checksum())
        return index;
    std::vector<Ref<const ::item::UserItem>> items = model.Items();
    index.revision = model.ItemsRevision();
    index.checksum = masters.Checksum();
    index.masters.clear();
    index.types.clear();
    index.masters.reserve(items.size());
    index.types.reserve(items.size());
    for (const Ref<const ::item::UserItem>& item : items) {
        Ref<const ::master::ClientItemMst> master = masters.GetOrDefault(item->id());
        index.types.push_back(master ? master->type() : ::item_type_enum::ItemType{});
        index.masters.push_back(std::move(master));
    }
    index.items = std::move(items);
    return index;
}

} // namespace

std::vector<Entry> ItemsOfTypes(const IUserItemModel& model, const ItemMasterRepository& masters,
                                const std::vector<::item_type_enum::ItemType>& types)
{
    const Index& index = Current(model, masters);
    std::vector<Entry> kept;
    for (std::size_t at = 0; at < index.items.size(); ++at) {
        if (!index.masters[at] || std::ranges::find(types, index.types[at]) == types.end())
            continue;
        if (index.items[at]->stock() >= 1)
            kept.push_back({.Item = index.items[at], .Master = index.masters[at]});
    }
    return kept;
}

} // namespace Verant::Pomlet::OwnedItemIndex
