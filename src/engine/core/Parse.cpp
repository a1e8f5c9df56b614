/*
 * Turns text into numbers and truth values, giving nothing on failure. The number functions share
 * one template, which trims, converts and then insists that the whole text was used.
 */
#include "engine/core/Parse.h"

#include "engine/core/Strings.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

template<typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    text = Trim(text);
    // from_chars accepts no leading plus, so one is removed. "+-5" keeps its plus and fails;
    // otherwise it would pass as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "12a" converts to 12 but stops before the end, so it is refused. For floating types
    // from_chars also reads "inf" and "nan", hence the last test.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int> ParseInt(std::string_view text)
{
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text)
{
    return ParseNumber<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text)
{
    return ParseNumber<std::uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text)
{
    if (EqualsIgnoringCase(Trim(text), "true"))
        return true;
    if (EqualsIgnoringCase(Trim(text), "false"))
        return false;
    return std::nullopt;
}

} // namespace Engine
