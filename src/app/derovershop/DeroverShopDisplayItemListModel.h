#pragma once

#include "app/derovershop/StreetShopDetail.h"

#include <memory>
#include <vector>

namespace Verant::Pomlet {

/// One good as a shop's grid shows it: the good, and the count chosen in its cell and not yet put into the cart. One
/// object stands for each good under every tab, so a chosen count stays through a change of tab.
struct DeroverShopDisplayItemData {
    DeroverShopItemRef item;
    int purchaseCount = 0;
};

using DeroverShopDisplayItemRef = std::shared_ptr<DeroverShopDisplayItemData>;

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
