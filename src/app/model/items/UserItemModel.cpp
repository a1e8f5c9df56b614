/*
 * Keeps the owned items of several categories in one map, with a dirty flag for each category and
 * a revision for the whole list. A list from the server clears its category's flag; a local gain
 * or loss is applied at once and sets the flag again, so the local figure stands until the next
 * fetch. The marks of new items live in a separate map and touch neither flags nor revision.
 */
#include "app/model/items/UserItemModel.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Global.h"
#include "engine/core/Shared.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

struct ItemsRevisions {
    std::uint64_t last = 0;
};

} // namespace

std::vector<::item_enum::ItemCategory> UserItemModel::KeptCategories()
{
    return {::item_enum::fashion,  ::item_enum::island, ::item_enum::fruit,
            ::item_enum::medicine, ::item_enum::food,   ::item_enum::pomlet_fashion};
}

UserItemModel::UserItemModel()
{
    // Takes a first number from the shared count, so that even an empty list has a revision of its
    // own.
    Revise();
    for (const auto category : KeptCategories())
        dirtyList.Set(category, true);
}

std::vector<Ref<const ::item::UserItem>> UserItemModel::Items() const
{
    std::vector<Ref<const ::item::UserItem>> items;
    items.reserve(ownItems.size());
    for (const auto& [id, item] : ownItems)
        items.push_back(item);
    return items;
}

Ref<::item::UserItem> UserItemModel::Find(const std::string& itemId) const
{
    // The object returned is the one that lists from Items point to, so the setters' writes show
    // there without a new revision.
    const auto* item = ownItems.Find(itemId);
    return item ? *item : nullptr;
}

int UserItemModel::HavingCount(const std::string& itemId) const
{
    const auto item = Find(itemId);
    return item ? item->stock() : -1;
}

bool UserItemModel::CheckLock(const std::string& itemId) const
{
    const auto item = Find(itemId);
    return item && item->is_locked();
}

bool UserItemModel::CheckHide(const std::string& itemId) const
{
    const auto item = Find(itemId);
    return item && item->is_hidden();
}

void UserItemModel::SetItemLock(const std::string& itemId, bool isLock)
{
    if (const auto item = Find(itemId))
        item->set_is_locked(isLock);
}

void UserItemModel::SetPrivate(const std::string& itemId, bool isPrivate)
{
    if (const auto item = Find(itemId))
        item->set_is_hidden(isPrivate);
}

void UserItemModel::SetStock(const std::string& itemId, int stock)
{
    if (const auto item = Find(itemId))
        item->set_stock(stock);
}

std::vector<::item_enum::ItemCategory> UserItemModel::GetDirtyCategories() const
{
    std::vector<::item_enum::ItemCategory> dirty;
    for (const auto& [category, isDirty] : dirtyList) {
        if (isDirty)
            dirty.push_back(category);
    }
    return dirty;
}

void UserItemModel::Revise()
{
    // Counted across all models, so that a list of another model never passes for this one's.
    revision = ++Global<ItemsRevisions>().last;
}

void UserItemModel::UpdateOwnItems(::item_enum::ItemCategory category, const std::vector<::item::UserItem>& items)
{
    Revise();
    // Cleared even when the list is empty: a category without items still counts as fetched.
    dirtyList.Set(category, false);
    for (const ::item::UserItem& item : items) {
        // An item that comes again goes to the end, whatever category held it.
        ownItems.Remove(item.id());
        ownItems.Set(item.id(), Share(item));
    }
}

void UserItemModel::UpsertItem(const std::string& id, int change, ::item_enum::ItemCategory category)
{
    // A category without an entry leaves here before anything changes, the revision included. The
    // pointer stays good to the end because nothing below alters dirtyList.
    bool* isDirty = dirtyList.Find(category);
    if (!isDirty)
        return;

    Revise();
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    if (const auto held = Find(id)) {
        // A stock of 3 with a change of -5 ends at 0, and the row stays. A loss of an item never
        // held adds no row, so its count remains -1, yet the category still becomes dirty.
        held->set_stock(std::max(0, held->stock() + change));
        held->set_update_time(now);
    } else if (change >= 0) {
        ::item::UserItem item;
        item.set_id(id);
        item.set_stock(change);
        item.set_create_time(now);
        item.set_update_time(now);
        ownItems.Set(id, Share(std::move(item)));
    }
    *isDirty = true;
}

void UserItemModel::UpsertNewItemData(const Ref<const ::master::ClientItemMst>& master)
{
    // The first row for an id wins; a repeat leaves the mark as it is.
    if (master && !newItemMasters.Contains(master->id()))
        newItemMasters.Set(master->id(), master);
}

void UserItemModel::UpdateNewItemMasters(const std::vector<Ref<const ::master::ClientItemMst>>& masters)
{
    NewItems replaced;
    for (const auto& master : masters) {
        if (master && !replaced.Contains(master->id()))
            replaced.Set(master->id(), master);
    }
    newItemMasters = std::move(replaced);
}

void UserItemModel::ResetNewItems(::item_enum::ItemCategory category)
{
    NewItems kept;
    for (const auto& [id, master] : newItemMasters) {
        // No null check is needed, since both methods that fill the map skip null rows.
        if (master->category() != category)
            kept.Set(id, master);
    }
    newItemMasters = std::move(kept);
}

void UserItemModel::Reset()
{
    Revise();
    // The entries are kept and only marked: with an emptied dirtyList nothing would count as
    // dirty, and UpsertItem would ignore every category.
    for (auto& [category, isDirty] : dirtyList)
        isDirty = true;
    ownItems.Clear();
    newItemMasters.Clear();
}

} // namespace Verant::Pomlet
