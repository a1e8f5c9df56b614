/*
 * Converts between calendar fields and the one stored value, milliseconds since 1970-01-01. The
 * constructor checks the fields before combining them, and the accessors compute theirs anew from
 * that value, the date through DayOf and the clock through TimeOfDay. AddMonths takes the value
 * apart and puts it together again. Conversion between UTC and wall-clock time is left to
 * TimeZone.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "engine/core/TimeZone.h"

#include <algorithm>
#include <chrono>

namespace Engine {
namespace {
namespace chrono = std::chrono;

constexpr int FirstYear = 1;
constexpr int LastYear = 9999;
constexpr int MonthsPerYear = 12;

chrono::sys_days DayOf(DateTime moment)
{
    // This must round down and not towards zero: 1 ms before 1970 belongs to 1969-12-31.
    return chrono::floor<chrono::days>(chrono::sys_time(chrono::milliseconds(moment.UnixMilliseconds())));
}

bool IsValidMonth(int year, int month)
{
    return year >= FirstYear && year <= LastYear && month >= 1 && month <= MonthsPerYear;
}
} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const auto isBelow = [](int value, int limit) { return value >= 0 && value < limit; };
    if (!IsValidDate(year, month, day))
        throw Error("There is no date {0}-{1}-{2}", year, month, day);
    if (!isBelow(hour, 24) || !isBelow(minute, 60) || !isBelow(second, 60) || !isBelow(millisecond, 1000))
        throw Error("There is no time {0}:{1}:{2}.{3}", hour, minute, second, millisecond);

    const auto moment = chrono::sys_days(chrono::year(year) / month / day) + chrono::hours(hour) +
                        chrono::minutes(minute) + chrono::seconds(second) + chrono::milliseconds(millisecond);
    sinceEpoch = moment.time_since_epoch().count();
}

DateTime DateTime::UtcNow()
{
    return FromUnixMilliseconds(Time::UnixMilliseconds());
}

bool DateTime::IsValidDate(int year, int month, int day)
{
    // The month is tested first, as DaysInMonth throws for a bad one.
    return IsValidMonth(year, month) && day >= 1 && day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (!IsValidMonth(year, month))
        throw Error("There is no month {0}-{1}", year, month);
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const
{
    return static_cast<int>(chrono::year_month_day(DayOf(*this)).year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()));
}

DayOfWeek DateTime::Weekday() const
{
    // Both encodings count from Sunday as 0.
    return static_cast<DayOfWeek>(chrono::weekday(DayOf(*this)).c_encoding());
}

TimeSpan DateTime::TimeOfDay() const
{
    // First is a midnight and the lowest value, so the difference is never negative: -1 gives
    // 86,399,999, which is 23:59:59.999.
    return TimeSpan::FromMilliseconds((sinceEpoch - First) % TimeSpan::MillisecondsPerDay);
}

DateTime DateTime::AddMonths(std::int64_t count) const
{
    const std::int64_t start = std::int64_t{Year()} * MonthsPerYear + Month() - 1;
    // Both limits are tested without forming start + count, which a huge count could overflow.
    if (count < FirstYear * MonthsPerYear - start)
        return Earliest();
    if (count >= (LastYear + 1) * MonthsPerYear - start)
        return Latest();

    // 31 January 2024 plus 1 month: 2024 * 12 + 0 + 1 = 24289, which gives year 2024 and month 2,
    // and the day drops to 29.
    const int year = static_cast<int>((start + count) / MonthsPerYear);
    const int month = static_cast<int>((start + count) % MonthsPerYear) + 1;
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}

DateTime DateTime::ToLocal() const
{
    return TimeZone::Local().FromUtc(*this);
}

DateTime DateTime::ToUtc() const
{
    return TimeZone::Local().ToUtc(*this);
}
} // namespace Engine
