/*
 * Checks the rules of the mass field on plain values, without an engine fixture: how a message is
 * cut for its balloon, how a pixel is recoloured, how a wobble damps and which indices name a
 * slot. The functions are called on their classes and the tests share no state.
 */
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/massfield/ParkMassFieldHomDoll.h"
#include "app/park/massfield/ParkMassFieldHomImage.h"
#include "app/park/massfield/ParkMassFieldHomOperator.h"
#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

// An ASCII letter counts one, a kana two, and the ellipsis is not counted: "aあいう" is 1+2+2+2 = 7,
// so the last kana goes and "aあい…" stays. Line breaks are dropped before the width is measured, so
// a lone one gives an empty text and no ellipsis.
TEST(ParkMassFieldHandler, ABalloonShowsSixUnitsOfWidthAndNeverHalfACharacter)
{
    const struct {
        std::string_view typed;
        std::string_view shown;
    } cases[] = {
        {"abcdef", "abcdef"},
        {"abcdefg", "abcdef…"},
        {"abc\r\ndef", "abcdef"},
        {"あいう", "あいう"},
        {"あいうえ", "あいう…"},
        {"aあいう", "aあい…"},
        {"éé", "éé"},
        {"ab😀", "ab😀"},
        // A character beyond the basic plane takes four units, whole or not at all: never a lone half.
        {"abc😀", "abc…"},
        {"abcd😀", "abcd…"},
        // Nor is what a reader sees as one character shown in part: a letter without its mark, a thumb without its
        // tone.
        {"abcde\u0301", "abcd…"},
        {"a👍🏽", "a…"},
        {"", ""},
        {"\n", ""},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(ParkMassFieldHandler::FormatMessageForBalloon(typed), shown) << typed;
}

TEST(ParkMassFieldHomImage, EachModeRecoloursAPixelAsItsRuleSays)
{
    using Mode = ParkMassFieldHomImage::ColorMode;
    const Color target{1, 0.5f, 0.25f, 0.5f};
    const Color half{0.4f, 0.6f, 0.8f, 0.5f};
    const Color clear{0.4f, 0.6f, 0.8f, 0};
    // A fully clear pixel comes out as clear white in all three modes, whatever colour it had.
    for (const Mode mode : {Mode::Overlay, Mode::FillColor, Mode::Stone})
        EXPECT_EQ(ParkMassFieldHomImage::CalculateFinalColor(clear, target, mode), (Color{1, 1, 1, 0}));
    // Fill takes the target's red, green and blue, and sets alpha to 1 although both inputs have
    // 0.5.
    EXPECT_EQ(ParkMassFieldHomImage::CalculateFinalColor(half, target, Mode::FillColor), (Color{1, 0.5f, 0.25f, 1}));
    const Color overlaid = ParkMassFieldHomImage::CalculateFinalColor(half, target, Mode::Overlay);
    // Overlay multiplies channel by channel: green is 0.6 * 0.5 = 0.3 and alpha 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(overlaid.g, 0.3f);
    EXPECT_FLOAT_EQ(overlaid.a, 0.25f);
    const Color stone = ParkMassFieldHomImage::CalculateFinalColor(half, target, Mode::Stone);
    // The target plays no part in stone: the pixel's weighted grey is 0.12 + 0.354 + 0.088 =
    // 0.562, and 0.9 of that is 0.5058.
    EXPECT_FLOAT_EQ(stone.r, (0.3f * 0.4f + 0.59f * 0.6f + 0.11f * 0.8f) * 0.9f);
    EXPECT_EQ(stone.r, stone.b);
    EXPECT_EQ(stone.a, 1);
}

TEST(ParkMassFieldHomImage, TheStonePatternDarkensByItsRedSquaredAndWrapsByPosition)
{
    // A red of 0.5 gives the factor 0.25, so 0.8 becomes 0.2; a red of 1 leaves 0.8 as it is.
    const std::vector<Color> pattern{{0.5f, 0, 0, 1}, {1, 1, 1, 1}};
    const Color grey{0.8f, 0.8f, 0.8f, 0.7f};
    EXPECT_FLOAT_EQ(ParkMassFieldHomImage::ConvertToStoneImage(grey, 0, pattern).r, 0.2f);
    EXPECT_FLOAT_EQ(ParkMassFieldHomImage::ConvertToStoneImage(grey, 1, pattern).r, 0.8f);
    EXPECT_FLOAT_EQ(ParkMassFieldHomImage::ConvertToStoneImage(grey, 2, pattern).r, 0.2f) << "index 2 wraps to 0";
    EXPECT_FLOAT_EQ(ParkMassFieldHomImage::ConvertToStoneImage(grey, 2, pattern).a, 0.7f);

    // Both pixels start with the same grey, so a difference between them can come only from the
    // pattern.
    Bitmap picture(2, 1, Rgba8{200, 200, 200, 255});
    const Bitmap stoned = ParkMassFieldHomImage::ModifyOverlayTexColor(
        picture, Color::White(), ParkMassFieldHomImage::ColorMode::Stone, pattern);
    EXPECT_LT(stoned.At(0, 0).r, stoned.At(1, 0).r);
}

TEST(ParkMassFieldHomDoll, TheWobbleDampsFromSixDegrees)
{
    // Every swing is the one before times -0.7, starting from 6: -4.2, then 2.94. The changing
    // sign is the change of side.
    const float expected[] = {-4.2f, 2.94f, -2.058f, 1.4406f};
    for (int count = 1; count <= 4; ++count)
        EXPECT_NEAR(ParkMassFieldHomDoll::GetQuaternionAmplitude(count), expected[count - 1], 1e-4) << count;
}

TEST(ParkMassFieldHomOperator, OnlyUserAndCharacterIndicesNameASlot)
{
    // The accepted values are the ends of 0 to 13 and all of 100 to 102; the refused ones lie just
    // outside those ranges or in the gap.
    for (const int index : {0, 13, 100, 101, 102})
        EXPECT_TRUE(ParkMassFieldHomOperator::CheckIndex(index)) << index;
    for (const int index : {-1, 14, 59, 99, 103})
        EXPECT_FALSE(ParkMassFieldHomOperator::CheckIndex(index)) << index;
}

} // namespace
} // namespace Verant::Pomlet::Park
