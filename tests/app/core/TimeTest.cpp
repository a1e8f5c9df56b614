/*
 * Exercises the clock that follows the server, the wording of time spans and dates, the language
 * tables, page addresses and birthdays. Most clock tests first set the server time and then ask
 * about moments relative to it, so nothing depends on the real date. Days turn in Japan, nine
 * hours ahead of UTC, except where an owner's zone is passed in. Wording is compared in Japanese
 * unless a test chooses another language.
 */
#include "support/EngineTest.h"

#include "app/core/Birthday.h"
#include "app/core/Configuration.h"
#include "app/core/TimeExtention.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/text/TextLanguage.h"

#include "enum/chat_gen1_enum.pb.h"

using namespace Verant::Pomlet;

namespace {

using ServerClock = EngineTest;
using Languages = EngineTest;

// Spans are in milliseconds, like the server time.
constexpr std::int64_t Minute = 60'000;
constexpr std::int64_t Hour = 60 * Minute;
// 14:59:59 UTC is 23:59:59 in Japan, so one more second brings 1 March there.
const std::int64_t LastSecondOfLeapDayInJapan = DateTime(2024, 2, 29, 14, 59, 59).UnixMilliseconds();

} // namespace

TEST_F(ServerClock, RunsOnFromItsLastSynchronisationAndTurnsTheDayInJapan)
{
    // Asking before any synchronisation is an error, so this check has to come before the first
    // update.
    EXPECT_THROW(TimeUtility::CurrentUtc(), Error);
    TimeUtility::UpdateServerTime(LastSecondOfLeapDayInJapan);
    // The result is the time left until the next day in Japan, one second here, not a point in
    // time.
    EXPECT_EQ(TimeUtility::GetNextDayUnixTimestampMillis(), 1000);
    EXPECT_EQ(TimeUtility::ToAgeString(DateTime(2000, 3, 1), "09:00:00"), "23");

    FrameLoop::Step(599);
    // The clock has run 599 since its synchronisation and still counts as fresh; at 601 it is due
    // for another.
    EXPECT_FALSE(TimeUtility::Dirty());
    EXPECT_EQ(TimeUtility::ToAgeString(DateTime(2000, 3, 1), "09:00:00"), "24");
    FrameLoop::Step(2);
    EXPECT_TRUE(TimeUtility::Dirty());
}

TEST_F(ServerClock, SpansAreWordedInTheirLargestUnit)
{
    LocalizeManager::Instance().Initialize();
    const std::int64_t now = LastSecondOfLeapDayInJapan;
    TimeUtility::UpdateServerTime(now);
    // Each span is tried forwards and backwards from now. Units are rounded down, so one
    // millisecond less than 24 hours reads as 23 hours. The negative span asks for the time until
    // something past, which gives an empty text, and the time since something still to come, which
    // reads as just now.
    const std::tuple<std::int64_t, const char*, const char*> cases[] = {
        {25 * Hour, "あと1日", "1日前"},  {24 * Hour - 1, "あと23時間", "23時間前"},
        {3 * Minute, "あと3分", "3分前"}, {Minute / 2, "まもなく", "たった今"},
        {-Hour, "", "たった今"},
    };
    for (const auto& [span, until, ago] : cases) {
        EXPECT_EQ(TimeExtention::FormatTimeUntil(now + span), until);
        EXPECT_EQ(TimeExtention::FormatTimeAgo(now - span), ago);
    }
}

TEST_F(Languages, ATextWithoutARowStaysJapaneseAndIsLogged)
{
    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    EXPECT_EQ(Localize("あと{0}日", 3), "還有3天");
    EXPECT_EQ(Localize("ない\n行"), "ない\n行");
    // The logged key joins TimeTest and the text, with the newline escaped to keep it on one line.
    ExpectError("Invalid key = TimeTest_ない\\n行");
}

TEST_F(Languages, TheTableFollowsTheLanguageTheEngineShows)
{
    LocalizeManager::Instance().SetCurrentLang("en");
    EXPECT_EQ(Localize("あと{0}日", 3), "3d left");
    // The table follows the engine, the player's choice stays.
    TextLanguage::Set("zh-TW");
    // Setting the engine's language directly swaps the table, while CurrentLang still gives the
    // "en" chosen before.
    EXPECT_EQ(Localize("あと{0}日", 3), "還有3天");
    EXPECT_EQ(LocalizeManager::Instance().CurrentLang(), "en");
    TextLanguage::Set("ja");
    EXPECT_EQ(Localize("あと{0}日", 3), "あと3日");
}

TEST_F(Languages, TheWeekdayOfADateReadsInChineseInAChineseDate)
{
    const DateTime friday(2027, 1, 1, 9, 30, 0);
    // Japanese keeps the English weekday as well; of these three languages, Chinese alone replaces
    // it.
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "2027.01.01(fri) 09:30"}, {"en", "2027.01.01(fri) 09:30"}, {"zh-TW", "2027.01.01(週五) 09:30"}};
    for (const auto& [language, shown] : cases) {
        LocalizeManager::Instance().SetCurrentLang(language);
        EXPECT_EQ(TimeUtility::ToPomletDateTimeString(friday), shown) << language;
    }
}

