#include "app/ui/OthersText.h"
#include "engine/core/Format.h"
#include "engine/core/Unicode.h"
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

using namespace Verant::Pomlet;

namespace {

/// What a rich-text label shows for the markup.
std::string Shown(std::string_view markup)
{
    return Engine::ParseRichText(markup).plain;
}

} // namespace

TEST(OthersText, ShowsWhatAnotherPlayerTypedAndNothingElse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"kumo", "kumo"},
        {"<color=red>gold</color><size=200>!<br>", "<color=red>gold</color><size=200>!<br>"},
        {"<lt><lbrace>", "<lt><lbrace>"},
        {"{0}{1:>99999}}{", "{0}{1:>99999}}{"},
        {"a\x01"
         "b\x1B"
         "c\x7F"
         "d",
         "a\u2401b\u241Bc\u2421d"},
        {"a\u0085b", "a\uFFFDb"},
        {"line\r\nnext\rlast\u2028end", "line\nnext\nlast\nend"},
        {"tab\there", "tab\there"},
        {"\u202Egpj.exe", "gpj.exe"},
        {"a\u2067b\u2069c\u200F\u061C", "abc"},
        {"👨\u200D👩\u200D👧 family", "👨\u200D👩\u200D👧 family"},
        {"👍\u200D", "👍"},
        {"x\u0600\u0600", "x"}, // Signs that stand before what follows would go before the system's text.
        {"\u0301\u0301x", "\u25CC\u0301\u0301x"},
        // Marks and joiners beside the kana, the ideographs and the emoji that never join still stand apart.
        {"\u3099かな🌸\u200D", "\u25CC\u3099かな🌸"},
        {"🏻漢字🌸", "\u25CC🏻漢字🌸"},
        {"bad \xC3 byte", "bad \uFFFD byte"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases) {
        const std::string markup = OthersText(typed);
        EXPECT_EQ(Shown(markup), shown) << typed;
        EXPECT_EQ(markup.find_first_of("{}"), std::string::npos) << typed;
        // Formatted into the system's own text and formatted once more, it still shows as typed.
        EXPECT_EQ(Shown(Engine::Format(Engine::Format("<b>{0}</b>さん", markup))), std::string(shown) + "さん")
            << typed;
    }
}

TEST(OthersText, CountsTheLimitInCharactersAReaderSees)
{
    struct Case {
        const char* typed;
        int limit;
        const char* shown;
    };
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef…"},
        {"👨\u200D👩\u200D👧🇯🇵e\u0301x", 3, "👨\u200D👩\u200D👧🇯🇵e\u0301…"},
        {"<<<<", 2, "<<…"},
        {"{0}", 1, "{…"},
        {"abc", 0, ""},
    };
    for (const auto& [typed, limit, shown] : cases)
        EXPECT_EQ(Shown(OthersText(typed, limit)), shown) << typed << " " << limit;
}

TEST(OthersText, LeavesTheSystemsOwnTagsAroundIt)
{
    const Engine::RichText rich =
        Engine::ParseRichText(Engine::Format("<color=#C19C54>{0} says</color>", OthersText("</color><b>")));
    EXPECT_EQ(rich.plain, "</color><b> says");
    for (const Engine::TextSpan& span : rich.spans) {
        if (span.start < rich.plain.size())
            EXPECT_TRUE(span.color && !span.bold) << "the typed tags changed the look from " << span.start;
    }
}
