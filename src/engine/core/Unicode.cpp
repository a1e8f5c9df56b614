/*
 * Converts, measures, cuts and classifies text with ICU's help. UTF-8 is read through Decode,
 * mostly by way of NextCodePoint, which puts the replacement character in place of malformed
 * bytes. Offsets are in bytes, while indices and lengths are in UTF-16 units or graphemes,
 * depending on the function; the grapheme functions all work on the list from FindBoundaries.
 * Categories come from ICU's character data, with those of ASCII kept in a table.
 */
#include "engine/core/Unicode.h"

#include "engine/core/TextBoundaries.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace Engine {

namespace {

/// The library's categories in the order of UnicodeCategory.
constexpr std::array Categories{
    U_UPPERCASE_LETTER,
    U_LOWERCASE_LETTER,
    U_TITLECASE_LETTER,
    U_MODIFIER_LETTER,
    U_OTHER_LETTER,
    U_NON_SPACING_MARK,
    U_COMBINING_SPACING_MARK,
    U_ENCLOSING_MARK,
    U_DECIMAL_DIGIT_NUMBER,
    U_LETTER_NUMBER,
    U_OTHER_NUMBER,
    U_CONNECTOR_PUNCTUATION,
    U_DASH_PUNCTUATION,
    U_START_PUNCTUATION,
    U_END_PUNCTUATION,
    U_INITIAL_PUNCTUATION,
    U_FINAL_PUNCTUATION,
    U_OTHER_PUNCTUATION,
    U_MATH_SYMBOL,
    U_CURRENCY_SYMBOL,
    U_MODIFIER_SYMBOL,
    U_OTHER_SYMBOL,
    U_SPACE_SEPARATOR,
    U_LINE_SEPARATOR,
    U_PARAGRAPH_SEPARATOR,
    U_CONTROL_CHAR,
    U_FORMAT_CHAR,
    U_SURROGATE,
    U_PRIVATE_USE_CHAR,
    U_UNASSIGNED,
};

/// Our categories by the library's numbers for them, since a category is asked for each character a text is read by.
constexpr auto CategoryByNumber = [] {
    // Turns the list above around: the decimal digits stand at index 8 there, so the entry at
    // ICU's number for them is 8. A category missing from the list would keep 0 and pass for an
    // uppercase letter.
    std::array<std::uint8_t, U_CHAR_CATEGORY_COUNT> table{};
    for (std::size_t index = 0; index < Categories.size(); ++index)
        table[static_cast<std::size_t>(Categories[index])] = static_cast<std::uint8_t>(index);
    return table;
}();

/// The code point at `offset`, or a negative number for a malformed sequence.
UChar32 Decode(std::string_view text, std::size_t& offset)
{
    UChar32 codePoint = 0;
    // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): the library's decoding macro steps the offset as it reads.
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), offset, text.size(), codePoint);
    return codePoint;
}

// Maps each code point to exactly one other, so "ß" does not become "SS" in upper case. The size
// in bytes may still change, and malformed bytes come out as replacement characters.
std::string MapCodePoints(std::string_view text, char32_t (*map)(char32_t))
{
    std::u32string codePoints = ToUtf32(text);
    std::ranges::transform(codePoints, codePoints.begin(), map);
    return ToUtf8(codePoints);
}

} // namespace

std::u16string ToUtf16(std::string_view text)
{
    std::u16string units;
    for (const char32_t codePoint : ToUtf32(text)) {
        // Code points above U+FFFF need a surrogate pair: U+1F600 becomes D83D DE00.
        if (U_IS_BMP(codePoint))
            units += static_cast<char16_t>(codePoint);
        else
            units += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
    }
    return units;
}

std::u32string ToUtf32(std::string_view text)
{
    std::u32string codePoints;
    // Decoding moves the offset by at least one byte even where the text is malformed, so the loop
    // ends.
    for (std::size_t offset = 0; offset < text.size();)
        codePoints += NextCodePoint(text, offset);
    return codePoints;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t index = 0; index < text.size();) {
        char32_t codePoint = 0;
        // A surrogate without its partner comes out unchanged here, and the ToUtf8 for one code
        // point then replaces it.
        U16_NEXT(text.data(), index, text.size(), codePoint);
        bytes += ToUtf8(codePoint);
    }
    return bytes;
}

