/*
 * Decodes a QR symbol from a picture in stages that feed one another. Read locates the finder
 * patterns, takes the version from the distance between two of them and samples modules through
 * Symbol. The format beside the top left finder gives the level and the mask, which must be known
 * before the codewords can be unmasked and split into blocks. Correct then repairs the blocks in
 * place, and ParseSegments turns their data bytes into text. A block that cannot be repaired ends
 * the reading with no result.
 */
#include "support/QrSymbolReader.h"

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/QrTables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::QrSymbolReader {

namespace {

using QrTables::Blocks;
using QrTables::BlocksOf;
using QrTables::Masked;

const QrTables::Field& gf = QrTables::Gf();

/// The value of a polynomial whose coefficients go from x^0 up.
std::uint8_t Evaluate(const std::vector<std::uint8_t>& poly, std::uint8_t x)
{
    std::uint8_t sum = 0;
    // Horner's scheme, from the highest coefficient down, so no power of x is worked out.
    for (std::size_t i = poly.size(); i-- > 0;)
        sum = static_cast<std::uint8_t>(gf.Mul(sum, x) ^ poly[i]);
    return sum;
}

/// Reed-Solomon correction of one block, highest power first, with `ecc` check bytes of roots α^0 to α^(ecc-1).
bool Correct(std::vector<std::uint8_t>& block, int ecc)
{
    const int n = static_cast<int>(block.size());
    // Reads the block by reference, so that a second call after the repair checks the repaired
    // bytes.
    const auto syndromes = [&] {
        std::vector<std::uint8_t> s(ecc);
        // Byte k is the coefficient of x^(n-1-k): in a block of 26 bytes the first stands for
        // x^25. Check i evaluates the block at α^i, which gives zero for an undamaged one.
        for (int i = 0; i < ecc; ++i)
            for (int k = 0; k < n; ++k)
                s[i] ^= gf.Mul(block[k], gf.Pow(i * (n - 1 - k)));
        return s;
    };
    const std::vector<std::uint8_t> s = syndromes();
    if (std::ranges::all_of(s, [](std::uint8_t v) { return v == 0; }))
        return true;

    // Berlekamp-Massey: the error locator, coefficients from x^0 up.
    std::vector<std::uint8_t> c{1}, b{1};
    // The number of errors assumed so far, and how many steps ago the locator kept in b was set
    // aside.
    int length = 0, shift = 1;
    std::uint8_t last = 1;
    for (int step = 0; step < ecc; ++step) {
        std::uint8_t d = s[step];
        for (int i = 1; i <= length && i < static_cast<int>(c.size()); ++i)
            d ^= gf.Mul(c[i], s[step - i]);
        // The locator already predicts this syndrome, so it stays and only the distance to b
        // grows.
        if (d == 0) {
            ++shift;
            continue;
        }
        // Copied before c changes, because b must take the locator as it was before this step.
        std::vector<std::uint8_t> t = c;
        const std::uint8_t factor = gf.Div(d, last);
        if (c.size() < b.size() + shift)
            c.resize(b.size() + shift, 0);
        for (std::size_t i = 0; i < b.size(); ++i)
            c[i + shift] ^= gf.Mul(factor, b[i]);
        // The assumed error count grows only when the present one is too small to explain the
        // syndromes read up to here.
        if (2 * length <= step) {
            length = step + 1 - length;
            b = std::move(t);
            last = d;
            shift = 1;
        } else {
            ++shift;
        }
    }

    // Chien search, then Forney: e = X Ω(X⁻¹) / Λ'(X⁻¹).
    std::vector<std::uint8_t> omega(ecc, 0);
    // The product of syndromes and locator, cut off below x^ecc.
    for (int i = 0; i < ecc; ++i)
        for (int j = 0; j <= i && j < static_cast<int>(c.size()); ++j)
            omega[i] ^= gf.Mul(c[j], s[i - j]);
    std::vector<std::uint8_t> derivative(c.size() > 1 ? c.size() - 1 : 1, 0);
    // In this field a term added to itself vanishes, so only odd powers survive the derivative:
    // coefficients 1, a, b, c become a, 0, c.
    for (std::size_t i = 1; i < c.size(); i += 2)
        derivative[i - 1] = c[i];
    int found = 0;
    for (int k = 0; k < n; ++k) {
        const int position = n - 1 - k;
        // The locator's roots are the inverses of the error positions, hence the negative
        // exponent.
        const std::uint8_t inverse = gf.Pow(-position);
        if (Evaluate(c, inverse) != 0)
            continue;
        const std::uint8_t denominator = Evaluate(derivative, inverse);
        // A zero here marks a repeated root, for which the division below has no answer.
        if (denominator == 0)
            return false;
        block[k] ^= gf.Mul(gf.Pow(position), gf.Div(Evaluate(omega, inverse), denominator));
        ++found;
    }
    // Fewer roots than the locator's length mean more damage than the check bytes can place. The
    // block may already be changed by then, so a caller must drop it on false.
    if (found != length)
        return false;
    // Too many errors can still yield a plausible locator, so the result counts only when its
    // syndromes vanish.
    const std::vector<std::uint8_t> after = syndromes();
    return std::ranges::all_of(after, [](std::uint8_t v) { return v == 0; });
}

/// The centres of the alignment patterns along one axis.
std::vector<int> AlignmentCentres(int version)
{
    if (version == 1)
        return {};
    // Seven less than the symbol's size: 18 for version 2, 34 for version 6. From version 7 on an
    // axis has more than two centres, so this holds only for the versions that Read lets through.
    const int last = 4 * version + 10;
    return {6, last};
}

// Maps module coordinates to pixels. It keeps a reference to the picture, which must outlive it.
class Symbol {
public:
    Symbol(const Bitmap& picture, Vec2 topLeft, float module) : picture(picture), topLeft(topLeft), module(module) {}

    bool At(int x, int y) const
    {
        // The origin is the centre of the top left finder, which is module 3, not module 0: with
        // that centre at 50 and modules of 4 pixels, module 0 is sampled at 38.
        const int px = static_cast<int>(std::lround(topLeft.x + (x - 3) * module));
        const int py = static_cast<int>(std::lround(topLeft.y + (y - 3) * module));
        return IsDark(picture, px, py);
    }

    static bool IsDark(const Bitmap& picture, int x, int y)
    {
        // Outside the picture counts as light, so a symbol may touch the edge without a margin.
        if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height())
            return false;
        const Rgba8 p = picture.At(x, y);
        // Luminance as seen over white: a fully transparent pixel comes to 255 and is light, while
        // black at alpha 128 comes to 127 and is just dark.
        const float light = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) * p.a / 255 + (255 - p.a);
        return light < 128;
    }

private:
    const Bitmap& picture;
    Vec2 topLeft;
    float module;
};

