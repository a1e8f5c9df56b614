#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentParts.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

TEST(BbsText, SizeTagsAreKeptWithinEightAndSixtyFour)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<size=100>big</size>", "<size=64>big</size>"},
        {"<size=4>tiny", "<size=8>tiny"},
        {"<size=>none", "<size=8>none"},
        {"<size=30>as is", "<size=30>as is"},
        {"<size=99999999999999999999>huge", "<size=64>huge"},
        {"<size=12", "<size=12"},
        {"<SIZE=100>other case", "<SIZE=100>other case"},
        {"a <size=64><size=65> b", "a <size=64><size=64> b"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(ToRichTextSizeAdjustment(typed), shown) << typed;
}

TEST(BbsText, TheFoldedLineIsTheFirstLineWithoutTagsCutToTwentyThreeCharacters)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"first line\nsecond line", "first line..."},
        {"short", "short..."},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvw..."},
        // A break at the very start does not end the line, and counts as one of the 23.
        {"\nabcdefghijklmnopqrstuvwxyz", "\nabcdefghijklmnopqrstuv..."},
        {"<size=40>Big</size> words\nmore", "Big words..."},
        {"<a title=\"x>y\">link</a>", "link..."},
        {"a < b", "a < b..."},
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
