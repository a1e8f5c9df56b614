#include "app/myshop/MyShopHandler.h"

#include <gtest/gtest.h>

#include <climits>

namespace Verant::Pomlet {
namespace {

using MyShopDefines::SellState;
using MyShopDefines::ShopState;

::myshop::MyShopInfoReply Shop(int soldToday, int most, std::initializer_list<bool> products)
{
    ::myshop::MyShopInfoReply shop;
    shop.set_sold_count_today(soldToday);
    shop.set_max_sell_count_day(most);
    for (const bool sold : products)
        shop.add_product_list()->set_is_sold(sold);
    return shop;
}

// The seller keeps the remainder of the fee's whole part, also for a price whose product with the fee passes 32 bits.
TEST(MyShopFigures, TakingsKeepWhatTheFeeLeaves)
{
    const std::tuple<int, int, int> cases[] = {
        {1000, 10, 900},   {15, 10, 14},
        {999, 5, 950},     {1, 50, 1},
        {700, 0, 700},     {700, 100, 0},
        {INT_MAX, 100, 0}, {30'000'000, 10, 27'000'000},
        {0, 10, 0},        {INT_MAX, 10, 1'932'735'283},
    };
    for (const auto& [price, fee, takings] : cases)
        EXPECT_EQ(MyShopHandler::CalculateProfit(price, fee), takings) << price << " at " << fee << "%";
}

// The day's sales and the unsold listings together stay within the day's limit, and sold products keep their place.
TEST(MyShopFigures, TheSellStateCountsSalesAndPlaces)
{
    const std::tuple<::myshop::MyShopInfoReply, SellState, int> cases[] = {
        {Shop(5, 5, {}), SellState::Sold_Max, 0},
        {Shop(0, 0, {}), SellState::Sold_Max, 0},
        {Shop(1, 5, {false, false, false, false}), SellState::Slot_Max, 0},
        {Shop(0, 4, {true, true, false, false}), SellState::Slot_Max, 2},
        {Shop(1, 5, {true, false}), SellState::Active, 3},
        {Shop(3, 10, {false, false, false, false}), SellState::Active, 3},
        {Shop(6, 5, {false}), SellState::Sold_Max, -2},
    };
    for (const auto& [shop, state, remaining] : cases) {
        EXPECT_EQ(MyShopHandler::SellStateOf(shop), state) << shop.ShortDebugString();
        EXPECT_EQ(MyShopHandler::RemainingListings(shop), remaining) << shop.ShortDebugString();
    }
}

// The event's phase turns exactly at its two end times; none is never the answer.
TEST(MyShopFigures, ThePhaseTurnsAtTheEndTimes)
{
    ::myshop::MyShopInfoReply shop;
    shop.set_event_end_at(1000);
    shop.set_item_return_end_at(2000);
    EXPECT_EQ(MyShopHandler::StateAt(shop, 999), ShopState::Open);
    EXPECT_EQ(MyShopHandler::StateAt(shop, 1000), ShopState::ItemReturn);
    EXPECT_EQ(MyShopHandler::StateAt(shop, 1999), ShopState::ItemReturn);
    EXPECT_EQ(MyShopHandler::StateAt(shop, 2000), ShopState::ItemReturnEnd);
    EXPECT_EQ(MyShopHandler::StateAt({}, 0), ShopState::ItemReturnEnd);
}

} // namespace
} // namespace Verant::Pomlet
