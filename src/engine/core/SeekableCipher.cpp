/*
 * Enciphers bytes by XOR with a keystream made by encrypting numbered blocks. The position alone
 * picks the block numbers, so a range needs nothing before it, and a second pass at the same
 * position restores the input.
 */
#include "engine/core/SeekableCipher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>

namespace Engine {
namespace {
constexpr int KeyIterations = 100;

/// Keystream is made in batches that keep the processor's AES pipeline full and still fit its first cache.
constexpr std::size_t BatchSize = 256 * Crypto::AesBlockSize;

void FillWithCounters(std::span<char> blocks, std::uint64_t firstNumber)
{
    static_assert(std::endian::native == std::endian::little);
    // Only the low half counts; the high eight bytes of each block stay zero.
    std::array<std::uint64_t, 2> counter = {firstNumber, 0};
    for (std::size_t offset = 0; offset < blocks.size(); offset += Crypto::AesBlockSize, ++counter[0])
        std::memcpy(blocks.data() + offset, counter.data(), Crypto::AesBlockSize);
}
} // namespace

SeekableCipher::SeekableCipher(std::string_view password, std::string_view salt)
    : cipher(Crypto::Pbkdf1(password, salt, KeyIterations, Crypto::AesKeySize))
{}

void SeekableCipher::Apply(std::span<char> bytes, std::uint64_t position)
{
    using Crypto::AesBlockSize;
    std::array<char, BatchSize> batch;
    while (!bytes.empty()) {
        const std::size_t skipped = position % AesBlockSize;
        // Only the first batch can start inside a block: it stops at a block's end, so later ones
        // skip nothing.
        const std::size_t count = std::min(bytes.size(), BatchSize - skipped);
        // Rounds up to whole blocks: 30 bytes at position 20 skip 4 and need (4 + 30 + 15) / 16 =
        // 3 blocks, numbered from 20 / 16 + 1 = 2.
        const std::size_t blockCount = (skipped + count + AesBlockSize - 1) / AesBlockSize;
        const std::span keystream(batch.data(), blockCount * AesBlockSize);
        FillWithCounters(keystream, position / AesBlockSize + 1);
        cipher.Encrypt(keystream);

        std::transform(bytes.data(), bytes.data() + count, batch.data() + skipped, bytes.data(), std::bit_xor<char>());
        bytes = bytes.subspan(count);
        position += count;
    }
}
} // namespace Engine
