#pragma once

#include "app/board/AttachlistItemData.h"
#include "app/ui/items/ItemListEntryCell.h"
#include "app/ui/items/ItemListGrid.h"
#include "framework/list/IListItem.h"

#include <vector>

namespace bbs {
class BbsItemInfo;
}

namespace Verant::Pomlet {

/// The item picker's three lists: what the player holds, their wish list, and duplicates (the player's own items held
/// more than once, or another player's duplicates).
enum class ItemAttachMainTab { Have = 0, Wish = 1, Double = 2 };

/// One row of the picker's grid: one item, or a bundle of items under a heading.
using ItemAttachListLayoutItemInfo = ItemListRow;

/// What the cells of the picker ask of it: what any list's entries ask, and the picks.
struct ItemAttachCellActions {
    ItemListCellActions entry;
    /// Whether the last pick was taken; refused at the limit.
    Callback<bool()> getSelectItem;
    /// The items attached so far with this opening's picks.
    Callback<std::vector<::bbs::BbsItemInfo>()> getAttachItem;
};

/// An item of the picker: an entry with the frame while it is picked.
class ItemAttachCell final : public ItemListEntryCell {
public:
    void Setup(const AttachlistItemData& item, const ItemAttachCellActions& actions);

    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    void OnFrame();

    Ref<Node> flameImage;
    ItemAttachCellActions actions;
};

/// A bundle row of the picker's grid: a cell for each of its items, made again at every fill. Its cells answer taps
/// but show no frame, since they are not asked what is picked.
class ItemAttachtLayoutItemBundle final : public UiComponent {
public:
    void Setup(const ItemAttachListLayoutItemInfo& row, const ItemListCellActions& actions);

    void Describe(Fields& fields) override;

private:
    Ref<ItemAttachCell> cellTemplate;
    Ref<Node> nameLabel;
};

/// A row object of the picker's grid, which shows its row: one item's cell, or a bundle.
class ItemAttachLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetCellData = Callback<const ItemAttachListLayoutItemInfo*(int)>;

    void Initilize(GetCellData getCellData, ItemAttachCellActions actions);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<ItemAttachtLayoutItemBundle> bundle;
    Ref<ItemAttachCell> cell;
    GetCellData getCellData;
    ItemAttachCellActions actions;
};

/// The picker's grid of items: single items, or bundle rows.
class ItemAttachListLayout final : public ItemListGrid {
public:
    void Setup(ItemAttachCellActions actions);
    /// Shows new rows from the top. A change of row kind lays the grid out anew for the other row's size.
    void UpdateSource(bool isBundle, std::vector<ItemAttachListLayoutItemInfo> rows);
    bool IsBundle() const { return isBundle; }
    void ClearList();

    void Describe(Fields& fields) override;

private:
    Ref<UiComponent> Create() override;
    const Ref<ItemAttachLayoutItem>& CurrentTemplate() const { return isBundle ? bundleTemplate : singleTemplate; }

    Ref<ItemAttachLayoutItem> singleTemplate;
    Ref<ItemAttachLayoutItem> bundleTemplate;
    ItemAttachCellActions actions;
    bool isBundle = false;
};

} // namespace Verant::Pomlet
