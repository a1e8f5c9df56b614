/*
 * Checks text measured, cut and converted by UTF-16 units, by graphemes and by bytes, with
 * malformed input in each direction. Tables pair each text with its expected numbers, and the text
 * is printed when a case fails.
 */
#include "engine/core/Unicode.h"

#include <gtest/gtest.h>

namespace Engine {

TEST(Unicode, CountsUnitsAndGraphemes)
{
    // In the last row the stray byte and the cut-off sequence each count as one replacement
    // character, which with the letter makes 3.
    const struct {
        const char* text;
        int units;
        int graphemes;
    } cases[] = {
        {"", 0, 0},       {"aあ", 2, 2},
        {"🍎", 2, 1},     {"e\u0301", 2, 1},
        {"🇯🇵", 4, 1},     {"👨‍👩‍👧", 8, 1},
        {"a\r\nb", 4, 3}, {"a\xFF\xE3\x81", 3, 3},
    };
    for (const auto& [text, units, graphemes] : cases) {
        EXPECT_EQ(Utf16Length(text), units) << text;
        EXPECT_EQ(GraphemeCount(text), graphemes) << text;
    }
}

TEST(Unicode, ConvertsBothWaysAndReplacesWhatIsMalformed)
{
    EXPECT_EQ(ToUtf16("aあ🍎"), u"aあ🍎");
    EXPECT_EQ(ToUtf8(u"aあ🍎"), "aあ🍎");
    // A high surrogate without its partner is replaced alone, and the letter after it survives.
    EXPECT_EQ(ToUtf8(std::u16string{0xD83C, u'x'}), "\uFFFDx");
    EXPECT_EQ(ToUtf32("\xC0x"), U"\uFFFDx");
    // These bytes would spell the surrogate U+D800, which UTF-8 does not allow.
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_TRUE(IsValidUtf8("\uFFFD"));
}

TEST(Unicode, SubstringsKeepCharactersWhole)
{
    // Two units reach only half of the apple, so it is left out whole.
    EXPECT_EQ(Utf16Substring("a🍎b", 0, 2), "a");
    EXPECT_EQ(Utf16Substring("a🍎b", 1, 2), "🍎");
    EXPECT_EQ(Utf16Substring("a🍎b", 3), "b");
    EXPECT_EQ(Utf16Substring("ab", 5, 1), "");
    EXPECT_EQ(GraphemeSubstring("e\u0301🇯🇵c", 0, 2), "e\u0301🇯🇵");
    EXPECT_EQ(GraphemeSubstring("abc", 2, 9), "c");
    // A cut moves back to where what a reader sees as one character starts: a letter's mark, a flag's second half and
    // the rest of a joined emoji go with it.
    const std::string family = "\U0001F468\u200D\U0001F469";
    const struct {
        std::string text;
        // Offsets count bytes: the letter with its mark takes 3, so 3 is already the start of "x".
        // In the family, 5 is the joiner and 8 the second person, and both go back to 1. An offset
        // past the end gives the end.
        std::size_t offset;
        std::size_t start;
    } cuts[] = {{"e\u0301x", 1, 0},
                {"e\u0301x", 3, 3},
                {"\U0001F1EF\U0001F1F5", 4, 0},
                {"a" + family, 5, 1},
                {"a" + family, 8, 1},
                {"ab", 1, 1},
                {"ab", 9, 2},
                {"", 0, 0}};
    for (const auto& [text, offset, start] : cuts)
        EXPECT_EQ(GraphemeStartAtOrBefore(text, offset), start) << text << " at " << offset;
}

TEST(Unicode, KnowsCategoriesAndWhiteSpace)
{
    EXPECT_EQ(CategoryOf(0x0301), UnicodeCategory::NonSpacingMark);
    EXPECT_EQ(CategoryOf(U'♥'), UnicodeCategory::OtherSymbol);
    EXPECT_EQ(CategoryOf(0xD800), UnicodeCategory::Surrogate);
    EXPECT_EQ(CategoryOf(0xE000), UnicodeCategory::PrivateUse);
    EXPECT_EQ(TrimWhiteSpace("\u3000 a b\n"), "a b");
    EXPECT_TRUE(IsBlank("\u3000\t"));
}

TEST(Unicode, DecodesLegacyEncodings)
{
    EXPECT_EQ(DecodeLegacy("\xA4\xA2\xB0\xA1", "EUC-JP"), "あ亜");
    EXPECT_EQ(DecodeLegacy("\xAF\xFE", "EUC-JP"), "\uFFFD") << "a cell without a character";
    EXPECT_EQ(DecodeLegacy("abc", "no-such-encoding"), "");
}

} // namespace Engine
