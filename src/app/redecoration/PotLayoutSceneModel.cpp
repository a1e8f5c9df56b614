/*
 * Turns the player's items and saved layouts into list cells, and compares an edited layout with
 * the saved one. The item lists are built afresh on every call by joining owned or given ids with
 * their master rows, and both builders make their cells through MakeItemCell. The comparisons read
 * the saved layout from the user model each time, so no copy of it can grow stale here. The
 * coordinate list is cached instead: after a successful load, save or delete, UpdateCoordList
 * replaces the cells and the slot limit together, while a failed call leaves both alone.
 */
#include "app/redecoration/PotLayoutSceneModel.h"

#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/INetworkHandler.h"
#include "engine/core/Strings.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "island/coordination.client.h"
#include "island/coordination.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

using enum ::item_type_enum::ItemType;
using PotLayout::DisplayItem;
using PotLayout::SubCategory;

namespace {

bool SameEntry(const ::island::IslandEquipItem& left, const ::island::IslandEquipItem& right)
{
    return left.position() == right.position() && left.item_id() == right.item_id() &&
           left.has_offset() == right.has_offset();
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // Only as many characters as the prefix has are compared: with the prefix "tree", "Tree_01" is
    // cut to "Tree" and matches, while "tr" is too short and fails at once.
    return text.size() >= prefix.size() && ToLower(text.substr(0, prefix.size())) == ToLower(prefix);
}

bool IsBlank(std::string_view text)
{
    // An empty text counts as blank too, since all_of holds for no elements. The cast is needed
    // because std::isspace is undefined for negative values, which the bytes of non-ASCII text can
    // be where char is signed.
    return std::ranges::all_of(text, [](char letter) { return std::isspace(static_cast<unsigned char>(letter)); });
}

::island::IslandEquipItemInfo InfoOf(const PotLayoutSceneModel::Layout& layout)
{
    ::island::IslandEquipItemInfo info;
    for (const auto& entry : layout)
        *info.add_equip_items() = entry;
    return info;
}

} // namespace

// The user model, master data and network are held by reference and not owned, so they must
// outlive this model.
PotLayoutSceneModel::PotLayoutSceneModel(IUserModel& userModel, MasterHandler& master, INetworkHandler& network,
                                         bool debug)
    : userModel(userModel), master(master), network(network), debug(debug)
{}

// Defined here because the header only forward-declares the island messages, and destroying the
// layouts in the undo history needs their full types.
PotLayoutSceneModel::~PotLayoutSceneModel() = default;

::item_type_enum::ItemType PotLayoutSceneModel::TypeOf(const std::string& itemId) const
{
    const auto row = master.Item().GetOrDefault(itemId);
    // An id without a master row becomes ITEM_TYPE_NONE, so the tree checks below pass over it.
    return row ? row->type() : ITEM_TYPE_NONE;
}

// Expects an id that has a master row, which both callers check first. An empty placed test is
// allowed and leaves the cell unequipped.
DisplayItem PotLayoutSceneModel::MakeItemCell(const std::string& itemId, const PlacedTest& placed,
                                              bool enableFrame) const
{
    const auto row = master.Item().GetOrDefault(itemId);
    DisplayItem cell;
    cell.id = itemId;
    cell.category = row->category();
    cell.type = row->type();
    cell.rarity = row->rarity();
    cell.attribute = row->attribute();
    cell.equipped = placed && placed(itemId);
    cell.haveCount = CalcHaveCount(itemId);
    cell.enableFrame = enableFrame;
    cell.isNew = userModel.Operator().IsNewItem(itemId);
    return cell;
}

std::vector<DisplayItem> PotLayoutSceneModel::GetDisplayItems(SubCategory category, const PlacedTest& placed) const
{
    const auto type = PotLayout::Define::SubCategoryToItemType(category);
    // A sub-category that maps to no item type lists nothing. All is let through because it is
    // matched by item category further down, not by type.
    if (type == ITEM_TYPE_NONE && category != SubCategory::All)
        return {};

    struct Owned {
        Ref<const ::item::UserItem> item;
        Ref<const ::master::ClientItemMst> row;
    };
    std::vector<Owned> owned;
    const bool filtered = !filterStartsId.empty() && !IsBlank(filterStartsId);
    for (const auto& item : userModel.Own().Items()) {
        if (filtered && !StartsWithIgnoringCase(item->id(), filterStartsId))
            continue;
        const auto row = master.Item().GetOrDefault(item->id());
        if (!row)
            continue;
        // IslandSoundBgm takes in two item types, so it can't be compared with the single mapped
        // type as the others are.
        const bool matches = category == SubCategory::All ? row->category() == ::item_enum::island
                             : category == SubCategory::IslandSoundBgm
                                 ? row->type() == ISLAND_BGM || row->type() == ISLAND_SOUND_BGM
                                 : row->type() == type;
        if (matches)
            owned.push_back({item, row});
    }
    // The most recently updated first; among equals the higher order, then the greater id.
    std::ranges::stable_sort(owned, [](const Owned& left, const Owned& right) {
        if (left.item->update_time() != right.item->update_time())
            return left.item->update_time() > right.item->update_time();
        if (left.row->order() != right.row->order())
            return left.row->order() > right.row->order();
        return left.item->id() > right.item->id();
    });

    std::vector<DisplayItem> cells;
    cells.reserve(owned.size());
    for (const auto& entry : owned)
        cells.push_back(MakeItemCell(entry.item->id(), placed, true));
    return cells;
}

