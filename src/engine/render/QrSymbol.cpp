/*
 * Builds a QR symbol of one given version and draws it into a bitmap. `Encode` packs the text into
 * data codewords, adds check bytes block by block and interleaves the two. `Matrix` lays out the
 * patterns first and marks them as fixed, because the data then flows through whatever modules are
 * left. Eight masked copies of that matrix are scored by `Penalty`, and the cheapest is scaled up
 * to pixels. Version, level and capacity must agree throughout, since they all select the same
 * entry of `QrTables`.
 */
#include "engine/render/QrSymbol.h"

#include "engine/render/QrTables.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace Engine::QrSymbol {

namespace {

// Light modules on each side of the symbol, counted in the scale but never stored in `Matrix`.
constexpr int QuietZoneModules = 4;
using QrTables::Blocks;
using QrTables::BlocksOf;
using QrTables::Gf;
using QrTables::LargestVersion;
using QrTables::Masked;

/// L, M, Q, H in the order of the table, from the engine's enumeration.
int LevelIndex(QrErrorCorrection level)
{
    // The enumeration is numbered by the format's bits (M is 0, L is 1), so casting it would pick
    // the wrong column of the block table.
    switch (level) {
    case QrErrorCorrection::L:
        return 0;
    case QrErrorCorrection::M:
        return 1;
    case QrErrorCorrection::Q:
        return 2;
    case QrErrorCorrection::H:
        return 3;
    }
    return 3;
}

/// The check bytes of a block: the remainder of its division by the generator of roots α^0 to α^(ecc-1).
std::vector<std::uint8_t> CheckBytes(const std::vector<std::uint8_t>& data, int ecc)
{
    const QrTables::Field& gf = Gf();
    // Coefficients run from the highest power down and the first stays 1. For `ecc` 2 the product
    // (x + 1)(x + 2) gives {1, 3, 2}, as addition in this field is XOR.
    std::vector<std::uint8_t> generator{1};
    for (int i = 0; i < ecc; ++i) {
        std::vector<std::uint8_t> next(generator.size() + 1, 0);
        for (std::size_t j = 0; j < generator.size(); ++j) {
            next[j] ^= generator[j];
            next[j + 1] ^= gf.Mul(generator[j], gf.exp[i]);
        }
        generator = std::move(next);
    }
    std::vector<std::uint8_t> remainder(static_cast<std::size_t>(ecc), 0);
    // Long division kept in a sliding window: each byte cancels the leading term, the window
    // shifts by one, and the generator without its leading 1 is added, scaled by `factor`.
    for (const std::uint8_t byte : data) {
        const std::uint8_t factor = byte ^ remainder.front();
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (int j = 0; j < ecc; ++j)
            remainder[j] ^= gf.Mul(generator[j + 1], factor);
    }
    return remainder;
}

/// The data codewords: the segment (with a character set named first for text beyond ASCII), the terminator and pads.
std::optional<std::vector<std::uint8_t>> DataCodewords(const std::string& content, int capacity)
{
    std::vector<bool> bits;
    // Appends the lowest `count` bits of `value`, highest bit first, which is the order the symbol
    // is read in.
    const auto put = [&](int value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.push_back((value >> i & 1) != 0);
    };
    // The cast matters where `char` is signed, as bytes from 0x80 up would compare as negative
    // there.
    if (std::ranges::any_of(content, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        put(0b0111, 4), put(26, 8); // UTF-8
    constexpr int MaxCountInEightBits = 255;
    // The length field written below has eight bits, so a longer text would be stored with a wrong
    // count.
    if (content.size() > MaxCountInEightBits)
        return std::nullopt;
    put(0b0100, 4);
    // Counts bytes rather than characters, so a two-byte UTF-8 letter counts as 2.
    put(static_cast<int>(content.size()), 8);
    for (const char c : content)
        put(static_cast<unsigned char>(c), 8);
    const std::size_t room = static_cast<std::size_t>(capacity) * 8;
    // For 19 codewords there are 152 bits. Plain ASCII spends 12 on mode and length, leaving room
    // for 17 bytes; text with a named character set spends 24, leaving 16.
    if (bits.size() > room)
        return std::nullopt;
    // The terminator is cut short when fewer than four bits are left. Filling up to a whole byte
    // afterwards cannot pass the capacity, because `room` is a multiple of 8.
    put(0, static_cast<int>(std::min<std::size_t>(4, room - bits.size())));
    while (bits.size() % 8 != 0)
        bits.push_back(false);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        int byte = 0;
        for (std::size_t j = 0; j < 8; ++j)
            byte = byte << 1 | (bits[i + j] ? 1 : 0);
        bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    for (bool even = true; static_cast<int>(bytes.size()) < capacity; even = !even)
        bytes.push_back(even ? 0xEC : 0x11);
    return bytes;
}

/// The symbol's modules: dark or light, and whether a module belongs to a pattern rather than to the data.
class Matrix {
public:
    // Version 1 has 21 modules a side and version 6 has 41. The patterns must all be in place
    // before any data is put in, as `Fixed` decides where data may go.
    explicit Matrix(int version) : size(17 + 4 * version), dark(Cells(), false), fixed(Cells(), false)
    {
        for (const auto& [x, y] : {std::pair{3, 3}, std::pair{size - 4, 3}, std::pair{3, size - 4}})
            Finder(x, y);
        for (int i = 0; i < size; ++i) {
            // The timing lines run through the finders' rows and columns, whose modules are
            // already fixed and must keep their colour.
            if (!Fixed(6, i))
                Set(6, i, i % 2 == 0);
            if (!Fixed(i, 6))
                Set(i, 6, i % 2 == 0);
        }
        // Versions 2 to 6 have a single alignment pattern, centred seven modules from the far
        // edges: at 18, 18 in version 2, which is 25 wide.
        if (version > 1) {
            const int last = 4 * version + 10;
            Alignment(last, last);
        }
        // The format's places, written for every mask, and the one module that is always dark.
        for (int i = 0; i < 9; ++i) {
            Reserve(8, i), Reserve(i, 8);
            if (i < 8)
                Reserve(size - 1 - i, 8), Reserve(8, size - 1 - i);
        }
        Set(8, size - 8, true);
    }

    int Size() const { return size; }
    bool Dark(int x, int y) const { return dark[Index(x, y)]; }
    bool Fixed(int x, int y) const { return fixed[Index(x, y)]; }
    // Colours a module and claims it for a pattern, so that neither data nor a mask touches it
    // later.
    void Set(int x, int y, bool isDark)
    {
        dark[Index(x, y)] = isDark;
        fixed[Index(x, y)] = true;
    }
    // Colours a module without claiming it; used for data and for masking.
    void Put(int x, int y, bool isDark) { dark[Index(x, y)] = isDark; }

private:
    std::size_t Cells() const { return static_cast<std::size_t>(size) * size; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * size + x; }
    void Reserve(int x, int y) { fixed[Index(x, y)] = true; }

    void Finder(int cx, int cy)
    {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const int x = cx + dx, y = cy + dy;
                // The finder's light border, ring 4, lies partly outside the symbol, since each
                // centre is only three modules from an edge.
                if (x < 0 || y < 0 || x >= size || y >= size)
                    continue;
                const int ring = std::max(std::abs(dx), std::abs(dy));
                Set(x, y, ring != 2 && ring != 4);
            }
    }

    void Alignment(int cx, int cy)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                Set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
    }

    // Must stay declared before the two vectors, whose initialisers call `Cells()` and so read it.
    int size;
    std::vector<bool> dark;
    std::vector<bool> fixed;
};

void DrawFormat(Matrix& matrix, int levelIndex, int mask)
{
    const int bits = QrTables::FormatCode(QrTables::LevelBits(levelIndex) << 3 | mask);
    const auto bit = [bits](int i) { return (bits >> i & 1) != 0; };
    const int size = matrix.Size();
    // The first copy bends around the top left finder. It jumps from row 5 to row 7, and from
    // column 7 to column 5, to spare the timing lines.
    for (int i = 0; i <= 5; ++i)
        matrix.Set(8, i, bit(i));
    matrix.Set(8, 7, bit(6));
    matrix.Set(8, 8, bit(7));
    matrix.Set(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        matrix.Set(14 - i, 8, bit(i));
    // The second copy is split between the top right and bottom left finders, so the format can
    // still be read if one copy is damaged.
    for (int i = 0; i < 8; ++i)
        matrix.Set(size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i)
        matrix.Set(8, size - 15 + i, bit(i));
    matrix.Set(8, size - 8, true);
}

/// The standard's penalty of a masked symbol: runs, blocks, finder-like patterns and the balance of dark and light.
int Penalty(const Matrix& matrix)
{
    const int size = matrix.Size();
    int penalty = 0;
    for (const bool alongRows : {true, false}) {
        for (int line = 0; line < size; ++line) {
            int run = 0;
            bool last = false;
            std::vector<bool> modules;
            for (int i = 0; i < size; ++i) {
                const bool dark = alongRows ? matrix.Dark(i, line) : matrix.Dark(line, i);
                modules.push_back(dark);
                if (i > 0 && dark == last) {
                    ++run;
                } else {
                    // A run of five costs 3 and each further module 1 more, so a run of seven
                    // costs 5. The same test after the loop charges the run that reaches the edge.
                    if (run >= 5)
                        penalty += 3 + run - 5;
                    run = 1;
                }
                last = dark;
            }
            if (run >= 5)
                penalty += 3 + run - 5;
            // 1:1:3:1:1 with four light modules on a side.
            static constexpr bool Finder[] = {true, false, true, true, true, false, true};
            for (int i = 0; i + 7 <= size; ++i) {
                if (!std::equal(std::begin(Finder), std::end(Finder), modules.begin() + i))
                    continue;
                // Places outside the symbol count as light, because the quiet zone lies there.
                const auto light = [&](int from, int to) {
                    for (int j = from; j < to; ++j)
                        if (j >= 0 && j < size && modules[j])
                            return false;
                    return true;
                };
                if (light(i - 4, i) || light(i + 7, i + 11))
                    penalty += 40;
            }
        }
    }
    // Overlapping squares each count: a plain area of 3 × 3 modules holds four of them and costs
    // 12.
    for (int y = 0; y + 1 < size; ++y)
        for (int x = 0; x + 1 < size; ++x) {
            const bool d = matrix.Dark(x, y);
            if (matrix.Dark(x + 1, y) == d && matrix.Dark(x, y + 1) == d && matrix.Dark(x + 1, y + 1) == d)
                penalty += 3;
        }
    int darkCount = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            darkCount += matrix.Dark(x, y) ? 1 : 0;
    const int percent = darkCount * 100 / (size * size);
    // Each full five percent away from an even balance costs 10, so 57 percent dark costs 10 and
    // 60 costs 20.
    penalty += std::abs(percent - 50) / 5 * 10;
    return penalty;
}

} // namespace

std::optional<Bitmap> Encode(const std::string& content, int size, int version, QrErrorCorrection level)
{
    // `BlocksOf` indexes its table unchecked, so the version has to be tested before it is called.
    if (content.empty() || version < 1 || version > LargestVersion || size <= 0 || size > Bitmap::MaxSide)
        return std::nullopt;
    const int levelIndex = LevelIndex(level);
    const Blocks& blocks = BlocksOf(version, levelIndex);
    int capacity = 0;
    for (const int data : blocks.data)
        capacity += data;
    const auto data = DataCodewords(content, capacity);
    if (!data)
        return std::nullopt;

    // Each block with its check bytes, then the bytes interleaved: the data first, then the checks.
    std::vector<std::vector<std::uint8_t>> dataBlocks, checkBlocks;
    for (std::size_t at = 0; const int length : blocks.data) {
        dataBlocks.emplace_back(data->begin() + static_cast<std::ptrdiff_t>(at),
                                data->begin() + static_cast<std::ptrdiff_t>(at + length));
        checkBlocks.push_back(CheckBytes(dataBlocks.back(), blocks.ecc));
        at += static_cast<std::size_t>(length);
    }
    std::vector<std::uint8_t> codewords;
    // Blocks may differ in length by one byte. With lengths 15, 15, 16, 16 the last round takes a
    // byte from the final two only. Interleaving spreads local damage over several blocks.
    const int longest = *std::ranges::max_element(blocks.data);
    for (int i = 0; i < longest; ++i)
        for (const auto& block : dataBlocks)
            if (i < static_cast<int>(block.size()))
                codewords.push_back(block[i]);
    for (int i = 0; i < blocks.ecc; ++i)
        for (const auto& block : checkBlocks)
            codewords.push_back(block[i]);

    Matrix base(version);
    const int modules = base.Size();
    std::size_t bit = 0;
    // Data runs in columns two wide from the right edge, alternately up and down. The step from 6
    // to 5 leaves out the vertical timing line and keeps the alternation intact.
    for (int right = modules - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        for (int vertical = 0; vertical < modules; ++vertical)
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? modules - 1 - vertical : vertical;
                if (base.Fixed(x, y))
                    continue;
                // Modules left after the last codeword stay light until masked. Version 2 has 359
                // free modules for 44 codewords, or 352 bits, so seven remain.
                const bool dark = bit < codewords.size() * 8 && (codewords[bit / 8] >> (7 - bit % 8) & 1);
                base.Put(x, y, dark);
                ++bit;
            }
    }

