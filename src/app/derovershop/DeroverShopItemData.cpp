/*
 * Turns a street shop's product message into the good its screens show, and works out its prices,
 * counts, texts and tab. The item master's row supplies name, description and kinds, while the
 * product supplies price, stock and limit. The counting methods build on each other: the player's
 * limit less the purchases made gives the purchasable count, which bounds both the counter and
 * what may be bought now. Later stock polls and purchases change the stored numbers, and the
 * counts and texts are worked out anew at each call.
 */
#include "app/derovershop/DeroverShopItemData.h"

#include "app/localization/LocalizeManager.h"
#include "engine/core/Format.h"
#include "streetstore/streetstore.pb.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Verant::Pomlet {

namespace {

constexpr int NoLimitCount = std::numeric_limits<std::int32_t>::max();

} // namespace

std::shared_ptr<DeroverShopItemData> DeroverShopItemData::FromProduct(const ::streetstore::ProductInfo& product,
                                                                      const ::master::ClientItemMst* master,
                                                                      int discountRate)
{
    // Only the first item of the product is read, so the list must hold at least one.
    const auto& first = product.item_list(0);
    const auto& stockInfo = product.stock_item_info();
    auto item = std::make_shared<DeroverShopItemData>();
    item->productId = product.product_id();
    item->itemId = first.item_id();
    item->name = master ? master->name() : first.item_id();
    if (master) {
        item->description = master->description();
        item->category = master->category();
        item->type = master->type();
        item->rarity = master->rarity();
        item->attribute = master->attribute();
    }
    item->quantity = first.qty();
    item->SetPrice(product.price(), discountRate);
    item->isNew = product.isnew();
    item->isStockUnlimited = stockInfo.base_info().unlimited();
    item->stock = stockInfo.base_info().stock_count();
    item->buyLimit = stockInfo.buy_limit();
    item->buyCount = stockInfo.buy_count();
    return item;
}

int DeroverShopItemData::GetDiscountPrice(int fullPrice, int rate)
{
    // At 50 percent a price of 15 becomes 7.5 and then 8, while 25 becomes 12.5 and then 12.
    const float share = static_cast<float>(100 - rate) / 100.0f;
    // The default rounding of the floating point unit: a half goes to the even neighbour.
    return static_cast<int>(std::nearbyint(share * static_cast<float>(fullPrice)));
}

void DeroverShopItemData::SetPrice(int fullPrice, int discountRate)
{
    price = fullPrice;
    discountPrice = discountRate == 0 ? fullPrice : GetDiscountPrice(fullPrice, discountRate);
}

int DeroverShopItemData::PurchasableCount() const
{
    if (!HasLimit())
        return NoLimitCount;
    // Never below 0, which also keeps the upper bound of the clamp below from falling under its
    // lower one.
    return std::max(0, buyLimit - buyCount);
}

int DeroverShopItemData::ClampPurchaseCount(std::int64_t count) const
{
    // With a limit of 5 and 3 bought, 2 remain: a count of 4 becomes 2, and -1 becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, PurchasableCount()));
}

std::int64_t DeroverShopItemData::Buyable() const
{
    std::int64_t left = isStockUnlimited ? NoLimitCount : stock;
    // The smaller bound wins: a stock of 7 with 2 left under the limit gives 2.
    left = std::min<std::int64_t>(left, PurchasableCount());
    return std::max<std::int64_t>(0, left);
}

void DeroverShopItemData::UpdateStock(int count)
{
    if (isStockUnlimited)
        return;
    // Compared before the new count is stored; a poll that brings the same count clears the mark
    // again.
    isStockUpdated = stock != count;
    stock = count;
}

void DeroverShopItemData::UpdatePurchasedCount(int count)
{
    // Kept within 32 bits: the purchasable count follows from it and never goes below 0.
    buyCount = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(buyCount) + count, NoLimitCount));
}

std::string DeroverShopItemData::GetPriceText() const
{
    return Localize("価格 : {0}GP", price);
}

std::string DeroverShopItemData::GetStockText() const
{
    if (isStockUnlimited)
        return {};
    return Localize("あと {0}個", stock);
}

std::string DeroverShopItemData::GetLimitCountText() const
{
    return HasLimit() ? Localize("ひとり{0}個まで", buyLimit) : std::string();
}

std::string DeroverShopItemData::GetBalloonText() const
{
    // Reads the limit without testing that there is one, so callers ask HasLimit first.
    return Localize("ヒトリ{0}コまで", buyLimit);
}

std::string DeroverShopItemData::GetPriceText(std::int64_t value)
{
    // In 64 bits: a cart's total may pass the largest 32-bit figure, and then reads as it is, with checkout off,
    // rather than wrapped round to a figure that was never asked.
    return FormatGrouped(value);
}

bool IsInCategory(const DeroverShopItemData& item, DeroverShopItemCategory category)
{
    switch (category) {
    case DeroverShopItemCategory::Island:
        return item.category == ::item_enum::island;
    case DeroverShopItemCategory::Diz:
        return item.category == ::item_enum::fashion;
    case DeroverShopItemCategory::Pomlet:
        return item.category == ::item_enum::pomlet_fashion;
    case DeroverShopItemCategory::All:
        return true;
    }
    // Reached only by a value outside the enumeration, which filters nothing, as All does.
    return true;
}

} // namespace Verant::Pomlet
