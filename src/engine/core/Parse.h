#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Parsing that cannot throw. White space around the value and a leading "+" are allowed; anything else left over, or a
// number that is out of range or not finite, gives nothing.
namespace Engine {

std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

} // namespace Engine
