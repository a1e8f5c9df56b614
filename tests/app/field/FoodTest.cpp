/*
 * Follows a food from its fall to its pick-up, plays a one-shot effect, and loads the shipped
 * foods to see that each can be dropped. Small templates held in memory stand for the art in the
 * first and third tests, and the last reads the content folder. The objects hang under an island
 * node 6 units below the origin, so local and world heights differ by 6. Time moves only when a
 * test calls Advance, which is why callbacks are checked after it.
 */
#include "support/EngineTest.h"

#include "app/field/Cell.h"
#include "app/field/EffectPlayer.h"
#include "app/field/Food.h"
#include "app/rigs/RectHolder.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

using namespace Verant::Pomlet;

namespace {

class FoodTest : public Engine::EngineTest {
protected:
    FoodTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        source->Add("apple.xml", R"(<Node><Node name="art" states="idle: Clips/Breathe"><SpriteRenderer/>
            <With.RectHolder size="1 1"/></Node></Node>)");
        source->Add("splash.xml", R"(<Node states="elixil_anim: Clips/Pop"><SpriteRenderer/></Node>)");
        island->SetLocalPosition({0, -6, 0});
    }

    // Member initializers run before the constructor's body, so the source and the island already
    // exist when the body fills and moves them.
    Ref<MemorySource> source = Make<MemorySource>();
    Ref<Node> island = Node::Create("island");
};

} // namespace

TEST_F(FoodTest, FallsOutOfTheTreeAndIsPickedUpOnce)
{
    const auto food = FoodCreator::InstantiateFood(*source->Load<Engine::Template>("apple"), island);
    ASSERT_TRUE(food);
    food->SetItemId("8000-1-001-FO");
    bool landed = false;
    food->Drop(Vec3(0, 7, 0), {this, [&landed] { landed = true; }}, true);
    const Vec3 start = food->GetNode().LocalPosition();
    // The fall begins at a varying place, so the test checks ranges: up to 2 to either side and at
    // least 16 up.
    EXPECT_GE(start.x, -2);
    EXPECT_LE(start.x, 2);
    EXPECT_GE(start.y, 16);
    Advance(0.6);
    ASSERT_TRUE(landed);
    const Vec3 landing = food->GetNode().LocalPosition();
    EXPECT_GE(landing.y, 2);
    EXPECT_LE(landing.y, 4);
    // The order comes from the world height. A landing at local y 3 is at world y -3, which gives
    // 620 + 3 * 500 = 2120.
    EXPECT_EQ(food->SortOrder(), Cell::CalculateOrderInLayer(food->GetNode().WorldPosition()));
    ASSERT_EQ(food->GetRectHolders()->size(), 1u);

    bool picked = false;
    food->PlayPickUpAnimation({this, [&picked] { picked = true; }});
    // The touch areas go as soon as the pick-up starts, before its animation has run, so a second
    // tap finds nothing to hit.
    EXPECT_TRUE(food->GetRectHolders()->empty());
    EXPECT_EQ(food->SortOrder(), Food::ForemostOrderInLayer);
    Advance(0.6);
    EXPECT_TRUE(picked);
    EXPECT_NEAR(food->GetNode().LocalPosition().y, landing.y + 3, 1e-4);
}

TEST_F(FoodTest, WithoutBundlesThereIsNoFood)
{
    FoodCreator::SetManager(nullptr);
    EXPECT_FALSE(Await(FoodCreator::CreateAsync("8000-1-001-FO", island)));
}

TEST_F(FoodTest, AnEffectPlaysOnceAndGoes)
{
    bool finished = false;
    const auto effect =
        EffectPlayer::PlayOneShot(*source->Load<Engine::Template>("splash"), "elixil_anim", {0, 12, 0}, island, 0,
                                  {this, [&finished] { finished = true; }}, EffectPlayer::Place::Local);
    // Place::Local measures from the parent: 12 above an island at -6 is world height 6.
    EXPECT_NEAR(effect->WorldPosition().y, 6, 1e-4);
    Advance(1);
    EXPECT_TRUE(finished);
    // The effect destroys its node when it ends, and a Ref to a destroyed node tests false.
    EXPECT_FALSE(effect);
}

TEST_F(FoodTest, EveryFoodOfTheGameIsAFood)
{
    const auto foods = Make<FolderSource>(std::vector{Resources::ContentFolder() / "remote/food/items/8000-1"});
    for (const char* id : {"8000-1-000-FO", "8000-1-001-FO", "8000-1-002-FO", "8000-1-003-FO", "8000-1-004-FO",
                           "8000-1-005-FO", "8000-1-006-FO", "8000-1-007-FO", "8000-1-008-FO", "8000-1-009-FO"}) {
        const auto food = FoodCreator::InstantiateFood(*foods->Load<Engine::Template>(id), island);
        ASSERT_TRUE(food) << id;
        food->Drop(Vec3(0, 7, 0), {}, true);
        // The holder is expected right after Drop, with no time passed; art without a touch area
        // would fail here under its id.
        EXPECT_EQ(food->GetRectHolders()->size(), 1u) << id;
    }
}
