/*
 * Checks the calculations behind the creature test scene, without opening it: which bundle names
 * count as species, which colour the sliders take their values from, how a channel is labelled,
 * and how a slider's shift turns the default colours into those shown.
 */
#include "support/EngineTest.h"

#include "app/test/PomletTestColorLayer.h"
#include "app/test/PomletTestScene.h"
#include "app/test/TestSceneSpecies.h"

namespace Verant::Pomlet {

TEST(TestSceneSpecies, OnlyBundlesOfTheSpeciesShapeAreListedInTheirOrder)
{
    const std::vector<std::string> names{
        "pomlet/001-m-000",  "pomlet/thumbnail/001-m-000", "pomlet/01-m-000",  "pomlet/001-mm-000", "pomlet/006-y-000",
        "pomlet/001-m-0001", "pomlet/001-m-000x",          "pomlet/002_m_000", "pomlet/003-_-123",  "pomlet/001-m-901",
    };
    // A name must be the folder, three digits, one character and three digits, joined by hyphens,
    // with nothing before, between or after; the folder is then cut off. The middle character may
    // be an underscore, as in 003-_-123.
    EXPECT_EQ(TestSceneSpecies::FromBundleNames(names),
              (std::vector<std::string>{"001-m-000", "006-y-000", "003-_-123", "001-m-901"}));
    EXPECT_TRUE(TestSceneSpecies::FromBundleNames({}).empty());
}

TEST(PomletTestColorLayer, TheSlidersReadTheColourThatTheComparisonOfThePresentColoursPicks)
{
    // With 0.2 against 0.5 the answer is 0. Once the first value is the larger, the third decides:
    // 0.1 stays below 0.6 and gives 2, while 0.7 exceeds it and gives 1.
    EXPECT_EQ(PomletTestColorLayer::PickColorIndex(0.2f, 0.5f, 0.1f), 0);
    EXPECT_EQ(PomletTestColorLayer::PickColorIndex(0.6f, 0.5f, 0.1f), 2);
    EXPECT_EQ(PomletTestColorLayer::PickColorIndex(0.6f, 0.5f, 0.7f), 1);
    EXPECT_EQ(PomletTestColorLayer::PickColorIndex(-0.6f, 0.5f, 0.1f), 2) << "in absolute value";

    // The number is rounded and padded to three digits, with the sign in front of the padding.
    EXPECT_EQ(PomletTestColorLayer::ChannelLabel('R', -12), "R:-012");
    EXPECT_EQ(PomletTestColorLayer::ChannelLabel('G', 4.6f), "G:005");
    EXPECT_EQ(PomletTestColorLayer::ChannelLabel('B', 255), "B:255");
}

TEST(PomletTestScene, AShiftMovesOneChannelOfEveryColourFromTheColoursAsBuilt)
{
    const BodyColors defaults{Color(1, 0.5f, 0.2f, 1), Color(0.2f, 0.6f, 0.4f, 1), Color(0.6f, 0.1f, 0.9f, 1)};
    // What is shown now plays no part: the shift starts from the defaults.
    const std::vector<Color> shown{Color(0, 0, 0, 1), Color(0, 0, 0, 0.5f), Color(1, 1, 1, 1)};

    // The shift is in steps of 1/255, so -255 takes a whole 1 away: 0.2 - 1 is held at 0. Alpha
    // comes from the colours shown, not from the defaults.
    const auto down = PomletTestScene::ShiftChannel(shown, defaults, 0, -255, std::nullopt);
    EXPECT_FLOAT_EQ(down[0].r, 0);
    EXPECT_FLOAT_EQ(down[1].r, 0);
    EXPECT_FLOAT_EQ(down[1].a, 0.5f) << "alpha and the other channels stay";
    EXPECT_FLOAT_EQ(down[2].g, 1);

    const auto up = PomletTestScene::ShiftChannel(shown, defaults, 1, 255, std::nullopt);
    EXPECT_FLOAT_EQ(up[0].g, 1);
    EXPECT_FLOAT_EQ(up[2].g, 1);

    // Colouring: the slider stands at the brightest plain value for no shift; 0 brings that colour's channel to 0.
    const auto same = PomletTestScene::ShiftChannel(shown, defaults, 2, 0.9f * 255, 0.9f * 255);
    // The slider stands at its zero point, 0.9 * 255, so the shift is nothing and the default 0.4
    // returns, not the 0 shown.
    EXPECT_FLOAT_EQ(same[1].b, 0.4f);
    const auto black = PomletTestScene::ShiftChannel(shown, defaults, 2, 0, 0.9f * 255);
    // A slider at 0 shifts by -0.9: the brightest blue, 0.9, lands on 0 up to rounding, and the
    // 0.2 of the first colour is held at 0.
    EXPECT_NEAR(black[2].b, 0, 1e-6);
    EXPECT_FLOAT_EQ(black[0].b, 0);
}

} // namespace Verant::Pomlet
