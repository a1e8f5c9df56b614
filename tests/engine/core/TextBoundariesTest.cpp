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

} // namespace Engine
