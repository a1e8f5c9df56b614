#include "support/EngineTest.h"

#include "app/field/overhead/VizirivOverhead.h"
#include "engine/assets/Resources.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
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

// Two creatures side by side: the plate of the one farther back rises above the nearer one's, gently, and comes back
// down once they part.
TEST_F(VizirivOverheadTest, ThePlateOfACreatureFartherBackRisesClearOfTheNearerOnesAndComesBackWhenTheyPart)
{
    const auto behind = Node::Create("behind");
    const auto near = Plate();
    near->Initialize("Maru", 0, 0, false, false, 1);
    const auto far =
        Resources::Load<Engine::Template>("UI/Pomlet/Pot/VizirivOverheadCanvas")->Instantiate<VizirivOverhead>(behind);
    far->Initialize("Fuwari", 0, 0, false, false, 1);
    behind->SetWorldPosition({0.3f, 0.2f, 0});
    const auto bounds = [](const Ref<VizirivOverhead>& plate) {
        return plate->GetNode().FindDescendant("plate")->Get<RectTransform>()->WorldBounds();
    };
    const Rect nearRest = bounds(near);

    float lastRaise = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        EXPECT_LT(far->Raise() - lastRaise, 30) << "frame " << frame << ": the plate jumped";
        lastRaise = far->Raise();
    }
    EXPECT_FALSE(bounds(near).Overlaps(bounds(far)));
    EXPECT_GT(bounds(far).y, bounds(near).y);
    EXPECT_EQ(bounds(near), nearRest) << "the nearer plate keeps its place";
    EXPECT_EQ(near->Raise(), 0);

    behind->SetWorldPosition({5, 0.2f, 0});
    Advance(1.5);
    EXPECT_EQ(far->Raise(), 0);
}