/// Runs of one colour along a line, starting with a light one.
std::vector<int> Runs(const Bitmap& picture, bool alongRow, int line, int length)
{
    // The first run is light even if empty, which keeps dark runs at odd indices: dark, dark,
    // light gives 0, 2, 1.
    std::vector<int> runs{0};
    bool dark = false;
    for (int i = 0; i < length; ++i) {
        const bool here = alongRow ? Symbol::IsDark(picture, i, line) : Symbol::IsDark(picture, line, i);
        if (here != dark) {
            runs.push_back(0);
            dark = here;
        }
        ++runs.back();
    }
    return runs;
}

// Tests five runs for the 1:1:3:1:1 of a finder, so the caller must make sure that four more
// follow the first. Runs of 4, 4, 12, 4, 4 give a module of 4, and each may be off by up to 2.4.
// The module may be set even when the answer is false.
bool LooksLikeFinder(const int* run, float& module)
{
    const int total = run[0] + run[1] + run[2] + run[3] + run[4];
    if (total < 7)
        return false;
    module = total / 7.0f;
    const auto near = [&](int value, float units) { return std::abs(value - units * module) <= module * 0.6f; };
    return near(run[0], 1) && near(run[1], 1) && near(run[2], 3) && near(run[3], 1) && near(run[4], 1);
}

/// The centres of the finder patterns, with their module size.
std::vector<std::pair<Vec2, float>> FindFinders(const Bitmap& picture)
{
    std::vector<std::pair<Vec2, float>> found;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::vector<int> runs = Runs(picture, true, y, picture.Width());
        int x = 0;
        // Runs alternate light, dark, light...: dark ones sit at odd indices.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (i % 2 == 1 && i + 4 < runs.size()) {
                float module = 0;
                if (LooksLikeFinder(&runs[i], module)) {
                    const float cx = x + runs[i] + runs[i + 1] + runs[i + 2] / 2.0f;
                    // A row alone can show these proportions by chance, so the column through the
                    // supposed centre must show them too, at a similar module size.
                    const std::vector<int> column = Runs(picture, false, static_cast<int>(cx), picture.Height());
                    for (std::size_t j = 0, at = 0; j < column.size(); at += column[j], ++j) {
                        float vertical = 0;
                        if (j % 2 == 1 && j + 4 < column.size() && LooksLikeFinder(&column[j], vertical) &&
                            std::abs(vertical - module) < module * 0.3f) {
                            const float centre = at + column[j] + column[j + 1] + column[j + 2] / 2.0f;
                            // The dark core is three modules high, so a row that crosses it lies
                            // within one and a half of its centre. This also drops other finders
                            // in the same column.
                            if (std::abs(centre - y) <= 1.5f * module)
                                found.push_back({Vec2(cx, centre), module});
                        }
                    }
                }
            }
            // Added only after the run is looked at, so that x is the pixel where run i starts.
            x += runs[i];
        }
    }
    // Many rows cross each finder: one centre for each cluster.
    std::vector<std::pair<Vec2, float>> merged;
    for (const auto& [centre, module] : found) {
        // Centres of two finders in one symbol are at least 14 modules apart, so a reach of three
        // joins only hits on the same one. The first hit stands for its cluster.
        const auto same = std::ranges::find_if(merged, [&](const auto& m) {
            return std::abs(m.first.x - centre.x) < 3 * module && std::abs(m.first.y - centre.y) < 3 * module;
        });
        if (same == merged.end())
            merged.push_back({centre, module});
    }
    return merged;
}