std::string ToUtf8(std::u32string_view text)
{
    std::string bytes;
    for (const char32_t codePoint : text)
        bytes += ToUtf8(codePoint);
    return bytes;
}

std::string ToUtf8(char32_t codePoint)
{
    // Surrogates and values above U+10FFFF have no UTF-8 form. They must be replaced before the
    // append below, which checks neither the value nor the room.
    if (codePoint > UCHAR_MAX_VALUE || U_IS_SURROGATE(codePoint))
        codePoint = ReplacementCharacter;
    std::array<std::uint8_t, U8_MAX_LENGTH> bytes{};
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    return {bytes.begin(), bytes.begin() + length};
}

char32_t NextCodePoint(std::string_view text, std::size_t& offset)
{
    const UChar32 codePoint = Decode(text, offset);
    return codePoint < 0 ? ReplacementCharacter : static_cast<char32_t>(codePoint);
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        // Asks Decode and not NextCodePoint, whose result cannot tell a malformed sequence from a
        // replacement character that is really in the text.
        if (Decode(text, offset) < 0)
            return false;
    }
    return true;
}

int Utf16Length(std::string_view text)
{
    int length = 0;
    for (std::size_t offset = 0; offset < text.size();)
        length += U16_LENGTH(NextCodePoint(text, offset));
    return length;
}

// Gives the furthest code point start with at most `index` UTF-16 units before it. In "a😀b", index
// 3 gives offset 5, while index 2 falls inside the emoji's pair and gives its start, 1. An index
// of 0 or less gives 0, and one past the end gives the text's size.
std::size_t Utf16IndexToOffset(std::string_view text, int index)
{
    std::size_t offset = 0;
    for (int units = 0; offset < text.size();) {
        std::size_t next = offset;
        units += U16_LENGTH(NextCodePoint(text, next));
        if (units > index)
            break;
        offset = next;
    }
    return offset;
}

std::string Utf16Substring(std::string_view text, int start, int length)
{
    // The length is counted from the start that was found, not from the one asked for: in "a😀b",
    // start 2 and length 2 give the whole emoji.
    text.remove_prefix(Utf16IndexToOffset(text, start));
    return std::string(text.substr(0, Utf16IndexToOffset(text, length)));
}

std::string Utf16Substring(std::string_view text, int start)
{
    return std::string(text.substr(Utf16IndexToOffset(text, start)));
}

std::vector<std::size_t> GraphemeBoundaries(std::string_view text)
{
    return FindBoundaries(text, BoundaryKind::Grapheme);
}

int GraphemeCount(std::string_view text)
{
    // Both ends of the text are boundaries, so there is one more boundary than there are
    // graphemes.
    return static_cast<int>(GraphemeBoundaries(text).size()) - 1;
}

std::vector<std::string> SplitGraphemes(std::string_view text)
{
    const auto boundaries = GraphemeBoundaries(text);
    std::vector<std::string> graphemes;
    for (std::size_t index = 1; index < boundaries.size(); ++index)
        graphemes.emplace_back(text.substr(boundaries[index - 1], boundaries[index] - boundaries[index - 1]));
    return graphemes;
}

std::string GraphemeSubstring(std::string_view text, int start, int count)
{
    const auto boundaries = GraphemeBoundaries(text);
    const int total = static_cast<int>(boundaries.size()) - 1;
    const int first = std::clamp(start, 0, total);
    // Clamping the start first keeps `total - first` from going negative, and clamping the count
    // before adding keeps the sum in range. Of 5 graphemes, start 3 and count 10 give the last
    // two.
    const int last = first + std::clamp(count, 0, total - first);
    return std::string(text.substr(boundaries[first], boundaries[last] - boundaries[first]));
}

