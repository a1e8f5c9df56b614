#include "support/EngineTest.h"

#include "app/field/overhead/VizirivOverhead.h"
#include "engine/assets/Resources.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace Verant::Pomlet;

namespace {

class VizirivOverheadTest : public Engine::EngineTest {
protected:
    VizirivOverheadTest() { SortingLayer::Define({"Default", "Pot", "PotUI"}); }

    Ref<VizirivOverhead> Plate()
    {
        return Resources::Load<Engine::Template>("UI/Pomlet/Pot/VizirivOverheadCanvas")
            ->Instantiate<VizirivOverhead>(creature);
    }

    Ref<Node> creature = Node::Create("creature");
};

} // namespace

TEST_F(VizirivOverheadTest, OwnCreaturesHaveAWhitePlateThatFadesAndStaysUpright)
{
    const auto plate = Plate();
    plate->Initialize("Maru", 0, 0, false, false, 1);
    const auto panel = plate->GetNode().FindDescendant("plate");
    EXPECT_EQ(panel->Get<Graphic>()->GetColor(), VizirivOverhead::OwnColor);
    EXPECT_EQ(plate->GetNode().FindDescendant("nameText")->Get<Text>()->GetText(), "Maru");
    Advance(0.4);
    EXPECT_FLOAT_EQ(panel->Get<CanvasGroup>()->Alpha(), 1);

    creature->SetLocalEuler({0, 0, 30});
    Step(2);
    EXPECT_NEAR(plate->GetNode().WorldEuler().z, 0, 1e-3);

    bool gone = false;
    plate->FadeOutName({this, [&gone] { gone = true; }});
    Advance(0.4);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(VizirivOverheadTest, ABirthdayPlateLingersWithItsCake)
{
    const auto plate = Plate();
    plate->Initialize("Mochi", 1, 1, true, false, 2);
    EXPECT_TRUE(plate->GetNode().FindDescendant("cake")->IsActiveSelf());
    EXPECT_FALSE(plate->GetNode().FindDescendant("moonCake")->IsActiveSelf());
    bool gone = false;
    plate->FadeOutName({this, [&gone] { gone = true; }});
    Advance(2);
    EXPECT_FALSE(gone);
    Advance(1.5);
    EXPECT_TRUE(gone);
}
