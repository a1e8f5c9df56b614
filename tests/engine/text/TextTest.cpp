/*
 * Checks labels and icons from their templates to the pixels on the screen: scripts and styles,
 * the glyph sprites behind them, translation and the typing effect. Open shows a template and
 * keeps its root, Label finds a text below that root by its id, and CountPixels counts matching
 * pixels inside a label's rectangle in a captured picture. Tests that compare pixels take a Step
 * after a change and then capture, so the picture shows the new text.
 */
#include "engine/ui/Text.h"

#include "engine/assets/Resources.h"
#include "engine/core/Unicode.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/text/Fonts.h"
#include "engine/text/GlyphSprite.h"
#include "engine/text/TextLanguage.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/TypingEffect.h"
#include "support/UiTest.h"

namespace Engine {
namespace {

class TextTest : public UiTest {
protected:
    void Open(const std::string& xml) { root = Show(xml); }
    Text& Label(std::string_view id) const { return *root->FindDescendant(id)->Get<Text>(); }

    /// How many pixels of a label's rectangle pass a test.
    int CountPixels(const Bitmap& picture, std::string_view id, bool (*matches)(Rgba8)) const
    {
        // Screen coordinates count y up from the bottom and the bitmap's rows count down from the
        // top, so the cut starts at the screen's height less the rectangle's upper edge. An upper
        // edge at y 100 starts 100 rows above the bottom.
        const Rect area = Label(id).Rectangle().ScreenBounds();
        const Bitmap part = picture.Cropped(RoundToInt(area.x), Screen::Height - RoundToInt(area.Max().y),
                                            RoundToInt(area.width), RoundToInt(area.height));
        return static_cast<int>(std::ranges::count_if(part.Pixels(), matches));
    }

    // The ink of the theme is a soft brown, far darker than the paper.
    static bool IsDark(Rgba8 pixel) { return std::max({pixel.r, pixel.g, pixel.b}) < 128; }
    static bool IsRed(Rgba8 pixel) { return pixel.r > 200 && pixel.g < 110 && pixel.b < 110; }

