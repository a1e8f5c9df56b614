#include "support/EngineTest.h"

#include "app/field/overhead/VizirivOverhead.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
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

    static Rect Bounds(const Ref<VizirivOverhead>& plate)
    {
        return plate->GetNode().FindDescendant("plate")->Get<RectTransform>()->WorldBounds();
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

    EXPECT_TRUE(plate->IsNameShown());
    bool gone = false;
    plate->FadeOutName({this, [&gone] { gone = true; }});
    Step();
    EXPECT_TRUE(plate->IsNameShown());
    Advance(0.4);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(plate->IsNameShown());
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
    EXPECT_TRUE(plate->IsNameShown());
    Advance(1.5);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(plate->IsNameShown());
}

// A name shown again while its plate fades out, or while a birthday's plate lingers before it fades, keeps the plate
// shown and the fade-out's end untold; where before the end of the fade hid the plate again.
TEST_F(VizirivOverheadTest, ANameShownAgainAsItsPlateFadesKeepsThePlate)
{
    for (const bool birthday : {false, true}) {
        SCOPED_TRACE(birthday);
        const auto plate = Plate();
        plate->Initialize("Maru", 0, 0, birthday, false, 1);
        Advance(0.4);
        bool gone = false;
        plate->FadeOutName({this, [&gone] { gone = true; }});
        Advance(birthday ? 1 : VizirivOverhead::FadeSeconds / 2);
        plate->SetName("Maru");
        Advance(4);
        EXPECT_FALSE(gone);
        EXPECT_TRUE(plate->IsNameShown());
        EXPECT_FLOAT_EQ(plate->GetNode().FindDescendant("plate")->Get<CanvasGroup>()->Alpha(), 1);
    }
}

// Two creatures side by side: the plate of the one farther back steps clear of the nearer one's, gently, and comes
// back once they part.
TEST_F(VizirivOverheadTest, ThePlateOfACreatureFartherBackStepsClearOfTheNearerOnesAndComesBackWhenTheyPart)
{
    const auto behind = Node::Create("behind");
    const auto near = Plate();
    near->Initialize("Maru", 0, 0, false, false, 1);
    const auto far =
        Resources::Load<Engine::Template>("UI/Pomlet/Pot/VizirivOverheadCanvas")->Instantiate<VizirivOverhead>(behind);
    far->Initialize("Fuwari", 0, 0, false, false, 1);
    behind->SetWorldPosition({0.3f, 0.2f, 0});
    const Rect nearRest = Bounds(near);

    Vec2 last{0};
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        EXPECT_LT(glm::length(far->Offset() - last), 30) << "frame " << frame << ": the plate jumped";
        last = far->Offset();
    }
    EXPECT_FALSE(Bounds(near).Overlaps(Bounds(far)));
    EXPECT_EQ(Bounds(near), nearRest) << "the nearer plate keeps its place";
    EXPECT_EQ(near->Offset(), Vec2(0));

    behind->SetWorldPosition({5, 0.2f, 0});
    Advance(1.5);
    EXPECT_EQ(far->Offset(), Vec2(0));
}

// Four arrivals on one spot under a balloon, beside a figure: the plates end side by side, none covering another or
// the balloon, and none standing as a tower over the figure.
TEST_F(VizirivOverheadTest, PlatesOfCreaturesOnOneSpotSpreadClearOfEachOtherTheBalloonAndTheFigures)
{
    std::vector<Ref<Node>> creatures;
    std::vector<Ref<VizirivOverhead>> plates;
    for (int i = 0; i < 4; ++i) {
        creatures.push_back(Node::Create("creature"));
        creatures.back()->SetWorldPosition({0.05f * i, 0.05f * i, 0});
        plates.push_back(Resources::Load<Engine::Template>("UI/Pomlet/Pot/VizirivOverheadCanvas")
                             ->Instantiate<VizirivOverhead>(creatures.back()));
        plates.back()->Initialize("Lv.1 Pomlet", 0, 1, false, false, 1);
    }
    Step();
    const Rect rest = Bounds(plates.front());
    // A balloon right over the plates, and a figure standing just above them.
    const Rect balloon{rest.x - rest.width, rest.Max().y + 0.2f * rest.height, 3 * rest.width, 2 * rest.height};
    const Rect figure{rest.x - 0.5f * rest.width, rest.Max().y + 0.2f * rest.height, 2 * rest.width, 4 * rest.height};
    const auto balloonOwner = Node::Create("balloon")->Add<CanvasGroup>();
    VizirivOverhead::KeepClearOf(*balloonOwner, VizirivOverhead::Clearance::Never, [&] { return balloon; });
    const auto figureOwner = Node::Create("figure")->Add<CanvasGroup>();
    VizirivOverhead::KeepClearOf(*figureOwner, VizirivOverhead::Clearance::Rather, [&] { return figure; });
    Advance(1.5);

    for (size_t i = 0; i < plates.size(); ++i) {
        const Rect plate = Bounds(plates[i]);
        EXPECT_FALSE(plate.Overlaps(balloon)) << "plate " << i << " covers the balloon";
        EXPECT_FALSE(plate.Overlaps(figure)) << "plate " << i << " covers the figure";
        for (size_t j = i + 1; j < plates.size(); ++j)
            EXPECT_FALSE(plate.Overlaps(Bounds(plates[j]))) << "plates " << i << " and " << j << " overlap";
    }

    // Once the balloon and the figure are gone, the plates come nearer their own places again.
    const float spreadBefore = glm::length(plates.back()->Offset());
    balloonOwner->GetNode().Destroy();
    figureOwner->GetNode().Destroy();
    Advance(1.5);
    EXPECT_LE(glm::length(plates.back()->Offset()), spreadBefore);
}

