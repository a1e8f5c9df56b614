/*
 * Checks the shop's pricing, schedule, colour, sound and text rules, then the records built from
 * the store's messages. The first tests call functions with literal input. The later ones run in a
 * fixture that fixes the server's time, fill a product message, hand it with a master row to a
 * record and read the record's fields. The last test loads masters into a handler and builds a
 * whole catalogue from a reply. The tap counter and the server's time outlive a single test, so
 * both are reset here.
 */
#include "app/core/TimeUtility.h"
#include "app/core/text/StringExtentions.h"
#include "app/master/MasterHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopDefines.h"
#include "app/yamishop/YamiShopHandler.h"
#include "engine/core/Shared.h"
#include "master/all_master.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "master/setting_master.pb.h"
#include "store/store.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

using namespace YamiShopDefines;

constexpr std::int64_t Day = 24LL * 60 * 60 * 1000;

TEST(YamiShopRules, DiscountPercentageIsWholePercentRoundedDown)
{
    // The result is the part taken off: going from 1000 to 333 saves 66.7 percent, which becomes
    // 66. A price of zero or less gives 0 instead of a division, and a discount above the price
    // gives 0 instead of a negative percentage.
    const struct {
        int price, discount, expected;
    } cases[] = {{1000, 800, 20}, {1000, 600, 40}, {1000, 500, 50}, {1000, 333, 66},
                 {0, 0, 0},       {-5, 1, 0},      {100, 150, 0}};
    for (const auto& row : cases)
        EXPECT_EQ(DiscountPercentage(row.price, row.discount), row.expected) << row.price << " " << row.discount;
}

TEST(YamiShopRules, ATotalPastTheRequestsRangeIsRefused)
{
    EXPECT_EQ(TotalPrice(3, 150), 450);
    EXPECT_EQ(TotalPrice(0, 150), 0);
    // An unlimited item's counter reaches the largest count; the total must not wrap into a small number.
    EXPECT_EQ(TotalPrice(2147483647, 500), -1);
    // Twice 1073741824 is 2147483648, one more than the largest int, so this total is just past
    // the range. The largest int itself, on the next line, still passes.
    EXPECT_EQ(TotalPrice(2, 1073741824), -1);
    EXPECT_EQ(TotalPrice(1, 2147483647), 2147483647);
}

TEST(YamiShopRules, TheFirstEntryInForceDecidesTheStain)
{
    ::master::YamiShopSetting setting;
    const auto add = [&setting](::store_enum::StainLocation location, std::int64_t start, std::int64_t end) {
        auto& entry = *setting.add_stain_schedule_list();
        entry.set_location(location);
        entry.set_start_time(start);
        entry.set_end_time(end);
    };
    EXPECT_EQ(YamiShopHandler::ActiveStain(setting, 5), ::store_enum::STAIN_LOCATION_NONE);
    add(::store_enum::LABO_WORK, 100, 200);
    add(::store_enum::ZIVEVO_SHOP, 150, 300);
    // Both ends of an entry belong to it. At 200 the two entries overlap and the one added first
    // wins; at 201 that one has ended, and the second holds until 300.
    const struct {
        std::int64_t now;
        ::store_enum::StainLocation expected;
    } cases[] = {{99, ::store_enum::STAIN_LOCATION_NONE}, {100, ::store_enum::LABO_WORK},
                 {200, ::store_enum::LABO_WORK},          {201, ::store_enum::ZIVEVO_SHOP},
                 {300, ::store_enum::ZIVEVO_SHOP},        {301, ::store_enum::STAIN_LOCATION_NONE}};
    for (const auto& row : cases)
        EXPECT_EQ(YamiShopHandler::ActiveStain(setting, row.now), row.expected) << row.now;
}

TEST(YamiShopRules, ColoursAreReadOnlyInHtmlForm)
{
    const Color fallback = Color::White();
    EXPECT_EQ(ParseHtmlColor("#FF0000", fallback), (Color{1, 0, 0, 1}));
    // The last two digits are alpha: hexadecimal 80 is 128 out of 255.
    EXPECT_EQ(ParseHtmlColor("#00FF0080", fallback).a, 128.0f / 255);
    for (const char* bad : {"", "red", "#F00", "#GG0000", "FF0000"})
        EXPECT_EQ(ParseHtmlColor(bad, fallback), fallback) << bad;
}

TEST(YamiShopRules, EveryTenthPositiveTapSoundsOtherwise)
{
    YamiShopSeHandler::Reset();
    const std::string positive = ToName(UISeType::YamiShopOK);
    for (int tap = 1; tap < 10; ++tap)
        EXPECT_EQ(YamiShopSeHandler::OverrideSeIfNeeded(positive), positive) << tap;
    // Nine positive taps have been counted here. The negative sound comes back unchanged and does
    // not count, so the next positive tap is the tenth. That one starts the count over, which
    // leaves it at 1 after one more tap.
    EXPECT_EQ(YamiShopSeHandler::OverrideSeIfNeeded(ToName(UISeType::YamiShopNG)), ToName(UISeType::YamiShopNG));
    EXPECT_EQ(YamiShopSeHandler::OverrideSeIfNeeded(positive), ToName(SeType::YamiShopOK2));
    EXPECT_EQ(YamiShopSeHandler::OverrideSeIfNeeded(positive), positive);
    EXPECT_EQ(YamiShopSeHandler::Count(), 1);
}

