#pragma once

#include <string>
#include <string_view>

namespace Sandbox {

/// 128 unguessable bits as hexadecimal text, for user ids, tokens and salts.
std::string NewSecret();

/// The SHA-256 digest as hexadecimal text.
std::string Digest(std::string_view bytes);

/// A slow salted hash, as hexadecimal text.
std::string HashPassword(std::string_view password, std::string_view salt);

} // namespace Sandbox
