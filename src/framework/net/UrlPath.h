#pragma once

#include <string>
#include <string_view>

namespace Trellis {

/// Joins two parts of an address or a bundle name with one "/" between them, unless the first is empty or already ends
/// with one. Unlike a file path, a second part that begins with "/" does not replace the first: names from a server
/// must not reach outside the base they are joined to.
std::string JoinPath(std::string_view first, std::string_view second);

/// Whether a name from a server may be joined to a base: no empty, "." or ".." segment, no leading "/", no backslash.
bool IsSafeName(std::string_view name);

} // namespace Trellis