// An ear that the creature's animation lifts reaches up into the plate's place: the plate rises over it in that very
// frame, stays up while the ear twitches down and up again, and sinks back only a while after the ear stays down.
TEST_F(VizirivOverheadTest, APlateRisesOverWhatItsCreatureDrawsAtOnceAndSinksBackOnlyAWhileAfter)
{
    const auto ear = Node::Create("ear", creature);
    const auto art = ear->Add<SpriteRenderer>();
    art->SetSprite(Resources::Load<Sprite>("UI/Art/White"));
    const auto plate = Plate();
    plate->Initialize("Maru", 0, 0, false, false, 1);
    plate->KeepAboveCreature();
    const auto earTopAt = [&](float top) {
        ear->SetLocalPosition({0, 0, 0});
        ear->SetLocalPosition({0, top - art->WorldBounds()->Max().y, 0});
    };
    const auto bottom = [&] { return Bounds(plate).y; };
    earTopAt(-10);
    Advance(0.5);
    const Rect rest = Bounds(plate);

    earTopAt(rest.y + rest.height / 2);
    Step();
    EXPECT_GT(bottom(), rest.y + rest.height / 2) << "the ear reaches into the plate";
    const float raised = bottom();

    earTopAt(rest.y - 2 * rest.height);
    Advance(1);
    earTopAt(rest.y + rest.height / 4);
    Step();
    EXPECT_FLOAT_EQ(bottom(), raised) << "the plate bobs with the ear";

    earTopAt(rest.y - 2 * rest.height);
    Advance(1);
    EXPECT_FLOAT_EQ(bottom(), raised) << "the plate sinks as soon as the ear is down";
    Advance(VizirivOverhead::HoldSeconds + 3);
    EXPECT_NEAR(bottom(), rest.y, 1e-4f) << "the plate never comes back to its place";
}

// The camera glides on after the frame's work, as it does when it follows a player, until the left edge of the view
// passes a plate: whenever the plate stands where it is going, it stands in sight as drawn in that frame.
TEST_F(VizirivOverheadTest, ASettledPlateStandsInTheViewOfTheFrameItIsDrawnIn)
{
    const auto eye = Node::Create("eye");
    const auto camera = eye->Add<Camera>();
    camera->SetMain(true);
    camera->SetSize(10);
    const auto plate = Plate();
    plate->Initialize("Maru", 0, 0, false, false, 1);
    Advance(0.5);
    const Rect rest = Bounds(plate);
    const Rect view = camera->VisibleArea();
    eye->SetWorldPosition(eye->WorldPosition() + Vec3(rest.x - view.x - 0.01f * rest.width, 0, 0));
    ASSERT_EQ(camera->VisibleArea().Intersection(rest), rest);

    int frames = 0;
    const Subscription glide = FrameLoop::On(Phase::LateUpdate).Connect(camera, [&] {
        if (++frames <= 10)
            eye->SetWorldPosition(eye->WorldPosition() + Vec3(0.05f * rest.width, 0, 0));
    });
    bool settledAgain = false;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        if (!plate->Settled())
            continue;
        settledAgain = frames > 10;
        const Rect sight = camera->VisibleArea();
        EXPECT_EQ(Bounds(plate).Intersection(sight), Bounds(plate)) << "frame " << frame << ": out of sight";
    }
    EXPECT_TRUE(settledAgain);
    EXPECT_GT(plate->Offset().x, 0) << "the plate stepped out of sight rather than aside";
}
