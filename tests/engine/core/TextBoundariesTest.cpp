#include "engine/core/TextBoundaries.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {

namespace {

/// The text with a bar wherever a line may end.
std::string Pieces(std::string_view text)
{
    const auto boundaries = FindBoundaries(text, BoundaryKind::Line);
    std::string pieces;
    for (std::size_t index = 1; index < boundaries.size(); ++index) {
        pieces += text.substr(boundaries[index - 1], boundaries[index] - boundaries[index - 1]);
        pieces += '|';
    }
    return pieces;
}

/// The text with a mark wherever a line may end: `|` between phrases, `/` between words and `.` inside a word.
std::string Breaks(std::string_view text)
{
    std::string marked;
    std::size_t from = 0;
    for (const LineBreak& at : FindLineBreaks(text)) {
        marked += text.substr(from, at.offset - from);
        from = at.offset;
        if (at.offset == 0 || at.offset == text.size())
            continue;
        marked += at.quality == LineBreakQuality::BetweenPhrases ? "|"
                  : at.quality == LineBreakQuality::BetweenWords ? "/"
                                                                 : ".";
    }
    return marked;
}

} // namespace

// Pages and labels alike wrap by these: Japanese and Chinese may break between any two characters, but no line starts
// with a closing mark, small kana, a long vowel mark or an iteration mark, and none ends with an opening mark.
TEST(TextBoundaries, LinesBreakBetweenAnyTwoCharactersExceptAroundMarks)
{
    const struct {
        const char* text;
        const char* pieces;
    } cases[] = {
        {"アイランド", "ア|イ|ラ|ン|ド|"},
        {"ちょっとまって", "ちょっ|と|まっ|て|"},
        {"ゲームのファン", "ゲー|ム|の|ファ|ン|"},
        {"そう。ほか、ね", "そ|う。|ほ|か、|ね|"},
        {"ね「ポム」と（ポム）だ", "ね|「ポ|ム」|と|（ポ|ム）|だ|"},
        {"人々あゝ", "人々|あゝ|"},
        {"まって…ね！？", "まっ|て…|ね！？|"},
        {"你好，世界。「測試」", "你|好，|世|界。|「測|試」|"},
        {"Pomlet（ポム）は", "Pomlet|（ポ|ム）|は|"},
        {"one two", "one |two|"},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(Pieces(text), pieces) << text;
}

// A line ends best between phrases, then between words, as the dictionary finds them: a run of kana that it knows no
// word for is one word but for a particle at its head, and a prefix お goes with its word.
TEST(TextBoundaries, LinesEndBetweenPhrasesThenBetweenWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"マイショップでのお買い物", "マ.イ/ショッ.プ/で/の|お/買.い.物"},
        {"ポムレットのおむかえ", "ポ.ム.レッ.ト/の|お.む.か.え"},
        {"イベントがはじまります", "イ.ベ.ン.ト/が|は.じ.ま.り.ま.す"},
        {"こもれびカーディガン", "こ.も.れ.び|カー.ディ.ガ.ン"},
        {"在商店購買的商品", "在|商.店|購.買|的|商.品"},
        {"いつもありがとう！", "い.つ.も|あ.り.が.と.う！"},
        {"1匹をえらびましょう。", "1/匹/を|え.ら.び.ま/しょ.う。"},
        {"ゆめを見ています。", "ゆ.め.を|見/て.い.ま.す。"},
        {"また夕方に あいましょう", "ま.た|夕.方/に |あ.い.ま/しょ.う"},
        {"退会済みの飼い主さんへの返信", "退.会|済.み/の|飼.い.主/さ.ん.へ/の|返.信"},
        {"クモさんに", "ク.モ/さ.ん.に"},
        {"公園をさんぽしよう", "公.園/を|さ.ん.ぽ|し.よ.う"},
        {"くわしくお書きください。", "く.わ.し.く|お/書.き|く.だ.さ.い。"},
        {"one two-three", "one |two-|three"},
        // A range of dates ends a line after its tilde.
        {"2025.01.01(wed)~2025.06.01(sun)", "2025.01.01(wed)~/2025.06.01(sun)"},
        {"5月1日〜6月1日", "5/月|1/日〜|6/月|1/日"},
    };
    for (const auto& [text, marked] : cases)
        EXPECT_EQ(Breaks(text), marked) << text;
}

// A page that fills its lines with whole pieces is given phrases, words of a long phrase and the letters of a long
// word only, so that its lines end where a label's would.
TEST(TextBoundaries, PiecesForAWrapperAreWholePhrasesAndWords)
{
    const auto pieces = [](std::string_view text, WholePieceLimits limits) {
        const std::vector<std::size_t> offsets = FindWholePieces(text, limits);
        std::string marked;
        for (std::size_t index = 1; index < offsets.size(); ++index)
            marked += std::string(text.substr(offsets[index - 1], offsets[index] - offsets[index - 1])) + "|";
        return marked;
    };
    const struct {
        const char* text;
        WholePieceLimits limits;
        const char* pieces;
    } cases[] = {
        {"もようがえで島のアイテムをうごかし、保存します。",
         {},
         "もようがえで|島の|アイテムを|うごかし、|保存します。|"},
        {"おせわを1回するごとに1つすすみます。", {}, "おせわを|1回|するごとに|1つすすみます。|"},
        {"アイテムをうごかし", {.phrase = 3, .word = 8}, "アイテム|を|うごかし|"},
        {"ポムレットアイランド", {.phrase = 4, .word = 4}, "ポム|レット|ア|イ|ラ|ン|ド|"},
        {"one two-three", {.phrase = 1, .word = 1}, "one |two-|three|"},
        {"", {}, ""},
    };
    for (const auto& [text, limits, expected] : cases)
        EXPECT_EQ(pieces(text, limits), expected) << text;
}

// A slash before a word starts a command of the park's chat, as /join, which a line ends inside only where nothing
// else fits, as it does a price per /week.
TEST(TextBoundaries, ALineEndsInsideACommandOnlyWhereNothingElseFits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"いるため/joinできません", "い.る.た.め/.join/で.き.ま.せ.ん"},
        {"cannot /join them", "cannot /.join |them"},
        {"300/week", "300/.week"},
    };
    for (const auto& [text, marked] : cases)
        EXPECT_EQ(Breaks(text), marked) << text;
}

} // namespace Engine
