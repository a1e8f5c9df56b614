#include "app/core/text/StringExtentions.h"
#include "app/park/footer/ParkChatInput.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/ui/widgets/ParkChatTextColorModifier.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {

namespace {

struct SendCase {
    const char* text;
    int minNumber;
    int maxNumber;
    const char* numberError;
    const char* refusal;
};

// What the footer sends as it stands, and why it refuses the rest. The count leaves blanks out, the ideographic
// space too.
TEST(ParkFooterChatCheck, RefusesBlankOverLongAndOutOfRangeTexts)
{
    const SendCase cases[] = {
        {"", -1, -1, "", "文字が入力されていません"},
        {" 　\t", -1, -1, "", "文字が入力されていません"},
        {"あいうえおかきくけこさしすせそたちつてと", -1, -1, "", ""},
        {"あいうえお かきくけこ さしすせそ たちつてと", -1, -1, "", ""},
        {"あいうえおかきくけこさしすせそたちつてとな", -1, -1, "", "20文字を超えています"},
        {"0", 1, 10, "1から10まで", "1から10まで"},
        {"abc", 1, 10, "1から10まで", "1から10まで"},
        {"99999999999", 1, 10, "1から10まで", "1から10まで"},
        {"10", 1, 10, "1から10まで", ""},
        {"abc", -1, -1, "1から10まで", ""},
        {"abc", 1, 10, "", ""},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        EXPECT_EQ(ParkFooterLayerBase::CheckChatMessage(text, StringExtentions::CountIgnoreWhiteSpace(text), 20,
                                                        c.minNumber, c.maxNumber, c.numberError),
                  c.refusal);
    }
}

struct TintCase {
    const char* text;
    int minNumber;
    int maxNumber;
    std::optional<int> start;
};

// The tint covers what lies past the limit, blanks counted; a number out of range, or no number, is tinted whole.
TEST(ParkChatTextColorModifier, TintsWhatLiesPastTheLimitOrAWrongNumberWhole)
{
    const TintCase cases[] = {
        {"あいうえおかきくけこさしすせそたちつてと", -1, -1, std::nullopt},
        {"あいうえおかきくけこさしすせそたちつてとな", -1, -1, 20},
        {"abcdefghijklmnopqrst  ", -1, -1, 20},
        {"11", 1, 10, 0},
        {"x", 1, 10, 0},
        {"5", 1, 10, std::nullopt},
        {"", 1, 10, std::nullopt},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParkChatTextColorModifier::TintStart(c.text, 20, c.minNumber, c.maxNumber), c.start);
    }
}

// The bar stands on the keyboard; no keyboard, or one that the platform could not measure, leaves it at the bottom.
TEST(ParkChatInput, StandsOnTheKeyboardOrAtTheBottom)
{
    EXPECT_FLOAT_EQ(ParkChatInput::OffsetForKeyboard(500, 1334, 0), 500);
    EXPECT_FLOAT_EQ(ParkChatInput::OffsetForKeyboard(500, 667, 100), 200);
    EXPECT_FLOAT_EQ(ParkChatInput::OffsetForKeyboard(0, 1334, 0), 0);
    EXPECT_FLOAT_EQ(ParkChatInput::OffsetForKeyboard(50, 1334, 80), 0);
}

} // namespace

} // namespace Verant::Pomlet::Park
