/*
 * Fills patterns through fmt at run time, falling back to the raw pattern, and groups digits.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Engine {

std::string Detail::FormatList(std::string_view pattern, fmt::format_args arguments)
{
    try {
        return fmt::vformat(pattern, arguments);
    } catch (const fmt::format_error& error) {
        Log::Error("Cannot format \"{0}\": {1}", pattern, error.what());
        return std::string(pattern);
    }
}

std::string FormatGrouped(long long value)
{
    constexpr int GroupSize = 3;
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // For 1234567 commas go in at 4, then 1; working leftwards keeps the remaining positions
    // valid. For -123 position 1 equals firstDigit, so none follows the sign.
    for (int position = static_cast<int>(text.size()) - GroupSize; position > firstDigit; position -= GroupSize)
        text.insert(static_cast<std::size_t>(position), 1, ',');
    return text;
}

} // namespace Engine
