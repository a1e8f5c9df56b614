/*
 * Keeps the state of one opening of the inventory and turns the player's items into the cells of a
 * tab. GetOwnUserItem sends the owned items of the tab's types through the filter, builds a cell
 * from each with MakeCell, then drops or reorders cells by mode and wishes. The selection flags
 * are worked out when a cell is built, so a later tick shows only in cells built after it. Changes
 * to the present or recycle picks end by setting the reactive counts that the badges follow.
 */
#include "app/inventory/InventoryModel.h"

#include "app/inventory/OwnedItemIndex.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/ui/filter/ItemFilterHandler.h"
#include "engine/core/Shared.h"
#include "enum/item_type.pb.h"
#include "fashion/coordination.pb.h"
#include "fashion/fashion.pb.h"
#include "item/item.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Inventory {

namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id)
{
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

InventoryModel::InventoryModel(Inventory::Mode openMode, IUserModel& user, const ItemMasterRepository& items,
                               const SettingMasterRepository& settings, Ref<Filter::ItemFilterHandler> filter,
                               const std::vector<std::string>* selectedItems, Ref<std::vector<std::string>> wishItems,
                               bool presentTarget)
    : categoryList{{MainCategory::FASHION, SubCategory::ONEPIECE},
                   {MainCategory::FACE, SubCategory::EYE},
                   {MainCategory::BASE, SubCategory::TREE},
                   {MainCategory::FRUIT, SubCategory::FRUIT},
                   {MainCategory::POMLET_FASHION, SubCategory::POMLET_ALL}},
      mode(openMode),
      userModel(user),
      itemMaster(items),
      settingMaster(settings),
      itemFilterHandler(std::move(filter)),
      isPresentTraget(presentTarget),
      targetWishItemList(wishItems ? std::move(wishItems) : MakeShared<std::vector<std::string>>())
{
    // A null list means that nothing is picked yet. The copy bypasses AddPresentItem, so the count
    // has to be set here.
    if (selectedItems) {
        presentItems = *selectedItems;
        presentItemCount.SetValue(static_cast<int>(presentItems.size()));
    }
    ClearRecycleItem();
}

// Tabs

Pomlet::SubCategory InventoryModel::SubCategory() const
{
    return SubCategoryOf(curMainCategory);
}

// The constructor gives each main tab an entry, so None comes back only for a category outside
// those five.
Pomlet::SubCategory InventoryModel::SubCategoryOf(Inventory::MainCategory category) const
{
    const auto found = categoryList.find(category);
    return found == categoryList.end() ? Pomlet::SubCategory::None : found->second;
}

// Writes to the current main tab, so the main tab must be switched first: passing EYE while
// FASHION is current would make EYE the remembered sub tab of FASHION.
void InventoryModel::ChangeSubCategory(Pomlet::SubCategory category)
{
    categoryList[curMainCategory] = category;
}

void InventoryModel::SetSubCategoryToAll()
{
    categoryList[MainCategory::FASHION] = SubCategory::FASHION_ALL;
    categoryList[MainCategory::FACE] = SubCategory::FACE_ALL;
    categoryList[MainCategory::BASE] = SubCategory::POT_ALL;
    categoryList[MainCategory::POMLET_FASHION] = SubCategory::POMLET_ALL;
}

// The fruit tab is left out here and in GetOwnUserItem, which does not move wishes forward there;
// the two conditions have to change together.
bool InventoryModel::IsPriorityHeader() const
{
    return isPresentTraget && curMainCategory != MainCategory::FRUIT;
}

// Scroll positions

void InventoryModel::SaveScrollPos(Pomlet::SubCategory category, float position)
{
    // None stands for no tab, so a list that has not shown one yet leaves no position behind.
    if (category != SubCategory::None)
        scrollPosList[category] = position;
}

float InventoryModel::GetScrollPos(Pomlet::SubCategory category) const
{
    const auto found = scrollPosList.find(category);
    return found == scrollPosList.end() ? 0 : found->second;
}

// Selections

void InventoryModel::AddPresentItem(const std::string& itemId)
{
    // Ids stay unique and in the order of ticking: adding b to a, b leaves two entries and a count
    // of 2.
    if (!Contains(presentItems, itemId))
        presentItems.push_back(itemId);
    presentItemCount.SetValue(static_cast<int>(presentItems.size()));
}

void InventoryModel::RemovePresentItem(const std::string& itemId)
{
    std::erase(presentItems, itemId);
    presentItemCount.SetValue(static_cast<int>(presentItems.size()));
}

void InventoryModel::ClearPresentItem()
{
    presentItems.clear();
    presentItemCount.SetValue(0);
}

void InventoryModel::AddRecycleItem(const std::string& itemId)
{
    // An item that is already selected keeps its amount: one set to 3 stays at 3 when added again,
    // while a new one starts at 1.
    recycleItems.try_emplace(itemId, 1);
    UpdateRecycleCounts();
}

void InventoryModel::RemoveRecycleItem(const std::string& itemId)
{
    recycleItems.erase(itemId);
    UpdateRecycleCounts();
}

void InventoryModel::SetRecycleAmount(const std::string& itemId, int amount)
{
    const auto found = recycleItems.find(itemId);
    if (found == recycleItems.end())
        return;
    found->second = std::max(amount, 1);
    UpdateRecycleCounts();
}

void InventoryModel::ClearRecycleItem()
{
    recycleItems.clear();
    UpdateRecycleCounts();
}

// Recomputes all three figures from the whole map, so they cannot drift from it. Two copies at a
// price of 10 and three at 5 give 2 kinds, 5 copies and a value of 35. An item without master data
// still counts as a kind and in the copies, but adds no value.
void InventoryModel::UpdateRecycleCounts()
{
    int total = 0;
    int value = 0;
    for (const auto& [itemId, amount] : recycleItems) {
        total += amount;
        if (const auto master = itemMaster.GetOrDefault(itemId))
            value += settingMaster.GetRecyclePrice(*master) * amount;
    }
    recycleItemCount.SetValue(static_cast<int>(recycleItems.size()));
    recycleTotalCount.SetValue(total);
    recycleVozovo.SetValue(value);
}

bool InventoryModel::IsRecycleItem(const ::master::ClientItemMst* master, const ::item::UserItem* userItem) const
{
    if (!master || !userItem)
        return false;
    // At least one copy must be left over and the last one is never offered: a stock of 3 with 2
    // in use passes, 2 with 2 in use fails, and so does a single unused copy.
    return master->is_recycle() && userItem->stock() >= 2 && userItem->stock() > GetEquipCount(*master);
}

// The saved outfits

void InventoryModel::UpdateCoordinatedItems(const std::vector<const ::fashion::CoordinateInfo*>& coordinates)
{
    coordinatedItems.clear();
    for (const ::fashion::CoordinateInfo* info : coordinates)
        if (info)
            for (std::string& id : FashionProtoExteinsion::ToIds(info->coordinate().wearing()))
                coordinatedItems.insert(std::move(id));
    // Set even when the list was empty, so that "no outfit wears it" can be told from "not read
    // yet".
    coordinateCached = true;
}

// Answers false for every item while the cache flag is off, even if ids from an earlier read are
// still in the set.
bool InventoryModel::IsCoordinatedItem(const std::string& itemId) const
{
    return coordinateCached && coordinatedItems.contains(itemId);
}

// Cells

int InventoryModel::CountInUse(const IUserModel& userModel, const ::master::ClientItemMst& master)
{
    switch (master.category()) {
    case ::item_enum::island:
        // Every copy that stands on the island is in use, not only the first.
        return userModel.Pot().EquipCount(master.id());
    case ::item_enum::fashion: {
        const CoordinateList coordinates = userModel.Fashions().Coordinates();
        // The first entry is taken as what the avatar wears now; without one, nothing counts as
        // worn.
        if (coordinates.empty() || !coordinates.front())
            return 0;
        const ::fashion::Wearing& wearing = coordinates.front()->wearing();
        // A hairstyle is worn as its parts.
        if (master.type() == ::item_type_enum::HAIR)
            return std::ranges::any_of(
                       master.set_item_ids(),
                       [&](const std::string& part) { return FashionProtoExteinsion::IsEquipped(wearing, part); })
                       ? 1
                       : 0;
        return static_cast<int>(std::ranges::count(FashionProtoExteinsion::ToIds(wearing), master.id()));
    }
    default:
        return 0;
    }
}

CellItemData InventoryModel::SelectFunc(const Ref<const ::item::UserItem>& userItem) const
{
    return MakeCell(userItem, itemMaster.GetOrDefault(userItem->id()));
}

// A null master gives a cell with nothing in use instead of failing, but the user item itself must
// not be null.
CellItemData InventoryModel::MakeCell(const Ref<const ::item::UserItem>& userItem,
                                      Ref<const ::master::ClientItemMst> master) const
{
    const std::string& id = userItem->id();
    const int equipped = master ? GetEquipCount(*master) : 0;
    bool disabled = false;
    // In the own shop a cell is enabled only on an explicit Sellable; while the filter has no
    // status callback, every cell is disabled.
    if (mode == Mode::MYSHOP) {
        const auto& sellable = itemFilterHandler->Setting().GetMyShopSellableStatus;
        disabled = !sellable || sellable(id) != Filter::MyShopSellableStatus::Sellable;
    }
    return CellItemData(mode, std::move(master), userItem, equipped, Contains(presentItems, id),
                        recycleItems.contains(id), Contains(*targetWishItemList, id), disabled);
}

InventoryModel::Cells InventoryModel::GetOwnUserItem(Pomlet::SubCategory category) const
{
    const auto types = InventoryDefine::GetItemTypes(category);
    const auto kept = itemFilterHandler->DoFilterAndSort(
        OwnedItemIndex::ItemsOfTypes(userModel.Own(), itemMaster, types), types, false);
    Cells cells;
    cells.reserve(kept.size());
    // Outside the present picker each kept item becomes a cell. In it, a stock of 3 with 2 in use
    // stays and 2 with 2 in use is dropped; an item without master data goes too, before its flags
    // are read.
    for (const OwnedItemIndex::Entry& item : kept) {
        CellItemData cell = MakeCell(item.Item, item.Master);
        // Only what the player can spare may be given.
        if (mode == Mode::PRESENT && !(cell.Master && cell.Master->is_present() && cell.UserItem->stock() >= 2 &&
                                       cell.UserItem->stock() > cell.EquipedCount))
            continue;
        cells.push_back(std::move(cell));
    }
    // The partition must be stable to keep the filter's order inside both groups: a, b, c, d with
    // b and d wished for becomes b, d, a, c.
    if (curMainCategory != MainCategory::FRUIT && IsPriorityTargetWishItem && !targetWishItemList->empty())
        std::ranges::stable_partition(cells, [](const CellItemData& cell) { return cell.TargetWishItem; });
    return cells;
}

} // namespace Verant::Pomlet::Inventory
