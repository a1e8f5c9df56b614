/*
 * Checks, through static calls on the form's class and with no layer opened, which inputs a
 * registration form complains about and how it reads the names typed in.
 */
#include "support/game/ScreenTest.h"

#include "app/localization/LocalizeManager.h"
#include "app/tutorial/regist/TutorialRegist.h"

namespace Verant::Pomlet {

namespace {

using Tutorial::TutorialRegist;

class TutorialRegistTest : public ScreenTest {};

TEST_F(TutorialRegistTest, TheFormListsEveryProblemInTheOrderOfItsFields)
{
    struct Case {
        const char* hom;
        const char* pomlet;
        const char* island;
        bool agreed;
        const char* expected;
    };
    // Each problem ends with its own newline, so several simply join: the first row gives four
    // lines, the second only the one for its empty middle name.
    const Case cases[] = {
        {"", "", "", false,
         "飼い主名を入力してください\nポムレット名を入力してください\nアイランド名を入力してください\n"
         "飼い主規約に同意してください\n"},
        {"ハル", "", "ひだまり", true, "ポムレット名を入力してください\n"},
        {"ハル", "ポム", "ひだまり", false, "飼い主規約に同意してください\n"},
        {"ハル", "ポム", "ひだまり", true, ""},
    };
    for (const Case& row : cases)
        EXPECT_EQ(TutorialRegist::Problems(row.hom, row.pomlet, row.island, row.agreed), row.expected)
            << row.hom << "/" << row.pomlet << "/" << row.island;
}

TEST_F(TutorialRegistTest, BlankNamesIncludeTheIdeographicSpaceAndNamesAreSentTrimmed)
{
    EXPECT_TRUE(TutorialRegist::IsBlank(""));
    EXPECT_TRUE(TutorialRegist::IsBlank(" \t"));
    // U+3000 takes three bytes in UTF-8, so a test for ASCII spaces alone would miss it.
    EXPECT_TRUE(TutorialRegist::IsBlank("\u3000\u3000"));
    EXPECT_FALSE(TutorialRegist::IsBlank("\u3000ハル"));
    EXPECT_EQ(TutorialRegist::Trimmed("\u3000 ハル \u3000"), "ハル");
    // Only the ends are trimmed: a space between two words belongs to the name.
    EXPECT_EQ(TutorialRegist::Trimmed("ハル ポム"), "ハル ポム");
}

} // namespace

} // namespace Verant::Pomlet
