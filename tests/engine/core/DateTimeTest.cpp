/*
 * Checks formatting, parsing and calendar arithmetic for moments and time spans, and conversion
 * between UTC and a local zone. Text that does not fit gives an empty optional, impossible dates
 * given as numbers throw, and arithmetic past the supported years stops at their limits. The local
 * zone is shared by the whole process, so the test that sets it also resets it.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Error.h"
#include "engine/core/TimeZone.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace Engine {
namespace {
TEST(DateTime, PatternsWriteEveryField)
{
    const DateTime moment(2024, 3, 5, 0, 7, 9, 45);
    // Midnight is hour 12 on the twelve-hour clock. Fractions are cut and not rounded, so 45 ms
    // gives 04 for "ff" and 04500 for "fffff". Quotes and a backslash keep letters literal, and a
    // lone backslash at the end writes nothing.
    const struct {
        const char* pattern;
        DateLanguage language;
        const char* text;
    } cases[] = {
        {"yyyy.MM.dd(ddd) HH:mm", DateLanguage::English, "2024.03.05(Tue) 00:07"},
        {"yy/M/d h:m:s tt", DateLanguage::English, "24/3/5 12:7:9 AM"},
        {"dddd, MMMM d 'at' H\\h, MMM", DateLanguage::English, "Tuesday, March 5 at 0h, Mar"},
        {"[ss.ff] fffff \\", DateLanguage::English, "[09.04] 04500 "},
        {"M月d日(ddd)", DateLanguage::Japanese, "3月5日(火)"},
        {"MMM ddd", DateLanguage::TraditionalChinese, "3月 週二"},
    };
    for (const auto& [pattern, language, text] : cases)
        EXPECT_EQ(moment.Format(pattern, language), text);
}

TEST(DateTime, ParseTakesOnlyRealMomentsInTheGivenPattern)
{
    EXPECT_EQ(DateTime::Parse("20240229235901", "yyyyMMddHHmmss"), DateTime(2024, 2, 29, 23, 59, 1));
    EXPECT_EQ(DateTime::Parse("2024年3月15日 .5", "yyyy年M月d日 .f"), DateTime(2024, 3, 15, 0, 0, 0, 500));
    // In turn: no text, a 29 February outside a leap year, one digit where "MM" wants two, hour
    // 24, text left over, and the wrong separators.
    for (const char* text : {"", "2023/02/29 10", "2024/2/01 10", "2024/02/01 24", "2024/02/01 10x", "2024-02-01 10"})
        EXPECT_EQ(DateTime::Parse(text, "yyyy/MM/dd HH"), std::nullopt) << text;
}

TEST(DateTime, CalendarHoldsBeforeTheEpochAtMonthEndsAndAtItsLimits)
{
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).Format("yyyy-MM-dd ddd HH:mm:ss.fff"), "1969-12-31 Wed 23:59:59.999");
    // A day that the target month lacks becomes that month's last day.
    EXPECT_EQ(DateTime(2024, 2, 29, 8).AddYears(1), DateTime(2025, 2, 28, 8));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    EXPECT_THROW(DateTime(2100, 2, 29), Error);

    const auto latest = DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max());
    // The largest count is already held at the end of year 9999, so further additions, however
    // large, stay there instead of overflowing.
    EXPECT_EQ(latest.AddDays(1e300).AddYears(1), DateTime(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(latest.AddMilliseconds(std::numeric_limits<std::int64_t>::min()), DateTime(1, 1, 1));
}

TEST(TimeSpan, TextRoundTrips)
{
    const std::pair<const char*, double> cases[] = {
        {"09:00:00", 32'400}, {"-03:30:00", -12'600}, {"1.02:00:03.250", 93'603.25}, {"00:00:00", 0}};
    for (const auto& [text, seconds] : cases) {
        // "1.02:00:03.250" is 86,400 + 7,200 + 3.25 seconds; the part before the dot counts days.
        EXPECT_EQ(TimeSpan::FromSeconds(seconds).ToString(), text);
        EXPECT_EQ(TimeSpan::Parse(text), TimeSpan::FromSeconds(seconds)) << text;
    }
    EXPECT_EQ(TimeSpan::Parse(" 9:30 "), TimeSpan::FromHours(9.5));
    EXPECT_EQ(TimeSpan::Parse("2"), TimeSpan::FromDays(2));
    // A bare number means days, but hours stop at 23, and a fraction is accepted only after
    // seconds.
    for (const char* text : {"", "-", "JST", "24:00:00", "09:60", "09:00:", "09:00.5", "1.5", "09:00:00x"})
        EXPECT_EQ(TimeSpan::Parse(text), std::nullopt) << text;
}

TEST(TimeSpan, AFractionOfAMillisecondRoundsHalfUp)
{
    // Doubles lie a whole millisecond apart from 2^52 on: a half added there before the cast turned ...497 into ...498.
    for (const double seconds : {0.0015, 0.0004999999999999999, 2.0004, 4'503'599'627'370.497, -0.0025})
        EXPECT_EQ(TimeSpan::FromSeconds(seconds).TotalMilliseconds(), std::llround(seconds * 1000)) << seconds;
}

TEST(TimeZone, TheLocalZoneFollowsDaylightSaving)
{
    TimeZone::SetLocal(TimeZone::Named("America/New_York"));
    EXPECT_EQ(DateTime(2024, 1, 10, 12).ToLocal(), DateTime(2024, 1, 10, 7));
    EXPECT_EQ(DateTime(2024, 7, 10, 12).ToLocal(), DateTime(2024, 7, 10, 8));
    // The clocks skip 02:30 on this day, and it is read with the standard offset of five hours. In
    // November 01:30 comes twice, and the standard one is taken too: 06:30 UTC, where daylight
    // time would give 05:30.
    EXPECT_EQ(DateTime(2024, 3, 10, 2, 30).ToUtc(), DateTime(2024, 3, 10, 7, 30));
    EXPECT_EQ(DateTime(2024, 11, 3, 1, 30).ToUtc(), DateTime(2024, 11, 3, 6, 30));
    EXPECT_EQ(TimeZone::Local().StandardOffset(), TimeSpan::FromHours(-5));

    TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(5.75)));
    EXPECT_EQ(DateTime().ToLocal(), DateTime(1970, 1, 1, 5, 45));
    // Clears the override, or later tests in this process would run in the fixed zone.
    TimeZone::SetLocal(std::nullopt);
    EXPECT_THROW(TimeZone::Named("Pomlet/Island"), Error);
}
} // namespace
} // namespace Engine
