/*
 * Checks two rules of the park's objects that need no running scene: which thread the notice board
 * opens for a language, and how far a billboard zooms in a given time. Both are called as static
 * functions with plain values.
 */
#include "app/park/ParkBbs.h"
#include "app/park/ParkBillboards.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Verant::Pomlet::Park {
namespace {

TEST(ParkBbs, TheThreadFollowsThePlayersLanguageAndFallsBackOnTheJapaneseOne)
{
    // An empty English thread counts as none, so "en" then gets the Japanese one, as "fr" and an
    // empty language do.
    const struct {
        std::string_view language;
        std::string english;
        std::string expected;
    } cases[] = {
        {"ja", "en-thread", "ja-thread"},    {"en", "en-thread", "en-thread"}, {"en", "", "ja-thread"},
        {"zh-TW", "en-thread", "zh-thread"}, {"fr", "en-thread", "ja-thread"}, {"", "en-thread", "ja-thread"},
    };
    for (const auto& [language, english, expected] : cases)
        EXPECT_EQ(ParkBbs::GetThreadId(language, "ja-thread", english, "zh-thread"), expected) << language;
}

TEST(ParkObjectCreatorShopBillboard, TheZoomFollowsTheTimeThatPassedWhateverTheFrameRate)
{
    // Twenty-four steps at sixty a second and twelve at thirty zoom alike over the billboard's zoom.
    const float atSixty = std::pow(ParkObjectCreatorShopBillboard::ZoomFactor(1.0f / 60), 24.0f);
    // Both runs cover 0.4 seconds: 24/60 and 12/30.
    const float atThirty = std::pow(ParkObjectCreatorShopBillboard::ZoomFactor(1.0f / 30), 12.0f);
    EXPECT_NEAR(atSixty, atThirty, 1e-4);
    EXPECT_NEAR(atSixty, std::pow(ParkObjectCreatorShopBillboard::ZoomValue, 24.0f), 1e-4);
    // Compared exactly: with no time passed, the factor must leave the size untouched.
    EXPECT_EQ(ParkObjectCreatorShopBillboard::ZoomFactor(0), 1.0f);
    EXPECT_EQ(ParkObjectCreatorShopBillboard::ZoomFactor(-1), 1.0f) << "time never runs backwards into a zoom out";
}

} // namespace
} // namespace Verant::Pomlet::Park
