/*
 * Checks the creature's body: its nodes, colours, facing, visibility, bounds and rotation. Tests
 * change a rig through Pomlet's own methods and then read either the transforms of its nodes or
 * the colour at a point of the picture. Facing is the part that other results lean on, because a
 * left turn is a half turn about y combined with a negative depth scale. Bone positions are
 * written again as frames run, so a check on them needs a Step first.
 */
#include "app/rigs/color/HSV.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletTest.h"
#include "common/common_pomlet.pb.h"
#include "engine/render/SpriteMesh.h"
#include "support/Pixels.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

class PomletRig : public PomletTest {};

// Builds a message with the same colour in all three slots, apart from the red of the first sub
// colour. That is set to 300, beyond one byte, to show how such input is read: 300 - 256 = 44.
common::PomletColor ColorMessage(int red, int green, int blue)
{
    common::PomletColor color;
    // The mutable_ calls create the three parts inside the message and return pointers that the
    // message owns.
    for (common::ProtoColor* channel :
         {color.mutable_base_color(), color.mutable_sub_color_1(), color.mutable_sub_color_2()}) {
        channel->set_red(red);
        channel->set_green(green);
        channel->set_blue(blue);
        channel->set_alpha(255);
    }
    color.mutable_sub_color_1()->set_red(300);
    return color;
}

} // namespace

TEST_F(PomletRig, EverySpeciesIsBuiltOnOneSkeletonWithItsClips)
{
    for (const std::string_view species : Species) {
        const Ref<Pomlet> rig = Create(species);
        ASSERT_TRUE(rig);
        for (const char* name : {"bone", "mesh", "items", "b_Frame", "b_B", "b_hat", "b_tail", "MouthPosition",
                                 "ButtPosition", "b_eff", "b_hom", "m_SDW"})
            EXPECT_TRUE(rig->GetChildNode(name)) << species << " " << name;
        EXPECT_EQ(rig->GetOffsetPosition(), Vec3(0, 0.2f, 0));
        EXPECT_EQ(rig->GetNode().Find("bone")->LocalPosition(), Vec3(0, 0.2f, 0));
        EXPECT_TRUE(rig->Animation()->ExistsAnimation(PomletAnimationType::Sleep)) << species;
        EXPECT_FALSE(rig->Animation()->ExistsAnimation(PomletAnimationType::Damaged)) << "no such clip";
        EXPECT_TRUE(rig->TryGetBonePosition("b_shower_acc"));
        // The node b_hat exists, as the loop above has shown, but TryGetBonePosition does not
        // answer for it. Finding a node by name and finding a bone position are separate lookups.
        EXPECT_FALSE(rig->TryGetBonePosition("b_hat"));
        // Removed at once, so the species do not pile up in the scene.
        rig->GetNode().DestroyImmediately();
    }
    const Ref<Pomlet> flyer = Create("002-m-000");
    EXPECT_EQ(flyer->FlyWeight(), 3);
    EXPECT_EQ(Create("003-m-000")->ActWalkSpeed(), 1.6f);

    // A species without a body gives an empty result, not an exception.
    EXPECT_FALSE(Await(PomletCreator::CreateAsyncPath("999-m-000", nullptr))) << "no body, no rig";
}