TEST_F(Languages, APageFallsBackToItsFirstAddress)
{
    const auto configuration =
        Configuration::Parse(R"({"servers": [{}], "pages": "http://h/", "urls": {"Terms": "a,b"}})");
    // Addresses in a list belong to languages by position: English takes the second, and Chinese,
    // having none of its own here, the first. Faq has no entry, so its address is built from the
    // base, the language and the page name. An unsupported language gets an empty map.
    EXPECT_EQ(configuration.ExternalUrl().GetSettings("en").at(ExternalUrlPage::Terms), "b");
    EXPECT_EQ(configuration.ExternalUrl().GetSettings("zh-TW").at(ExternalUrlPage::Terms), "a");
    EXPECT_EQ(configuration.ExternalUrl().GetSettings("en").at(ExternalUrlPage::Faq), "http://h/en/Faq");
    EXPECT_TRUE(configuration.ExternalUrl().GetSettings("fr").empty());
    EXPECT_EQ(configuration.Password(), configuration.Password());
}

TEST(CreatureBirthdays, FallOnTheMonthAndDayOfBirth)
{
    struct Case {
        DateTime birth;
        DateTime today;
        bool birthday;
    };
    // Someone born on 29 February has the birthday on 1 March in a common year such as 2025, but
    // not in 2028, which has a 29th. The time of day plays no part.
    const Case cases[] = {
        {DateTime(2020, 5, 17), DateTime(2026, 5, 17, 23, 59, 59), true},
        {DateTime(2020, 5, 17), DateTime(2026, 5, 18), false},
        {DateTime(2024, 2, 29), DateTime(2025, 3, 1), true},
        {DateTime(2024, 2, 29), DateTime(2025, 2, 28), false},
        {DateTime(2024, 2, 29), DateTime(2028, 3, 1), false},
        {DateTime(2024, 2, 29), DateTime(2028, 2, 29), true},
        {DateTime(2023, 3, 1), DateTime(2025, 3, 1), true},
        // Born today it is not a year old: no "Happy birthday! Age 0".
        {DateTime(2026, 12, 31, 8, 0, 0), DateTime(2026, 12, 31, 20, 0, 0), false},
        {DateTime(2024, 2, 29), DateTime(2024, 2, 29), false},
        {DateTime(2025, 12, 31), DateTime(2026, 12, 31), true},
    };
    for (const auto& [birth, today, birthday] : cases)
        EXPECT_EQ(Birthday::IsBirthdayOn(birth, today), birthday) << today.Year() << "-" << today.Month();
}

TEST_F(ServerClock, TellsABirthdayInTheOwnersZone)
{
    // 15:00 UTC on 16 May is already 17 May in Japan.
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 16, 15, 0, 0).UnixMilliseconds());
    EXPECT_TRUE(Birthday::IsBirthday(DateTime(2021, 5, 17), "09:00:00"));
    // At five hours behind UTC it is still 10:00 on 16 May.
    EXPECT_FALSE(Birthday::IsBirthday(DateTime(2021, 5, 17), "-05:00:00"));
}

TEST_F(ServerClock, FlagsDropTheHeadSayTheLastMinuteAndDateWhatIsFarOff)
{
    LocalizeManager::Instance().Initialize();
    const std::int64_t now = LastSecondOfLeapDayInJapan;
    TimeUtility::UpdateServerTime(now);
    using enum FormatTimeFlag;
    // OmitUnderMessage puts zero minutes in place of the message for less than a minute. OmitHead
    // removes the leading word but leaves that message alone. ShowDateOverDay gives a date for 25
    // hours, while one hour is still worded as a span.
    const std::tuple<std::int64_t, FormatTimeFlag, const char*> until[] = {
        {Minute / 2, OmitUnderMessage, "あと0分"},
        {Minute / 2, OmitUnderMessage | OmitHead, "0分"},
        {Minute / 2, OmitHead, "まもなく"},
        {59 * Minute, OmitHead, "59分"},
        {25 * Hour, OmitHead, "1日"},
        {25 * Hour, ShowDateOverDay, "2024/03/01まで"},
        {Hour, ShowDateOverDay, "あと1時間"},
    };
    for (const auto& [span, flags, shown] : until)
        EXPECT_EQ(TimeExtention::FormatTimeUntil(now + span, flags), shown) << span;

    // One millisecond short of four days rounds down to three, and at that distance the past is
    // still worded in days despite the flag.
    EXPECT_EQ(TimeExtention::FormatTimeAgo(now - 4 * 24 * Hour + 1, ShowDateOverDay), "3日前");
    // Just under three minutes ago still reads as just now; minutes are named from three on.
    EXPECT_EQ(TimeExtention::FormatTimeAgo(now - 3 * Minute + 1), "たった今");
    EXPECT_EQ(TimeExtention::FormatTimeAgo(now - 24 * Hour), "1日前");
}

TEST_F(ServerClock, BothBoundingHoursBelongToTheDay)
{
    const std::pair<DateTime, chat_gen1_enum::ObjectType> cases[] = {
        {DateTime(2027, 1, 1, 6, 0, 0), chat_gen1_enum::DAY},
        {DateTime(2027, 1, 1, 18, 59, 0), chat_gen1_enum::DAY},
        {DateTime(2027, 1, 1, 5, 59, 0), chat_gen1_enum::NIGHT},
        {DateTime(2027, 1, 1, 19, 0, 0), chat_gen1_enum::NIGHT},
    };
    for (const auto& [japan, expected] : cases) {
        // The clock takes UTC, so the Japanese time of the case is converted first.
        TimeUtility::UpdateServerTime(TimeUtility::JSTtoUTC(japan).UnixMilliseconds());
        EXPECT_EQ(TimeUtility::GetDayOrNight(true, 6, 18), expected) << japan.Hour();
    }
    // An offset may be negative, and text that cannot be read gives zero.
    EXPECT_EQ(TimeUtility::StringToTimeSpan("09:00:00").TotalMilliseconds(), 9 * Hour);
    EXPECT_EQ(TimeUtility::StringToTimeSpan("-05:00:00").TotalMilliseconds(), -5 * Hour);
    EXPECT_EQ(TimeUtility::StringToTimeSpan("nine").TotalMilliseconds(), 0);
}
