#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
/// A signed length of time in whole milliseconds. Arithmetic saturates, so no time from a server can overflow it.
class TimeSpan {
public:
    static constexpr std::int64_t MillisecondsPerSecond = 1000;
    static constexpr std::int64_t MillisecondsPerMinute = 60 * MillisecondsPerSecond;
    static constexpr std::int64_t MillisecondsPerHour = 60 * MillisecondsPerMinute;
    static constexpr std::int64_t MillisecondsPerDay = 24 * MillisecondsPerHour;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromMilliseconds(std::int64_t count) { return TimeSpan(count); }
    static constexpr TimeSpan FromSeconds(double count) { return Scaled(count, MillisecondsPerSecond); }
    static constexpr TimeSpan FromMinutes(double count) { return Scaled(count, MillisecondsPerMinute); }
    static constexpr TimeSpan FromHours(double count) { return Scaled(count, MillisecondsPerHour); }
    static constexpr TimeSpan FromDays(double count) { return Scaled(count, MillisecondsPerDay); }

    /// Reads `[-][d.]hh:mm[:ss[.fff]]` or a whole number of days, with white space around it. Nothing otherwise.
    static std::optional<TimeSpan> Parse(std::string_view text);

    /// The parts of the span, each with its sign: 26 hours are 1 day and 2 hours.
    constexpr std::int64_t Days() const { return total / MillisecondsPerDay; }
    constexpr int Hours() const { return static_cast<int>(total / MillisecondsPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(total / MillisecondsPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(total / MillisecondsPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(total % MillisecondsPerSecond); }

    /// The whole span in one unit.
    constexpr double TotalDays() const { return static_cast<double>(total) / MillisecondsPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(total) / MillisecondsPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(total) / MillisecondsPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(total) / MillisecondsPerSecond; }
    constexpr std::int64_t TotalMilliseconds() const { return total; }

    /// `[-][d.]hh:mm:ss[.fff]`, such as 09:00:00.
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-total); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(total + other.total); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(total - other.total); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    /// About 285,000 years: exact in a double, and far from where a sum of two overflows.
    static constexpr std::int64_t Limit = std::int64_t{1} << 53;

    constexpr explicit TimeSpan(std::int64_t count) : total(count < -Limit ? -Limit : count > Limit ? Limit : count) {}

    static constexpr TimeSpan Scaled(double count, std::int64_t unit)
    {
        const double exact = count * static_cast<double>(unit);
        if (exact >= Limit)
            return TimeSpan(Limit);
        if (exact >= 0) {
            // Rounded from the fraction itself: a half added first can round the sum up, from just below a half or
            // where doubles lie a whole millisecond apart.
            const auto whole = static_cast<std::int64_t>(exact);
            return TimeSpan(exact - static_cast<double>(whole) < 0.5 ? whole : whole + 1);
        }
        return exact < 0 ? -Scaled(-count, unit) : TimeSpan(); // Not a number counts as zero.
    }

    std::int64_t total = 0;
};
} // namespace Engine
