/*
 * Checks how a standing object keeps its cell, its drawing order and its size in step. Each test
 * builds objects through Create, whose Setup callback counts the announced cell changes, then
 * moves, carries, reorders or scales them and reads the result back. Drawing order is the depth of
 * the object's height plus an offset, which CellMap hands out among objects that share a depth.
 * Size steps are tweens, so they need Advance to finish, and a new step is refused while one runs.
 */
#include "support/EngineTest.h"

#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "engine/animation/Tweens.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"

using namespace Verant::Pomlet;
using Status = PotCellObject::ScaleStatusType;

namespace {

class PotCellObjectTest : public Engine::EngineTest {
protected:
    PotCellObjectTest() { SortingLayer::Define({"Default", "Pot", "PotUI"}); }

    /// A standing object whose art is drawn at the given scale, as a rig is.
    Ref<PotCellObject> Create(glm::ivec2 cell, float entityScale = 1)
    {
        const auto node = Node::Create("standing");
        const auto art = Node::Create("art", node);
        // The art's own scale sits on a child node, apart from the object's node whose scale the
        // size steps change. What is seen is the product of both.
        art->SetLocalScale(entityScale);
        art->Add<SpriteRenderer>();
        const auto object = node->Add<PotCellObject>();
        object->Setup(item_type_enum::ITEM_TYPE_NONE, "", "Pot", cell, {1, 1},
                      {this, [this](const Ref<ICellObject>&) { ++announced; }});
        return object;
    }

    int announced = 0;
};

} // namespace

TEST_F(PotCellObjectTest, FollowsItsCellAndTellsOnlyOfNewOnes)
{
    const auto still = Create({0, 0});
    // Being set up at {0, 0} is not news to the callback, while the cell {36, 46} below is.
    EXPECT_EQ(announced, 0);
    const auto object = Create({36, 46});
    EXPECT_EQ(announced, 1);
    // x = (36 - 46) * 0.4 = -4 and y = (36 + 46) * 0.1 - 12 = -3.8, which gives the order 620 +
    // 3.8 * 500 = 2520.
    EXPECT_NEAR(object->GetPosition().x, -4.0f, 1e-5);
    EXPECT_NEAR(object->GetPosition().y, -3.8f, 1e-5);
    EXPECT_EQ(object->SortOrder(), 2520);

    object->SetOrderInLayerOffset(1);
    // The nudge is far less than half a cell, so the cell stays and nothing is announced, yet the
    // order still follows the exact height.
    object->SetPosition(object->GetPosition() + Vec3(0.01f, 0.02f, 0));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(object->GetCellPosition(), CellPosition(36, 46, 0));
    EXPECT_EQ(object->SortOrder(), Cell::CalculateOrderInLayer(object->GetPosition()) + 1);
    object->SetCellPosition(33, 31);
    EXPECT_EQ(announced, 2);
    // Cell {33, 31} lies at y -5.6, order 3420, and the offset of 1 outlives the move.
    EXPECT_EQ(object->SortOrder(), 3421);
}

TEST_F(PotCellObjectTest, ACarriedObjectDrawsAtItsCarriersDepth)
{
    const auto carrier = Create({30, 30});
    const auto carried = Create({10, 10});
    carrier->SetChildCellObject(carried);
    // IsPotCellObjectChild is false while the object is carried and true once it has no carrier.
    EXPECT_FALSE(carried->IsPotCellObjectChild());
    // At its own cell the carried object would have order 5620; it takes the carrier's 3620
    // instead, and follows to 2620 when the carrier moves.
    EXPECT_EQ(carried->SortOrder(), carrier->SortOrder());
    carrier->SetCellPosition(40, 40);
    EXPECT_EQ(carried->SortOrder(), carrier->SortOrder());
    carrier->SetChildCellObject(nullptr);
    EXPECT_TRUE(carried->IsPotCellObjectChild());
}

TEST_F(PotCellObjectTest, TheObjectThatMovedLastDrawsInFrontOfThoseOfItsDepth)
{
    CellMap map;
    const auto first = Create({30, 30});
    const auto second = Create({30, 30});
    const auto third = Create({30, 30});
    for (const auto& object : {first, second, third})
        map.MoveToFront(*object);
    const int depth = Cell::CalculateOrderInLayer(first->GetPosition());
    EXPECT_EQ(std::vector({first->SortOrder(), second->SortOrder(), third->SortOrder()}),
              std::vector({depth, depth + 1, depth + 2}));

    map.MoveToFront(*first);
    // The first goes to the end and the others close up behind it, so the offsets stay 0 to 2
    // without a gap however often objects move.
    EXPECT_EQ(std::vector({first->OrderInLayerOffset(), second->OrderInLayerOffset(), third->OrderInLayerOffset()}),
              std::vector({2, 0, 1}));
    EXPECT_EQ(first->SortOrder(), depth + 2);
    // Moving an object already known to the map must not list it twice.
    EXPECT_EQ(map.GetCellObjects().size(), 3u);

    // Carried, the third takes no place of its own where only free objects are numbered.
    second->SetChildCellObject(third);
    map.MoveToFront(*second, CellMap::Numbering::FreeOnly);
    // The third is skipped in the count, which leaves offsets 0 and 1, and it is drawn with the
    // second's order.
    EXPECT_EQ(first->OrderInLayerOffset(), 0);
    EXPECT_EQ(second->OrderInLayerOffset(), 1);
    EXPECT_EQ(third->SortOrder(), second->SortOrder());
}