std::size_t GraphemeStartAtOrBefore(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const auto boundaries = GraphemeBoundaries(text);
    // Finds the first boundary past the offset and steps back one. With boundaries 0, 3 and 6,
    // offset 4 gives 3, and so does offset 3. As 0 is a boundary, there is one to step back to.
    return *std::prev(std::upper_bound(boundaries.begin(), boundaries.end(), offset));
}

namespace {

constexpr char32_t AsciiEnd = 0x80;

UnicodeCategory LookUpCategory(char32_t codePoint)
{
    const auto number = static_cast<std::size_t>(u_charType(static_cast<UChar32>(codePoint)));
    return static_cast<UnicodeCategory>(number < CategoryByNumber.size() ? CategoryByNumber[number]
                                                                         : Categories.size());
}

/// The categories of ASCII, which most of what players type is in, looked up once.
const std::array<UnicodeCategory, AsciiEnd>& AsciiCategories()
{
    // Filled on the first call; the language makes other threads wait until that is done.
    static const auto categories = [] {
        std::array<UnicodeCategory, AsciiEnd> found{};
        for (char32_t codePoint = 0; codePoint < AsciiEnd; ++codePoint)
            found[codePoint] = LookUpCategory(codePoint);
        return found;
    }();
    return categories;
}

} // namespace

UnicodeCategory CategoryOf(char32_t codePoint)
{
    return codePoint < AsciiEnd ? AsciiCategories()[codePoint] : LookUpCategory(codePoint);
}

bool IsLetter(char32_t codePoint)
{
    // Setting bit 0x20 turns A to Z into a to z. The neighbours stay outside: "@" becomes the
    // backtick just before "a", and "[" becomes the brace just after "z".
    if (codePoint < AsciiEnd)
        return (codePoint | 0x20) >= U'a' && (codePoint | 0x20) <= U'z';
    // The mask covers every letter category, so kanji and kana, which have no case, are letters
    // too.
    return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & U_GC_L_MASK) != 0;
}

bool IsMark(char32_t codePoint)
{
    // ASCII has no marks.
    return codePoint >= AsciiEnd && (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & U_GC_M_MASK) != 0;
}

char32_t ToUpperCase(char32_t codePoint)
{
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
}

char32_t ToLowerCase(char32_t codePoint)
{
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(codePoint)));
}

std::string ToUpperCase(std::string_view text)
{
    // The parameter type of MapCodePoints picks the overload for a single code point.
    return MapCodePoints(text, ToUpperCase);
}

std::string ToLowerCase(std::string_view text)
{
    return MapCodePoints(text, ToLowerCase);
}

bool IsWhiteSpace(char32_t codePoint)
{
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

bool IsBlank(std::string_view text)
{
    return TrimWhiteSpace(text).empty();
}

std::string TrimWhiteSpace(std::string_view text)
{
    // Both start at the end, so text of nothing but white space leaves an empty range. For " ab "
    // they finish at 1 and 3. White space between words stays, because `last` moves past it with
    // the next visible character.
    std::size_t first = text.size();
    std::size_t last = text.size();
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (IsWhiteSpace(NextCodePoint(text, offset)))
            continue;
        first = std::min(first, start);
        last = offset;
    }
    return std::string(text.substr(first, last - first));
}

// Gives an empty string when the encoding cannot be opened or the conversion fails, the same as
// for empty input.
std::string DecodeLegacy(std::string_view bytes, const char* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(encoding, &status);
    if (U_FAILURE(status))
        return {};
    // Room for two UTF-16 units per byte and a terminating zero; the resize below drops what was
    // not used.
    std::u16string units(bytes.size() * 2 + 1, u'\0');
    const int32_t length = ucnv_toUChars(converter, units.data(), static_cast<int32_t>(units.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    // Closed before the status is looked at, so that a failed conversion releases the converter
    // too.
    ucnv_close(converter);
    if (U_FAILURE(status))
        return {};
    units.resize(static_cast<std::size_t>(length));
    return ToUtf8(units);
}

} // namespace Engine