// Keeps the given ids, owned or not, as long as they have a master row; an id given twice yields
// two cells. The id filter isn't applied, and the order is by type value and then by ascending id,
// unlike the newest-first order of GetDisplayItems.
std::vector<DisplayItem> PotLayoutSceneModel::GetPlacingDisplayItems(const std::vector<std::string>& itemIds,
                                                                     const PlacedTest& placed, bool enableFrame) const
{
    std::vector<DisplayItem> cells;
    for (const auto& id : itemIds) {
        if (master.Item().GetOrDefault(id))
            cells.push_back(MakeItemCell(id, placed, enableFrame));
    }
    std::ranges::stable_sort(cells, [](const DisplayItem& left, const DisplayItem& right) {
        return left.type != right.type ? left.type < right.type : left.id < right.id;
    });
    return cells;
}

// Scans the owned items for the id and takes the stock of the first match; an item that is unknown
// or not owned counts as 0. MakeItemCell calls this for each cell, so the cost of a list grows
// with cells times owned items.
int PotLayoutSceneModel::CalcHaveCount(const std::string& itemId) const
{
    if (!master.Item().GetOrDefault(itemId))
        return 0;
    for (const auto& item : userModel.Own().Items()) {
        if (item->id() == itemId)
            return item->stock();
    }
    return 0;
}

PotLayoutSceneModel::Layout PotLayoutSceneModel::SavedLayout() const
{
    const auto saved = userModel.Pot().GetLayouts();
    if (!saved)
        return {};
    return Layout(saved->equip_items().begin(), saved->equip_items().end());
}

bool PotLayoutSceneModel::IsChanged(const Layout& layout) const
{
    const auto saved = userModel.Pot().GetLayouts();
    // SavedLayout returns an empty layout both when none is saved and when the saved one has no
    // items, so the missing case is settled first: with nothing saved, even an empty layout counts
    // as changed.
    if (!saved)
        return true;
    const Layout current = SavedLayout();
    return !std::ranges::equal(layout, current, SameEntry);
}

// Looks from the saved side: a saved tree without an equal entry in the new layout counts, so a
// tree moved to another position is reported as well as one removed. Adding a tree to an island
// that had none is not.
bool PotLayoutSceneModel::IsTreeChanged(const Layout& layout) const
{
    for (const auto& entry : SavedLayout()) {
        const bool kept = std::ranges::any_of(layout, [&entry](const auto& other) { return SameEntry(entry, other); });
        if (!kept && TypeOf(entry.item_id()) == TREE)
            return true;
    }
    return false;
}

std::optional<std::string> PotLayoutSceneModel::GetTreeItemId() const
{
    for (const auto& entry : SavedLayout()) {
        if (TypeOf(entry.item_id()) == TREE)
            return entry.item_id();
    }
    return std::nullopt;
}

Observable<> PotLayoutSceneModel::ApplyLayouts(const Layout& layout)
{
    return userModel.Operator().UpdatePotLayoutRequestAsync(InfoOf(layout), debug ? SaveMode::Debug : SaveMode::Server);
}

void PotLayoutSceneModel::PushHistory(const Layout& layout)
{
    equipHistory.Push(layout);
}

std::optional<PotLayoutSceneModel::Layout> PotLayoutSceneModel::PopHistory()
{
    return equipHistory.Pop();
}

// Replaces the whole cache, so references to earlier cells must not be kept across this call. Each
// cell holds its own shared copy of the layout and therefore doesn't depend on the reply it came
// from; the item fields stay at their defaults.
void PotLayoutSceneModel::UpdateCoordList(int slotLimit, const std::vector<::island::CoordinateInfo>& infos,
                                          bool deleteMode)
{
    coordinateSaveLimit = slotLimit;
    coordinateCachedList.clear();
    for (const auto& info : infos) {
        DisplayItem cell;
        cell.isCoordItem = true;
        cell.isDeleteMode = deleteMode;
        cell.id = info.coord_id();
        cell.equipItemInfo = std::make_shared<const ::island::IslandEquipItemInfo>(info.coordinate());
        cell.coordThumbUrl = info.thumb_url();
        coordinateCachedList.push_back(std::move(cell));
    }
}

void PotLayoutSceneModel::SetDeleteMode(bool deleteMode)
{
    for (DisplayItem& cell : coordinateCachedList)
        cell.isDeleteMode = deleteMode;
}

Task<bool> PotLayoutSceneModel::LoadCoordListAsync()
{
    const auto reply = co_await userModel.Operator().GetPotCoordinateAsync();
    if (!reply)
        co_return false;
    UpdateCoordList(reply->max_coord_slot_count(), {reply->coord_list().begin(), reply->coord_list().end()}, false);
    co_return true;
}

Task<Ref<const ::island::CoordinateSlotReply>> PotLayoutSceneModel::SaveCoordinateAsync(Layout layout,
                                                                                        std::string thumbUrl)
{
    ::island::SaveCoordinationParam request;
    request.set_thumb_url(thumbUrl);
    *request.mutable_coordinate() = InfoOf(layout);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::CoordinationClient(invoker).SaveCoordination(request); });
    if (result.Error)
        co_return nullptr;
    // The save call has already succeeded, so its reply is returned whether or not this reload
    // works. The reload also turns delete mode off.
    co_await LoadCoordListAsync();
    co_return result.Result;
}

Task<bool> PotLayoutSceneModel::DeleteCoordinateAsync(std::string coordId)
{
    ::island::CoordinateInfoRequest request;
    request.set_coord_id(coordId);
    request.set_limit(CoordinateListLimit);
    const auto result = co_await network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::island::CoordinationClient(invoker).DeleteCoordination(request); });
    if (result.Error)
        co_return false;
    // The reply brings the list itself, so no second load is needed. Delete mode stays on, which
    // lets the player go on deleting.
    UpdateCoordList(result.Result->max_coord_slot_count(),
                    {result.Result->coord_list().begin(), result.Result->coord_list().end()}, true);
    co_return true;
}

} // namespace Verant::Pomlet
