/*
 * Supplies the constants and arithmetic behind a QR symbol: block layouts, field tables, mask
 * rules and the protected format bits. The functions check no ranges, so callers must pass valid
 * versions, levels and masks.
 */
#include "engine/render/QrTables.h"

namespace Engine::QrTables {

const Blocks& BlocksOf(int version, int level)
{
    // Within a version every level fills the same total: version 5 has 26 + 108 = 134 codewords at
    // L and 4 × 22 + 46 = 134 at H.
    static const Blocks table[LargestVersion][4] = {
        {{7, {19}}, {10, {16}}, {13, {13}}, {17, {9}}},
        {{10, {34}}, {16, {28}}, {22, {22}}, {28, {16}}},
        {{15, {55}}, {26, {44}}, {18, {17, 17}}, {22, {13, 13}}},
        {{20, {80}}, {18, {32, 32}}, {26, {24, 24}}, {16, {9, 9, 9, 9}}},
        {{26, {108}}, {24, {43, 43}}, {18, {15, 15, 16, 16}}, {22, {11, 11, 12, 12}}},
        {{18, {68, 68}}, {16, {27, 27, 27, 27}}, {24, {19, 19, 19, 19}}, {28, {15, 15, 15, 15}}},
    };
    return table[version - 1][level];
}

Field::Field()
{
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        exp[i] = static_cast<std::uint8_t>(value);
        log[value] = i;
        value <<= 1;
        if (value & 0x100)
            value ^= 0x11D;
    }
    // Repeating the cycle lets `Mul` add two logarithms, at most 508, without a modulo.
    for (int i = 255; i < 512; ++i)
        exp[i] = exp[i - 255];
}

const Field& Gf()
{
    static const Field field;
    return field;
}

bool Masked(int mask, int x, int y)
{
    switch (mask) {
    case 0:
        return (x + y) % 2 == 0;
    case 1:
        return y % 2 == 0;
    case 2:
        return x % 3 == 0;
    case 3:
        return (x + y) % 3 == 0;
    case 4:
        return (x / 3 + y / 2) % 2 == 0;
    case 5:
        return x * y % 2 + x * y % 3 == 0;
    case 6:
        return (x * y % 2 + x * y % 3) % 2 == 0;
    default:
        return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

int LevelBits(int level)
{
    static constexpr int Bits[] = {1, 0, 3, 2};
    return Bits[level];
}

int FormatCode(int data)
{
    // Ten steps of binary division; the factor's top bit clears bit 10, so the remainder stays
    // within ten bits.
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return (data << 10 | remainder) ^ 0x5412;
}

} // namespace Engine::QrTables
