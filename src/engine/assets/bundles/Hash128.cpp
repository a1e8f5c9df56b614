/*
 * Builds hashes from content, raw bytes or hexadecimal text, each ending in the same 16-byte
 * array.
 */
#include "engine/assets/bundles/Hash128.h"

#include "engine/core/Crypto.h"

namespace Engine {
Hash128 Hash128::Of(std::string_view content)
{
    Hash128 hash;
    // Copies at most `Size` characters, which cuts the digest to its first half.
    Crypto::Sha256(content).copy(hash.bytes.data(), Size);
    return hash;
}

std::optional<Hash128> Hash128::FromBytes(std::string_view raw)
{
    if (raw.size() != Size)
        return std::nullopt;
    Hash128 hash;
    raw.copy(hash.bytes.data(), Size);
    return hash;
}

std::optional<Hash128> Hash128::Parse(std::string_view text)
{
    const auto decoded = Crypto::FromHex(text);
    // Valid digits are not enough: 30 of them give 15 bytes.
    if (!decoded || decoded->size() != Size)
        return std::nullopt;
    Hash128 hash;
    decoded->copy(hash.bytes.data(), Size);
    return hash;
}

std::string Hash128::ToString() const
{
    return Crypto::ToHex(Bytes());
}
} // namespace Engine
