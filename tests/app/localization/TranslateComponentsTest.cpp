/*
 * Checks how texts, pictures and nodes follow the current language, both through template
 * components and through direct lookups in LocalizeManager. The component tests set the language,
 * start a copy of a small XML template and read back what it shows. The lookup tests cover filled
 * and unfilled places, missing rows and the time before a table is loaded. LocalizeManager is one
 * shared instance, so a test sets the language it depends on, and an expected error is announced
 * before the call that logs it.
 */
#include "support/EngineTest.h"

#include "app/localization/LocalizeManager.h"
#include "app/localization/components/TranslateTMPText.h"
#include "app/localization/components/TranslateText.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Verant::Pomlet;

namespace {

// Shared helpers for tests that start a template in a given language and inspect the nodes.
class TranslateComponentsTest : public EngineTest {
protected:
    /// A copy of the template, started in that language.
    Ref<Node> StartIn(const std::string& language, const std::string& xml)
    {
        // The language is set before the copy is made, because the components choose their
        // alternative when they start. The single step lets that start happen before the node is
        // handed back.
        LocalizeManager::Instance().SetCurrentLang(language);
        const auto node = LoadTemplate(xml)->Instantiate();
        Step();
        return node;
    }

    // The name of the node's picture, or an empty string if the image has no sprite. For "emoji:🍙"
    // the name is 🍙, without the prefix.
    static std::string SpriteOf(const Ref<Node>& node)
    {
        const auto image = node->Get<Image>();
        return image->GetSprite() ? image->GetSprite()->Name() : "";
    }
};

// Has alternatives for Japanese and English and none for Chinese, so both the fallback and the
// untouched case can be seen.
constexpr const char* Pictures = R"(<Image sprite="emoji:⭐">
  <With.TranslateImage jaSprite="emoji:🍙" enSprite="emoji:🍔"/>
</Image>)";

} // namespace

TEST_F(TranslateComponentsTest, APictureIsChosenByLanguageAndAMissingOneLeavesItAsItWas)
{
    // French has no picture attribute here and gets the English one. Chinese does not fall back to
    // English: with no picture of its own, the star from the template stays.
    const std::tuple<const char*, const char*> cases[] = {{"ja", "🍙"}, {"en", "🍔"}, {"fr", "🍔"}, {"zh-TW", "⭐"}};
    for (const auto& [language, sprite] : cases)
        EXPECT_EQ(SpriteOf(StartIn(language, Pictures)), sprite) << language;
}

TEST_F(TranslateComponentsTest, SpritesAndSpriteMeshesTakeOnlyTheirOwnAlternatives)
{
    // Each node carries both components, one of them meant for the other kind of node. In Japanese
    // the flag must show 🍣; a 🍙 there would mean that the component for sprite renderers had
    // changed a sprite mesh.
    constexpr const char* xml = R"(<Node>
  <Node name="bone"/>
  <SpriteRenderer name="sign" sprite="emoji:⭐">
    <With.TranslateSpriteRenderer jaSprite="emoji:🍙" enSprite="emoji:🍔"/>
    <With.TranslateSpriteMeshInstance jaSpriteMesh="emoji:🍣"/>
  </SpriteRenderer>
  <SpriteMesh name="flag" sprite="emoji:⭐" bones="#bone">
    <With.TranslateSpriteRenderer jaSprite="emoji:🍙"/>
    <With.TranslateSpriteMeshInstance jaSpriteMesh="emoji:🍣" enSpriteMesh="emoji:🍕"/>
  </SpriteMesh>
</Node>)";
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ja", "🍙", "🍣"}, {"en", "🍔", "🍕"}, {"zh-TW", "⭐", "⭐"}};
    for (const auto& [language, sign, flag] : cases) {
        const auto node = StartIn(language, xml);
        EXPECT_EQ(node->Find("sign")->Get<SpriteRenderer>()->GetSprite()->Name(), sign) << language;
        EXPECT_EQ(node->Find("flag")->Get<SpriteMesh>()->GetSprite()->Name(), flag) << language;
    }
}

