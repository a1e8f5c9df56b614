/*
 * Checks the recolouring of sprites from the arithmetic up to the pixels: conversion to and from
 * HSV, parsing of colour texts, and the drawn result. The first two work on plain values. The
 * drawing tests put a sprite with a ColorTranslateSprite before a camera that renders into a 100
 * by 100 texture, step the engine and read single pixels back. Changes to the component's
 * parameters therefore need another step and another read before they can be checked.
 */
#include "app/rigs/color/ColorTransFlag.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "app/rigs/color/HSV.h"
#include "engine/assets/FolderSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

// The tolerance is far below one step of an 8-bit channel, about 0.0039, so a colour that is off
// by a single step fails. The text names the case in the failure message.
void ExpectColor(const Color& seen, const Color& wanted, const std::string& what)
{
    EXPECT_NEAR(seen.r, wanted.r, 1e-5) << what;
    EXPECT_NEAR(seen.g, wanted.g, 1e-5) << what;
    EXPECT_NEAR(seen.b, wanted.b, 1e-5) << what;
    EXPECT_NEAR(seen.a, wanted.a, 1e-5) << what;
}

class KeyColors : public EngineTest {};

} // namespace

// HSV values are left unbounded so that offsets can be added to them. Hues of 0.9 and 0.2 sum to
// 1.1, not 0.1, and a brightness of 2 comes out as channels of 2. Alpha is not kept: converting
// back gives 1.
TEST_F(KeyColors, HsvConvertsBothWaysWithoutWrappingOrClamping)
{
    const HSV red = ColorExtension::ToHSV({1, 0, 0, 0.2f});
    EXPECT_FLOAT_EQ(red.h, 0);
    EXPECT_FLOAT_EQ(red.s, 1);
    EXPECT_FLOAT_EQ(red.v, 1);
    ExpectColor(HSV(0, 0, 2).ToRGB(), {2, 2, 2, 1}, "values above 1 pass through");

    const HSV sum = HSV(0.9f, 0.5f, 0.5f) + HSV(0.2f, 0.7f, 0.1f);
    EXPECT_FLOAT_EQ(sum.h, 1.1f);
    EXPECT_FLOAT_EQ(sum.s, 1.2f);
    EXPECT_FLOAT_EQ(sum.v, 0.6f);

    // The colours cover red, blue and green as the largest channel, red and blue tied, and a grey,
    // which has no saturation and so no hue to recover.
    for (const Color color : {Color::FromRgb(0xFFE2C6), Color::FromRgb(0x3366CC), Color::FromRgb(0x80FF00),
                              Color::FromRgb(0xC000C0), Color::FromRgb(0x404040)})
        ExpectColor(ColorExtension::ToHSV(color).ToRGB(), color, color.ToHexRgb());
}

// A text that cannot be parsed still takes its place in the result as transparent black, so later
// colours keep their index. Six texts give six colours.
TEST_F(KeyColors, ItemColourTextsParseOrGiveTransparentBlack)
{
    ColorTransFlag::Item item;
    item.colors = {"FF0000", "#00FF0080", "zz", "", "#abc", "red"};
    const std::vector<Color> colors = item.Colors();
    ASSERT_EQ(colors.size(), 6u);
    ExpectColor(colors[0], {1, 0, 0, 1}, "no hash");
    ExpectColor(colors[1], {0, 1, 0, 128 / 255.0f}, "eight digits set alpha");
    ExpectColor(colors[2], Color::Clear(), "not hexadecimal");
    ExpectColor(colors[3], Color::Clear(), "empty");
    ExpectColor(colors[4], Color::FromRgb(0xAABBCC), "single digits double");
    ExpectColor(colors[5], Color::Clear(), "names are no colour texts");

    ColorTransFlag flag;
    EXPECT_FALSE(flag.MultiColor());
    EXPECT_TRUE(flag.ColorSpecify().empty());
    // The empty list belongs to no single flag object, so the reference does not depend on the
    // flag that returned it.
    EXPECT_EQ(&flag.ColorSpecify(), &ColorTransFlag().ColorSpecify()) << "one shared empty array";
    flag.m_colorSpecify.push_back(item);
    ASSERT_EQ(flag.ColorSpecify().size(), 1u);
    EXPECT_EQ(flag.ColorSpecify()[0].size(), 6u);
}

