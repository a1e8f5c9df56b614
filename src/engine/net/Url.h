#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Whether the text is a well-formed http or https address.
bool IsWebUrl(std::string_view url);

/// Whether an address, or a bare `host:port`, names this machine. Such traffic never goes through a proxy.
bool IsLoopback(std::string_view address);

/// The address that a link on the page at `base` leads to; nothing when either is malformed.
std::optional<std::string> ResolveUrl(std::string_view base, std::string_view link);

/// Undoes the percent escapes of a part of an address. A malformed one stays as it is.
std::string UrlDecode(std::string_view text);

/// The `file://` address of an absolute path, for requests that allow local files.
std::string FileUrl(std::string_view path);

} // namespace Engine
