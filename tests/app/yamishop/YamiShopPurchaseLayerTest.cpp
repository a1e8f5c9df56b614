/*
 * Checks that a purchase screen holds on to the discount it opened with after that discount has
 * run out. The fixture sets the server clock to a fixed moment; the test opens the screen while
 * the discount runs, moves the clock past its end, has the screen drawn again, and compares the
 * prices shown with the price passed to the purchase callback.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopPurchaseLayer.h"
#include "master/item_master.pb.h"
#include "store/store.pb.h"

namespace Verant::Pomlet {

namespace {

// A fixed moment in milliseconds, so the terms below do not depend on when the tests run.
constexpr std::int64_t Now = 1'800'000'000'000;
constexpr std::int64_t Hour = 60LL * 60 * 1000;

/// The purchase screen on a server clock that the test moves.
class YamiShopPurchaseLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TimeUtility::UpdateServerTime(Now);
    }
    void TearDown() override
    {
        // The server time outlives the fixture, so it is reset here to keep this clock out of
        // later tests.
        TimeUtility::Reset();
        ScreenTest::TearDown();
    }

    /// Wings of 1,000 dd at 500 for the next hour, five in stock.
    static Ref<YamiShopItemData> WingsOnSaleForAnHour()
    {
        ::store::ProductInfo product;
        product.set_product_id("wings");
        product.add_item_list()->set_item_id("2000-1-001-F");
        product.set_price(1000);
        product.mutable_term()->set_start_time(Now - Hour);
        // The sale outlasts the discount by far: two hours on, the wings are still for sale and
        // only the lower price has ended.
        product.mutable_term()->set_end_time(Now + 48 * Hour);
        product.mutable_stock_item_info()->mutable_base_info()->set_stock_count(5);
        auto& discount = *product.mutable_yamishop_info()->mutable_discount_info();
        discount.set_discount_price(500);
        discount.mutable_term()->set_start_time(Now - Hour);
        discount.mutable_term()->set_end_time(Now + Hour);
        ::master::ClientItemMst item;
        item.set_id("2000-1-001-F");
        item.set_name("ちょうのはね");
        return Make<YamiShopItemData>(product, item, [](const std::string&) { return 0; });
    }
};

} // namespace

TEST_F(YamiShopPurchaseLayerTest, ADiscountThatEndsWhileTheScreenIsOpenStaysShownAsItIsCharged)
{
    const Ref<YamiShopItemData> wings = WingsOnSaleForAnHour();
    // Zero matches neither price, so a callback that never ran would show.
    int chargedEach = 0;
    const auto screen =
        Open(layers->AddLayerAsync<YamiShopPurchaseLayer>(LayerType::Middle, SubLayerType::YamiShopPurchaseLayer));
    screen->Setup(wings, 3000, {.onPurchaseButtonTapped = {this, [&](Ref<YamiShopItemData>, int, int each) {
                                                               chargedEach = each;
                                                           }}});
    Advance(0.5);
    EXPECT_TRUE(IsShown("discountObject"));
    EXPECT_EQ(TextOf("discountDdText"), "500");

    // The discount's hour runs out; a change of the balance then draws the screen again.
    TimeUtility::UpdateServerTime(Now + 2 * Hour);
    // The item itself must have dropped its discount first; otherwise the checks below would pass
    // without the screen keeping anything.
    ASSERT_FALSE(wings->IsDiscount());
    screen->Refresh(2800);
    Tap("plusButton");
    Advance(0.5);
    EXPECT_TRUE(IsShown("discountObject")) << "the price charged is the discount's, so the screen shows it";
    EXPECT_TRUE(IsShown("discountLine"));
    EXPECT_EQ(TextOf("discountDdText"), "500");
    // One pair of wings is chosen: 1 x 500 = 500, and 2,800 - 500 = 2,300 is left. At the full
    // price these would read 1,000 and 1,800.
    EXPECT_EQ(TextOf("totalDdText"), "500");
    EXPECT_EQ(TextOf("afterDdText"), "2,300dd");
    Tap("purchaseButton");
    EXPECT_EQ(chargedEach, 500);
    Screenshot("discount-kept");
}

} // namespace Verant::Pomlet
