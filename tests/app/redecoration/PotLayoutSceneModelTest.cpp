/*
 * Exercises the model behind the pot layout screen in a signed-in session: undo history, change
 * detection, item listing, saved coordinates and applying a layout. The fixture loads master data,
 * then user data, and each test compares what the scene model reports with the layout held by the
 * user model. The scene model also shares the session's network object, so what it sends can be
 * checked in the sandbox's stored state. The ids and counts expected here come from the sandbox's
 * sample data, so a change to that data changes these tests.
 */
#include "support/game/SignedInTest.h"

#include "app/core/UserPrefs.h"
#include "app/master/MasterHandler.h"
#include "app/model/ModelOperator.h"
#include "app/model/UserModel.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/redecoration/PotLayoutSceneModel.h"
#include "island/coordination.client.h"

#include "enum/item_type.pb.h"

using namespace Verant::Pomlet;
using PotLayout::SubCategory;

namespace {

class PotLayoutSceneModelTest : public SignedInTest {
protected:
    PotLayoutSceneModelTest()
    {
        // The user model is built over the master tables, so they are reloaded before the user's
        // own data comes in.
        Await(masters->ReloadAllAsync(true));
        Await(model->Operator().InitializeLoadAsync());
    }

    // Copies the entries into a layout of its own, so a test can swap, add or remove entries
    // without altering what the user model holds.
    PotLayoutSceneModel::Layout Saved() const
    {
        const auto saved = model->Pot().GetLayouts();
        return {saved->equip_items().begin(), saved->equip_items().end()};
    }

    static ::island::IslandEquipItem Entry(std::string position, std::string itemId)
    {
        ::island::IslandEquipItem entry;
        entry.set_position(std::move(position));
        entry.set_item_id(std::move(itemId));
        return entry;
    }

    // Members are built in the order of declaration: the user model takes the masters, and the
    // scene model takes both, so this order has to stay.
    Ref<MasterHandler> masters = Make<MasterHandler>(network);
    Ref<UserModel> model = Make<UserModel>(network, masters, Make<UserPrefs>("secret"));
    Ref<PotLayoutSceneModel> scene = Make<PotLayoutSceneModel>(*model, *masters, *network, false);
};

} // namespace

TEST_F(PotLayoutSceneModelTest, KeepsTheLastTenLayoutsToUndo)
{
    // The layouts hold 0 to 10 entries, so the size tells which push a layout came from. The
    // eleventh push drops the oldest, the empty one, and the count stays at 10.
    for (int push = 0; push < 11; ++push) {
        PotLayoutSceneModel::Layout layout(static_cast<std::size_t>(push), Entry("ORNAMENT", "3001-1-001-P"));
        scene->PushHistory(layout);
    }
    EXPECT_EQ(scene->UndoCountNotice().Value(), 10);
    EXPECT_EQ(scene->PopHistory()->size(), 10u);
    // The first pop gave the layout of 10 entries, so these nine bring back sizes 9 down to 1.
    // After that a pop returns nothing instead of failing.
    for (int pop = 0; pop < 9; ++pop)
        EXPECT_TRUE(scene->PopHistory());
    EXPECT_EQ(scene->UndoCountNotice().Value(), 0);
    EXPECT_FALSE(scene->PopHistory());
}

TEST_F(PotLayoutSceneModelTest, TellsAChangeInOrderAndAChangeOfTree)
{
    auto layout = Saved();
    EXPECT_FALSE(scene->IsChanged(layout));
    // The same entries in another order count as a change, but not as a change of tree.
    std::swap(layout[0], layout[1]);
    EXPECT_TRUE(scene->IsChanged(layout));
    EXPECT_FALSE(scene->IsTreeChanged(layout));

    // A second tree does not make a tree change while the saved one is still in the layout.
    // Erasing 3000-1-001-P does, yet GetTreeItemId still names it, because this layout was never
    // applied.
    layout.push_back(Entry("TREE", "3002-1-108-P"));
    EXPECT_FALSE(scene->IsTreeChanged(layout)) << "the saved tree is still there";
    std::erase_if(layout, [](const auto& entry) { return entry.item_id() == "3000-1-001-P"; });
    EXPECT_TRUE(scene->IsTreeChanged(layout));
    EXPECT_EQ(scene->GetTreeItemId(), "3000-1-001-P");
}

