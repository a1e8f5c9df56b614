#include "engine/text/TextLayout.h"

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLanguage.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using TextLayoutTest = EngineTest;
using Lines = std::vector<std::string>;

constexpr float Unbounded = TextLayout::Unbounded;

Lines LinesOf(const std::string& text, float width, bool keepWords = false)
{
    const TextLayout layout(text, {.fontSize = 10, .keepWords = keepWords}, {width, Unbounded});
    Lines lines;
    std::size_t end = text.size();
    for (auto line = layout.Lines().rbegin(); line != layout.Lines().rend(); ++line) {
        const std::size_t start = line->stops.front().offset;
        lines.insert(lines.begin(), text.substr(start, end - start));
        end = start;
    }
    return lines;
}

TEST(RichText, ObeysKnownTagsAndLeavesTheRest)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a<br>b<BR>", "a\nb\n"},
        {"<B>a</B></color>", "a"},
        {"<color=#C19C54>a</color><color=\"red\">b", "ab"},
        {"1 < 2 <3 <tag> <size=big> <color=#12>", "1 < 2 <3 <tag> <size=big> <color=#12>"},
        {"<<i>a<", "<a<"},
    };
    for (const auto& [markup, plain] : cases)
        EXPECT_EQ(ParseRichText(markup).plain, plain);
    EXPECT_EQ(ParseRichText(EscapeRichText("<b><lt>x{0}<lbrace>}")).plain, "<b><lt>x{0}<lbrace>}");
    EXPECT_EQ(EscapeRichText("{0}").find_first_of("{}"), std::string::npos);
}

TEST_F(TextLayoutTest, NestedTagsRestoreTheOuterLook)
{
    const TextLayout layout("<color=red>a<size=40><color=blue>b</color></size><size=50%>c</size></color>d",
                            {.fontSize = 20});
    const auto& glyphs = layout.Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[1].color, Color::Parse("blue"));
    EXPECT_EQ(glyphs[2].color, Color::Parse("red"));
    EXPECT_FALSE(glyphs[3].color);
    EXPECT_EQ(glyphs[1].size, 40);
    EXPECT_EQ(glyphs[2].size, 10);
    EXPECT_EQ(glyphs[0].pen.y, glyphs[1].pen.y);
}

TEST_F(TextLayoutTest, BreaksLinesByTheRulesOfEachScript)
{
    EXPECT_EQ(LinesOf("one two three", 45), (Lines{"one two ", "three"}));
    EXPECT_EQ(LinesOf("木火土金。水", 40), (Lines{"木火土", "金。水"}));
    EXPECT_EQ(LinesOf("あいうちょっと", 40), (Lines{"あいう", "ちょっと"}));
    EXPECT_EQ(LinesOf("あいう「え」", 40), (Lines{"あいう", "「え」"}));
    EXPECT_EQ(LinesOf("a\n\nb\n", 40), (Lines{"a\n", "\n", "b\n", ""}));
    EXPECT_EQ(LinesOf("abc", 0), (Lines{"a", "b", "c"}));
}

// Japanese and Chinese break between the phrases and then the words that the dictionary finds, and inside a word only
// where it alone is wider than the line.
TEST_F(TextLayoutTest, KeepsCjkPhrasesAndWordsWhole)
{
    const struct {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"お店のショップ", 60, {"お店の", "ショップ"}},
        {"ログインボーナス", 70, {"ログイン", "ボーナス"}},
        {"イベントがはじまります", 100, {"イベントが", "はじまります"}},
        {"ここに表示されます", 70, {"ここに", "表示されます"}},
        {"写真を撮りました", 60, {"写真を", "撮りました"}},
        {"歡迎來到寶貝島", 50, {"歡迎來到", "寶貝島"}},
        {"マイショップでのお買い物", 100, {"マイショップでの", "お買い物"}},
        {"ポムレットのおむかえ", 80, {"ポムレットの", "おむかえ"}},
        {"こもれびカーディガン", 80, {"こもれび", "カーディガン"}},
        {"ショップ", 30, {"ショッ", "プ"}},
        {"ショップ。", 40, {"ショッ", "プ。"}},
    };
    for (const auto& [text, width, lines] : cases)
        EXPECT_EQ(LinesOf(text, width), lines) << text;
}

// A name built of words, such as a street's and its area's, breaks between the words; a word longer than the line is
// still cut.
TEST_F(TextLayoutTest, KeepingWordsBreaksOnlyBetweenThem)
{
    EXPECT_EQ(LinesOf("いりぐちの門 ひだまりひろば", 100), (Lines{"いりぐちの門 ", "ひだまりひろば"}));
    EXPECT_EQ(LinesOf("いりぐちの門 ひだまりひろば", 100, true), (Lines{"いりぐちの門 ", "ひだまりひろば"}));
    EXPECT_EQ(LinesOf("入口大門 暖陽廣場", 60, true), (Lines{"入口大門 ", "暖陽廣場"}));
    EXPECT_EQ(LinesOf("Entrance Gate Sunny Square", 80, true), (Lines{"Entrance Gate ", "Sunny Square"}));
    EXPECT_EQ(LinesOf("ひだまりひろば", 40, true), (Lines{"ひだまり", "ひろば"}));
}

