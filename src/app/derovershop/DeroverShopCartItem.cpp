/*
 * Changes one entry's count through the good's clamp and reports whether it moved, so callers can
 * skip a needless redraw. The sum is made in 64 bits, so it cannot overflow before the clamp.
 */
#include "app/derovershop/DeroverShopCartItem.h"

namespace Verant::Pomlet {

bool DeroverShopCartItemData::AddCount(int count)
{
    const int before = purchaseCount;
    purchaseCount = itemData->ClampPurchaseCount(static_cast<std::int64_t>(purchaseCount) + count);
    return purchaseCount != before;
}

bool DeroverShopCartItemData::SubCount(int count)
{
    const int before = purchaseCount;
    purchaseCount = itemData->ClampPurchaseCount(static_cast<std::int64_t>(purchaseCount) - count);
    return purchaseCount != before;
}

} // namespace Verant::Pomlet
