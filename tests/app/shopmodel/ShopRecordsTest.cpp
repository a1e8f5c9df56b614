/*
 * Checks the plain records that the shop screens show, each built from a server message or from
 * bare numbers, with no scene or server behind them. Messages are filled only as far as a test
 * needs, so the fields left out show what a record holds by default.
 */
#include "app/shopmodel/PomletShopModel.h"
#include "app/shopmodel/PomletShopReleaseData.h"
#include "app/shopmodel/ShopDates.h"
#include "app/shopmodel/ShopDisplayRecords.h"
#include "gacha/gacha.pb.h"
#include "gacha/revival.pb.h"
#include "sale/shop/shop.pb.h"
#include "store/store.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

TEST(ShopRecords, ReleaseRecordsTakeTheirFieldsFromEachSource)
{
    ::shop::ShopReleaseData release;
    // A decoy: both texts are set, and the record must take org_text.
    release.set_text("shown nowhere");
    release.set_org_text("the theme's words");
    release.set_revival_gacha_end_date(1);
    const PomletShopReleaseData fromRelease(release);
    EXPECT_EQ(fromRelease.Text, "the theme's words");
    // The one revival end date in the message fills both fields of the record.
    EXPECT_EQ(fromRelease.RevivalEndDate, fromRelease.OperationRevivalEndDate);
    EXPECT_TRUE(IsShopDateSet(fromRelease.RevivalEndDate)) << "1 ms after 1970 is a date";
    // The start date was left out of the message, and a date of zero counts as not set.
    EXPECT_FALSE(IsShopDateSet(fromRelease.StartDate));
    EXPECT_FALSE(fromRelease.HasFashion() || fromRelease.HasIsland() || fromRelease.HasPomletFashion());

    ::gacha::GachaThemeSummary summary;
    summary.set_gacha_theme_id(1234);
    summary.set_pop_image_url("pop.png");
    const PomletShopReleaseData fromSummary(summary);
    EXPECT_EQ(fromSummary.Link, "/gacha?theme_id=1234");
    EXPECT_EQ(fromSummary.PopImageUrl, "pop.png");
    EXPECT_FALSE(fromSummary.isNew || fromSummary.isLastDay || fromSummary.isRatioChange || fromSummary.isSample);
}

TEST(ShopRecords, ThemeCategoriesAnswerTheListsFilters)
{
    // A theme answers a filter by its exact category, not by the words in its name:
    // ISLAND_AND_FASHION counts as island only, while MIX and FASHION_A match no filter. With
    // several categories, one match would be enough to turn a filter on.
    const struct {
        std::vector<::gacha_enum::GachaType> categories;
        bool fashion, island, pomlet;
    } cases[] = {
        {{::gacha_enum::ISLAND_AND_FASHION}, false, true, false},
        {{::gacha_enum::ALL}, true, true, true},
        {{::gacha_enum::FASHION_AND_POMLET_FASHION}, true, false, true},
        {{::gacha_enum::MIX, ::gacha_enum::FASHION_A}, false, false, false},
        {{}, false, false, false},
    };
    for (const auto& each : cases) {
        ::gacha::ThemeInfo info;
        for (const auto type : each.categories)
            info.add_category_list(type);
        const PomletShopReleaseData theme(info);
        EXPECT_EQ(theme.HasFashion(), each.fashion) << each.categories.size();
        EXPECT_EQ(theme.HasIsland(), each.island) << each.categories.size();
        EXPECT_EQ(theme.HasPomletFashion(), each.pomlet) << each.categories.size();
    }
}

TEST(ShopRecords, StoresWithoutAnIconAreRefusedAndPricesCarryTheirUnit)
{
    ::store::StoreInfo store;
    store.set_type(::store_enum::LUCKY_BAG);
    const ThemeItem bag(store);
    ASSERT_EQ(bag.Types.size(), 1u);
    EXPECT_EQ(bag.Types[0].first, ThemeIconType::LuckyBag);
    EXPECT_FALSE(IsShopDateSet(bag.EndDate));
    store.set_type(::store_enum::YAMISHOP);
    // The braces matter: ThemeItem(store) as a statement would declare a new variable named store
    // instead of converting the message.
    EXPECT_THROW(ThemeItem{store}, std::invalid_argument);

    const StorePurchasePrice price(1500, 1200, 20, "dd");
    // The unit follows the number directly, and zero and negative amounts are written out like
    // others.
    EXPECT_EQ(price.AddCurrencyText(0), "0dd");
    EXPECT_EQ(price.AddCurrencyText(-5), "-5dd");
    EXPECT_EQ(price.DistouncPrice(), 1200);
}

TEST(ShopRecords, TheAvatarsStagePlaceMovesWithTheZoom)
{
    // Up to zoom 0.5 the avatar stays at position. From there it moves in proportion: 0.75 is
    // halfway to 1, so (10, 20, 0) gives (5, 10, 0). Beyond 1 it stops at zoomPosition.
    Position place{.position = {0, 0, 0}, .zoomPosition = {10, 20, 0}};
    EXPECT_EQ(place.GetPosition(0.5f), Vec3(0, 0, 0));
    EXPECT_EQ(place.GetPosition(0.75f), Vec3(5, 10, 0));
    EXPECT_EQ(place.GetPosition(2), Vec3(10, 20, 0));
}

} // namespace Verant::Pomlet
