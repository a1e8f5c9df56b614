#pragma once

#include "engine/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
enum class DayOfWeek {
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

/// The language of weekday and month names.
enum class DateLanguage {
    English,
    Japanese,
    TraditionalChinese,
};

/// A reading of a calendar and a clock, to the millisecond, in the years 1 to 9999; arithmetic stops at those ends.
/// It carries no time zone: whether it is UTC or a wall-clock time is for its holder to know.
class DateTime {
public:
    /// 1970-01-01 00:00.
    constexpr DateTime() = default;

    /// Throws an Error if there is no such date or time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime FromUnixMilliseconds(std::int64_t count)
    {
        DateTime result;
        result.sinceEpoch = count < First ? First : count > Last ? Last : count;
        return result;
    }
    static constexpr DateTime Earliest() { return FromUnixMilliseconds(First); }
    static constexpr DateTime Latest() { return FromUnixMilliseconds(Last); }

    /// The device's clock, which the player can set at will.
    static DateTime UtcNow();
    static DateTime LocalNow() { return UtcNow().ToLocal(); }

    static bool IsValidDate(int year, int month, int day);

    /// Throws an Error if there is no such month.
    static int DaysInMonth(int year, int month);

    /// Reads text that was written with `pattern`, which may use the numeric fields of Format but for `yy` and `h`.
    /// Nothing if it differs or names no real moment.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

    constexpr std::int64_t UnixMilliseconds() const { return sinceEpoch; }

    int Year() const;
    int Month() const;
    int Day() const;
    DayOfWeek Weekday() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }

    /// The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const;

    DateTime AddMilliseconds(std::int64_t count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }

    /// A day that the target month lacks becomes its last: a year after 29 February is 28 February.
    DateTime AddMonths(std::int64_t count) const;
    DateTime AddYears(int count) const { return AddMonths(std::int64_t{count} * 12); }

    /// Takes this as UTC and gives the device's wall-clock time.
    DateTime ToLocal() const;

    /// Takes this as the device's wall-clock time and gives UTC.
    DateTime ToUtc() const;

    /// Fields: yyyy yy, M MM MMM MMMM, d dd, ddd dddd (weekday), H HH, h hh tt, m mm, s ss, f ff fff. Any other
    /// character stands for itself, as does one after a backslash and text in single quotes.
    std::string Format(std::string_view pattern, DateLanguage language = DateLanguage::English) const;

    constexpr DateTime operator+(TimeSpan span) const
    {
        return FromUnixMilliseconds(sinceEpoch + span.TotalMilliseconds());
    }
    constexpr DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(DateTime other) const
    {
        return TimeSpan::FromMilliseconds(sinceEpoch - other.sinceEpoch);
    }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr std::int64_t First = -62'135'596'800'000; // 0001-01-01 00:00:00.000
    static constexpr std::int64_t Last = 253'402'300'799'999;  // 9999-12-31 23:59:59.999

    std::int64_t sinceEpoch = 0;
};
} // namespace Engine
