#pragma once

// The fixed tables of QR codes of versions 1 to 6 that writing and reading a symbol both follow: the blocks of each
// version and level, the field the check bytes are computed in, the masks and the format's code. Private to the
// engine's QR codes and to readers that check them.

#include <array>
#include <cstdint>
#include <vector>

namespace Engine::QrTables {

constexpr int LargestVersion = 6;

/// Check bytes a block and the blocks' data bytes, short blocks first.
struct Blocks {
    int ecc;
    std::vector<int> data;
};

/// By version 1 to 6 and level 0 to 3 (L, M, Q, H).
const Blocks& BlocksOf(int version, int level);

/// The Galois field of 256 elements over x^8 + x^4 + x^3 + x^2 + 1.
struct Field {
    std::array<std::uint8_t, 512> exp{};
    std::array<int, 256> log{};

    Field();

    std::uint8_t Mul(std::uint8_t a, std::uint8_t b) const { return a && b ? exp[log[a] + log[b]] : 0; }
    std::uint8_t Div(std::uint8_t a, std::uint8_t b) const { return a ? exp[(log[a] + 255 - log[b]) % 255] : 0; }
    std::uint8_t Pow(int power) const { return exp[((power % 255) + 255) % 255]; }
};

const Field& Gf();

/// Whether mask 0 to 7 turns the module at column `x`, row `y`.
bool Masked(int mask, int x, int y);

/// The two bits that the format gives level 0 to 3 (L, M, Q, H); the pairing is its own inverse, so it also gives
/// the level of two bits read.
int LevelBits(int level);

/// The 15 bits, masked, that carry five bits of format: the level's two bits and the mask's three.
int FormatCode(int data);

} // namespace Engine::QrTables
