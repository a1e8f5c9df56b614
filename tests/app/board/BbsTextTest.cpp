#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentParts.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

TEST(BbsText, TheFoldedLineIsTheFirstLineAsTypedCutToTwentyThreeCharacters)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"first line\nsecond line", "first line..."},
        {"short", "short..."},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvw..."},
        // A break at the very start does not end the line, and counts as one of the 23.
        {"\nabcdefghijklmnopqrstuvwxyz", "\nabcdefghijklmnopqrstuv..."},
        // What looks like markup is another player's words and stays as typed.
        {"<b>hi</b> I <3 it > all\nmore", "<b>hi</b> I <3 it > all..."},
        {"<size=40>Big</size> words", "<size=40>Big</size> wor..."},
        {"👨‍👩‍👧🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸"
         "🌸",
         "👨‍👩‍👧🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸🌸.."
         "."},
    };
    for (const auto& [message, summary] : cases)
        EXPECT_EQ(BbsShortMessage(message), summary) << message;
}

TEST(BbsText, CountsRunInTensOfThousandsFromTenThousand)
{
    EXPECT_EQ(BbsCountText(0), "0");
    EXPECT_EQ(BbsCountText(9999), "9999");
    EXPECT_EQ(BbsCountText(10000), "1.0万");
    EXPECT_EQ(BbsCountText(12345), "1.2万");
    EXPECT_EQ(BbsCountText(99999), "10.0万");
}

} // namespace
} // namespace Verant::Pomlet
