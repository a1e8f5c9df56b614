/*
 * Reads time spans from text and writes them back. Parsing works from front to back: each helper
 * cuts what it matched off the view, so the next one starts where it ended. The parts are summed
 * as positive milliseconds, and the sign is applied last.
 */
#include "engine/core/TimeSpan.h"

#include "engine/core/Strings.h"

#include <charconv>
#include <fmt/format.h>

namespace Engine {
namespace {
bool Skip(std::string_view& text, char expected)
{
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(1);
    return true;
}

/// Takes the digits at the front of the text, if they make a number below `limit`.
std::optional<std::int64_t> TakeNumber(std::string_view& text, std::uint32_t limit)
{
    // Being unsigned, it makes from_chars refuse a minus sign, so a sign inside the text fails. On
    // failure the text is left as it was.
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value >= limit)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

/// The digits after a decimal point, as milliseconds.
std::optional<std::int64_t> ParseFraction(std::string_view digits)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Padded or cut to three digits, never rounded: "5" gives 500 and "1239" gives 123.
    std::string thousandths(digits);
    thousandths.resize(3, '0');
    return std::stoi(thousandths);
}

/// `hh:mm[:ss[.fff]]` as milliseconds.
std::optional<std::int64_t> ParseClock(std::string_view text)
{
    const auto hours = TakeNumber(text, 24);
    const auto minutes = Skip(text, ':') ? TakeNumber(text, 60) : std::nullopt;
    if (!hours || !minutes)
        return std::nullopt;
    const std::int64_t total = *hours * TimeSpan::MillisecondsPerHour + *minutes * TimeSpan::MillisecondsPerMinute;
    if (text.empty())
        return total;

    const auto seconds = Skip(text, ':') ? TakeNumber(text, 60) : std::nullopt;
    // A fraction may be missing, but it cannot stand without seconds: "10:30.5" fails.
    const auto fraction = text.empty() ? 0 : Skip(text, '.') ? ParseFraction(text) : std::nullopt;
    if (!seconds || !fraction)
        return std::nullopt;
    return total + *seconds * TimeSpan::MillisecondsPerSecond + *fraction;
}
} // namespace

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text)
{
    constexpr std::uint32_t DayLimit = 10'000'000;

    text = Trim(text);
    const std::int64_t sign = Skip(text, '-') ? -1 : 1;
    const std::size_t colon = text.find(':');
    const bool hasClock = colon != std::string_view::npos;
    // A point before the first colon ends the days, as in "1.02:03"; in "02:03:04.5" it comes
    // later and starts the fraction.
    const bool hasDays = !hasClock || text.find('.') < colon;

    const auto days = hasDays ? TakeNumber(text, DayLimit) : 0;
    // After the days comes the point before the clock or, without a clock, the end of the text, so
    // "1.5" is refused.
    if (!days || (hasDays && (hasClock ? !Skip(text, '.') : !text.empty())))
        return std::nullopt;
    const auto clock = hasClock ? ParseClock(text) : 0;
    if (!clock)
        return std::nullopt;
    // "-1.02:00" gives -(86,400,000 + 7,200,000) milliseconds.
    return TimeSpan(sign * (*days * MillisecondsPerDay + *clock));
}

std::string TimeSpan::ToString() const
{
    // Each part carries the span's sign, so a negative span is turned positive first to print a
    // single minus.
    if (total < 0)
        return "-" + (-*this).ToString();
    std::string text = fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
    if (Days() != 0)
        text = fmt::format("{}.{}", Days(), text);
    if (Milliseconds() != 0)
        text += fmt::format(".{:03}", Milliseconds());
    return text;
}
} // namespace Engine
