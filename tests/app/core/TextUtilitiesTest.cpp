/*
 * Covers the text helpers: which characters a player may type, size tags and placeholder names in
 * messages, amounts, directions of vectors, and shortening a text to its box. All but the last are
 * checked as plain functions on values. Shortening needs real layout, so its test shows a screen
 * and lets a frame pass before measuring.
 */
#include "support/UiTest.h"

#include "app/core/text/NumberFormatter.h"
#include "app/core/text/StringExtentions.h"
#include "app/core/text/TextExtention.h"
#include "app/core/text/TextValidator.h"
#include "app/core/text/VectorUtils.h"
#include "app/ui/OthersText.h"
#include "engine/ui/Text.h"

using namespace Verant::Pomlet;
using Engine::Vec2;

TEST(TextValidator, RefusesEmojiMarksSymbolsAndTheScriptsTheFontsLack)
{
    // The flag is true when the text is refused. Permission goes by character, not by block: the
    // two stars pass while the sun, from the same Unicode block, does not.
    const std::pair<const char*, bool> cases[] = {
        {"♪☆★", false},    {"ひらがな カタカナ 漢字 Latin Кириллица 0123", false}, {"⼀⼁⼂⼃乛", false}, {"", false},
        {"⼄", true},      // A radical that is not permitted.
        {"ねこ🐱", true},  // Beyond the Basic Multilingual Plane.
        {"e\u0301", true}, // A combining mark.
        {"ก", true},       // Thai.
        {"Ꭰ", true},       // Cherokee.
        {"☀", true},       // Another symbol.
    };
    for (const auto& [text, refused] : cases)
        EXPECT_EQ(TextValidator::ContainsEmoji(text), refused) << text;
}

TEST(StringExtentions, ClampsSizeTagsAndGreysPlaceholderNames)
{
    // Sizes are held between 8 and 64. A size that is empty or too large for an int counts as
    // unreadable and ends at the lower bound, so 99999999999 gives 8, not 64.
    const std::pair<const char*, const char*> sizes[] = {
        {"<size=100>大</size>と<size=100>大</size>", "<size=64>大</size>と<size=64>大</size>"},
        {"<size=5>小</size>", "<size=8>小</size>"},
        {"<size=>無</size>", "<size=8>無</size>"},
        {"<size=99999999999>桁</size>", "<size=8>桁</size>"},
        {"<size=30>そのまま</size>", "<size=30>そのまま</size>"},
    };
    for (const auto& [message, adjusted] : sizes)
        EXPECT_EQ(StringExtentions::ToRichTextSizeAdjustment(message), adjusted) << message;

    EXPECT_EQ(StringExtentions::ToPomletNameDisplayText("(名なし)"), "<color=#D5CFC3>(名なし)</color>");
    EXPECT_EQ(StringExtentions::ToPomletNameDisplayText("ぽむ"), "ぽむ");
    // The English placeholder is recognised too, and its grey wins over the colour passed in.
    EXPECT_EQ(StringExtentions::ToPomletNameDisplayColor("(No Name)", Engine::Color::Black()),
              StringExtentions::UnnamedColor);
    // The ideographic space U+3000 counts as white space. The cat counts as two, its length in
    // UTF-16 units, so with the x the next line gives 3.
    EXPECT_EQ(StringExtentions::CountIgnoreWhiteSpace("a b\u3000c"), 3);
    EXPECT_EQ(StringExtentions::CountIgnoreWhiteSpace("🐱 x"), 3);
}

TEST(NumberFormatter, GroupsCrossesAndMarksAmountsAboveTheLimit)
{
    using NumberFormatter::Order;
    const auto order = [](int value, bool comma, bool cross, bool plus, int limit) {
        Order made(value);
        made.UseComma = comma, made.UseCross = cross, made.UsePlus = plus, made.MaxValue = limit;
        return NumberFormatter::Generate(made);
    };
    EXPECT_EQ(order(5, false, true, false, 0), "×5");
    // The limit marks an amount but does not cap it: 1234 over 999 stays 1,234 and gains a plus. A
    // value equal to the limit gets none, and a limit of 0 means no limit, as with 100000 below.
    EXPECT_EQ(order(1234, true, false, true, 999), "1,234+");
    EXPECT_EQ(order(1234567, true, false, false, 0), "1,234,567");
    EXPECT_EQ(order(-1234, true, false, false, 0), "-1,234");
    EXPECT_EQ(order(100000, false, false, true, 0), "100000");
    EXPECT_EQ(order(999, false, false, true, 999), "999");
}

