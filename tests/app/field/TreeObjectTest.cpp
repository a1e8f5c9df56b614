/*
 * Places the home island's tree from the real item content and follows how a tree's info and its
 * owner turn into a balloon, a tap action and visible fruits. UpdateStatus brings in the state,
 * the overhead picks its balloon from it, and GetTreeAction tells what a tap would do. A note
 * guide can cover that state for a while. One test reads pixels from the screen to see that the
 * gauge is drawn, and another checks the static state rules without a scene.
 */
#include "support/UiTest.h"

#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/field/tree/TreeObject.h"
#include "engine/animation/Animator.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"
#include "tree/tree.pb.h"

using namespace Verant::Pomlet;
using Status = TreeOverhead::TreeUIStatus;

namespace {

tree::TreeInfo Info(int water, int maxWater, bool waterable, std::optional<bool> harvestable = {}, bool reward = false,
                    bool harvested = false)
{
    tree::TreeInfo info;
    info.set_current_water(water);
    info.set_max_water(maxWater);
    info.set_waterable(waterable);
    // Left out, the fruit info is absent from the message, which is not the same as present and
    // false: a full own tree can then count as bearing.
    if (harvestable)
        info.mutable_fruits_info()->set_harvestable(*harvestable);
    info.set_exists_reward(reward);
    info.set_is_harvested(harvested);
    return info;
}

PotLayouter::Entry Entry(std::string position, std::string itemId)
{
    PotLayouter::Entry entry;
    entry.set_position(std::move(position));
    entry.set_item_id(std::move(itemId));
    return entry;
}

/// The home island's tree, decorated as outside redecoration.
class TreeObjectTest : public Engine::UiTest {
protected:
    TreeObjectTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        // The view and the island's position put the tree in the picture, which the screenshots
        // and the pixel check rely on.
        const auto camera = cameraNode->Add<Camera>();
        camera->SetMain(true);
        camera->SetSize(10.67f);
        camera->SetPlanes(-1, 11);
        camera->SetBackgroundColor(Color::FromRgb(0xBDE6F2));
        cameraNode->SetLocalPosition({0, 0, -5});
        island->SetLocalPosition({0, -6, 0});
    }

    Ref<TreeObject> PlaceTree()
    {
        // The two folders hold the items by the start of their ids: 3000-1 has the tree, 3001-1
        // the sky, base and ground.
        const auto folder = Resources::ContentFolder() / "remote/pot/items";
        const auto waiter =
            Make<SourcePotItemWaiter>(Make<FolderSource>(std::vector{folder / "3000-1", folder / "3001-1"}));
        layouter = Make<PotLayouter>(
            PotLayouter::Setting{.layoutMode = false, .parent = island, .frameParent = cameraNode}, waiter, waiter);
        Await(layouter->CreateAsync({Entry("SKY", "3001-1-100-P"), Entry("BASE", "3001-1-101-P"),
                                     Entry("GROUND", "3001-1-011-P"), Entry("TREE", "3000-1-001-P")}));
        // The cast is what the callers check with ASSERT_TRUE before they use the tree.
        return layouter->Find(item_type_enum::TREE).As<TreeObject>();
    }

    Ref<Node> cameraNode = Node::Create("camera");
    Ref<Node> island = Node::Create("island");
    // Held by the fixture because PlaceTree hands back the tree alone, while the layouter has to
    // last as long as the test.
    Ref<PotLayouter> layouter;
};

} // namespace

TEST_F(TreeObjectTest, ClosingANoteGuideBringsBackTheBalloonOfTheTreesState)
{
    const auto tree = PlaceTree();
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->Overhead());
    TreeOverhead& overhead = *tree->Overhead();
    overhead.ShowIcon(true);
    // Two of five waterings on the own tree, with watering allowed, is the WaterMyself state,
    // hence the balloon looked up next.
    tree->UpdateStatus(Info(2, 5, true), TreeOwner::Myself);
    const Ref<Node> balloon = overhead.GetNode().FindDescendant("bWaterMyself");
    ASSERT_TRUE(balloon);
    const auto water = balloon->Get<Engine::Animator>();
    ASSERT_TRUE(water);
    Advance(1);
    EXPECT_TRUE(water->GetBool("show"));

    // A watering closes the balloon and leaves the guide in its place.
    overhead.TapIcon();
    Advance(0.6);
    EXPECT_FALSE(water->GetBool("show"));
    overhead.ShowWaterNoteGuide();
    // While the guide is open it decides the tap action, ahead of the tree's state.
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::CreateWaterNote);

    // No new status is sent after this, so the balloon and the Water action must come from the
    // state the tree already has.
    overhead.CloseWaterNoteGuide();
    Advance(0.6);
    EXPECT_TRUE(water->GetBool("show"));
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::Water);
}

