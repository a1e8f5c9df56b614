/*
 * Checks the lucky jumbo's number formats, prize colours, seasons and sale periods. The functions
 * under test take the time or the shop reply as arguments, so no clock or server is set up. Term
 * builds a shop reply from its four bounds, which StateAt turns into a state and StateTimerDelay
 * into the wait until the next change.
 */
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "app/luckyjumbo/LuckyJumboModel.h"

#include "luckyjumbo/luckyjumbo.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {
namespace {

using namespace LuckyJumboDefine;

TEST(LuckyJumboDefineTest, NumbersArePrintedInTheTicketAndWinningForms)
{
    const struct {
        const char* digits;
        std::string ticket;
        std::string winning;
    } cases[] = {
        {"123", "00-00123", "＊＊ー＊＊１２３"},     {"1234567", "12-34567", "１２ー３４５６７"},
        {"7", "00-00007", "＊＊ー＊＊＊＊７"},       {"", "00-00000", "＊＊ー＊＊＊＊＊"},
        {"0000000", "00-00000", "００ー０００００"},
    };
    for (const auto& row : cases) {
        // Numbers are padded on the left to seven places and split after the second: "123" becomes
        // "0000123" and then "00-00123". The winning form uses full-width characters and marks the
        // places not given with asterisks.
        EXPECT_EQ(NumberToLottoString(row.digits, '0'), row.ticket) << row.digits;
        EXPECT_EQ(ToWinningString(row.digits), row.winning) << row.digits;
    }
    EXPECT_EQ(NumberToLottoString("7", '*'), "**-****7");
    // Seven is a minimum width, and the hyphen stays after the second digit.
    EXPECT_EQ(NumberToLottoString("12345678", '0'), "12-345678") << "a longer number keeps every digit";
}

TEST(LuckyJumboDefineTest, PrizeColoursSeasonsAndSamplePlaces)
{
    // Ranks 0 and 4, on either side of 1 to 3, share one colour.
    EXPECT_EQ(GetPrizeColor(0), GetPrizeColor(4));
    EXPECT_EQ(GetPrizeColor(-1), *Color::Parse("#607594"));
    EXPECT_EQ(GetPrizeColor(1, 0), *Color::Parse("#F5BC31")) << "the colour stays opaque";
    EXPECT_NE(GetPrizeColor(2), GetPrizeColor(3));

    EXPECT_EQ(SeasonOfMonth(12), LuckyJumboSeason::Winter);
    EXPECT_EQ(SeasonOfMonth(1), LuckyJumboSeason::Winter);
    EXPECT_EQ(SeasonOfMonth(2), LuckyJumboSeason::None);
    EXPECT_EQ(SeasonOfMonth(11), LuckyJumboSeason::None);
    EXPECT_EQ(SeasonOfItem("8576-1-006-P"), LuckyJumboSeason::Winter);
    EXPECT_EQ(SeasonOfItem("8548-1-010-P"), LuckyJumboSeason::None);
    EXPECT_EQ(SeasonOfItem("8548-1-009-P"), LuckyJumboSeason::None);

    // The place is random, so repeated draws check its bounds, not a value.
    for (int draw = 0; draw < 200; ++draw) {
        const Vec3 place = GetRandomSamplePosition();
        EXPECT_TRUE(place.x >= -5 && place.x <= 5 && place.y >= -7 && place.y <= 2 && place.z == 0);
    }
}

::luckyjumbo::ShopReply Term(std::int64_t start, std::int64_t end, std::int64_t exStart, std::int64_t exEnd)
{
    ::luckyjumbo::ShopReply shop;
    shop.set_start_at(start);
    shop.set_end_at(end);
    shop.set_ex_start_at(exStart);
    shop.set_ex_end_at(exEnd);
    return shop;
}

TEST(LuckyJumboModelTest, ThePeriodFollowsTheClockWithEachStartIncludedAndEachEndNot)
{
    // The bounds give Buy from 1000, Wait from 2000 and Exchange from 3000 up to 4000. Close
    // stands both before and after.
    const auto shop = Term(1000, 2000, 3000, 4000);
    const struct {
        std::int64_t now;
        LuckyJumboState state;
    } cases[] = {
        {999, LuckyJumboState::Close},  {1000, LuckyJumboState::Buy},      {1999, LuckyJumboState::Buy},
        {2000, LuckyJumboState::Wait},  {3000, LuckyJumboState::Exchange}, {3999, LuckyJumboState::Exchange},
        {4000, LuckyJumboState::Close},
    };
    for (const auto& row : cases)
        EXPECT_EQ(LuckyJumboModel::StateAt(&shop, row.now), row.state) << row.now;
    // No shop reply gives None, which is kept apart from Close.
    EXPECT_EQ(LuckyJumboModel::StateAt(nullptr, 1500), LuckyJumboState::None);

    // When the exchange starts as sales end, 2000 belongs to the exchange at once and Wait never
    // appears.
    const auto noWait = Term(1000, 2000, 2000, 4000);
    EXPECT_EQ(LuckyJumboModel::StateAt(&noWait, 2000), LuckyJumboState::Exchange);
    const auto overlapping = Term(1000, 3500, 3000, 4000);
    EXPECT_EQ(LuckyJumboModel::StateAt(&overlapping, 3200), LuckyJumboState::Buy) << "sales win over the exchange";
}

TEST(LuckyJumboModelTest, TheStateTimerWaitsForTheNextBoundAndAHundredMilliseconds)
{
    const auto shop = Term(1000, 20000, 30000, 40000);
    // The delay is the distance to the bound plus 100: 20000 - 10000 + 100 = 10100.
    EXPECT_EQ(LuckyJumboModel::StateTimerDelay(shop, 10000), 10100) << "10 s before the end of sales";
    EXPECT_EQ(LuckyJumboModel::StateTimerDelay(shop, 25000), 5100) << "in the wait, to the exchange";
    EXPECT_EQ(LuckyJumboModel::StateTimerDelay(shop, 999), std::nullopt) << "before the sales";
    EXPECT_EQ(LuckyJumboModel::StateTimerDelay(shop, 35000), std::nullopt) << "the exchange's end is not timed";
    EXPECT_EQ(LuckyJumboModel::StateTimerDelay(shop, 45000), std::nullopt);
    // Days away, in 64 bits.
    const auto weeks = Term(0, 30LL * 24 * 3600 * 1000, 31LL * 24 * 3600 * 1000, 32LL * 24 * 3600 * 1000);
    EXPECT_EQ(LuckyJumboModel::StateTimerDelay(weeks, 0), 30LL * 24 * 3600 * 1000 + 100);
}

} // namespace
} // namespace Verant::Pomlet
