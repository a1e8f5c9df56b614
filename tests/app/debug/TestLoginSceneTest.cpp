/*
 * Checks how the login scene's typed fields become start values, and how tracking answers and
 * languages map to texts and list places. Reading gives a variant: the values when each field that
 * counts could be read, or a string when one could not.
 */
#include "support/EngineTest.h"

#include "app/debug/TestLoginScene.h"

namespace Verant::Pomlet {

TEST(TestLoginScene, AStartReadsEveryFieldFirstAndTheDateOnlyWhenItIsPassed)
{
    using Values = TestLoginScene::StartValues;
    const auto read = [](const std::string& mid, bool dateOn, const std::string& date) {
        return TestLoginScene::ReadStart("uid", mid, "code", dateOn, date);
    };
    ASSERT_TRUE(std::holds_alternative<Values>(read("18446744073709551615", false, "not a date")))
        << "a date that is not passed is not read";
    // The largest unsigned 64-bit number, which a signed or floating reading would lose.
    EXPECT_EQ(std::get<Values>(read("18446744073709551615", false, "")).mid, 18446744073709551615u);
    EXPECT_EQ(std::get<Values>(read("7", false, "x")).debugLocalTime, "");
    EXPECT_EQ(std::get<Values>(read("7", true, "2024-01-01 12:00:00")).debugLocalTime, "2024-01-01 12:00:00")
        << "the device's zone is UTC here";
    // The last number is one past the largest that fits, and is refused rather than wrapped to 0;
    // trailing letters and a sign are refused too.
    for (const char* mid : {"", "12x", "-1", "18446744073709551616"})
        EXPECT_TRUE(std::holds_alternative<std::string>(read(mid, false, ""))) << mid;
    EXPECT_TRUE(std::holds_alternative<std::string>(read("7", true, "2024/01/01 12:00")));
}

TEST(TestLoginScene, TrackingAnswersAndLanguagesHaveTheirNames)
{
    EXPECT_EQ(TestLoginScene::TrackingText(0), "0:未確定");
    EXPECT_EQ(TestLoginScene::TrackingText(3), "3:許可");
    // An answer without a name is shown as its bare number, also below 0.
    EXPECT_EQ(TestLoginScene::TrackingText(7), "7");
    EXPECT_EQ(TestLoginScene::TrackingText(-1), "-1");
    EXPECT_EQ(TestLoginScene::LanguageIndex("ja"), 0);
    EXPECT_EQ(TestLoginScene::LanguageIndex("zh-TW"), 1);
    EXPECT_EQ(TestLoginScene::LanguageIndex("en"), 2);
    EXPECT_EQ(TestLoginScene::LanguageIndex(""), 2);
}

} // namespace Verant::Pomlet