TEST_F(PomletRig, BodyColoursReplaceTheGreysOnThePixels)
{
    const Ref<Pomlet> rig = Create("001-m-000");
    EXPECT_THAT(At(0.6f, 1.2f), IsColor("#FFCFB0")) << "the template's own colour first";

    const BodyColors colors = Pomlet::ToColorArray(ColorMessage(255, 128, 0));
    EXPECT_NEAR(colors[0].g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(colors[1].r, 44 / 255.0f, 1e-6) << "only the low byte counts";
    // The art is drawn in greys that stand for the colours: 230 takes the first and 204 the
    // second. Parts painted in other colours, such as the eyes, are left alone.
    rig->SetColor({colors[0], Color::FromRgb(0x3366CC), Color::FromRgb(0x202020)});
    EXPECT_THAT(At(0.6f, 1.2f), IsColor("#FF8000")) << "grey 230";
    EXPECT_THAT(At(0.1f, 0.6f), IsColor("#3366CC")) << "grey 204, the belly";
    EXPECT_THAT(At(0.4f, 1.18f), IsColor("#3B2A20")) << "the eyes are in front and keep their colour";
}

TEST_F(PomletRig, ASpeciesWithColourRulesDerivesItsAccentFromTheChosenColour)
{
    const Ref<Pomlet> rig = Create("004-m-000");
    // Only the third colour is derived for this species, so whatever is passed for it is replaced.
    EXPECT_EQ(rig->GetHsvIndices(), std::vector<int>{2});
    rig->SetColor({Color::FromRgb(0x8CC8FF), Color::FromRgb(0xFFFFFF), Color::FromRgb(0x000000)});
    const Color accent = rig->GetColor()[2];
    const HSV chosen = ColorExtension::ToHSV(Color::FromRgb(0x8CC8FF));
    // The distance between the template's accent and its main colour. In hue that is about 0.096 -
    // 0.130 = -0.034, so the chosen blue at about 0.580 gives an accent near 0.545.
    const HSV offset =
        ColorExtension::ToHSV(Color::FromRgb(0xF0A238)) - ColorExtension::ToHSV(Color::FromRgb(0xFFE68C));
    EXPECT_NEAR(ColorExtension::ToHSV(accent).h, chosen.h + offset.h, 1e-3) << "not the black that was asked for";
    EXPECT_THAT(At(0.08f, 1.7f), IsColor("#" + accent.ToHexRgb(), 3)) << "the sparkle on its brow";
}

TEST_F(PomletRig, TurningLeftMirrorsTheArtAndKeepsItsStacking)
{
    const Ref<Pomlet> rig = Create("001-m-000");
    rig->SetScale(0.8f);
    rig->SetDirection(AvatarDef::Direction::LEFT_DOWN);
    EXPECT_NEAR(rig->GetRotateVec().y, 180, 1e-3);
    // The half turn swaps left and right but would also put the front parts at the back. The
    // negative depth scale turns the stacking round again. Only x and y take the 0.8; the depth
    // keeps its size and changes sign alone.
    EXPECT_EQ(rig->GetScaleVec(), Vec3(0.8f, 0.8f, -0.001f));
    EXPECT_TRUE(Pomlet::IsFlipped(rig->GetNode()));
    // Back to full size, so that the eye is found at the mirror image of the point used when
    // facing right.
    rig->SetScale(1);
    EXPECT_THAT(At(-0.4f, 1.18f), IsColor("#3B2A20")) << "the right eye is now on the left, still in front";
    EXPECT_THAT(At(0.4f, 1.18f), IsColor("#FFCFB0"));

    rig->SetDirection(AvatarDef::Direction::MAX);
    EXPECT_EQ(rig->GetScaleVec().z, -0.001f) << "anything but right-down faces left";
    rig->SetDirection(AvatarDef::Direction::RIGHT_DOWN);
    EXPECT_NEAR(rig->GetRotateVec().y, 0, 1e-3);
    EXPECT_EQ(rig->GetScaleVec(), Vec3(1, 1, 0.001f));
    EXPECT_THAT(At(0.4f, 1.18f), IsColor("#3B2A20"));

    const auto mirror = Node::Create("mirror");
    mirror->SetLocalScale({-1, 1, 1});
    // The creature itself faces right by now, so the flip found next can only come from the
    // parent.
    rig->GetNode().SetParent(mirror);
    EXPECT_TRUE(Pomlet::IsFlipped(rig->GetNode())) << "a mirroring parent counts";
}

TEST_F(PomletRig, HoldsItsOffsetAgainstClipsAndShowsAndHidesSafely)
{
    const Ref<Pomlet> rig = Create("004-m-000");
    // Stands in for a clip that moves the root bone. The next frame must put it back at the
    // creature's offset.
    rig->GetNode().Find("bone")->SetLocalPosition({3, 3, 0});
    Step();
    EXPECT_EQ(rig->GetNode().Find("bone")->LocalPosition(), Vec3(0, 0.2f, 0));

    // Switches off the mesh only, so animation and attached nodes carry on.
    rig->SetSafeActive(false);
    EXPECT_FALSE(rig->GetNode().Find("mesh")->IsActiveSelf());
    EXPECT_TRUE(rig->GetNode().Find("bone")->IsActiveSelf()) << "the bones keep moving what is attached";
    const float before = rig->GetChildNode("b_B")->LocalScale().y;
    rig->Animation()->Play(PomletAnimationType::Idle, 0, true);
    // One second is less than a full round of the 2.4 second loop, so the scale is not simply back
    // where it started.
    Advance(1);
    EXPECT_NE(rig->GetChildNode("b_B")->LocalScale().y, before) << "and it breathes on while hidden";
    rig->SetSafeActive(true);

    rig->SetShadowVisible(false);
    EXPECT_FALSE(rig->GetChildNode("m_SDW")->IsActiveSelf());
    const auto [low, high] = rig->BoundingBox();
    EXPECT_LT(low.x, -0.9f);
    EXPECT_GT(high.y, 2.2f);
    EXPECT_EQ(low.z, 0);

    rig->SetRotate(30);
    EXPECT_NEAR(rig->GetNode().LocalEuler().z, 330, 1e-3) << "clockwise-positive";
    // Setting 30 stores -30, which the node reports as 330, and GetRotate negates that. The result
    // is the same angle as 30, but not the same number, so callers must not compare the two
    // directly.
    EXPECT_NEAR(rig->GetRotate(), -330, 1e-3) << "read back negated from [0, 360)";

    const Ref<Node> effect = Node::Create("sparkle");
    rig->SetScale(2);
    // The effect keeps its own size in width and height although the creature is doubled; only its
    // depth follows the scale of 2.
    rig->AttachEffect(effect, PomletDecorationType::Accessory);
    EXPECT_EQ(effect->Parent()->Name(), "b_eff");
    const Vec3 scale = effect->WorldScale();
    EXPECT_NEAR(scale.x, 1, 1e-4);
    EXPECT_NEAR(scale.y, 1, 1e-4);
    EXPECT_NEAR(scale.z, 2, 1e-4);
}