TEST(YamiShopRules, ServerTextsBreakWhereTheyWriteBackslashN)
{
    // The literal holds a backslash followed by the letter n, and each such pair becomes one line
    // feed, also at the end of the text.
    EXPECT_EQ(StringExtentions::WithLineBreaks("a\\nb\\n"), "a\nb\n");
    EXPECT_EQ(StringExtentions::WithLineBreaks("no breaks"), "no breaks");
}

/// The shop's records read the server's clock, which stands still here.
class YamiShopData : public ::testing::Test {
protected:
    static constexpr std::int64_t Now = 1'800'000'000'000;

    void SetUp() override { TimeUtility::UpdateServerTime(Now); }
    void TearDown() override { TimeUtility::Reset(); }
};

/// A product with the given sale term, stock and limits.
::store::ProductInfo Product(std::int64_t start, std::int64_t end, int stock, int limit, int bought)
{
    ::store::ProductInfo product;
    product.set_product_id("p");
    product.add_item_list()->set_item_id("i");
    product.set_price(1000);
    product.mutable_term()->set_start_time(start);
    product.mutable_term()->set_end_time(end);
    auto& info = *product.mutable_stock_item_info();
    info.mutable_base_info()->set_stock_count(stock);
    info.set_buy_limit(limit);
    info.set_buy_count(bought);
    return product;
}

TEST_F(YamiShopData, WhatThePlayerMayBuyFollowsStockAndLimit)
{
    ::master::ClientItemMst item;
    item.set_id("i");
    // A stock of -1 means unlimited and is shown as the largest int; a limit of 0 means no limit.
    // Otherwise the smaller of the stock and limit minus bought decides, and it stops at zero: 3
    // minus 5 gives 0, not -2.
    const struct {
        int stock, limit, bought, stockShown, purchasable;
    } cases[] = {{-1, 0, 0, 2147483647, 2147483647},
                 {-1, 3, 1, 2147483647, 2},
                 {-1, 3, 5, 2147483647, 0},
                 {0, 0, 0, 0, 0},
                 {10, 3, 3, 10, 0},
                 {2, 5, 0, 2, 2}};
    for (const auto& row : cases) {
        const YamiShopItemData data(Product(0, 0, row.stock, row.limit, row.bought), item, {});
        EXPECT_EQ(data.Stock, row.stockShown);
        EXPECT_EQ(data.PurchasableCount, row.purchasable) << row.stock << " " << row.limit << " " << row.bought;
    }
}

TEST_F(YamiShopData, ItemsNeedATermAndCreaturesTakeZeroAsOpen)
{
    ::master::ClientItemMst item;
    ::master::ClientPomletMaster species;
    const std::int64_t now = Now;
    // For an item, a start and end of zero mean that it is not on sale, even with one in stock.
    // For a creature, further down, the same zeros leave the term open.
    EXPECT_FALSE(YamiShopItemData(Product(0, 0, 1, 0, 0), item, {}).IsSale());
    EXPECT_TRUE(YamiShopItemData(Product(now - Day, now + Day, 1, 0, 0), item, {}).IsSale());
    EXPECT_FALSE(YamiShopItemData(Product(now - Day, now + Day, 1, 0, 0), item, {}).IsSale(2 * Day));

    ::store::ProductPomletInfo creature;
    // Calling mutable_term creates an empty term, which is not the same as having none: once
    // clear_term has removed it, the creature is no longer on sale.
    creature.mutable_term();
    EXPECT_TRUE(YamiShopPomletItemData(creature, species, {}).IsSale());
    creature.mutable_term()->set_start_time(now + Day);
    EXPECT_FALSE(YamiShopPomletItemData(creature, species, {}).IsSale());
    creature.clear_term();
    EXPECT_FALSE(YamiShopPomletItemData(creature, species, {}).IsSale());
}

TEST_F(YamiShopData, ADiscountAddsTheSaleTagOnlyWhileItRuns)
{
    ::master::ClientItemMst item;
    const std::int64_t now = Now;
    auto product = Product(now - Day, now + Day, 5, 0, 0);
    product.mutable_yamishop_info()->add_tag_list()->set_text("NEW");
    // This refers into the product, so the later change of the end time reaches the message that
    // the second record is built from.
    auto& discount = *product.mutable_yamishop_info()->mutable_discount_info();
    discount.set_discount_price(800);
    discount.mutable_term()->set_start_time(now - Day);
    discount.mutable_term()->set_end_time(now + Day);
    const YamiShopItemData running(product, item, {});
    EXPECT_TRUE(running.IsDiscount());
    EXPECT_EQ(running.DiscountPercentage, 20);
    EXPECT_EQ(running.UnitPrice(), 800);
    ASSERT_EQ(running.GetTags().size(), 2u);
    EXPECT_EQ(running.GetTags()[1].Text, "SALE");

    // The discount ended one millisecond ago. The record still reports its price of 800, so the
    // price to pay has to be read from UnitPrice, which is back at 1000.
    discount.mutable_term()->set_end_time(now - 1);
    const YamiShopItemData ended(product, item, {});
    EXPECT_FALSE(ended.IsDiscount());
    EXPECT_EQ(ended.DiscountPrice, 800);
    EXPECT_EQ(ended.UnitPrice(), 1000);
    EXPECT_EQ(ended.GetTags().size(), 1u);

    const YamiShopItemData none(Product(0, 0, 1, 0, 0), item, {});
    EXPECT_EQ(none.DiscountPrice, -1);
    EXPECT_EQ(none.DiscountPercentage, 0);
}

