#pragma once

#include "engine/core/Crypto.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {
/// The cipher of encrypted asset files: AES-128 in counter mode, so that any range of a file can be enciphered or
/// deciphered alone. The counter is little-endian and starts at 1; the key is PBKDF1 of the password and the salt.
class SeekableCipher {
public:
    SeekableCipher(std::string_view password, std::string_view salt);

    /// Enciphers or deciphers (they are the same) bytes that stand at `position` in their file.
    void Apply(std::span<char> bytes, std::uint64_t position = 0);

private:
    Crypto::BlockCipher cipher;
};
} // namespace Engine