// The camera sees one unit in height, which the 100-unit art fills, so pixel positions match the
// art's coordinates. The node called bare has no sprite and lies outside the view; it checks that
// the component can exist without one.
TEST_F(KeyColors, ASpriteTakesItsTargetsOnThePixels)
{
    TestFiles().Add("Art.svg", R"(<svg viewBox="-50 -50 100 100">
      <symbol id="keyed" viewBox="0 0 100 100"><rect width="100" height="50" fill="#E6E6E6"/>
        <rect y="50" width="100" height="50" fill="#B3B3B3"/></symbol>
      <symbol id="spot" viewBox="0 0 100 100"><rect x="70" y="10" width="20" height="20" fill="#B3B3B3"/></symbol>
    </svg>)");
    const auto target = Make<RenderTexture>(100, 100);
    const auto camera = Node::Create("Camera")->Add<Camera>();
    camera->SetSize(0.5f);
    camera->SetPlanes(-1, 10);
    camera->SetTarget(target);
    const auto scene = LoadTemplate(R"(<Node>
      <SpriteRenderer sprite="Art#keyed"><With.ColorTranslateSprite colorTransActive="true" srcColor1="#E6E6E6"
          dstColor1="#FFE2C6" srcColor2="#B3B3B3" dstColor2="#FFC599" multiSprite0="Art#spot"/></SpriteRenderer>
      <Node name="bare" position="5 5"><With.ColorTranslateSprite colorTransActive="true"/></Node>
    </Node>)")
                           ->Instantiate();
    Step(2);
    Bitmap picture = target->Read();
    picture.MakeOpaque();
    EXPECT_THAT(picture.At(50, 20), IsColor("#FFE2C6"));
    EXPECT_THAT(picture.At(50, 80), IsColor("#FFC599"));
    // This point lies in the upper half, which would be #FFE2C6 without the extra layer; the
    // layer's own grey is matched to the second target.
    EXPECT_THAT(picture.At(80, 20), IsColor("#FFC599")) << "an extra layer over the art, recoloured the same way";

    const auto sprite = scene->GetInChildren<ColorTranslateSprite>();
    EXPECT_EQ(sprite->DefaultColors()[0], Color::FromRgb(0xFFE2C6));
    sprite->Params().dstColor1 = Color::FromRgb(0x66AAFF);
    sprite->Params().blendType = 9;
    sprite->SetTintColor({1, 1, 1, 0.5f});
    Step();
    picture = target->Read();
    picture.MakeOpaque();
    // Half of white is mixed in: red goes from 102 to about 179 and green from 170 to about 213,
    // while blue is already 255.
    EXPECT_THAT(picture.At(50, 20), IsColor("#B3D5FF")) << "blend type 9 fades towards the tint";
}

// The background is black so that light added outside the art would show up as green.
TEST_F(KeyColors, TheEffectTextureShinesOnlyWithinTheArtAndByItsStrength)
{
    TestFiles().Add("Art.svg", R"(<svg viewBox="-50 -50 100 100">
      <symbol id="left" viewBox="0 0 100 100"><rect width="50" height="100" fill="#404040"/></symbol>
    </svg>)");
    const auto target = Make<RenderTexture>(100, 100);
    const auto camera = Node::Create("Camera")->Add<Camera>();
    camera->SetSize(0.5f);
    camera->SetPlanes(-1, 10);
    camera->SetBackgroundColor(Color::Black());
    camera->SetTarget(target);
    const auto scene = LoadTemplate(R"(<Node>
      <SpriteRenderer sprite="Art#left"><With.ColorTranslateSprite/></SpriteRenderer>
    </Node>)")
                           ->Instantiate();
    const auto sprite = scene->GetInChildren<ColorTranslateSprite>();
    sprite->Params().multiTextureE = Make<Texture>(Bitmap(4, 4, Rgba8{0, 128, 0, 255}));
    sprite->Params().multiTextureEs = 0.5f;

    Step(2);
    Bitmap picture = target->Read();
    picture.MakeOpaque();
    // The texture and its strength are already set, yet they must have no effect without the
    // switch.
    EXPECT_THAT(picture.At(25, 50), IsColor("#404040")) << "off until switched on";

    sprite->Params().multiTexActiveE = true;
    Step();
    picture = target->Read();
    picture.MakeOpaque();
    // Green 128 at strength 0.5 adds 64 to the art's 64, which makes 128, or 80 in hexadecimal.
    EXPECT_THAT(picture.At(25, 50), IsColor("#408040")) << "half of the effect's light added";
    EXPECT_THAT(picture.At(75, 50), IsColor("#000000")) << "nothing where there is no art";
}