TEST_F(TranslateComponentsTest, AMarkedLabelShowsItsTemplateTextInThePlayersLanguage)
{
    const auto marked = StartIn("en", R"(<TranslateText text="はい" context="answer"/>)")->Get<TranslateText>();
    EXPECT_EQ(marked->GetText(), "Yes");
    // The label already exists when the language changes. Its text is read again with no step in
    // between, so GetText has to follow the current language.
    LocalizeManager::Instance().SetCurrentLang("ja");
    EXPECT_EQ(marked->GetText(), "はい");

    // With translate="false" the Japanese text stays even in English.
    const auto plain = StartIn("en", R"(<TranslateText text="はい" translate="false"/>)")->Get<TranslateText>();
    EXPECT_EQ(plain->GetText(), "はい");
}

TEST_F(TranslateComponentsTest, APlaceholderReadsAsAGameTextInJapaneseToo)
{
    // The empty item name of the closets and the gacha's grid marks a place; every language shows a real text there.
    const std::tuple<const char*, const char*> cases[] = {
        {"ja", "アイテムをえらんでね"}, {"en", "Choose an item"}, {"zh-TW", "選擇道具"}};
    for (const auto& [language, shown] : cases) {
        // The same placeholder is read twice, through a started label and straight from the
        // manager, and both must give the real text. Japanese is in the table too, because here
        // the source text is not what the player should see.
        const auto label = StartIn(language, R"(<Text text="アイテム名が入ります"/>)")->Get<Text>();
        EXPECT_EQ(label->GetText(), shown) << language;
        EXPECT_EQ(LocalizeManager::Instance().Get("アイテム名が入ります", "DressupScene"), shown) << language;
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
    EXPECT_EQ(LocalizeManager::Instance().Get("はい", "PopupLayer"), "はい") << "other texts are their own entry";
}

TEST_F(TranslateComponentsTest, NodesAreShownAndOrderedByLanguage)
{
    // The English node comes second in the template. English moves it to index 0, while Japanese
    // gives it index 1, where it already stands. Being listed in enObjects, it is shown in English
    // and hidden in Japanese.
    constexpr const char* xml = R"(<Node>
  <With.TranslateObject enObjects="#english"/>
  <With.TranslateSiblingIndex>
    <siblingIndexList trans="#english" jaIndex="1" enIndex="0" zhtwIndex="1"/>
  </With.TranslateSiblingIndex>
  <Node id="japanese"/>
  <Node id="english"/>
</Node>)";
    const auto english = StartIn("en", xml);
    EXPECT_TRUE(english->Children()[0]->IsActiveSelf());
    EXPECT_EQ(english->Children()[0]->Name(), "english");

    const auto japanese = StartIn("ja", xml);
    EXPECT_EQ(japanese->Children()[1]->Name(), "english");
    EXPECT_FALSE(japanese->Children()[1]->IsActiveSelf()) << "Japanese has no nodes of its own, so none shows";
}

TEST_F(TranslateComponentsTest, AnEntryFollowsTheLanguageAndAMissingOneHidesTheLabel)
{
    const auto label =
        StartIn("en", R"(<TranslateTMPText tableEntry="あと{0}日" argument="3"/>)")->Get<TranslateTMPText>();
    // The argument 3 fills {0} in the translated entry, and is filled again after the switch to
    // Chinese.
    EXPECT_EQ(label->GetText(), "3d left");
    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    EXPECT_EQ(label->GetText(), "還有3天");

    // Unlike a direct lookup, which gives the source text back, a label with a missing entry goes
    // empty, and isEmptyInactive then switches its node off.
    const auto missing =
        StartIn("en", R"(<TranslateTMPText tableEntry="ない言葉" isEmptyInactive="true"/>)")->Get<TranslateTMPText>();
    EXPECT_EQ(missing->GetText(), "");
    EXPECT_FALSE(missing->GetNode().IsActiveSelf());
}

TEST_F(TranslateComponentsTest, NamedPlacesAreFilledAndAnUnfilledOneGivesTheJapaneseBack)
{
    LocalizeManager& texts = LocalizeManager::Instance();
    texts.SetCurrentLang("en");
    EXPECT_EQ(texts.GetStringWithParam("所持数 : {0}", "ItemDetailLayer", {{"0", "3"}}), "Owned: 3");
    // Places are matched by name, not by order. The argument is called count and the text has {0},
    // so nothing fills it; the call logs the key with its arguments and returns the Japanese text
    // with the place still open.
    ExpectError("Invalid localized key = ItemDetailLayer_所持数 : {0}, args = (count, 3), ");
    EXPECT_EQ(texts.GetStringWithParam("所持数 : {0}", "ItemDetailLayer", {{"count", "3"}}), "所持数 : {0}");
    texts.SetCurrentLang("ja");
    EXPECT_EQ(texts.GetStringWithParam("{theme}は、もう天井に届いているよ！", "ChatBot", {{"theme", "はる"}}),
              "はるは、もう天井に届いているよ！");
}

