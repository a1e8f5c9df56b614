/*
 * Feeds layouts, lists of position names and item ids, to a layouter that loads the items through
 * a waiter and places them under the island node. The layouter keeps two things that can differ:
 * the entries it was given and the objects that came of them, and the tests compare both. The
 * waiter counts its loads and can hold them back, which shows when a layout is reused and what
 * happens to a load that finishes too late.
 */
#include "support/EngineTest.h"

#include "app/field/IslandActionItem.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "engine/assets/FolderSource.h"
#include "engine/async/Wait.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"

#include <map>

using namespace Verant::Pomlet;
using enum item_type_enum::ItemType;

namespace {

/// Island items from memory, each held back until the test lets it through when it is gated.
class HeldWaiter final : public PotItemWaiter {
public:
    // The id is taken by value because the coroutine still reads it after waiting, when the
    // caller's string may be gone. A null result stands for a malformed id or one without a
    // template.
    Task<Ref<Engine::Template>> LoadAsync(std::string itemId) override
    {
        // Counted before the wait, so a load that is still held back is included.
        ++loads;
        // The set is read again while waiting, so a test lets the load through by taking the id
        // out of it.
        co_await WaitUntil(this, [this, itemId] { return !gated.contains(itemId); });
        co_return IsItemId(itemId) ? source->TryLoad<Engine::Template>(itemId) : nullptr;
    }

    void Add(const std::string& itemId, const std::string& xml = "<Node><SpriteRenderer/></Node>")
    {
        source->Add(itemId + ".xml", xml);
    }

    Ref<MemorySource> source = Make<MemorySource>();
    std::set<std::string> gated;
    int loads = 0;
};

PotLayouter::Entry Entry(std::string position, std::string itemId)
{
    PotLayouter::Entry entry;
    // The position is the item type's name as text, which lets a test also pass a name that is no
    // type.
    entry.set_position(std::move(position));
    entry.set_item_id(std::move(itemId));
    return entry;
}

class PotLayouterTest : public Engine::EngineTest {
protected:
    PotLayouterTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        // Other ids have no template here, unless a test adds one, and so fail to load.
        for (const char* id : {"3001-1-011-P", "3001-1-020-P", "3001-1-001-P", "3001-1-002-P", "3002-1-001-P",
                               "3000-1-001-P", "3002-1-011-P"})
            waiter->Add(id);
    }

    std::vector<int> Orders() const
    {
        std::vector<int> orders;
        for (const auto& object : layouter->FixedObjects())
            orders.push_back(object->SortOrder());
        return orders;
    }

    Ref<Node> island = Node::Create("island");
    Ref<HeldWaiter> waiter = Make<HeldWaiter>();
    // One waiter serves both parameters, so its count covers loads made through either.
    Ref<PotLayouter> layouter = Make<PotLayouter>(PotLayouter::Setting{.parent = island}, waiter, waiter);
};

} // namespace

TEST_F(PotLayouterTest, StacksItemsOfOneBaseOrderInLayoutOrder)
{
    const PotLayouter::Entries layout = {Entry("FRONT_L", "3001-1-001-P"), Entry("GROUND", "3001-1-011-P"),
                                         Entry("FRONT_L", "3001-1-002-P"), Entry("ISLAND_RAMBLE", "5001-1-001-P"),
                                         Entry("FRONT_R", "3002-1-001-P"), Entry("NOT_A_TYPE", "3001-1-020-P")};
    Await(layouter->CreateAsync(layout));

    // Six entries give four objects: the ISLAND_RAMBLE entry is kept without one, and the entry
    // with the unknown position is dropped, which leaves five current entries.
    ASSERT_EQ(layouter->FixedObjects().size(), 4u);
    EXPECT_EQ(layouter->Find(GROUND)->SortOrder(), -20030);
    std::vector<int> fronts;
    // Collects the orders by id in layout order, whatever order FixedObjects has. The two FRONT_L
    // items and the FRONT_R item share base 7500, so they get 7500, 7501 and 7502.
    for (const auto& id : {"3001-1-001-P", "3001-1-002-P", "3002-1-001-P"}) {
        for (const auto& object : layouter->FixedObjects()) {
            if (object->ItemId() == id)
                fronts.push_back(object->SortOrder());
        }
    }
    EXPECT_EQ(fronts, (std::vector{7500, 7501, 7502}));
    EXPECT_EQ(layouter->Count(ISLAND_RAMBLE), 1);
    EXPECT_EQ(layouter->CurrentEquipItems().size(), 5u);
    EXPECT_EQ(layouter->Find(GROUND)->GetNode().Parent(), island);

    // The same layout again touches nothing; the same items in another order is a change.
    const int loads = waiter->loads;
    Await(layouter->CreateAsync(layout));
    EXPECT_EQ(waiter->loads, loads);
    PotLayouter::Entries swapped = layout;
    std::swap(swapped[0], swapped[2]);
    // Takes off the NOT_A_TYPE entry, which gave nothing before. What remains differs from the
    // current layout by order alone, so the objects are kept and no load is added.
    swapped.pop_back();
    Await(layouter->CreateAsync(swapped));
    EXPECT_EQ(waiter->loads, loads);
    EXPECT_EQ(layouter->CurrentEquipItems()[0].item_id(), "3001-1-002-P");
    const auto objects = layouter->FindAll(FRONT_L);
    // After the swap 3001-1-002-P comes first and gets 7500, and 3001-1-001-P follows with 7501;
    // the ground between them has another base order and takes no number.
    for (const auto& object : objects)
        EXPECT_EQ(object->SortOrder(), object->ItemId() == "3001-1-002-P" ? 7500 : 7501);
}

