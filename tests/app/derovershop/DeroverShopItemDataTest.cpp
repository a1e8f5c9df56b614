/*
 * Checks the arithmetic and state of a single shop good: its discount price, how many may still be
 * bought, its stock marks and its price texts. Most cases sit on an edge, such as a half to round,
 * a limit already passed or a count at the end of 32 bits. Goods are filled in by hand, except
 * where one is built from a product message and an item row.
 */
#include "app/derovershop/DeroverShopItemData.h"
#include "master/item_master.pb.h"
#include "streetstore/streetstore.pb.h"

#include <gtest/gtest.h>

#include <limits>

namespace Verant::Pomlet {
namespace {

// What a good without limit gives as its purchasable count, so callers can compare counts without
// a special case.
constexpr int NoLimit = std::numeric_limits<std::int32_t>::max();

TEST(DeroverShopItemDataTest, DiscountPricesAreReckonedInSinglePrecisionAndRoundedHalfToEven)
{
    // The halves show the rounding: 5 at 50 percent is 2.5 and goes to 2, while 7 gives 3.5 and
    // goes to 4, the even neighbour each time. 1 at 35 percent is 0.65 and stays 1, not cut to 0.
    const struct {
        int price, percent, expected;
    } cases[] = {{250, 10, 225}, {5, 50, 2}, {7, 50, 4}, {200, 35, 130}, {300, 0, 300}, {1, 35, 1}, {3, 50, 2}};
    for (const auto& each : cases) {
        EXPECT_EQ(DeroverShopItemData::GetDiscountPrice(each.price, each.percent), each.expected)
            << each.price << " at " << each.percent;
        DeroverShopItemData item;
        item.SetPrice(each.price, each.percent);
        EXPECT_EQ(item.GetPriceByDiscount(false), each.price);
        EXPECT_EQ(item.GetPriceByDiscount(true), each.expected);
    }
}

// What the player may still buy never goes below 0 or past the largest 32-bit count, and a good without limit has
// no limit text.
TEST(DeroverShopItemDataTest, TheLimitLeavesWhatThePlayerMayStillBuyAndNeverLess)
{
    // A limit below 1 means no limit, whatever was bought; 3 with 5 bought would be -2 and is held
    // at 0.
    const struct {
        int limit, bought;
        int purchasable;
    } cases[] = {{3, 1, 2}, {3, 5, 0}, {0, 7, NoLimit}, {-1, 0, NoLimit}};
    for (const auto& each : cases) {
        DeroverShopItemData item;
        item.buyLimit = each.limit;
        item.buyCount = each.bought;
        EXPECT_EQ(item.PurchasableCount(), each.purchasable) << each.limit << " with " << each.bought;
        EXPECT_EQ(item.ClampPurchaseCount(-4), 0);
        // The sum is made in 64 bits, as in 32 it would overflow before the clamp could see it.
        EXPECT_EQ(item.ClampPurchaseCount(std::int64_t{NoLimit} + 9), each.purchasable);
        EXPECT_EQ(item.IsLimitPurchaseCount(each.purchasable), true);
        EXPECT_EQ(item.GetLimitCountText().empty(), each.limit < 1);
    }
    DeroverShopItemData item;
    item.buyLimit = 3;
    item.buyCount = 1;
    // 1 bought plus the largest count stops at the largest count; wrapped, it would turn negative
    // and seem to leave much more to buy.
    item.UpdatePurchasedCount(NoLimit);
    EXPECT_EQ(item.buyCount, NoLimit) << "a count never wraps";
    EXPECT_EQ(item.PurchasableCount(), 0);
}

// A good takes its product's price, stock and limit and its item's description; without the item's row it is named
// by its item id.
TEST(DeroverShopItemDataTest, AGoodIsMadeFromItsProductAndItsItem)
{
    ::streetstore::ProductInfo product;
    product.set_product_id("top");
    auto& first = *product.add_item_list();
    first.set_item_id("1001-1-020-F");
    first.set_qty(1);
    product.set_price(250);
    // Stock 0 together with the unlimited flag checks that the flag decides, and 5 bought of 3
    // checks the floor of the limit.
    product.mutable_stock_item_info()->mutable_base_info()->set_stock_count(0);
    product.mutable_stock_item_info()->mutable_base_info()->set_unlimited(true);
    product.mutable_stock_item_info()->set_buy_limit(3);
    product.mutable_stock_item_info()->set_buy_count(5);
    ::master::ClientItemMst row;
    row.set_name("Flower Dress");
    row.set_rarity(::item_enum::RARE);
    row.set_category(::item_enum::fashion);

    // The last argument is the discount in percent: 250 less 10 percent is 225.
    const auto good = DeroverShopItemData::FromProduct(product, &row, 10);
    EXPECT_EQ(good->name, "Flower Dress");
    EXPECT_EQ(good->rarity, ::item_enum::RARE);
    EXPECT_EQ(good->GetPriceByDiscount(false), 250);
    EXPECT_EQ(good->GetPriceByDiscount(true), 225);
    EXPECT_EQ(good->PurchasableCount(), 0) << "never below 0";
    EXPECT_FALSE(good->IsSoldOut()) << "a good without limit of stock at 0 is not sold out";
    EXPECT_EQ(DeroverShopItemData::FromProduct(product, nullptr, 0)->name, "1001-1-020-F");
}

// The mark is set by a change of the figure, not by the poll itself: 5 to 5 leaves it off and 5 to
// 0 sets it.
TEST(DeroverShopItemDataTest, APollMarksAMovedStockAndLeavesAGoodWithoutLimitOfStockBe)
{
    DeroverShopItemData item;
    item.stock = 5;
    item.UpdateStock(5);
    EXPECT_FALSE(item.isStockUpdated);
    item.UpdateStock(0);
    EXPECT_TRUE(item.isStockUpdated);
    EXPECT_TRUE(item.IsSoldOut());

    DeroverShopItemData unlimited;
    unlimited.isStockUnlimited = true;
    unlimited.UpdateStock(0);
    EXPECT_FALSE(unlimited.isStockUpdated);
    EXPECT_FALSE(unlimited.IsSoldOut()) << "an unlimited good at stock 0 is not sold out";
    EXPECT_EQ(unlimited.GetStockText(), "") << "nor says how many are left";
}

// A total past the largest 32-bit figure reads as it is, never wrapped round.
TEST(DeroverShopItemDataTest, AmountsAreGroupedAndNeverWrapped)
{
    EXPECT_EQ(DeroverShopItemData::GetPriceText(1'234'567), "1,234,567");
    EXPECT_EQ(DeroverShopItemData::GetPriceText(400 - 1'600), "-1,200");
    EXPECT_EQ(DeroverShopItemData::GetPriceText(0), "0");
    EXPECT_EQ(DeroverShopItemData::GetPriceText(500LL * NoLimit), "1,073,741,823,500");
    EXPECT_EQ(DeroverShopItemData::GetPriceText(1'000 - 500LL * NoLimit), "-1,073,741,822,500");
}

} // namespace
} // namespace Verant::Pomlet
