#include "app/park/plump/ParkPlumpPygmyColor.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {

namespace {

using namespace PlumpPygmyColor;

/// Three key colours whose reds are 0.2, 0.5 and 0.8 (51 to 204 of 255: a span of 408), greens 0 to 1, blues equal.
const std::vector<Color> Own = {{0.2f, 0.0f, 0.4f, 0.5f}, {0.5f, 1.0f, 0.4f, 0.5f}, {0.8f, 0.5f, 0.4f, 0.5f}};
constexpr PlumpScaledColor Top{1000, 1000, 1000};

float RedOf(const std::vector<Color>& colors, int index)
{
    return colors[index].r;
}

TEST(PlumpPygmyColor, TheScaleMovesEachChannelOfAllThreeColoursByOneOffsetClampedToTheEnds)
{
    struct Case {
        float red;
        std::array<float, 3> reds;
    };
    // 500 of 1000 is the creature's own position: 500 / 1000 x 408 - 204 = 0.
    for (const Case& row : {Case{500, {0.2f, 0.5f, 0.8f}}, Case{0, {0, 0, 0}}, Case{1000, {1, 1, 1}}}) {
        const auto shown = ConvertScaledToPomletColor({row.red, 500, 500}, Own, Top);
        ASSERT_EQ(shown.size(), 3u);
        for (int index = 0; index < 3; ++index) {
            EXPECT_NEAR(RedOf(shown, index), row.reds[index], 1e-6f) << row.red << " entry " << index;
            EXPECT_EQ(shown[index].a, 1.0f) << "always opaque";
        }
    }
}

TEST(PlumpPygmyColor, ShownColoursGoBackToTheScaleByTheLargestChangeTheFirstOfEqualOnesHalvesToEven)
{
    // Reds 0.3, 0.6 and 0.9: a change of 25.5 on each, the first kept; (204 + 25.5) / 408 x 1000 = 562.5.
    std::vector<Color> shown = Own;
    shown[0].r = 0.3f;
    shown[1].r = 0.6f;
    shown[2].r = 0.9f;
    EXPECT_EQ(ConvertPomletToScaledColor(shown, Own, Top)[0], 562);

    // The creature's own colours stand at max / range of the scale.
    const PlumpScaledColor own = ConvertPomletToScaledColor(Own, Own, Top);
    EXPECT_EQ(own[0], 500);
    EXPECT_EQ(own[1], 500) << "greens 0 to 255: 255 / 510";

    // Two changes of equal size and opposite sign: the earlier one decides.
    std::vector<Color> opposite = Own;
    opposite[0].g += 0.2f;
    opposite[1].g -= 0.2f;
    EXPECT_GT(ConvertPomletToScaledColor(opposite, Own, Top)[1], 500);
}

TEST(PlumpPygmyColor, APeersColourIsKeptOnTheScale)
{
    EXPECT_EQ(Clamped({-3, 400, 1001}, Top), (PlumpScaledColor{0, 400, 1000}));
}

TEST(PlumpPygmyColor, TheRoomsColourAndTheShownColoursRoundTrip)
{
    for (const PlumpScaledColor scaled : {PlumpScaledColor{500, 500, 500}, PlumpScaledColor{320, 640, 480}}) {
        const auto shown = ConvertScaledToPomletColor(scaled, Own, Top);
        const PlumpScaledColor back = ConvertPomletToScaledColor(shown, Own, Top);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(back[channel], scaled[channel], 1) << channel;
    }
}

} // namespace

} // namespace Verant::Pomlet::Park
