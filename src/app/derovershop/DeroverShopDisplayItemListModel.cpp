/*
 * Keeps one shared entry for each good and filters those entries by kind into viewList. AddCount
 * and SubCount go through SetCount, where the good itself bounds the number.
 */
#include "app/derovershop/DeroverShopDisplayItemListModel.h"

namespace Verant::Pomlet {

bool DeroverShopDisplayItemData::IsLimitWithCart(int cartCount) const
{
    // Adds in 64 bits so that two large counts cannot overflow an int; 2 chosen with 3 in the cart
    // asks the good about 5.
    return item->IsLimitPurchaseCount(static_cast<std::int64_t>(purchaseCount) + cartCount);
}

void DeroverShopDisplayItemData::AddCount()
{
    SetCount(static_cast<std::int64_t>(purchaseCount) + 1);
}

void DeroverShopDisplayItemData::SubCount()
{
    SetCount(static_cast<std::int64_t>(purchaseCount) - 1);
}

void DeroverShopDisplayItemData::SetCount(std::int64_t count)
{
    purchaseCount = item->ClampPurchaseCount(count);
}

void DeroverShopDisplayItemListModel::CreateItemList(const std::vector<DeroverShopItemRef>& goods)
{
    items.clear();
    for (const DeroverShopItemRef& item : goods)
        items.push_back(std::make_shared<DeroverShopDisplayItemData>(DeroverShopDisplayItemData{item}));
    viewList = items;
}

void DeroverShopDisplayItemListModel::SelectCategory(DeroverShopItemCategory category)
{
    // Only the pointers are dropped here: the entries live on in items with their counts.
    viewList.clear();
    for (const DeroverShopDisplayItemRef& shown : items)
        if (IsInCategory(*shown->item, category))
            viewList.push_back(shown);
}

DeroverShopDisplayItemRef DeroverShopDisplayItemListModel::At(int index) const
{
    return index >= 0 && index < static_cast<int>(viewList.size()) ? viewList[index] : nullptr;
}

} // namespace Verant::Pomlet
