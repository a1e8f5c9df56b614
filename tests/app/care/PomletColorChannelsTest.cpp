#include "app/care/checkers/PomletColorLayer.h"
#include "app/care/checkers/PomletSizeLayer.h"
#include "app/creatures/IslandPomlet.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet {

namespace {

Color Rgb(int r, int g, int b)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

} // namespace

TEST(PomletColorChannelsTest, TheSlidersStandForTheSlotThatDiffersMostAndLeaveHsvSlotsOut)
{
    const std::vector<Color> defaults{Rgb(200, 100, 50), Rgb(100, 150, 50), Rgb(0, 0, 0)};
    struct Case {
        std::vector<Color> own;
        std::vector<int> hsv;
        std::array<float, 3> original;
    };
    const Case cases[] = {
        // The species' own colours: the brightest default of each channel.
        {defaults, {}, {200, 150, 50}},
        // +30 and -30 in red: the earlier slot wins the tie.
        {{Rgb(230, 100, 50), Rgb(70, 150, 50), Rgb(0, 0, 0)}, {}, {230, 150, 50}},
        {{Rgb(170, 100, 50), Rgb(130, 150, 50), Rgb(0, 0, 0)}, {}, {170, 150, 50}},
        // An HSV slot neither counts for the bounds nor for the own colours.
        {{Rgb(200, 100, 50), Rgb(100, 150, 50), Rgb(255, 255, 255)}, {2}, {200, 150, 50}},
    };
    for (const Case& c : cases) {
        const auto channels = PomletColorChannels::Of(defaults, c.own, c.hsv);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(channels.originalValue[channel], c.original[channel], 0.01) << "channel " << channel;
    }
    // The top: 255 plus the spread of the defaults, HSV slot left out.
    const auto bounds = PomletColorChannels::Of(defaults, defaults, {2});
    EXPECT_NEAR(bounds.maxValue[0], 355, 0.01);
    EXPECT_NEAR(bounds.maxValue[1], 305, 0.01);
    EXPECT_NEAR(bounds.maxValue[2], 255, 0.01);
    EXPECT_NEAR(PomletColorChannels::Of(defaults, defaults, {}).maxValue[0], 455, 0.01);
}

TEST(PomletColorChannelsTest, AShiftMovesOneChannelOfTheRgbSlotsAndClampsIt)
{
    const std::vector<Color> defaults{Rgb(200, 100, 50), Rgb(100, 150, 50), Rgb(10, 20, 30)};
    std::vector<Color> colors = defaults;
    // 100 above the default value: the bright slot stops at 1, the darker one still rises.
    PomletColorChannels::Shift(colors, defaults, {2}, 0, 300, 200);
    EXPECT_FLOAT_EQ(colors[0].r, 1);
    EXPECT_NEAR(colors[1].r, 200 / 255.0f, 1e-5);
    EXPECT_FLOAT_EQ(colors[0].g, defaults[0].g);
    EXPECT_FLOAT_EQ(colors[0].a, 1);
    EXPECT_EQ(colors[2], defaults[2]);
    PomletColorChannels::Shift(colors, defaults, {2}, 0, 0, 200);
    EXPECT_FLOAT_EQ(colors[0].r, 0);
    EXPECT_FLOAT_EQ(colors[1].r, 0);
}

TEST(PomletSizeLayerTest, ASizeStandsOnTheSliderRoundedAwayFromZero)
{
    struct Case {
        int size;
        int slider;
        float scale;
    };
    for (const Case& c : {Case{0, 100, 1}, Case{5000, 150, 1.5f}, Case{-5000, 50, 0.7f}, Case{50, 101, 1.005f},
                          Case{-50, 99, 0.997f}, Case{149, 101, 1.0149f}}) {
        EXPECT_EQ(PomletSizeLayerBase::PomletSizeToSliderValue(c.size), c.slider) << c.size;
        EXPECT_NEAR(IslandPomlet::SizeInfoToScale(c.size), c.scale, 1e-4) << c.size;
    }
}

} // namespace Verant::Pomlet
