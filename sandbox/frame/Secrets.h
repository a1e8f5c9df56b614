#pragma once

#include <string>
#include <string_view>

namespace Sandbox {

/// 128 unguessable bits as hexadecimal text, for user ids, tokens and salts.
std::string NewSecret();

/// The SHA-256 digest as hexadecimal text.
std::string Digest(std::string_view bytes);

/// The HMAC-SHA-256 of the data under the key, as hexadecimal text.
std::string Sign(std::string_view key, std::string_view data);

/// Whether two texts are equal, taking as long whatever they hold, for signatures.
bool SameSecret(std::string_view one, std::string_view other);

/// A slow salted hash, as hexadecimal text.
std::string HashPassword(std::string_view password, std::string_view salt);

} // namespace Sandbox