TEST_F(PotLayouterTest, AWholeLayoutKeepsAnItemThatFailedToLoadWhileOneEditDoesNot)
{
    Await(layouter->CreateAsync({Entry("GROUND", "3001-1-011-P"), Entry("FENCE", "3009-1-020-P")}));
    // The fence has no template, so there is one object for two entries, yet the fence still
    // counts as placed.
    EXPECT_EQ(layouter->FixedObjects().size(), 1u);
    EXPECT_EQ(layouter->Count(FENCE), 1);

    // A single edit that fails to load takes its entry back, so the count returns to 0.
    EXPECT_FALSE(Await(layouter->SetFixedItemAsync(Entry("ORNAMENT", "3009-1-001-P"))));
    EXPECT_EQ(layouter->Count(ORNAMENT), 0);
    EXPECT_FALSE(Await(layouter->SetFixedItemAsync(Entry("ORNAMENT", "../../etc-1-001-P"))));
    EXPECT_TRUE(Await(layouter->SetFixedItemAsync(Entry("ORNAMENT", "3001-1-001-P"))));
    // Ground, the fence that failed and the last ornament; the two failed edits left nothing.
    EXPECT_EQ(layouter->CurrentEquipItems().size(), 3u);
}

TEST_F(PotLayouterTest, DropsALoadWhoseEntryWentWhileItLoaded)
{
    waiter->gated = {"3001-1-001-P"};
    auto adding = layouter->SetFixedItemAsync(Entry("ORNAMENT", "3001-1-001-P"));
    // Lets the load reach the gate. The entry is already placed by then, before any object exists.
    Step(2);
    EXPECT_TRUE(layouter->IsPlaced("3001-1-001-P"));
    // Clearing must come before the gate opens: the load then finishes with its entry gone,
    // reports false and leaves no node on the island.
    layouter->Clear();
    waiter->gated.clear();
    EXPECT_FALSE(Await(adding));
    Step(2);
    EXPECT_TRUE(layouter->FixedObjects().empty());
    EXPECT_EQ(island->ChildCount(), 0);
}

TEST_F(PotLayouterTest, OneIdTwiceGivesOneObjectThatGoesWithBothEntries)
{
    Await(layouter->CreateAsync({Entry("ORNAMENT", "3001-1-001-P"), Entry("ORNAMENT", "3001-1-001-P")}));
    Step(2);
    EXPECT_EQ(layouter->FixedObjects().size(), 1u);
    EXPECT_EQ(island->ChildCount(), 1);
    EXPECT_EQ(layouter->Count(ORNAMENT), 2);

    // Removal goes by id, so one call takes both entries and the object they share.
    EXPECT_TRUE(layouter->RemoveFixedItem("3001-1-001-P"));
    EXPECT_EQ(layouter->Count(ORNAMENT), 0);
    EXPECT_TRUE(layouter->FixedObjects().empty());
}

TEST_F(PotLayouterTest, ReplacesOnlyTheItemsThatChanged)
{
    Await(layouter->CreateAsync({Entry("GROUND", "3001-1-011-P"), Entry("TREE", "3000-1-001-P")}));
    const auto tree = layouter->Find(TREE);
    Await(layouter->CreateAsync({Entry("GROUND", "3002-1-011-P"), Entry("TREE", "3000-1-001-P")}));
    Step(2);
    // The tree is the same object as before and keeps its order; just the ground, whose id
    // changed, is replaced.
    EXPECT_EQ(layouter->Find(TREE), tree);
    EXPECT_EQ(layouter->Find(GROUND)->ItemId(), "3002-1-011-P");
    EXPECT_EQ(layouter->FixedObjects().size(), 2u);
    EXPECT_EQ(tree->SortOrder(), -20010);
}

TEST_F(PotLayouterTest, HidesAndShowsByType)
{
    // The root is itself the action item that the layouter looks for, and #toy points to the child
    // with the animator.
    waiter->Add("3001-1-004-P", R"(<IslandActionItem actionType="Swing" moveTargetTransform="#self"
        itemAnimator="#toy" actionTargetTransform="#self" actionTime="8"><Node id="toy"><With.Animator/></Node>
        </IslandActionItem>)");
    Await(layouter->CreateAsync({Entry("GROUND", "3001-1-011-P"), Entry("ORNAMENT", "3001-1-004-P")}));
    EXPECT_TRUE(layouter->GetIslandActionItem());
    layouter->SetHidden(true);
    // A hidden layout offers no action item, though the item is still placed.
    EXPECT_FALSE(layouter->GetIslandActionItem());
    layouter->SetHidden(false);
    // The flag says whether the type is shown: false hides it, true brings it back.
    layouter->HideByItemType(GROUND, false);
    EXPECT_FALSE(layouter->Find(GROUND)->GetNode().IsActiveSelf());
    layouter->HideByItemType(GROUND, true);
    EXPECT_TRUE(layouter->Find(GROUND)->GetNode().IsActiveSelf());
    // This ground has nothing but a sprite, so the answer is the default white.
    EXPECT_EQ(layouter->GetIslandBackgroundColor("3001-1-011-P"), Color::White());
}
