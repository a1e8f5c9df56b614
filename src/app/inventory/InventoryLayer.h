#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/inventory/InventoryModel.h"
#include "app/ui/filter/ItemFilterSetting.h"
#include "engine/core/Subscription.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class InventoryItemCell;
class Q7Button;

namespace Inventory {

class InventoryMainHeader;

/// One place of the grid around an item cell: in the present picker a frame while the item is ticked and a mark while
/// the friend wishes for it.
class InventoryListItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetCellData = Callback<CellItemData(int)>;
    using OnSelect = Callback<void(const CellItemData&)>;
    using OnCheck = Callback<void(const std::string&, bool)>;

    void Initilize(GetCellData getCellData, Callback<int(const std::string&)> getUseCount,
                   Callback<std::string(int, int)> getCellLabel, OnSelect onSelectItem, OnCheck onCheckItem);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    void OnSelectItem(const CellItemData& data);

    Ref<InventoryItemCell> cell;
    Ref<Node> selectFrame;
    Ref<Node> targetWishItemMark;
    Inventory::Mode mode = Inventory::Mode::NORMAL;
    std::string itemId;
    OnSelect onSelectItem;
    OnCheck onCheckItem;
    GetCellData getCellData;
};

/// The recycling grid of the inventory, with a picture for an empty tab.
class InventoryListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(InventoryListItem::GetCellData getSourceData, Callback<std::string(int, int)> getCellLabel,
               Callback<int(const std::string&)> getUseCount, InventoryListItem::OnSelect onSelectItem,
               InventoryListItem::OnCheck onRecycleCancel);
    /// Lays the grid out for `count` items from the top, and scrolls to `position` a frame later.
    void UpdateList(int count, float position);
    /// Lays it out again where it is.
    void UpdateListElement(int count);
    float GetCurrentScrollPosY() const;
    void ClearList();
    RectTransform& ListRect() const;

    void Describe(Fields& fields) override;

private:
    Ref<UiComponent> Create();
    Task<> ScrollSoon(float position);

    Ref<InventoryListItem> elementTemplate;
    Ref<Node> noItemIcon;
    InventoryListItem::GetCellData getSourceData;
    Callback<std::string(int, int)> getCellLabel;
    Callback<int(const std::string&)> getUseCount;
    InventoryListItem::OnSelect onSelectItem;
    InventoryListItem::OnCheck onRecycleCancel;
};

/// The inventory screen in all its modes: the main tabs, the sort and filter button, the grid, and in the present
/// picker the footer with the count of ticked kinds and the OK button. It keeps no data; the handler sets it up.
class InventoryLayer final : public AbstractSubLayer {
public:
    /// The height of the row of sub tabs, and of the priority toggle.
    static constexpr float headerHeight = 61;
    static constexpr float wishHeaderHeight = 70;

    void Setup(Inventory::Mode mode, bool isPresentTraget, Callback<> onTapFilterButton, Callback<> onTapPresentButton,
               Callback<> onTapClose, Callback<void(Inventory::Mode, bool)> onModeChange, Ref<InventoryModel> model);
    void SetMode(Inventory::Mode mode, bool isPresentTraget);
    void UpdateButtonBadge(int count);
    /// Moves the grid's top: up by the sub tabs' row where there is none, down by the priority toggle.
    void OnChangeCategory(bool isPresentTraget, bool headerSpace);
    void SetSortName(Filter::SortType sortType);
    void UpdateFilterButton(bool on);

    InventoryListLayout& GetListLayout() const { return *listLayout; }
    InventoryMainHeader& GetMainHeader() const { return *mainHeader; }
    Inventory::Mode Mode() const { return mode; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode closeMode) override;
    void OnBack(BackReason reason) override;

private:
    void SetListTop(float delta);

    Ref<InventoryListLayout> listLayout;
    Ref<InventoryMainHeader> mainHeader;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> filterButton;
    Ref<Node> filterOnObject;
    Ref<RectTransform> presentFooterObject;
    Ref<Q7Button> presentOkButton;
    Ref<Text> selectCount;
    Ref<Text> sortName;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<RectTransform> bg;
    Ref<RectTransform> listBg;
    Ref<RectTransform> footer;
    Ref<RectTransform> headerBg;

    Callback<> onTapFilterButton;
    Callback<> onTapPresentButton;
    Callback<> onTapClose;
    Ref<InventoryModel> model;
    Inventory::Mode mode = Inventory::Mode::NONE;
    Callback<void(Inventory::Mode, bool)> onModeChange;
    float defaultOffsetMaxY = 0;
    /// The creatures' sounds that this screen muted, and so unmutes when it closes.
    bool mutedCreatureSounds = false;
    ScopedSubscription badge;
};

/// What the present, trade and own-shop pickers tell the first time they open.
class InventoryPresentNotifyPopupLayer final : public ScalePopupLayer {
public:
    enum class PopupType { Present = 0, Trade = 1, MyShop = 2 };

    /// `isTarget`: a friend has been chosen, whose wishes the picker marks.
    void SetupNotify(PopupType kind, bool isTarget);
    /// The own shop's texts in place of the template's; an empty one keeps it.
    void SetupTexts(PopupType kind, const std::string& body, const std::string& note);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Text> bodyPresentText;
    Ref<Text> notePresentTargetText;
    Ref<Text> bodyTradeText;
    Ref<Text> noteTradeTargetText;
    Ref<Text> bodyMyShopText;
    Ref<Text> noteMyShopText;
    Ref<Node> noteFruitPresent;
    Ref<Node> noteFruitTrade;
    Ref<Q7Button> okButton;
};

/// Feeds the grid from the model and ticks items in the present picker by its rules: at most eight kinds, a locked
/// item asks to be unlocked, and on the creatures' tab an item that every copy of is worn asks to be taken off.
class InventoryListHandler final : public Object {
public:
    struct Actions {
        InventoryListItem::OnSelect onSelectItem;
        Callback<> onPresentMaxWarning;
        Callback<void(const std::string&, bool)> onPomletWearingAllWarning;
        Callback<int(const std::string&)> getUseCount;
        Callback<int(const std::string&)> getOwnCount;
        Callback<bool(const std::string&)> getOwnIsLock;
        Callback<void(const std::string&)> onCheckItemUnlock;
    };

    InventoryListHandler(Ref<InventoryModel> model, Ref<InventoryListLayout> listLayout);

    void Setup(Actions actions);
    /// Shows a sub tab where it was last left.
    void ShowCategoryList(SubCategory category);
    void UpdateList(float position);
    /// From the top with `clear`, else where the grid is.
    void UpdateCategoryList(bool clear);
    /// In place, as after a tick.
    void UpdateListElement();
    void OnCheckItem(const std::string& itemId, bool select);
    CellItemData GetCellData(int index) const;
    std::string GetCellLabel(int useCount, int stock) const;

    const InventoryModel::Cells& Source() const { return source; }
    SubCategory CurrentSubCategory() const { return currentSubCategory; }

private:
    Ref<InventoryModel> model;
    Weak<InventoryListLayout> listLayout;
    InventoryModel::Cells source;
    SubCategory currentSubCategory = SubCategory::None;
    Actions actions;
};

} // namespace Inventory
} // namespace Verant::Pomlet