    std::optional<Matrix> best;
    int bestPenalty = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        Matrix masked = base;
        for (int y = 0; y < modules; ++y)
            for (int x = 0; x < modules; ++x)
                if (!base.Fixed(x, y) && Masked(mask, x, y))
                    masked.Put(x, y, !masked.Dark(x, y));
        // The format goes in before scoring, as it names the mask and its modules count in the
        // penalty.
        DrawFormat(masked, levelIndex, mask);
        // On a tie the lower mask number wins.
        if (const int penalty = Penalty(masked); penalty < bestPenalty) {
            bestPenalty = penalty;
            best = std::move(masked);
        }
    }

    // Whole pixels per module keep the edges sharp. Version 1 at size 100 gives 100 / 29 = 3, a
    // symbol of 63 pixels and an offset of 18; below 29 pixels there is no picture.
    const int scale = size / (modules + 2 * QuietZoneModules);
    if (scale < 1)
        return std::nullopt;
    const int offset = (size - modules * scale) / 2;
    Bitmap picture(size, size, {255, 255, 255, 255});
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (best->Dark(x, y))
                for (int py = 0; py < scale; ++py)
                    for (int px = 0; px < scale; ++px)
                        picture.At(offset + x * scale + px, offset + y * scale + py) = {0, 0, 0, 255};
    return picture;
}

} // namespace Engine::QrSymbol