    Ref<Node> root;
};

TEST_F(TextTest, DrawsEveryScriptAndLook)
{
    Open(R"(<Column fill="#FFF8E7" padding="24" gap="14">
      <Text id="mixed" fontSize="40" text="ごはん 這裡歡迎 Pomlet 🍎"/>
      <Row><Text id="japanese" fontSize="40" text="ご"/><Text id="chinese" fontSize="40" text="裡"/>
           <Text id="english" fontSize="40" text="W"/><Text id="emoji" fontSize="40" text="🍎"/></Row>
      <Text id="tags" text="&lt;b>Bold 太字&lt;/b> &lt;i>italic&lt;/i> &lt;color=red>&lt;size=48>赤い&lt;/size>&lt;/color> 👨‍👩‍👧🇯🇵"/>
      <Text fontSize="20" text="小さな文字でも読めます。ちょっと長い文章は「禁則処理」をして折り返します。Small print wraps at spaces, too."/>
      <Text id="outlined" fontSize="96" bold="true" color="white" outline="9" outlineColor="red" textShadow="4" text="LEVEL 島!"/>
      <Text height="40" overflow="ellipsis" text="A name that is far too long for the one line that it has been given"/>
      <Text maxLines="1" minFontSize="14" align="center" text="A caption that shrinks until it fits into the one line it is allowed"/>
      <Row gap="16"><Icon icon="storefront" color="#C19C54"/><Icon icon="favorite" iconSize="160" color="#FF6598" outline="6"/>
           <Image sprite="icon:pets" color="#684B09"/><Image sprite="emoji:🌸"/><Text fontSize="96" text="🍰"/></Row>
    </Column>)");
    Step();
    Screenshot("sampler");

    const Bitmap picture = Screen::Capture();
    // Each of these labels holds a single character. Too few dark pixels mean that its glyph is
    // missing, too many that a filled block stands in its place.
    for (const char* id : {"japanese", "chinese", "english"}) {
        EXPECT_GT(CountPixels(picture, id, IsDark), 150) << id;
        EXPECT_LT(CountPixels(picture, id, IsDark), 900) << id;
    }
    EXPECT_GT(CountPixels(picture, "emoji", IsRed), 400);
    EXPECT_GT(CountPixels(picture, "tags", IsRed), 400);
    EXPECT_GT(CountPixels(picture, "outlined", IsRed), 4000);
}

// What a player types may be in any script, and the interface face and the CJK face between them write only some:
// the letters of the others come from a face of their own, in either weight, rather than as empty boxes.
TEST_F(TextTest, LettersOfScriptsBeyondTheInterfaceAndCjkFacesAreDrawn)
{
    Open(R"(<Column><Text id="regular" fontSize="40"/><Text id="bold" fontSize="40" bold="true"/></Column>)");
    for (const char* letters : {"שלום", "سلام", "Բարեւ", "გამარჯობა"}) {
        for (const char* id : {"regular", "bold"}) {
            Text& label = Label(id);
            label.SetText(letters);
            // An empty layout would pass the loop below without a single check, so it stops the
            // test here.
            ASSERT_FALSE(label.Layout().Glyphs().empty()) << letters;
            for (const TextLayout::Glyph& glyph : label.Layout().Glyphs())
                EXPECT_NE(glyph.id, 0u) << id << " \"" << letters << "\" draws a glyph the face does not have";
        }
        // NextCodePoint moves the offset on past the character it reads, which is why the loop has
        // no step of its own.
        for (std::size_t offset = 0; offset < std::string_view(letters).size();)
            EXPECT_TRUE(Fonts::HasGlyph(NextCodePoint(letters, offset))) << letters;
    }
}

TEST_F(TextTest, GlyphsThatNoTextShowsAreLetGoOfAndMadeAgainWhenAskedFor)
{
    Open(R"(<Column fill="#FFF8E7" padding="24"><Text id="shown" fontSize="40" text="W"/></Column>)");
    Step();
    EXPECT_GT(CountPixels(Screen::Capture(), "shown", IsDark), 150);
    // This refers into the label's layout, so its last use comes before SetText gives the label
    // another text.
    const TextLayout::Glyph& glyph = Label("shown").Layout().Glyphs().front();
    const FontFace& face = *glyph.face;
    const GlyphId other = face.Shape("Q").front().id;
    const Weak<Sprite> shown = GlyphSprite::Of(face, glyph.id, glyph.size).sprite;
    // The weak reference does not keep the sprite alive. Since no label shows a Q, the sprite
    // lasts only as long as the store of glyphs holds it, and the release must empty this
    // reference while the W keeps its very sprite.
    const Weak<Sprite> unshown = GlyphSprite::Of(face, other, glyph.size).sprite;
    ASSERT_TRUE(shown && unshown);

    GlyphSprite::ReleaseUnshown();
    EXPECT_FALSE(unshown) << "a glyph that no text shows is still kept";
    EXPECT_EQ(GlyphSprite::Of(face, glyph.id, glyph.size).sprite, shown.Get());
    EXPECT_TRUE(GlyphSprite::Of(face, other, glyph.size).sprite);
    Label("shown").SetText("QW");
    Step();
    EXPECT_GT(CountPixels(Screen::Capture(), "shown", IsDark), 300);
}

TEST_F(TextTest, TranslatesWhatTemplatesGiveAndNothingElse)
{
    // The language code put in front shows when and how often a text was translated: after the
    // switch "はい" must read "zh-TW:はい", not "zh-TW:ja:はい", so the translation starts from the
    // template's words again.
    TextLanguage::SetTranslator([](std::string_view text) { return Format("{0}:{1}", TextLanguage::Code(), text); });
    Open(
        R"(<Row><Text id="fixed" text="はい"/><Text id="set" text="見本"/><Text id="hidden" active="false" text="隠"/></Row>)");
    Label("set").SetText("なまえ");
    EXPECT_EQ(Label("hidden").GetText(), "ja:隠");
    const float width = Label("fixed").Rectangle().Width();

    TextLanguage::Set("zh-TW");
    EXPECT_EQ(Label("fixed").GetText(), "zh-TW:はい");
    EXPECT_GT(Label("fixed").Rectangle().Width(), width);
    EXPECT_EQ(Label("hidden").GetText(), "zh-TW:隠");
    EXPECT_EQ(Label("set").GetText(), "なまえ");
    // The copy of a label whose text was set from code must not be translated either.
    EXPECT_EQ(Instantiate(Ref<Text>(Label("set")))->GetText(), "なまえ");
}

TEST_F(TextTest, UnknownSymbolsAreRefused)
{
    EXPECT_THROW(LoadTemplate(R"(<Icon icon="no_such_icon"/>)"), Error);
    EXPECT_FALSE(Resources::TryLoad<Sprite>("emoji:x"));
    EXPECT_FALSE(Resources::TryLoad<Sprite>("icon:"));
}

TEST_F(TextTest, TypingTakesItsTimeFromCharactersNotTags)
{
    Open(R"(<Node><Text id="message" printDelay="0.1"/></Node>)");
    const auto typing = Label("message").Get<TypingEffect>();
    int completions = 0;
    typing->onCompleted.Connect(this, [&] { ++completions; });

    typing->Type("<color=red>あい</color>う");
    EXPECT_TRUE(Label("message").Mesh().IsEmpty());
    // At 0.1 seconds a character the three letters need about 0.3 seconds. After 0.25 the typing
    // still runs, and after 0.35 it is done; if the tags took time as well, it would not be.
    Advance(0.25);
    EXPECT_TRUE(typing->IsTyping());
    EXPECT_FALSE(Label("message").Mesh().IsEmpty());
    Advance(0.1);
    EXPECT_EQ(completions, 1);

    typing->Type("つぎ");
    typing->Skip();
    typing->Type("");
    Step(2);
    // The skipped text and the empty one after it add one completion between them.
    EXPECT_EQ(completions, 2);
}

} // namespace
} // namespace Engine