TEST_F(PotCellObjectTest, StepsAlongTheScaleLadderOneTweenAtATime)
{
    const auto object = Create({30, 30});
    EXPECT_TRUE(object->PlayBigScale(1));
    // Refused because the first step is still running, not because the ladder has ended.
    EXPECT_FALSE(object->PlayBigScale(1));
    Advance(0.5);
    EXPECT_NEAR(object->GetNode().LocalScale().x, 1.7f, 1e-4);
    EXPECT_TRUE(object->PlayBigScale(1));
    Advance(0.5);
    // Here no tween runs any more; the step is refused because Maximum is the top.
    EXPECT_FALSE(object->PlayBigScale(1));
    EXPECT_EQ(object->ScaleStatus(), Status::Maximum);
    EXPECT_NEAR(object->GetNode().LocalScale().x, 3.0f, 1e-4);
    EXPECT_TRUE(object->PlayDefaltScale());
    Advance(0.5);
    EXPECT_FALSE(object->PlayDefaltScale());
    EXPECT_NEAR(object->GetNode().LocalScale().x, 1.0f, 1e-4);
}

TEST_F(PotCellObjectTest, AStepCutShortByAnotherTweenOfItsFigureEndsAtItsSizeAndSaysSo)
{
    // A figure that jumps out or in stops every tween of its node, the size step's too, which must still report done
    // to whoever waits on it, leave the figure at the size its status names, and let the next step play.
    using Step = bool (*)(PotCellObject&, Callback<>);
    struct Case {
        const char* what;
        Status from;
        Step step;
        Status to;
        float scale;
    };
    const Case cases[] = {
        {"up", Status::Default, [](PotCellObject& object, Callback<> done) { return object.PlayBigScale(1, {}, done); },
         Status::Big, 1.7f},
        {"down", Status::Default,
         [](PotCellObject& object, Callback<> done) { return object.PlaySmallScale(1, {}, done); }, Status::Small,
         0.7f},
        {"home", Status::Maximum,
         [](PotCellObject& object, Callback<> done) { return object.PlayDefaltScale({}, done); }, Status::Default, 1},
    };
    for (const Case& testCase : cases) {
        const auto object = Create({30, 30});
        // Puts the object on its starting rung at once, so the step under test is the one tween
        // there is to cut short.
        object->SetScaleInstant(1, testCase.from);
        int done = 0;
        ASSERT_TRUE(testCase.step(*object, {this, [&done] { ++done; }})) << testCase.what;
        Advance(0.1);
        // At 0.1 seconds the step is still under way. Killing it must jump to the target size and
        // run the callback inside this call.
        Tweens::Kill(object->GetNode());
        EXPECT_EQ(done, 1) << testCase.what;
        EXPECT_EQ(object->ScaleStatus(), testCase.to) << testCase.what;
        EXPECT_NEAR(object->GetNode().LocalScale().x, testCase.scale, 1e-4) << testCase.what;
        Advance(0.5);
        EXPECT_EQ(done, 1) << testCase.what << ": once";
        // None of the three targets is Maximum, so a step up is available; a step left marked as
        // running would refuse it.
        EXPECT_TRUE(object->PlayBigScale(1)) << testCase.what << ": the next step plays";
    }
}

TEST_F(PotCellObjectTest, KeepsTheWholeSizeWithinTheLadderEnds)
{
    const auto large = Create({30, 30}, 1.2f);
    large->SetScaleInstant(1, Status::Maximum);
    // The whole size stops at 3.0, so art drawn at 1.2 allows the node 3.0 / 1.2 = 2.5.
    EXPECT_NEAR(large->GetNode().LocalScale().x, 2.5f, 1e-4);
    const auto small = Create({30, 30}, 0.8f);
    small->SetScaleInstant(1, Status::Small);
    EXPECT_TRUE(small->PlaySmallScale(1));
    Advance(0.5);
    // The lower end is 0.3 in whole size: 0.3 / 0.8 = 0.375.
    EXPECT_NEAR(small->GetNode().LocalScale().x, 0.375f, 1e-4);
    EXPECT_FALSE(small->PlaySmallScale(1));
}

TEST(PotCellObjectTouch, SmallBoxesGrowToTheTouchSize)
{
    Vec3 min(0, 0, 3);
    Vec3 max(100, 300, 3);
    // Both corners are changed in place around the centre. The shorter side grows from 100 to 180,
    // a factor of 1.8, and the longer side by the same factor from 300 to 540. A box of 200 by 200
    // is large enough and stays as it is.
    PotCellObject::CalcScaleHitSize(min, max);
    EXPECT_EQ(min, Vec3(-40, -120, 3));
    EXPECT_EQ(max, Vec3(140, 420, 3));
    Vec3 squareMin(0, 0, 0);
    Vec3 squareMax(200, 200, 0);
    PotCellObject::CalcScaleHitSize(squareMin, squareMax);
    EXPECT_EQ(squareMax, Vec3(200, 200, 0));
}