// Reads numbers from the bytes, highest bit first, with the position counted in bits. From a byte
// 0x40, four bits give 4.
struct Bits {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;

    std::optional<int> Take(int count)
    {
        // Refused before anything is read, so a failed call leaves the position where it was.
        if (at + static_cast<std::size_t>(count) > bytes.size() * 8)
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i, ++at)
            value = value << 1 | (bytes[at / 8] >> (7 - at % 8) & 1);
        return value;
    }
};

std::optional<std::string> ParseSegments(Bits bits, int version)
{
    // A character's place here is its value in the symbol: digits 0 to 9, letters 10 to 35, then
    // the space and the signs.
    static const char* Alphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    (void)version; // Versions 1 to 9 share the count widths.
    std::string text;
    while (true) {
        // The text ends at a mode of zero, or without one when fewer than four bits are left.
        const auto mode = bits.Take(4);
        if (!mode || *mode == 0)
            return text;
        if (*mode == 7) { // ECI: the designator is read and left aside; the bytes are taken as UTF-8.
            if (!bits.Take(8))
                return std::nullopt;
        } else if (*mode == 4) {
            const auto count = bits.Take(8);
            for (int i = 0; count && i < *count; ++i) {
                const auto byte = bits.Take(8);
                if (!byte)
                    return std::nullopt;
                text.push_back(static_cast<char>(*byte));
            }
        } else if (*mode == 2) {
            auto count = bits.Take(9);
            for (; count && *count >= 2; *count -= 2) {
                // Two characters share 11 bits as 45 times the first plus the second: 461 is 10
                // and 11, "AB".
                const auto pair = bits.Take(11);
                if (!pair)
                    return std::nullopt;
                text += Alphanumeric[*pair / 45], text += Alphanumeric[*pair % 45];
            }
            if (count && *count == 1)
                text += Alphanumeric[bits.Take(6).value_or(0)];
        } else if (*mode == 1) {
            auto count = bits.Take(10);
            // Adding 1000 and dropping the first digit keeps leading zeros: 7 becomes "007".
            for (; count && *count >= 3; *count -= 3)
                text += std::to_string(bits.Take(10).value_or(0) + 1000).substr(1);
            if (count && *count == 2)
                text += std::to_string(bits.Take(7).value_or(0) + 100).substr(1);
            else if (count && *count == 1)
                text += std::to_string(bits.Take(4).value_or(0));
        } else {
            return std::nullopt;
        }
    }
}

/// The format: level (0 L, 1 M, 2 Q, 3 H) and mask, from the nearest valid code to the bits read.
std::pair<int, int> ReadFormat(const Symbol& symbol)
{
    int bits = 0;
    for (int i = 0; i <= 5; ++i)
        bits |= symbol.At(8, i) << i;
    // Row 6 belongs to the timing pattern, so the bits jump from row 5 to row 7 and then turn the
    // corner at module (8, 8).
    bits |= symbol.At(8, 7) << 6 | symbol.At(8, 8) << 7 | symbol.At(7, 8) << 8;
    for (int i = 9; i < 15; ++i)
        bits |= symbol.At(14 - i, 8) << i;
    int best = 0, bestDistance = 99;
    // The standard's 32 codes differ from one another in at least seven bits, so the nearest is
    // right with up to three bits misread.
    for (int data = 0; data < 32; ++data) {
        const int code = QrTables::FormatCode(data);
        const int distance = std::popcount(static_cast<unsigned>(code ^ bits));
        if (distance < bestDistance)
            bestDistance = distance, best = data;
    }
    // The upper two bits hold the level and the lower three the mask: 13 splits into 1 and 5.
    return {QrTables::LevelBits(best >> 3), best & 7};
}

} // namespace

