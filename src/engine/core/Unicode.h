#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Strings are UTF-8 throughout. These functions accept any bytes: a malformed sequence, like half a surrogate pair,
// reads as U+FFFD.
namespace Engine {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// The general categories of the Unicode standard, in its order.
enum class UnicodeCategory {
    UppercaseLetter,
    LowercaseLetter,
    TitlecaseLetter,
    ModifierLetter,
    OtherLetter,
    NonSpacingMark,
    SpacingMark,
    EnclosingMark,
    DecimalNumber,
    LetterNumber,
    OtherNumber,
    ConnectorPunctuation,
    DashPunctuation,
    OpenPunctuation,
    ClosePunctuation,
    InitialPunctuation,
    FinalPunctuation,
    OtherPunctuation,
    MathSymbol,
    CurrencySymbol,
    ModifierSymbol,
    OtherSymbol,
    SpaceSeparator,
    LineSeparator,
    ParagraphSeparator,
    Control,
    Format,
    Surrogate,
    PrivateUse,
    Unassigned,
};

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t codePoint);

/// Text in a legacy encoding such as "EUC-JP", as UTF-8. Bytes that the encoding does not map read as U+FFFD.
/// An encoding that the library does not know gives an empty text.
std::string DecodeLegacy(std::string_view bytes, const char* encoding);

/// Decodes the code point at `offset`, which must lie inside the text, and moves `offset` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
bool IsValidUtf8(std::string_view text);

/// The length in UTF-16 units, which is how the servers count their limits.
int Utf16Length(std::string_view text);
/// The byte offset of a UTF-16 index, clamped to the text. An index inside a surrogate pair gives the pair's start.
std::size_t Utf16IndexToOffset(std::string_view text, int index);
/// At most `length` UTF-16 units from `start` on. A surrogate pair is never cut in half.
std::string Utf16Substring(std::string_view text, int start, int length);
/// Everything from the UTF-16 index `start` on.
std::string Utf16Substring(std::string_view text, int start);

/// The byte offsets at which the characters a reader sees (extended grapheme clusters) start, then the text's size.
std::vector<std::size_t> GraphemeBoundaries(std::string_view text);
int GraphemeCount(std::string_view text);
std::vector<std::string> SplitGraphemes(std::string_view text);
/// At most `count` graphemes from the grapheme `start` on.
std::string GraphemeSubstring(std::string_view text, int start, int count);
/// The last start of a grapheme at or before the byte `offset` (the text's size at most): where a text that a limit
/// cuts there can end without splitting a character that a reader sees as one, such as a flag or a joined emoji.
std::size_t GraphemeStartAtOrBefore(std::string_view text, std::size_t offset);

UnicodeCategory CategoryOf(char32_t codePoint);
bool IsLetter(char32_t codePoint);
/// Whether the code point is a combining mark of any of the three kinds.
bool IsMark(char32_t codePoint);
char32_t ToUpperCase(char32_t codePoint);
char32_t ToLowerCase(char32_t codePoint);
std::string ToUpperCase(std::string_view text);
std::string ToLowerCase(std::string_view text);

/// White space of any script, the ideographic space U+3000 included.
bool IsWhiteSpace(char32_t codePoint);
/// Whether the text is empty or all white space.
bool IsBlank(std::string_view text);
std::string TrimWhiteSpace(std::string_view text);

} // namespace Engine
