#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Packer {
/// What the stars of a pattern stood for, in order.
using Captures = std::vector<std::string>;

/// Matches a whole path against a pattern in which `*` stands for any text without a slash.
std::optional<Captures> Match(std::string_view pattern, std::string_view path);

/// Replaces $1, $2... by the captures.
std::string Substitute(std::string text, const Captures& captures);
} // namespace Packer