TEST_F(TreeObjectTest, TheOwnTreesWaterBalloonFillsItsGaugeByTheWaterings)
{
    const auto tree = PlaceTree();
    ASSERT_TRUE(tree);
    TreeOverhead& overhead = *tree->Overhead();
    overhead.ShowIcon(true);
    tree->UpdateStatus(Info(2, 5, true), TreeOwner::Myself);
    // Gives the balloon time to open and the gauge time to fill before the picture is taken.
    Advance(1);
    Screenshot("two-of-five");
    // Searched inside this balloon, since other balloons may have a gauge of their own.
    const Ref<Node> gauge = overhead.GetNode().FindDescendant("bWaterMyself")->FindDescendant("gauge");
    ASSERT_TRUE(gauge);
    const Rect box = gauge->Get<RectTransform>()->ScreenBounds();
    const Bitmap shown = Screen::Capture();
    // Two waterings of five fill the bar's left two fifths with water's blue, and leave its right end empty.
    const auto blue = [&](float share) {
        // The bounds count y from the bottom of the screen and the bitmap counts rows from the
        // top, so the row is turned over. The share runs along the gauge from its left end.
        const Rgba8 pixel = shown.At(static_cast<int>(box.x + box.width * share),
                                     shown.Height() - 1 - static_cast<int>(box.y + box.height / 2));
        // Blue has to exceed red by a clear margin, so white or grey does not pass for water.
        return pixel.b > pixel.r + 60;
    };
    // Two of five fill the bar up to 0.4: the point at 0.2 lies inside the water, the one at 0.8
    // outside.
    EXPECT_TRUE(blue(0.2f)) << "the watered part of the gauge is not drawn";
    EXPECT_FALSE(blue(0.8f));
}

TEST(TreeOverheadRules, TellTheStateAndWhetherItCanBeActedOn)
{
    struct Case {
        tree::TreeInfo info;
        TreeOwner owner;
        Status status;
        bool active;
    };
    // Below the maximum the water decides: 4 of 5 is the last watering, 3 of 5 an ordinary one. At
    // 5 of 5 the fruit info, reward and harvested flag decide. On the own tree, harvestable with a
    // reward gives Vozovo, harvestable and harvested gives HarvestMyself, and harvestable alone
    // gives Bear.
    const Case cases[] = {
        {Info(4, 5, true), TreeOwner::Myself, Status::WaterLast, true},
        {Info(3, 5, true), TreeOwner::Myself, Status::WaterMyself, true},
        {Info(3, 5, false), TreeOwner::Myself, Status::WaterErrorMyself, false},
        {Info(5, 5, false), TreeOwner::Myself, Status::Bear, true},
        {Info(5, 5, false, {}, false, true), TreeOwner::Myself, Status::HarvestErrorFriend, true},
        {Info(5, 5, false, true, true), TreeOwner::Myself, Status::Vozovo, true},
        {Info(5, 5, false, true), TreeOwner::Myself, Status::Bear, true},
        {Info(5, 5, false, true, false, true), TreeOwner::Myself, Status::HarvestMyself, true},
        {Info(5, 5, false, false), TreeOwner::Friend, Status::HarvestErrorFriend, false},
        {Info(5, 5, false, true), TreeOwner::Friend, Status::HarvestOther, true},
        {Info(5, 5, false, true), TreeOwner::Other, Status::HarvestErrorOther, false},
        {Info(2, 5, true), TreeOwner::Other, Status::WaterOther, true},
        {Info(2, 5, false), TreeOwner::Friend, Status::WaterErrorOther, false},
    };
    for (const auto& [info, owner, status, active] : cases) {
        EXPECT_EQ(TreeOverhead::GetUIStatusByInfo(info, owner), status) << info.ShortDebugString();
        // Active cannot be read off the status: HarvestErrorFriend is active on the own harvested
        // tree and inactive on a friend's.
        EXPECT_EQ(TreeOverhead::GetActiveByInfo(info, owner), active) << info.ShortDebugString();
    }
}

TEST_F(TreeObjectTest, BearsFruitAndTurnsItsBalloonsIntoTapActions)
{
    const auto tree = PlaceTree();
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->Overhead());
    // The fruits exist from the start but stay hidden until a status says the tree bears them.
    EXPECT_EQ(tree->Fruits().size(), 5u);
    EXPECT_FALSE(tree->Fruits().front()->IsActiveSelf());

    // Full, harvestable, with no reward and not yet harvested: the Bear state.
    tree->UpdateStatus(Info(5, 5, false, true), TreeOwner::Myself);
    EXPECT_TRUE(tree->Fruits().front()->IsActiveSelf());
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::Bear);
    tree->Overhead()->ShowHarvest();
    Advance(0.6);
    Screenshot("bears-fruit");

    // Going back below the maximum hides the fruit, and as watering is not allowed either, a tap
    // can just peep.
    tree->UpdateStatus(Info(3, 5, false), TreeOwner::Myself);
    EXPECT_FALSE(tree->Fruits().front()->IsActiveSelf());
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::Peeping);
    tree->Overhead()->ShowWaterNoteGuide();
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::CreateWaterNote);
    tree->Overhead()->CloseWaterNoteGuide();
    Advance(0.6);
    // Closing the guide returns to Peeping, the action of the current state, not to the Water
    // action of a tree that can be watered.
    EXPECT_EQ(tree->GetTreeAction(), TreeAction::Peeping);

    // The last fruit is shown at 0 and 2 and gone at 3, so the change lies between 2 and 3.
    tree->ChangeFruit(0);
    EXPECT_TRUE(tree->Fruits().back()->IsActiveSelf());
    tree->ChangeFruit(2);
    EXPECT_TRUE(tree->Fruits().back()->IsActiveSelf());
    tree->ChangeFruit(3);
    EXPECT_FALSE(tree->Fruits().back()->IsActiveSelf());
}
