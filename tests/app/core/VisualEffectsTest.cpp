/*
 * Builds small markup trees with Show, fetches the effect under test from them and reads back what
 * it computed. The gradient is called directly on hand-made vertices, and the blur through its
 * setters and its material. The mask and the growing panel are read only after Step, once the
 * layout has had its turn.
 */
#include "support/UiTest.h"

#include "app/core/effects/VisualEffects.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "framework/text/NativeInputField.h"
#include "framework/text/NativeTextService.h"

#include <array>

namespace Verant::Pomlet {

using VisualEffectsTest = UiTest;

TEST_F(VisualEffectsTest, AGradientRunsFromTheSourceColourAtTheTopOrLeftAndReplacesTheTint)
{
    const auto root = Show(R"(<Panel width="100" height="100" fill="#FF000080">
        <With.Gradation sourceColor="#FFFFFF" destinationColor="#000000"/></Panel>)");
    const auto gradation = root->Get<Gradation>();
    std::array<Vertex, 3> vertices{};
    // Y points up, so these are the top, the middle and the bottom of the 100 high panel.
    vertices[0].position = {0, 100};
    vertices[1].position = {0, 50};
    vertices[2].position = {0, 0};
    gradation->ModifyVertices(vertices);
    EXPECT_EQ(vertices[0].color.r, 255);
    // 127.5 rounds to the even 128.
    EXPECT_EQ(vertices[1].color.g, 128);
    EXPECT_EQ(vertices[2].color.b, 0);
    EXPECT_EQ(vertices[2].color.a, 255);

    // The vertices still hold 255, 128 and 0 from the first run. White all over shows that a run
    // replaces the colour: multiplying would leave the lower two dark.
    gradation->SetDestinationColor(Color::White());
    gradation->ModifyVertices(vertices);
    for (const Vertex& vertex : vertices)
        EXPECT_EQ(vertex.color.r, 255);
}

TEST_F(VisualEffectsTest, TheBlurKeepsItsSettingsInRangeAndAMaskOfNoWidthLeavesItsPlaceUnscaled)
{
    const auto root = Show(R"(<Node><Camera id="camera"><With.RadialBlur/></Camera>
        <Panel id="mask" width="0" height="100"><With.TextureMask/></Panel></Node>)");
    const auto blur = Find<RadialBlur>("camera");
    // The count is held between 1 and 16, so 0 and -3 become 1 and 100 becomes 16.
    for (const auto& [given, kept] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{100, 16}, std::pair{8, 8}}) {
        blur->SetSampleCount(given);
        EXPECT_EQ(blur->SampleCount(), kept) << given;
    }
    blur->SetStrength(1.5f);
    EXPECT_EQ(blur->Strength(), 1);
    blur->SetSampleCount(4);
    const Ref<Material> material = blur->EffectMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetInt(RadialBlur::SampleCountPropertyName), 4);
    EXPECT_EQ(material->GetFloat(RadialBlur::StrengthPropertyName), 1);

    Step();
    const Vec4 range = Find<TextureMask>("mask")->ClipRange();
    // The z part goes with the width and stays 0 for a mask of no width, while the height of 100
    // still gives w a value.
    EXPECT_EQ(range.z, 0);
    EXPECT_NE(range.w, 0);
}

TEST_F(VisualEffectsTest, APanelGrowsWithTheLinesTypedIntoItsFieldAndNeverShrinksBack)
{
    Trellis::NativeTextService::Init(Screen::Size());
    const auto root = Show(R"(<Column id="panel" width="600" height="300" padding="20">
        <With.VariableTextfield inputField="#field"/>
        <NativeInputField id="field" width="560" height="140" lineType="multi-line-newline">
          <NativeText id="textComponent" align="top-left" fontSize="32"/>
        </NativeInputField></Column>)");
    auto& panel = *root->Get<RectTransform>();
    auto& field = *Find<Trellis::NativeInputField>("field");
    Step();

    // Two lines ask for the room of three, which the field has.
    field.SetText("一行目\n二行目");
    Step();
    EXPECT_EQ(panel.Size(), Vec2(600, 300));
    field.SetText("1\n2\n3\n4\n5");
    Step();
    const Vec2 grown = panel.Size();
    EXPECT_EQ(grown.x, 600);
    EXPECT_GT(grown.y, 300);
    // The field takes exactly the height the panel gained: a panel grown from 300 to 360 would
    // mean a field of 200.
    EXPECT_FLOAT_EQ(field.Rectangle().Size().y, grown.y - 300 + 140);

    field.SetText("1");
    Step();
    EXPECT_EQ(panel.Size(), grown);
}

} // namespace Verant::Pomlet
