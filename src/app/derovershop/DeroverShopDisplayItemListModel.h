#pragma once

#include "app/derovershop/DeroverShopItemData.h"
#include "app/derovershop/DeroverShopParts.h"

#include <memory>
#include <vector>

namespace Verant::Pomlet {

/// One good as a shop's grid shows it: the good, and the count chosen in its cell and not yet put into the cart. One
/// object stands for each good under every tab, so a chosen count stays through a change of tab.
struct DeroverShopDisplayItemData {
    DeroverShopItemRef item;
    int purchaseCount = 0;

    /// Whether the chosen count and what the cart already holds of the good reach what the player may still buy.
    bool IsLimitWithCart(int cartCount) const;
    /// Moves the count by one, kept between 0 and what the player may still buy.
    void AddCount();
    void SubCount();
    void SetCount(std::int64_t count);
    void ClearCount() { purchaseCount = 0; }
};

using DeroverShopDisplayItemRef = std::shared_ptr<DeroverShopDisplayItemData>;

/// A cell of a grid that the grid binds to one of its goods.
class IDeroverShopDisplayListUpdateSubject {
public:
    /// Shows a good, or nothing.
    virtual void Apply(DeroverShopDisplayItemRef data) = 0;

protected:
    ~IDeroverShopDisplayListUpdateSubject() = default;
};

/// The grid that tells a cell which good it shows, once the list has bound the cell to a place.
class IDeroverShopDisplayListUpdateObserver {
public:
    virtual void OnUpdateIndex(IDeroverShopDisplayListUpdateSubject& subject, int index) = 0;

protected:
    ~IDeroverShopDisplayListUpdateObserver() = default;
};

/// A grid cell's model: the good of its entry, and the count chosen in the cell.
class DeroverShopDisplayItemListCellModel : public StreetShopPurchasableItemModel {
public:
    const DeroverShopDisplayItemRef& Data() const { return data; }
    void SetData(DeroverShopDisplayItemRef value) { data = std::move(value); }
    bool HasData() const { return data != nullptr; }

    const DeroverShopItemData& ItemData() const override { return *data->item; }
    int Count() const override { return data ? data->purchaseCount : 0; }
    /// Something chosen to put into the cart.
    bool CanAddCart() const { return Count() > 0; }

private:
    DeroverShopDisplayItemRef data;
};

/// The goods of a shop's grid, and those of the chosen tab, both in the shop's order.
class DeroverShopDisplayItemListModel {
public:
    /// One entry for each good, at count 0; the tab of all goods is chosen.
    void CreateItemList(const std::vector<DeroverShopItemRef>& goods);
    void SelectCategory(DeroverShopItemCategory category);

    const std::vector<DeroverShopDisplayItemRef>& Items() const { return items; }
    const std::vector<DeroverShopDisplayItemRef>& ViewList() const { return viewList; }
    /// The chosen tab's entry at `index`, or none past its end.
    DeroverShopDisplayItemRef At(int index) const;

private:
    std::vector<DeroverShopDisplayItemRef> items;
    std::vector<DeroverShopDisplayItemRef> viewList;
};

} // namespace Verant::Pomlet