TEST_F(PotLayoutSceneModelTest, ListsTheOwnedItemsOfACategory)
{
    // The listing asks this predicate about an item's id to fill in the cell's equipped flag.
    const auto placed = [this](const std::string& id) { return model->Pot().IsEquip(id); };
    const auto trees = scene->GetDisplayItems(SubCategory::Tree, placed);
    ASSERT_EQ(trees.size(), 2u);
    for (const auto& cell : trees) {
        EXPECT_EQ(cell.type, item_type_enum::TREE);
        EXPECT_EQ(cell.equipped, cell.id == "3000-1-001-P");
        EXPECT_EQ(cell.haveCount, 1);
    }
    EXPECT_TRUE(scene->GetDisplayItems(SubCategory::None, placed).empty());
    EXPECT_GT(scene->GetDisplayItems(SubCategory::All, placed).size(), 20u);
    EXPECT_EQ(scene->CalcHaveCount("3001-1-003-P"), 2);
    // An id the user does not own counts as 0 and is no error.
    EXPECT_EQ(scene->CalcHaveCount("9999-1-001-P"), 0);

    // The filter is kept by the scene model and narrows the listings asked for afterwards.
    scene->UpdateFilterParameter("3002-");
    for (const auto& cell : scene->GetDisplayItems(SubCategory::All, placed))
        EXPECT_TRUE(cell.id.starts_with("3002-")) << cell.id;

    // Three ids go in and two cells come out: "nothing" matches no item and is left out, and
    // 3000-1-001-P comes first although it was given second.
    const auto placing = scene->GetPlacingDisplayItems({"3001-1-001-P", "3000-1-001-P", "nothing"}, placed, true);
    ASSERT_EQ(placing.size(), 2u);
    EXPECT_EQ(placing.front().id, "3000-1-001-P");
}

TEST_F(PotLayoutSceneModelTest, SavesListsAndDeletesWholeLayouts)
{
    EXPECT_TRUE(Await(scene->LoadCoordListAsync()));
    EXPECT_EQ(scene->CoordinateSaveLimit(), 3);
    EXPECT_TRUE(scene->CoordinateList().empty());

    // With a limit of 3, the replies report 1, 2 and 3 slots in use.
    for (int save = 0; save < 3; ++save) {
        const auto reply =
            Await(scene->SaveCoordinateAsync(Saved(), "https://pictures.example/" + std::to_string(save)));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->curr_coord_slot_count(), save + 1);
    }
    // A save beyond the limit still gets a reply, but its slot count is -1 and the list stays at
    // three.
    const auto full = Await(scene->SaveCoordinateAsync(Saved(), "https://pictures.example/full"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->curr_coord_slot_count(), -1);
    ASSERT_EQ(scene->CoordinateList().size(), 3u);
    EXPECT_EQ(scene->CoordinateList()[1].coordThumbUrl, "https://pictures.example/1");
    EXPECT_EQ(scene->CoordinateList()[1].equipItemInfo->equip_items_size(), 15);
    EXPECT_FALSE(scene->CoordinateList()[1].isDeleteMode);

    // Deleting the first entry moves the others up, so picture 1 goes from index 1 to index 0. The
    // entries left are now in delete mode, which they were not after saving.
    EXPECT_TRUE(Await(scene->DeleteCoordinateAsync(scene->CoordinateList()[0].id)));
    ASSERT_EQ(scene->CoordinateList().size(), 2u);
    EXPECT_TRUE(scene->CoordinateList()[0].isDeleteMode);
    EXPECT_EQ(scene->CoordinateList()[0].coordThumbUrl, "https://pictures.example/1");
}

TEST_F(PotLayoutSceneModelTest, AppliesTheLayoutToTheServer)
{
    auto layout = Saved();
    layout.pop_back();
    // Waiting for the first result lets the server's answer arrive before the checks. The layout
    // then equals the saved one, and the server holds 14 of the former 15 entries.
    Await(scene->ApplyLayouts(layout).FirstAsync());
    EXPECT_FALSE(scene->IsChanged(layout));
    EXPECT_EQ(sandbox.State<::island::IslandEquipItemInfo>().equip_items_size(), 14);
}
