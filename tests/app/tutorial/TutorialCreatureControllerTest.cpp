/*
 * Checks that the tutorial's starter creature stays idle on its spot, both after it is placed and
 * after it has jumped in. The fixture loads the asset manifest, builds the controller and then
 * creates the player with one creature; the test compares the creature's position before and after
 * a wait.
 */
#include "app/creatures/IslandLifeTest.h"

#include "app/tutorial/TutorialCreatureController.h"
#include "fashion/fashion.pb.h"

namespace Verant::Pomlet {
namespace {

/// The tutorial's Diz and starter creature on an island of the packed bundles.
class TutorialCreatureControllerTest : public IslandLifeTest {
protected:
    void CreateTutorialIsland()
    {
        EXPECT_TRUE(Await(assets->LoadManifestAsync()));
        tutorial =
            Make<TutorialCreatureController>(map, "Pot", 1.0f, island, nullptr, IslandCreatureController::Hooks{});
        // The inherited pointer is set to the same object, so that what the base fixture does
        // through it reaches the tutorial's controller.
        controller = tutorial;
        IslandHom::CreateParameter hom;
        hom.position = Pot::Define::MyPotPosition.at(1);
        hom.direction = Pot::Define::MyPotDirection.at(1);
        hom.self = true;
        hom.coordinate = std::make_shared<::fashion::Coordinate>(BasicOutfit());
        Await(tutorial->CreateCreatureAsync(hom, {Creature("p1", "001-m-000", Pot::Define::MyPotPosition.at(2), 20)}));
    }

    Ref<TutorialCreatureController> tutorial;
};

TEST_F(TutorialCreatureControllerTest, TheCreatureWaitsOnItsCellForTheLessonAlsoAfterItsArrival)
{
    CreateTutorialIsland();
    const Ref<IslandPomlet> pomlet = tutorial->MainPomlet();
    ASSERT_TRUE(pomlet);
    EXPECT_FALSE(pomlet->OverheadUI()); // The tutorial island shows no name plates.
    const Vec3 placed = pomlet->GetNode().WorldPosition();
    // The wait gives a creature that wanders time to leave; the idle animation and a distance
    // within 0.001 show that it did not.
    Advance(6);
    EXPECT_EQ(pomlet->CurrentAnimation(), PomletAnimationType::Idle);
    EXPECT_NEAR(glm::distance(pomlet->GetNode().WorldPosition(), placed), 0, 1e-3);

    int arrived = 0;
    tutorial->JumpInMyCreature("p1", {this, [&arrived] { ++arrived; }});
    Advance(3);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(pomlet->SafeActiveSelf());
    EXPECT_TRUE(tutorial->Diz()->SafeActiveSelf());
    // The spot is measured afresh after the jump, so the second wait tests only for movement after
    // the arrival, wherever the creature landed.
    const Vec3 landed = pomlet->GetNode().WorldPosition();
    Advance(6);
    EXPECT_EQ(pomlet->CurrentAnimation(), PomletAnimationType::Idle);
    EXPECT_NEAR(glm::distance(pomlet->GetNode().WorldPosition(), landed), 0, 1e-3);
}

} // namespace
} // namespace Verant::Pomlet
