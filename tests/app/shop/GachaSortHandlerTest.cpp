/*
 * Checks how two filter settings of the gacha list compare, and when a theme in the shop's list
 * counts as ended. The settings need no clock; the themes are dated relative to Now, which the
 * fixture sets as the server time.
 */
#include "app/shop/list/GachaSortHandler.h"

#include "app/core/TimeUtility.h"
#include "app/shop/list/ShopGachaItemLayout.h"
#include "support/EngineTest.h"

#include "gacha/gacha.pb.h"

namespace Verant::Pomlet {

namespace {

/// 30 June 2024, 10:00 UTC.
constexpr std::int64_t Now = 1719741600000;

} // namespace

TEST(GachaSortHandler, SettingsAreEqualWhateverTheirCategoriesOrder)
{
    using enum GachaCategoryEnum;
    GachaListFilterSetting base;
    base.SetSetting(GachaSortType::EXECUTION_ASC, {Island, Pomlet}, 3, "はる");
    // Each row but the first changes one thing from the base: the sort, the categories, the number
    // or the keyword. {Island, Diz} has as many categories as the base, so comparing counts would
    // not be enough.
    const std::tuple<GachaSortType, std::vector<GachaCategoryEnum>, int, std::string, bool> cases[] = {
        {GachaSortType::EXECUTION_ASC, {Pomlet, Island}, 3, "はる", true},
        {GachaSortType::EXECUTION_DESC, {Island, Pomlet}, 3, "はる", false},
        {GachaSortType::EXECUTION_ASC, {Island}, 3, "はる", false},
        {GachaSortType::EXECUTION_ASC, {Island, Diz}, 3, "はる", false},
        {GachaSortType::EXECUTION_ASC, {Island, Pomlet}, 4, "はる", false},
        {GachaSortType::EXECUTION_ASC, {Island, Pomlet}, 3, "なつ", false},
    };
    for (const auto& [sort, categories, count, keyword, equal] : cases) {
        GachaListFilterSetting other;
        other.SetSetting(sort, categories, count, keyword);
        EXPECT_EQ(base.isEqual(other), equal) << categories.size() << keyword;
    }
    EXPECT_EQ(DefineGachaSort::SortTypeName(GachaSortType::PERIOD_DESC), "販売期間");
}

class ShopListItemModelTest : public EngineTest {
protected:
    ShopListItemModelTest() { TimeUtility::UpdateServerTime(Now); }
};

TEST_F(ShopListItemModelTest, AnEndedThemeIsOneWhoseEndHasPassedAndThatDoesNotRunAgain)
{
    ::gacha::ThemeInfo theme;
    // 44 characters are one too many: the title keeps 43 and adds three dots.
    theme.set_theme_name(std::string(44, 'a'));
    theme.set_start_at(Now - 86400000);
    // One millisecond past its end the theme is over, unless it is marked as a revival.
    theme.set_end_at(Now - 1);
    EXPECT_TRUE(ShopListItemModel(theme).IsEnded());
    EXPECT_EQ(ShopListItemModel(theme).Title(), std::string(43, 'a') + "...");
    theme.set_is_revival(true);
    EXPECT_FALSE(ShopListItemModel(theme).IsEnded());
    theme.set_is_revival(false);
    theme.set_end_at(Now + 1);
    EXPECT_FALSE(ShopListItemModel(theme).IsEnded());
    theme.set_start_at(0);
    // The period's text closes with the end, written as a date in local time rather than UTC.
    EXPECT_TRUE(ShopListItemModel(theme).Period().ends_with(
        TimeUtility::ToPomletDateString(TimeUtility::ServerTimeToUtcDateTime(Now + 1).ToLocal())));
}

} // namespace Verant::Pomlet