// A label whose each line is one name breaks an island's name of several words between them and keeps a name of one
// word whole on its line, shrinking it to fit, where that word was cut over the next line.
TEST_F(TextLayoutTest, WordsKeptUncutShrinkInsteadOfBreaking)
{
    const TextStyle names{.fontSize = 10, .minFontSize = 6, .keepWords = true, .cutLongWords = false};
    const TextLayout english("Koume\nPlum Blossom Isle", names, {60, Unbounded});
    EXPECT_EQ(english.Lines().size(), 3u);
    EXPECT_EQ(english.FontSize(), 10);
    const TextLayout japanese("こうめさん\nうめのはなじま", names, {60, Unbounded});
    EXPECT_EQ(japanese.Lines().size(), 2u);
    EXPECT_LT(japanese.FontSize(), 10);
    EXPECT_FALSE(japanese.Overflows());
}

TEST_F(TextLayoutTest, FindsAGlyphForEveryScript)
{
    const TextLayout layout("Aあ體這♥🍎👨‍👩‍👧🇯🇵1️⃣", {});
    ASSERT_EQ(layout.Glyphs().size(), 9u);
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        EXPECT_NE(glyph.id, 0u) << glyph.character;
        EXPECT_EQ(glyph.face->IsColor(), glyph.character >= 5) << glyph.character;
    }
    EXPECT_TRUE(Fonts::FindIcon("local_florist"));
    EXPECT_FALSE(Fonts::FindIcon("no_such_icon"));
}

TEST_F(TextLayoutTest, ChineseIsSetInOneFace)
{
    const FontFace* japanese = TextLayout("島", {}).Glyphs().front().face;
    TextLanguage::Set("zh-TW");
    const TextLayout layout("島嶼，這裡。", {});
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
        EXPECT_EQ(glyph.face, layout.Glyphs().front().face);
    EXPECT_NE(layout.Glyphs().front().face, japanese);
}

// A label that may shrink shrinks before a line parts a Japanese phrase, where its smallest size keeps them whole.
TEST_F(TextLayoutTest, ShrinksBeforeItPartsAPhrase)
{
    const std::string text = "マイショップでのお買い物";
    const TextLayout shrunk(text, {.fontSize = 10, .minFontSize = 8}, {75, 30});
    ASSERT_EQ(shrunk.Lines().size(), 2u);
    EXPECT_EQ(text.substr(0, shrunk.Lines()[1].stops.front().offset), "マイショップでの");
    EXPECT_LT(shrunk.FontSize(), 10);
    // Where not even the smallest size keeps them whole, the text keeps its size.
    const TextLayout kept(text, {.fontSize = 10, .minFontSize = 9.5f}, {75, 30});
    EXPECT_EQ(text.substr(0, kept.Lines()[1].stops.front().offset), "マイショップで");
    EXPECT_EQ(kept.FontSize(), 10);
}

TEST_F(TextLayoutTest, ShrinksOrCutsWhatDoesNotFit)
{
    const TextLayout shrunk("Congratulations", {.fontSize = 40, .minFontSize = 10}, {200, 200});
    EXPECT_EQ(shrunk.Lines().size(), 1u);
    EXPECT_NEAR(shrunk.Size().x, 197, 3);
    EXPECT_FALSE(shrunk.Overflows());

    const TextStyle ellipsis{.fontSize = 10, .overflow = TextOverflow::Ellipsis};
    const TextLayout cut("あいうえおかきくけこ", ellipsis, {40, 30});
    EXPECT_TRUE(cut.Overflows());
    EXPECT_EQ(cut.Lines().size(), 2u);
    EXPECT_EQ(cut.Glyphs().size(), 8u);
    EXPECT_EQ(cut.Glyphs().back().id, TextLayout("…", {}).Glyphs().front().id);

    const Vec2 needed = TextLayout::Measure("Just enough room", ellipsis);
    EXPECT_FALSE(TextLayout("Just enough room", ellipsis, needed).Overflows());
}

// A text held to a number of lines that does not fit them even at its smallest size keeps to them, ending in an
// ellipsis, where the lines past them ran below its box: a long name in a one-line label stays on its line.
TEST_F(TextLayoutTest, ATextHeldToItsLinesNeverRunsPastThem)
{
    const TextStyle oneLine{.fontSize = 20, .minFontSize = 10, .maxLines = 1};
    const TextLayout name("小明的名字非常非常長長長", oneLine, {100, 30});
    EXPECT_TRUE(name.Overflows());
    ASSERT_EQ(name.Lines().size(), 1u);
    EXPECT_LE(name.Lines().front().right + name.FontSize(), 100 + 0.5F);
    EXPECT_EQ(name.Glyphs().back().id, TextLayout("…", {}).Glyphs().front().id);

    const TextLayout broken("First\nSecond\nThird", {.fontSize = 10, .maxLines = 2}, {200, TextLayout::Unbounded});
    EXPECT_EQ(broken.Lines().size(), 2u);
    EXPECT_EQ(broken.Glyphs().back().id, TextLayout("…", {}).Glyphs().front().id);

    const TextLayout fitting("小明", oneLine, {100, 30});
    EXPECT_FALSE(fitting.Overflows());
    EXPECT_EQ(fitting.Glyphs().size(), 2u);
}

TEST_F(TextLayoutTest, MapsBetweenOffsetsAndPoints)
{
    const TextLayout layout("あいう\nえ", {.fontSize = 10, .align = TextAlign::TopRight}, {50, 100});
    EXPECT_FLOAT_EQ(layout.CaretX(3), 30);
    EXPECT_EQ(layout.OffsetAt({38, 5}), 6u);
    EXPECT_EQ(layout.OffsetAt({999, 999}), 13u);
    EXPECT_EQ(layout.BoxesOf(6, 13).size(), 2u);
}

} // namespace
} // namespace Engine
