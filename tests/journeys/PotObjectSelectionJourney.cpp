/*
 * Drives the selection handler and its mass field variant over objects built by hand in front of a
 * camera of the test's own, with the title scene lending its handlers. StartSelect takes the
 * candidates and two callbacks, one for a choice and one for the end without one. The tests check
 * which of two overlapping objects a tap picks, that choosing leaves the selection running, and
 * that it ends by a tap beside or by the loss of the last candidate. The camera must exist and
 * Setup must have finished before a selection starts.
 */
#include "support/game/GameJourney.h"

#include "app/field/PotObject.h"
#include "app/field/PotObjectSelectionHandler.h"
#include "app/field/PotObjectSelectionHandlerMassField.h"
#include "app/rigs/RectHolder.h"
#include "app/title/TitleScene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

namespace {

/// Choosing one of a few placed objects over a dimmed scene, on the running game's screens.
class PotObjectSelectionJourney : public GameJourney {
protected:
    // The 2 by 2 rectangle makes overlaps easy to arrange: centred at x 0 and 0.5, two candidates
    // span -1 to 1 and -0.5 to 1.5, so a tap near 0 falls on both.
    Ref<PotObject> Candidate(Vec3 position, int order, std::string layer = "Pot")
    {
        const auto node = Node::Create("candidate");
        node->SetLocalPosition(position);
        node->Add<SpriteRenderer>();
        const auto holder = node->Add<RectHolder>();
        holder->SetOriginalSize({2, 2});
        const auto object = node->Add<PotObject>();
        object->Setup(item_type_enum::ORNAMENT, "3001-1-001-P", std::move(layer), order);
        return object;
    }

    // Needs camera to be set, and it must be the one given to the handler, or taps would land
    // elsewhere.
    Vec2 ScreenOf(const Ref<PotObject>& object)
    {
        return Vec2(camera->WorldToScreen(object->GetNode().WorldPosition()));
    }

    Ref<Camera> camera;
};

} // namespace

TEST_F(PotObjectSelectionJourney, TheFrontCandidateIsChosenAndATapBesideEndsTheChoice)
{
    StartGame();
    WaitFor("signupButton");
    camera = Node::Create("camera")->Add<Camera>();
    camera->SetSize(5);
    camera->GetNode().SetLocalPosition({0, 0, -5});

    const auto handler = Make<PotObjectSelectionHandler>(WaitFor<TitleScene>()->AppHandlers());
    Await(handler->Setup(camera, {}, {}, {}, {}));
    const auto back = Candidate({0, 0, 0}, 10);
    const auto front = Candidate({0.5f, 0, 0}, 20);
    // Noted before the selection starts, because the candidates are moved to another layer while
    // it runs and must come back to this one.
    const int layer = back->GetNode().Layer();

    Ref<PotObject> chosen;
    int cancelled = 0;
    const auto candidates = std::make_shared<std::vector<Ref<PotObject>>>(std::vector{back, front});
    handler->StartSelect(candidates, {this, [&chosen](const Ref<PotObject>& object) { chosen = object; }},
                         {this, [&cancelled] { ++cancelled; }});
    Advance(0.5);
    EXPECT_NE(back->GetNode().Layer(), layer);

    // Aimed near the back object's centre, where the front one also lies; order 20 beats order 10.
    TapAt(ScreenOf(back) + Vec2(20, 0));
    Advance(0.5);
    EXPECT_EQ(chosen, front);
    // A choice does not close the selection, so the player may choose again.
    EXPECT_TRUE(handler->IsSelecting());

    TapAt({40, 1300});
    Advance(0.5);
    EXPECT_FALSE(handler->IsSelecting());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(back->GetNode().Layer(), layer);
}

TEST_F(PotObjectSelectionJourney, TheChoiceEndsWhenItsLastCandidateGoes)
{
    StartGame();
    WaitFor("signupButton");
    camera = Node::Create("camera")->Add<Camera>();
    const auto handler = Make<PotObjectSelectionHandler>(WaitFor<TitleScene>()->AppHandlers());
    Await(handler->Setup(camera, {}, {}, {}, {}));
    const auto only = Candidate({0, 0, 0}, 10);
    int cancelled = 0;
    handler->StartSelect(std::make_shared<std::vector<Ref<PotObject>>>(std::vector{only}), {},
                         {this, [&cancelled] { ++cancelled; }});
    // With no candidate left there is nothing to choose, so the selection cancels itself, exactly
    // once.
    only->GetNode().Destroy();
    Advance(0.5);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(IsShown("GestureLayer"));
    EXPECT_TRUE(IsShown("signupButton"));
    // Tapping the title's button shows that it can be reached again once the gesture layer is
    // gone.
    Tap("signupButton");
}
TEST_F(PotObjectSelectionJourney, InTheMassFieldTheFrontLayerWinsWhateverTheOrder)
{
    StartGame();
    WaitFor("signupButton");
    camera = Node::Create("camera")->Add<Camera>();
    camera->SetSize(5);
    camera->GetNode().SetLocalPosition({0, 0, -5});

    const auto handler = Make<PotObjectSelectionHandlerMassField>(WaitFor<TitleScene>()->AppHandlers());
    Await(handler->Setup(camera, {}, {}, {}, {}));
    // Order alone would pick this one, 20 against 5. The mass field compares layers first, so
    // PotUI wins over Pot.
    const auto low = Candidate({0, 0, 0}, 20, "Pot");
    const auto high = Candidate({0.5f, 0, 0}, 5, "PotUI");
    Ref<PotObject> chosen;
    const auto candidates = std::make_shared<std::vector<Ref<PotObject>>>(std::vector{low, high});
    handler->StartSelect(candidates, {this, [&chosen](const Ref<PotObject>& object) { chosen = object; }}, {});
    Advance(0.5);

    TapAt(ScreenOf(low) + Vec2(20, 0));
    Advance(0.5);
    EXPECT_EQ(chosen, high) << "the higher layer, with the lower order";
    // An unknown layer gets the lowest possible rank, so it cannot come before a known one.
    EXPECT_EQ(PotObjectSelectionHandlerMassField::GetLayerOrder("NoSuchLayer"), std::numeric_limits<int>::min());
    // The choice above left the selection running, so it is ended here by hand.
    handler->Clear();
}

} // namespace Verant::Pomlet
