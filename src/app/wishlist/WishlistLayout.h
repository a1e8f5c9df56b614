#pragma once

#include "app/ui/items/ItemListEntryCell.h"
#include "app/ui/items/ItemListGrid.h"
#include "app/wishlist/WishlistLayoutItemInfo.h"
#include "framework/list/IListItem.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// What the cells of a wish list ask of its handler.
using WishlistCellActions = ItemListCellActions;

/// An item of a wish list: an entry with the duplicate mark, and the lock of an item the viewer locked.
class WishListItemCell final : public ItemListEntryCell {
public:
    void Setup(const WishlistItemData& item, const WishlistCellActions& actions, bool isLocked);

    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Node> doubleIcon;
};

/// The body of a bundle row: a cell for each item of the outfit, made again at every fill.
class WishlistLayoutItemBundle final : public UiComponent {
public:
    void Setup(const WishlistLayoutItemInfo& row, const WishlistCellActions& actions);

    void Describe(Fields& fields) override;

private:
    Ref<WishListItemCell> cellTemplate;
    Ref<Node> nameLabel;
};

/// A row object of the list, which shows its row: one item's cell, or a bundle.
class WishlistLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetCellData = Callback<const WishlistLayoutItemInfo*(int)>;

    void Initilize(GetCellData getCellData, WishlistCellActions actions);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<WishlistLayoutItemBundle> bundle;
    Ref<WishListItemCell> cell;
    GetCellData getCellData;
    WishlistCellActions actions;
};

/// The wish list's grid: single items, or one bundle row of a whole outfit.
class WishlistLayout final : public ItemListGrid {
public:
    void Setup(WishlistCellActions actions);
    /// Shows new rows; from the top unless `isKeepScroll`. A change of row kind lays the list out anew.
    void UpdateSource(bool isBundle, std::vector<WishlistLayoutItemInfo> rows, bool isKeepScroll);
    bool IsBundle() const { return isBundle; }

    void Describe(Fields& fields) override;

private:
    Ref<UiComponent> Create() override;
    const Ref<WishlistLayoutItem>& CurrentTemplate() const { return isBundle ? bundleTemplate : singleTemplate; }

    Ref<WishlistLayoutItem> singleTemplate;
    Ref<WishlistLayoutItem> bundleTemplate;
    WishlistCellActions actions;
    bool isBundle = false;
};

} // namespace Verant::Pomlet