// A text looked up before the first table has come, or one that no row holds, comes back as it was written, in
// Japanese too, and is logged with its key as the tables would hold it.
TEST_F(TranslateComponentsTest, ATextBeforeTheTablesOrWithoutARowComesBackAsWrittenAndIsLogged)
{
    // No language is set yet, on purpose: setting one is what brings the first table, and the
    // lookups below must run without it.
    LocalizeManager& texts = LocalizeManager::Instance();
    ExpectError("[Localize GetString Error] Not loaded localize table.");
    EXPECT_EQ(texts.Get("はい", "PopupLayer"), "はい");
    EXPECT_EQ(texts.GetStringWithParam("{name}さん", "Profile", {{"name", "ポムっこ"}}), "{name}さん");

    // From here on a table is loaded, so a missing row is reported with its key and no longer as a
    // table that has not been loaded.
    texts.SetCurrentLang("ja");
    EXPECT_EQ(texts.Get("はい", "PopupLayer"), "はい");
    ExpectError("[Localize GetString Error] Invalid key = Profile_{name}さん");
    EXPECT_EQ(texts.GetStringWithParam("{name}さん", "Profile", {{"name", "ポムっこ"}}), "{name}さん");
    // The key starts with the file name, cut from the path without folders or extension, and the
    // quotes in the text are logged with a backslash before them.
    ExpectError("[Localize GetString Error] Invalid key = BioRecord_\\\"まだ\\\"");
    EXPECT_EQ(texts.Get("\"まだ\"", "src/app/care/BioRecord.cpp"), "\"まだ\"");
    // Numbers, signs and Latin words are their own text and need no row.
    EXPECT_EQ(texts.Get("{0}/{1}", "AnnounceLayer"), "{0}/{1}");
}

// Runs without the engine or a language, as these markers return the source text. Places are
// filled only when format arguments follow.
TEST(TextMarkers, OnlyFormatAndNeverLookUp)
{
    EXPECT_EQ(T::_("あと{0}日"), "あと{0}日");
    EXPECT_EQ(T::_("あと{0}日", 3), "あと3日");
    // The first 2 is the count and is not put into the text; a second 2 is needed to fill {0}. The
    // plural form is not chosen even for 2, and the context given to _p and _pn does not appear in
    // the result.
    EXPECT_EQ(T::_n("{0}こ", "{0}こ (plural)", 2), "{0}こ");
    EXPECT_EQ(T::_n("{0}こ", "{0}こ (plural)", 2, 2), "2こ");
    EXPECT_EQ(T::_p("通知", "おしらせ"), "おしらせ");
    EXPECT_EQ(T::_pn("通知", "{0}件", "{0}件 (plural)", 5), "{0}件");
    EXPECT_EQ(T::_pn("通知", "{0}件", "{0}件 (plural)", 5, 5), "5件");
}

TEST_F(TranslateComponentsTest, ATextIsFoundWithItsLineBreaksAndAMissingOneComesBackInJapanese)
{
    LocalizeManager& texts = LocalizeManager::Instance();
    texts.SetCurrentLang("en");
    // The line break is part of the text to look up, and the translation has its own break at
    // another point.
    EXPECT_EQ(texts.Get("このポムレットの元いた\nアイランドを覗いてみますか？", "src/app/care/BioRecord.cpp"),
              "Take a look at the island\nthis pomlet came from?");
    // In the logged key a line break appears as a backslash and an n, while the returned text
    // keeps the real break.
    ExpectError("[Localize GetString Error] Invalid key = BioRecord_まだない\\nことば");
    EXPECT_EQ(texts.Get("まだない\nことば", "src/app/care/BioRecord.cpp"), "まだない\nことば");
    texts.SetCurrentLang("zh-TW");
    EXPECT_EQ(texts.GetFromPath("このポムレットの元いた\nアイランドを覗いてみますか？", "InventoryDefine"),
              "要去看看這隻波姆雷特\n原本所在的小島嗎？");
}