TEST_F(YamiShopData, ReviewsCountAndEachEvaluationIsFiveSymbols)
{
    ::master::ClientItemMst item;
    auto product = Product(0, 0, 1, 0, 0);
    for (int index = 0; index < 3; ++index)
        product.mutable_yamishop_info()->add_review_list()->set_title("t");
    const YamiShopItemData data(product, item, {});
    EXPECT_EQ(data.Review.TotalReviewCount, 3);
    ASSERT_EQ(data.Review.CommentList.size(), 3u);
    // Counts UTF-8 characters instead of bytes: a byte whose top two bits are 10 continues the
    // character before it and is skipped, so a three-byte symbol counts once.
    const auto symbols = [](const std::string& text) {
        int count = 0;
        for (const unsigned char byte : text)
            count += (byte & 0xC0) != 0x80 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(symbols(data.Review.Evaluation), 5);
    EXPECT_EQ(symbols(data.Review.CommentList[0].Evaluation), 5);
}

TEST_F(YamiShopData, TheCatalogueKeepsWhatTheMastersKnowInOrderAndMarksOneGlitchingItem)
{
    const auto data = MakeShared<::master::AllMasterData>();
    for (const char* id : {"1-1-001-F", "1-1-002-F"}) {
        auto& row = *data->mutable_item_master()->add_item_list();
        row.set_id(id);
        row.set_name(id);
    }
    data->mutable_item_master()->set_checksum("1");
    auto& species = *data->mutable_pomlet_master()->add_pomlet_list();
    species.set_pomlet_id("006-y-000");
    data->mutable_pomlet_master()->set_checksum("1");
    // The network reference stays empty because UpdateMaster supplies the masters directly. That
    // has to happen before the catalogue is built, since it looks its ids up there.
    const Ref<MasterHandler> masters = Make<MasterHandler>(Weak<INetworkHandler>());
    masters->UpdateMaster(data);

    ::store::StoreDetailReply reply;
    // The empty string makes a product without an item, and unknown-item one that the masters
    // lack. Both stand between known ids, so dropping them must not disturb the order of the rest.
    for (const char* item : {"1-1-001-F", "", "unknown-item", "1-1-002-F"}) {
        auto& product = *reply.add_product_info_list();
        product.set_product_id(std::string("p-") + item);
        if (*item)
            product.add_item_list()->set_item_id(item);
    }
    for (const char* pomlet : {"unknown-species", "006-y-000"})
        reply.add_product_pomlet_list()->set_pomlet_id(pomlet);
    reply.mutable_yamishop_info()->set_close_date(Now + Day);

    const YamiShopItemData::HavingCount one = [](const std::string&) { return 1; };
    const YamiShopPomletItemData::CountOf two = [](const std::string&) { return 2; };
    // The qualified name is needed because the fixture of this test is also called YamiShopData
    // and hides the shop's class.
    const auto shop = Make<Verant::Pomlet::YamiShopData>(reply, *masters, true, one, two);
    ASSERT_EQ(shop->ItemDataList.size(), 2u) << "no items, or an item the masters lack, make no record";
    EXPECT_EQ(shop->ItemDataList[0]->Id, "1-1-001-F");
    EXPECT_EQ(shop->ItemDataList[1]->Id, "1-1-002-F");
    // The flags add up as 0 or 1, so the check holds whichever of the two records was marked.
    EXPECT_EQ(shop->ItemDataList[0]->IsBuggy + shop->ItemDataList[1]->IsBuggy, 1);
    ASSERT_EQ(shop->PomletItemDataList.size(), 1u);
    EXPECT_EQ(shop->PomletItemDataList[0]->HavingCount, 2);
    EXPECT_EQ(shop->CloseDate, Now + Day);
    EXPECT_EQ(shop->FindItem("p-1-1-002-F"), shop->ItemDataList[1]);
    EXPECT_FALSE(shop->FindItem("p-unknown-item"));

    const auto calm = Make<Verant::Pomlet::YamiShopData>(reply, *masters, false, one, two);
    EXPECT_FALSE(calm->ItemDataList[0]->IsBuggy || calm->ItemDataList[1]->IsBuggy);
}

} // namespace
} // namespace Verant::Pomlet
