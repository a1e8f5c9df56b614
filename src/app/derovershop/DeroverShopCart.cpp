/*
 * Finds, changes and sums the entries of the cart, matching goods by productId and not by object.
 * Counts set here pass through the good's own clamp, so the purchase limit is kept in one place.
 * An entry at 0 stays in the list until Refresh, but adds nothing to the totals and is left out of
 * the purchase.
 */
#include "app/derovershop/DeroverShopCart.h"

#include <algorithm>

namespace Verant::Pomlet {

void DeroverShopCartInfo::AddCart(const DeroverShopItemRef& item, int count)
{
    auto found =
        std::ranges::find_if(items, [&](const auto& entry) { return entry.itemData->productId == item->productId; });
    // insert gives back the new entry's own position, which is needed because growing the vector
    // may move it. Adding 3 to a good already at 2 clamps 5, not 3.
    if (found == items.end())
        found = items.insert(items.end(), {item, 0});
    found->AddCount(count);
}

void DeroverShopCartInfo::DeleteItem(const DeroverShopItemData& item)
{
    std::erase_if(items, [&](const auto& entry) { return entry.itemData->productId == item.productId; });
}

void DeroverShopCartInfo::UpdateCart(const DeroverShopPurchaseMap& counts)
{
    for (DeroverShopCartItemData& entry : items)
        if (const int* count = counts.Find(entry.itemData->productId))
            entry.purchaseCount = entry.itemData->ClampPurchaseCount(*count);
}

void DeroverShopCartInfo::Refresh()
{
    std::erase_if(items, [](const auto& entry) { return entry.purchaseCount == 0; });
}

// The pointer leads into the vector: adding or erasing entries can invalidate it, so use it at
// once.
const DeroverShopCartItemData* DeroverShopCartInfo::TryGetItem(const std::string& productId) const
{
    const auto found =
        std::ranges::find_if(items, [&](const auto& entry) { return entry.itemData->productId == productId; });
    return found == items.end() ? nullptr : &*found;
}

int DeroverShopCartInfo::GetCartItemCount(const std::string& productId) const
{
    const DeroverShopCartItemData* entry = TryGetItem(productId);
    return entry ? entry->purchaseCount : 0;
}

std::int64_t DeroverShopCartInfo::GetTotalItemCount() const
{
    std::int64_t total = 0;
    for (const auto& entry : items)
        total += entry.purchaseCount;
    return total;
}

std::int64_t DeroverShopCartInfo::GetTotalPrice(bool isDiscount) const
{
    std::int64_t total = 0;
    // Widened before multiplying: 50,000 pieces at 50,000 make 2,500,000,000, more than a 32-bit
    // int holds.
    for (const auto& entry : items)
        total += static_cast<std::int64_t>(entry.itemData->GetPriceByDiscount(isDiscount)) * entry.purchaseCount;
    return total;
}

DeroverShopPurchaseMap DeroverShopCartInfo::GetPurchaseItems() const
{
    DeroverShopPurchaseMap purchase;
    for (const auto& entry : items)
        if (entry.purchaseCount != 0)
            purchase.Set(entry.itemData->productId, entry.purchaseCount);
    return purchase;
}

void DeroverShopCartProxy::UpdateCount(bool isAnimation) const
{
    if (counter)
        counter->SetCount(Cart().GetTotalItemCount(), isAnimation);
}

} // namespace Verant::Pomlet
