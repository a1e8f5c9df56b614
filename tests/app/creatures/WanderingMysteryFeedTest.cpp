/*
 * Covers foods that drift about or change colour, and the weighted draw on its own. Wanderer
 * writes a small template into the test files and instantiates it, so the mover gets its settings
 * the way a loaded scene would give them. The tests then call Init or start the sequencer, let
 * frames pass, and compare positions, directions or colours.
 */
#include "support/EngineTest.h"

#include "app/creatures/mysteryfeed/MysteryFeedColorController.h"
#include "app/field/Food.h"
#include "app/field/IFoodDirectionSetter.h"
#include "app/field/MysteryFeedMoveController.h"
#include "app/field/WeightedChoice.h"
#include "engine/assets/FolderSource.h"
#include "engine/core/Random.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

using namespace Engine;
using namespace Verant::Pomlet;

namespace {

// Keeps the directions in the order they came in, so a test can check both how many were sent and
// which.
struct RecordingSetter final : IFoodDirectionSetter {
    void SetDirection(AvatarDef::Direction direction) override { directions.push_back(direction); }
    std::vector<AvatarDef::Direction> directions;
};

class WanderingMysteryFeedTest : public EngineTest {
protected:
    /// A food with a wandering mover under it, made from a template so that its fields are filled.
    Ref<MysteryFeedMoveController> Wanderer(const std::string& settings)
    {
        // The clip has to be among the test files before the template that names it is loaded and
        // instantiated.
        TestFiles().Add("Feed/Still.anim", R"(<Clip length="0.5" loop="true"/>)");
        TestFiles().Add("Feed/Wander.xml", R"(<Node><With.Food/><Node id="art" states="Still: Feed/Still">
            <With.MysteryFeedMoveController animator="#art">)" +
                                               settings + R"(</With.MysteryFeedMoveController>
            </Node></Node>)");
        const Ref<Template> made = TestFiles().Load<Template>("Feed/Wander");
        const Ref<Node> root = made->Instantiate();
        food = root->Get<Food>();
        // Setup places the food on the layer "Pot", so the layers are defined before it is called.
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        food->Setup(static_cast<::item_type_enum::ItemType>(0), {}, "Pot", 0);
        return root->GetInChildren<MysteryFeedMoveController>(Search::IncludeInactive);
    }

    // Set by Wanderer and replaced at each call, so it belongs to the mover made last.
    Ref<Food> food;
};

} // namespace

// The weights 1 and 3 make four draws, 0 to 3. Draw 0 falls to the first entry; draws 1, 2 and 3
// fall to the second. If the weights add up to 0, or there are none, Pick returns nothing.
TEST_F(WanderingMysteryFeedTest, AWeightedChoiceGivesEachEntryAsManyDrawsAsItsWeight)
{
    const std::vector<int> weights{1, 3};
    EXPECT_EQ(WeightedChoice::IndexForDraw(weights, 0), 0u);
    for (int draw : {1, 2, 3})
        EXPECT_EQ(WeightedChoice::IndexForDraw(weights, draw), 1u) << draw;
    Random random(1);
    EXPECT_FALSE(WeightedChoice::Pick({0, 0}, random)) << "nothing to choose from";
    EXPECT_FALSE(WeightedChoice::Pick({}, random));
}

