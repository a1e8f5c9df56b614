#include "support/EngineTest.h"

#include "app/localization/LocalizeManager.h"

using namespace Verant::Pomlet;

namespace {

using ScriptDetection = EngineTest;

/// Whether a reader with that language is offered a translation.
bool Offered(const std::string& language, std::string_view text)
{
    LocalizeManager::Instance().SetCurrentLang(language);
    return LocalizeManager::Instance().CheckTextTranslation(text);
}

} // namespace

TEST_F(ScriptDetection, TheScriptWithTheMostWeightDecides)
{
    const std::tuple<std::string_view, bool, bool, bool> cases[] = {
        // text, offered to "ja", to "en", to "zh-TW"
        {"", false, false, false},
        {"123 ７٣、・_!? 😀 𠀋", false, false, false},
        {"<color=#fff></color>", false, false, false},
        {"東京", true, true, false},       // Shared kanji tie, and the tie goes to Chinese.
        {"東京へ", false, true, true},     // One kana tips it to Japanese.
        {"hello 東京", true, false, true}, // Five letters against two and two.
        {"<b>hello</b>", true, false, true},
        {"안녕하세요", true, true, true}, // No interface language.
        {"é", true, true, true},
        {"ｈｅｌｌｏ", true, true, true}, // Full-width letters count as other.
        {"我们", true, true, false},      // 们 is Chinese alone.
        {"ｱｲｳ", false, true, true},
        {"〆込", false, true, true},     // Kokuji, even those of the Japanese set.
        {"㐷", true, true, false},       // A simplified form outside the main block.
        {"国\u0301", true, true, false}, // A marked character is no member of the Japanese set.
    };
    for (const auto& [text, japanese, english, chinese] : cases) {
        EXPECT_EQ(Offered("ja", text), japanese) << text;
        EXPECT_EQ(Offered("en", text), english) << text;
        EXPECT_EQ(Offered("zh-TW", text), chinese) << text;
    }
}

TEST_F(ScriptDetection, TheJapaneseSetHoldsBothLevelsOfKanjiAndNoMore)
{
    // Two letters outweigh a shared kanji (1 each) but not a Chinese one (3).
    for (const char* kanji : {"亜", "腕", "弌", "龠"})
        EXPECT_FALSE(Offered("en", std::string(kanji) + "ab")) << kanji;
    for (const char* kanji : {"堯", "熙"})
        EXPECT_TRUE(Offered("en", std::string(kanji) + "ab")) << kanji;
}
