#pragma once

#include "app/core/items/InventoryDefine.h"
#include "app/ui/items/CellItemData.h"
#include "engine/reactive/ReactiveProperty.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace fashion {
class CoordinateInfo;
}

namespace Verant::Pomlet {

class IUserModel;
class ItemMasterRepository;
class SettingMasterRepository;

namespace Filter {
class ItemFilterHandler;
}

namespace Inventory {

/// The main tabs of the inventory.
enum class MainCategory { FASHION = 0, FACE = 1, BASE = 2, FRUIT = 3, POMLET_FASHION = 4 };

/// What the inventory screen reads of its model: the counts that its badges show.
class IInventoryModelDelegator {
public:
    virtual const ReactiveProperty<int>& RecycleVozovo() const = 0;
    virtual const ReactiveProperty<int>& RecycleItemCount() const = 0;
    virtual const ReactiveProperty<int>& RecycleTotalCount() const = 0;
    virtual const ReactiveProperty<int>& PresentItemCount() const = 0;

protected:
    ~IInventoryModelDelegator() = default;
};

/// One opening of the inventory: its mode, the tab shown in each main tab, the items picked, where each tab's list
/// was scrolled and which items the saved outfits wear. It builds the cells of a tab from the player's items, the
/// filter and the rules of the mode. Nothing of it outlives the opening.
class InventoryModel final : public Object, public IInventoryModelDelegator {
public:
    using Cells = std::vector<CellItemData>;

    /// `selectedItems` are copied; `targetWishItemList`, the chosen friend's wishes, is the caller's list and stays
    /// shared. `isPresentTraget`: a friend has been chosen for the present or trade.
    InventoryModel(Mode mode, IUserModel& userModel, const ItemMasterRepository& itemMaster,
                   const SettingMasterRepository& settingMaster, Ref<Filter::ItemFilterHandler> itemFilterHandler,
                   const std::vector<std::string>* selectedItems, Ref<std::vector<std::string>> targetWishItemList,
                   bool isPresentTraget);

    // Tabs

    Inventory::MainCategory MainCategory() const { return curMainCategory; }
    void SetMainCategory(Inventory::MainCategory category) { curMainCategory = category; }
    /// The sub tab chosen in the current main tab.
    Pomlet::SubCategory SubCategory() const;
    Pomlet::SubCategory SubCategoryOf(Inventory::MainCategory category) const;
    Inventory::Mode Mode() const { return mode; }
    void SetMode(Inventory::Mode value) { mode = value; }
    void ChangeCategory(Inventory::MainCategory category) { curMainCategory = category; }
    void ChangeSubCategory(Pomlet::SubCategory category);
    /// The present, trade and own-shop pickers start on the tabs of everything.
    void SetSubCategoryToAll();
    /// Whether the toggle that lists the friend's wishes first is shown.
    bool IsPriorityHeader() const;

    // Scroll positions

    void SaveScrollPos(Pomlet::SubCategory category, float position);
    float GetScrollPos(Pomlet::SubCategory category) const;
    void ClearAllScrollPos() { scrollPosList.clear(); }

    // The present selection, for presents and trades alike

    const std::vector<std::string>& PresentItems() const { return presentItems; }
    void AddPresentItem(const std::string& itemId);
    void RemovePresentItem(const std::string& itemId);
    void ClearPresentItem();

    // The recycle selection

    const std::map<std::string, int>& RecycleItems() const { return recycleItems; }
    void AddRecycleItem(const std::string& itemId);
    void RemoveRecycleItem(const std::string& itemId);
    /// Only for a selected item; less than 2 counts as 1.
    void SetRecycleAmount(const std::string& itemId, int amount);
    void ClearRecycleItem();
    bool IsRecycleItem(const ::master::ClientItemMst* master, const ::item::UserItem* userItem) const;

    // The saved outfits

    void UpdateCoordinatedItems(const std::vector<const ::fashion::CoordinateInfo*>& coordinates);
    bool IsCoordinatedItem(const std::string& itemId) const;
    bool CoordinateCached() const { return coordinateCached; }
    void SetCoordinateCached(bool cached) { coordinateCached = cached; }

    // Cells

    /// How many copies the island places or the avatar wears now; a hairstyle counts once. Creatures' wear is counted
    /// apart.
    int GetEquipCount(const ::master::ClientItemMst& master) const { return CountInUse(userModel, master); }
    static int CountInUse(const IUserModel& userModel, const ::master::ClientItemMst& master);
    CellItemData SelectFunc(const Ref<const ::item::UserItem>& userItem) const;
    /// The cells of a tab, in the filter's order; in the present picker only what can be given, and with the priority
    /// toggle on the friend's wishes first.
    Cells GetOwnUserItem(Pomlet::SubCategory category) const;

    Filter::ItemFilterHandler& ItemFilterHandler() const { return *itemFilterHandler; }

    // IInventoryModelDelegator
    const ReactiveProperty<int>& RecycleVozovo() const override { return recycleVozovo; }
    const ReactiveProperty<int>& RecycleItemCount() const override { return recycleItemCount; }
    const ReactiveProperty<int>& RecycleTotalCount() const override { return recycleTotalCount; }
    const ReactiveProperty<int>& PresentItemCount() const override { return presentItemCount; }
    const ReactiveProperty<int>& PresentTotalCount() const { return presentTotalCount; }

    /// List the friend's wishes first; set by the priority toggle.
    bool IsPriorityTargetWishItem = false;

private:
    void UpdateRecycleCounts();
    CellItemData MakeCell(const Ref<const ::item::UserItem>& userItem, Ref<const ::master::ClientItemMst> master) const;

    std::map<Inventory::MainCategory, Pomlet::SubCategory> categoryList;
    std::map<Pomlet::SubCategory, float> scrollPosList;
    Inventory::MainCategory curMainCategory = Inventory::MainCategory::FASHION;
    Inventory::Mode mode;
    IUserModel& userModel;
    const ItemMasterRepository& itemMaster;
    const SettingMasterRepository& settingMaster;
    Ref<Filter::ItemFilterHandler> itemFilterHandler;
    std::map<std::string, int> recycleItems;
    std::vector<std::string> presentItems;
    ReactiveProperty<int> recycleVozovo{0};
    ReactiveProperty<int> recycleTotalCount{0};
    ReactiveProperty<int> recycleItemCount{0};
    ReactiveProperty<int> presentTotalCount{0};
    ReactiveProperty<int> presentItemCount{0};
    bool isPresentTraget = false;
    Ref<std::vector<std::string>> targetWishItemList;
    bool coordinateCached = false;
    std::set<std::string, std::less<>> coordinatedItems;
};

} // namespace Inventory
} // namespace Verant::Pomlet