TEST_F(WanderingMysteryFeedTest, ItDriftsAStepAFrameWhileItsAnimationMovesAndStopsWhenPickedUp)
{
    // Shortest and longest duration are both 5, which leaves no chance in how long the moving
    // animation lasts.
    const Ref<MysteryFeedMoveController> mover =
        Wanderer(R"(<animationSettings animationClip="Feed/Still" isMove="true" weight="1" durationMinSec="5"
                                     durationMaxSec="5"/>)");
    ASSERT_TRUE(mover && food);
    RecordingSetter setter;
    mover->Init(&setter, true);
    ASSERT_EQ(setter.directions.size(), 1u);
    // The heading is random, so the expected direction is taken from the sign of x: zero or less
    // faces left, more faces right. Only the length of the velocity is fixed.
    EXPECT_EQ(setter.directions[0],
              mover->Velocity().x <= 0 ? AvatarDef::Direction::LEFT_DOWN : AvatarDef::Direction::RIGHT_DOWN);
    EXPECT_NEAR(glm::length(mover->Velocity()), MysteryFeedMoveController::DefaultMoveSpeed, 1e-6);
    EXPECT_EQ(mover->Velocity().z, 0);

    // One frame gets the movement going. The start position is taken after it, so that the ten
    // frames below are all full steps.
    Step();
    ASSERT_TRUE(mover->IsMoving());
    const Vec3 start = food->GetNode().LocalPosition();
    for (int frame = 0; frame < 10; ++frame)
        Step();
    // The velocity is a distance per frame, not per second: ten frames cover ten times the
    // velocity.
    EXPECT_NEAR(glm::distance(food->GetNode().LocalPosition(), start + mover->Velocity() * 10.0f), 0, 1e-5);

    food->StopMovement();
    const Vec3 stopped = food->GetNode().LocalPosition();
    Step();
    EXPECT_EQ(food->GetNode().LocalPosition(), stopped);
}

// The two rounds differ in the second argument of Init, true for "zero" and false for "off". No
// setter is passed, so Init must also manage without one.
TEST_F(WanderingMysteryFeedTest, WithNoWeightsOrWithoutItsAnimationsItStaysStill)
{
    for (const char* init : {"zero", "off"}) {
        const Ref<MysteryFeedMoveController> mover =
            Wanderer(R"(<animationSettings animationClip="Feed/Still" isMove="true" weight="0"/>)");
        mover->Init(nullptr, std::string(init) == "zero");
        const Vec3 start = food->GetNode().LocalPosition();
        Advance(1);
        EXPECT_FALSE(mover->IsMoving()) << init;
        EXPECT_EQ(food->GetNode().LocalPosition(), start) << init;
    }
}

TEST_F(WanderingMysteryFeedTest, TheColourCycleStartsOnceAndStepsThroughTheLooksInTurn)
{
    TestFiles().Add("Feed/Art.svg", R"(<svg viewBox="0 0 10 10"><symbol id="dot"><circle r="4"/></symbol></svg>)");
    TestFiles().Add("Feed/Colours.xml", R"(<Node>
        <SpriteMesh id="mesh" sprite="Feed/Art#dot"/>
        <With.MysteryFeedColorController>
          <colorStates weight="1"><rendererData spriteMeshInstance="#mesh" color="#FF0000"/></colorStates>
          <colorStates weight="1"><rendererData spriteMeshInstance="#mesh" color="#00FF00"/></colorStates>
          <colorStates weight="1"><rendererData spriteMeshInstance="#mesh" color="#0000FF"/></colorStates>
        </With.MysteryFeedColorController>
        <With.MysteryFeedColorSequencer intervalSec="1"/></Node>)");
    const Ref<Node> root = TestFiles().Load<Template>("Feed/Colours")->Instantiate();
    const Ref<SpriteMesh> mesh = root->GetInChildren<SpriteMesh>();
    const Ref<MysteryFeedColorSequencer> sequencer = root->Get<MysteryFeedColorSequencer>();
    ASSERT_EQ(root->Get<MysteryFeedColorController>()->ColorStates().size(), 3u);
    sequencer->StartColorSequencer();
    // Started a second time on purpose. A second timer would step the colours twice a second, and
    // the list below would skip looks.
    sequencer->StartColorSequencer();
    std::vector<std::string> seen;
    for (int tick = 0; tick < 4; ++tick) {
        // Slightly more than the interval of one second, so each round holds one change. After
        // four rounds 4.08 seconds have passed and the changes at 1, 2, 3 and 4 are in; the fourth
        // is back at red.
        Advance(1.02);
        seen.push_back(mesh->GetColor().ToHexRgb());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"FF0000", "00FF00", "0000FF", "FF0000"})) << "one timer, in turn";
}