TEST(VectorUtils, NamesTheSideAVectorPointsTo)
{
    using enum VectorUtils::Direction;
    // A diagonal counts as Up, and so does an x of 0.000001, too small to count as Right. The zero
    // vector gives None.
    const std::pair<Vec2, VectorUtils::Direction> cases[] = {
        {{1, 0}, Right}, {{-1, 0}, Left}, {{0, -1}, Down}, {{1, 1}, Up}, {{0, 0}, None}, {{0.000001f, 0}, Up},
    };
    for (const auto& [vector, direction] : cases)
        EXPECT_EQ(VectorUtils::GetDirection(vector), direction) << vector.x << ", " << vector.y;
    // The single-side checks accept the zero vector, for which GetDirection gives None.
    EXPECT_TRUE(VectorUtils::IsLeft({0, 0}));
    EXPECT_TRUE(VectorUtils::IsUp({0, 0}));
    EXPECT_FALSE(VectorUtils::IsLeft({3, 1}));
    // A quarter turn to the left maps (x, y) to (-y, x), one to the right to (y, -x).
    EXPECT_EQ(VectorUtils::TurnLeft({1, 2}), Vec2(-2, 1));
    EXPECT_EQ(VectorUtils::TurnRight({1, 2}), Vec2(2, -1));
}

using TextExtentionTest = Engine::UiTest;

TEST_F(TextExtentionTest, ShortensATextToItsBoxWithoutCuttingACharacter)
{
    Show(R"(<Column padding="24" gap="12">
      <Text id="short" width="300" height="40" fontSize="28" text="ぽむ"/>
      <Text id="long" width="300" height="40" fontSize="28" text="とても長いポムレットのなまえ👨‍👩‍👧👨‍👩‍👧👨‍👩‍👧"/>
      <Text id="tiny" width="300" height="10" fontSize="28" text="ぽむぽむ"/>
      <Text id="typed" width="300" height="40" fontSize="28" translate="false"/>
      <Text id="capped" width="300" height="200" fontSize="28" maxLines="2"
            text="ポムレットといっしょに島でくらす、とても長いとても長いおはなしのはじまりです"/>
    </Column>)");
    Step();
    auto shortText = Find<Engine::Text>("short");
    TextExtention::DoEllipsis(*shortText);
    EXPECT_EQ(shortText->GetText(), "ぽむ");

    auto longText = Find<Engine::Text>("long");
    TextExtention::DoEllipsis(*longText);
    const std::string shown = longText->GetText();
    EXPECT_TRUE(shown.ends_with("…")) << shown;
    // Fewer bytes than the name without its emoji, ellipsis included, so the cut fell before the
    // first joined emoji.
    EXPECT_LT(shown.size(), std::string("とても長いポムレットのなまえ").size());
    EXPECT_LE(longText->PreferredHeight(300), 40);

    auto tinyText = Find<Engine::Text>("tiny");
    TextExtention::DoEllipsis(*tinyText);
    // A box lower than one line has no room even for the ellipsis, so the text becomes empty.
    EXPECT_EQ(tinyText->GetText(), "");

    // A box with room for more lines than the text may have: the most lines are the limit.
    auto cappedText = Find<Engine::Text>("capped");
    TextExtention::DoEllipsis(*cappedText);
    Step();
    EXPECT_TRUE(cappedText->GetText().ends_with("…")) << cappedText->GetText();
    EXPECT_EQ(cappedText->LineCount(), 2) << cappedText->GetText();

    // A typed text whose escapes and tags are never cut in half.
    auto typedText = Find<Engine::Text>("typed");
    for (const char* typed : {"<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<", "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{"}) {
        typedText->SetText("<b>" + OthersText(typed));
        TextExtention::DoEllipsis(*typedText);
        const std::string plain = typedText->PlainText();
        EXPECT_TRUE(plain.ends_with("…")) << plain;
        // Before the ellipsis there may be nothing but the typed character. Half an escape or tag
        // left by the cut would show up as some other character earlier in the text.
        EXPECT_EQ(plain.find_first_not_of(typed[0]), plain.size() - std::string("…").size()) << plain;
    }
}
