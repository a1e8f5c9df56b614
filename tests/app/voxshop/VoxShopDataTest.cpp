/*
 * Checks how many of a shop good a player may still buy, and when it counts as sold out or free,
 * as worked out from the store's product message alone. Product fills the messages and builds one
 * item; the tests read its derived values, or change its purchased count and stock in place and
 * read them again.
 */
#include "app/voxshop/VoxShopData.h"

#include "enum/store_enum.pb.h"
#include "master/item_master.pb.h"
#include "store/store.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

VoxShopItemData Product(int stock, int limit, int bought, const std::string& freeItemId = {})
{
    ::store::ProductInfo product;
    product.set_product_id("club-crown");
    product.set_price(120);
    product.mutable_item_list()->Add()->set_item_id("2001-1-002-PF");
    product.mutable_stock_item_info()->mutable_base_info()->set_stock_count(stock);
    product.mutable_stock_item_info()->set_buy_limit(limit);
    product.mutable_stock_item_info()->set_buy_count(bought);
    ::master::ClientItemMst item;
    item.set_id("2001-1-002-PF");
    return {product, item, {}, freeItemId};
}

} // namespace

TEST(VoxShopData, WhatAPlayerMayStillBuyIsTheLesserOfTheStockAndTheLimitLeft)
{
    constexpr int Unlimited = VoxShopProductData::Unlimited;
    // A stock of -1 comes out as Unlimited and a limit of 0 as no limit. So {-1, 3, 1} leaves 3 -
    // 1 = 2, while {10, 2, 4} would come to -2 and has to stop at 0.
    const struct {
        int stock, limit, bought, expectedStock, purchasable;
    } cases[] = {
        {-1, 3, 1, Unlimited, 2}, // a stock that never runs out
        {10, 0, 5, 10, 10},       // no limit
        {10, 2, 4, 10, 0},        // more bought than the limit now allows: never below nothing
        {3, 5, 0, 3, 3},          // the stock is the lesser
        {-1, 0, 0, Unlimited, Unlimited},
    };
    for (const auto& each : cases) {
        const VoxShopItemData item = Product(each.stock, each.limit, each.bought);
        EXPECT_EQ(item.Stock(), each.expectedStock) << each.stock << " " << each.limit << " " << each.bought;
        EXPECT_EQ(item.PurchasableCount(), each.purchasable) << each.stock << " " << each.limit << " " << each.bought;
    }
}

TEST(VoxShopData, AStockPollCountsThePlayersOwnPurchaseAndASoldOutProduct)
{
    VoxShopItemData item = Product(30, 3, 0);
    // The stock falls by the same two, 30 to 28, but the limit decides: 3 - 2 = 1 left.
    item.PurchasedCount += 2;
    item.UpdateStockInfo(28, ::store_enum::IN_STOCK);
    EXPECT_EQ(item.PurchasableCount(), 1);
    EXPECT_FALSE(item.SoldOut());
    // The limit would still allow one more, so the 0 here comes from the stock.
    item.UpdateStockInfo(0, ::store_enum::NO_STOCK);
    EXPECT_EQ(item.Stock(), 0);
    EXPECT_EQ(item.PurchasableCount(), 0);
    EXPECT_TRUE(item.SoldOut());
}

TEST(VoxShopData, OnlyTheMonthsFreeItemWearsItsTag)
{
    EXPECT_TRUE(Product(1, 1, 0, "2001-1-002-PF").IsFreeItem);
    EXPECT_FALSE(Product(1, 1, 0, "2001-1-003-PF").IsFreeItem);
    EXPECT_FALSE(Product(1, 1, 0).IsFreeItem) << "no display, no free item";
}

} // namespace Verant::Pomlet