// Gives nothing when no upright symbol of versions 1 to 6 is found or its blocks cannot be
// repaired; a symbol without segments gives an empty text.
std::optional<std::string> Read(const Bitmap& picture)
{
    const auto finders = FindFinders(picture);
    if (finders.size() < 3)
        return std::nullopt;
    // Upright: the top left has one finder to its right and one below it.
    for (const auto& [topLeft, module] : finders) {
        const auto right = std::ranges::find_if(finders, [&](const auto& f) {
            return f.first.x > topLeft.x + 7 * module && std::abs(f.first.y - topLeft.y) < 2 * module;
        });
        const auto below = std::ranges::find_if(finders, [&](const auto& f) {
            return f.first.y > topLeft.y + 7 * module && std::abs(f.first.x - topLeft.x) < 2 * module;
        });
        if (right == finders.end() || below == finders.end())
            continue;
        const float span = right->first.x - topLeft.x;
        // Finder centres lie seven modules less than the size apart: a span of 22 modules makes a
        // size of 29, version 3. Rounding absorbs a module size that is slightly off.
        const int version = static_cast<int>(std::lround((span / module + 7 - 17) / 4));
        if (version < 1 || version > 6)
            continue;
        const int size = 17 + 4 * version;
        // Dividing the whole span by its known number of modules is more exact than the finder's
        // own estimate, whose error would add up across the symbol.
        const Symbol symbol(picture, topLeft, span / static_cast<float>(size - 7));
        const auto [level, mask] = ReadFormat(symbol);

        // Marks the modules that carry no data, which the walk below must skip or all later bits
        // would shift.
        std::vector<std::vector<bool>> function(size, std::vector<bool>(size, false));
        const auto mark = [&](int x0, int y0, int w, int h) {
            for (int y = std::max(0, y0); y < std::min(size, y0 + h); ++y)
                for (int x = std::max(0, x0); x < std::min(size, x0 + w); ++x)
                    function[y][x] = true;
        };
        // The finder corners, with their light separators and the format modules beside them.
        mark(0, 0, 9, 9);
        mark(size - 8, 0, 8, 9);
        mark(0, size - 8, 9, 8);
        mark(6, 0, 1, size);
        mark(0, 6, size, 1);
        // Three of the four crossings fall on finders and have no alignment pattern, so only the
        // lower right one is marked.
        for (const int ax : AlignmentCentres(version))
            for (const int ay : AlignmentCentres(version))
                if (!((ax == 6 && ay == 6) || (ax == 6 && ay == size - 7) || (ax == size - 7 && ay == 6)))
                    mark(ax - 2, ay - 2, 5, 5);

        std::vector<std::uint8_t> codewords;
        int bitCount = 0;
        std::uint8_t current = 0;
        for (int right = size - 1; right >= 1; right -= 2) {
            // Column 6 is all timing pattern and belongs to no pair, so the pairs left of it start
            // at 5, 3 and 1.
            if (right == 6)
                right = 5;
            for (int vertical = 0; vertical < size; ++vertical) {
                for (int j = 0; j < 2; ++j) {
                    const int x = right - j;
                    // Pairs take turns, the rightmost going up: for size 21, column 20 goes up and
                    // column 18 down.
                    const bool upward = ((right + 1) & 2) == 0;
                    const int y = upward ? size - 1 - vertical : vertical;
                    if (function[y][x])
                        continue;
                    current = static_cast<std::uint8_t>(current << 1 | (symbol.At(x, y) != Masked(mask, x, y)));
                    // Bits left over after the last whole byte are never stored.
                    if (++bitCount % 8 == 0)
                        codewords.push_back(std::exchange(current, 0));
                }
            }
        }

        const Blocks& blocks = BlocksOf(version, level);
        std::vector<std::vector<std::uint8_t>> split(blocks.data.size());
        std::size_t next = 0;
        const int longest = *std::ranges::max_element(blocks.data);
        // Codewords are dealt to the blocks in turn. With blocks of 15 and 16 data bytes, the last
        // round gives one only to the longer.
        for (int i = 0; i < longest; ++i)
            for (std::size_t b = 0; b < split.size(); ++b)
                if (i < blocks.data[b] && next < codewords.size())
                    split[b].push_back(codewords[next++]);
        for (int i = 0; i < blocks.ecc; ++i)
            for (auto& block : split)
                if (next < codewords.size())
                    block.push_back(codewords[next++]);
        Bits data;
        for (std::size_t b = 0; b < split.size(); ++b) {
            if (static_cast<int>(split[b].size()) != blocks.data[b] + blocks.ecc || !Correct(split[b], blocks.ecc))
                return std::nullopt;
            // The check bytes are left out, so that the segments run on from one block to the
            // next.
            data.bytes.insert(data.bytes.end(), split[b].begin(), split[b].begin() + blocks.data[b]);
        }
        return ParseSegments(std::move(data), version);
    }
    return std::nullopt;
}

} // namespace Engine::QrSymbolReader
