#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace Engine {

namespace Detail {
std::string FormatList(std::string_view pattern, fmt::format_args arguments);
}

/// Fills the positional places of a pattern that may come from a string table: `Format("{0} of {1:02}", 3, 7)`.
/// A pattern that does not fit its arguments is logged as an error and returned as it is.
template<typename... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments)
{
    return Detail::FormatList(pattern, fmt::make_format_args(arguments...));
}

/// A number with a comma between groups of three digits: "1,234,567".
std::string FormatGrouped(long long value);

} // namespace Engine
