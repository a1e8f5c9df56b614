/*
 * Lays out whole islands from the shipped art and checks that the items are placed, play, and tint
 * or frame the view. Each test awaits CreateAsync on the fixture's layouter, which gets its items
 * through a waiter over three content folders, then steps some frames before it looks at or
 * captures the picture. The island is the parent of the placed items, while the camera node is the
 * parent of frames and carries the filter effect. Screenshots are taken along the way under fixed
 * names.
 */
#include "support/UiTest.h"

#include "app/field/PotFilterEffect.h"
#include "app/field/PotItemWaiter.h"
#include "app/field/PotLayouter.h"
#include "app/field/PotObject.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"

using namespace Verant::Pomlet;
using enum item_type_enum::ItemType;

namespace {

PotLayouter::Entry Entry(std::string position, std::string itemId)
{
    PotLayouter::Entry entry;
    entry.set_position(std::move(position));
    entry.set_item_id(std::move(itemId));
    return entry;
}

// The item id tells entries apart, not the position: ORNAMENT appears twice. The tree comes from
// the 3000-1 group and the rest from 3001-1, so this layout needs two of the item folders.
const PotLayouter::Entries Meadow = {Entry("SKY", "3001-1-100-P"),
                                     Entry("BASE", "3001-1-101-P"),
                                     Entry("GROUND", "3001-1-011-P"),
                                     Entry("RUG", "3001-1-010-P"),
                                     Entry("FENCE", "3001-1-020-P"),
                                     Entry("TREE", "3000-1-001-P"),
                                     Entry("ISLAND_BACK_L", "3001-1-102-P"),
                                     Entry("ISLAND_BACK_R", "3001-1-103-P"),
                                     Entry("ISLAND_FRONT_L", "3001-1-104-P"),
                                     Entry("ISLAND_FRONT_R", "3001-1-105-P"),
                                     Entry("FRONT_L", "3001-1-106-P"),
                                     Entry("FRONT_R", "3001-1-107-P"),
                                     Entry("ORNAMENT", "3001-1-001-P"),
                                     Entry("ORNAMENT", "3001-1-004-P")};

// The same positions as the meadow with one more ornament, 15 entries against 14, and a tree from
// its own group.
const PotLayouter::Entries Seaside = {Entry("SKY", "3002-1-100-P"),
                                      Entry("BASE", "3002-1-101-P"),
                                      Entry("GROUND", "3002-1-011-P"),
                                      Entry("RUG", "3002-1-010-P"),
                                      Entry("FENCE", "3002-1-020-P"),
                                      Entry("TREE", "3002-1-108-P"),
                                      Entry("ISLAND_BACK_L", "3002-1-102-P"),
                                      Entry("ISLAND_BACK_R", "3002-1-103-P"),
                                      Entry("ISLAND_FRONT_L", "3002-1-104-P"),
                                      Entry("ISLAND_FRONT_R", "3002-1-105-P"),
                                      Entry("FRONT_L", "3002-1-106-P"),
                                      Entry("FRONT_R", "3002-1-107-P"),
                                      Entry("ORNAMENT", "3002-1-001-P"),
                                      Entry("ORNAMENT", "3002-1-002-P"),
                                      Entry("ORNAMENT", "3002-1-003-P")};

std::filesystem::path ItemFolder(std::string_view group)
{
    return Resources::ContentFolder() / "remote/pot/items" / group;
}

/// The island items that ship with the game, laid out as a player would see them.
class IslandArtTest : public Engine::UiTest {
protected:
    IslandArtTest()
    {
        SortingLayer::Define({"Default", "Pot", "PotUI"});
        const auto camera = cameraNode->Add<Camera>();
        camera->SetMain(true);
        camera->SetSize(20);
        // The planes are measured from the camera, which stands at z -5, so things between z -6
        // and 6 are drawn.
        camera->SetPlanes(-1, 11);
        camera->SetBackgroundColor(Color::White());
        // The filter effect has to be on the camera before a FILTER item is laid out; the filter
        // test reads its material from here.
        cameraNode->Add<PotFilterEffect>();
        cameraNode->SetLocalPosition({0, 0, -5});
        island->SetLocalPosition({0, -6, 0});
    }

    Ref<Node> cameraNode = Node::Create("camera");
    Ref<Node> island = Node::Create("island");
    Ref<PotItemWaiter> waiter = Make<SourcePotItemWaiter>(
        Make<FolderSource>(std::vector{ItemFolder("3000-1"), ItemFolder("3001-1"), ItemFolder("3002-1")}));
    // Members are initialized in the order they are declared, so the layouter must stay below the
    // island, the camera node and the waiter it is given. Its view size of 20 matches the size set
    // on the camera.
    Ref<PotLayouter> layouter = Make<PotLayouter>(
        PotLayouter::Setting{.viewModeOrthographicSize = 20, .parent = island, .frameParent = cameraNode}, waiter,
        waiter);
};

} // namespace

TEST_F(IslandArtTest, EveryItemOfBothThemesLoadsAndIsShown)
{
    for (const auto* layout : {&Meadow, &Seaside}) {
        // Both themes go through one layouter, so the second call has to replace the first layout.
        Await(layouter->CreateAsync(*layout));
        std::size_t objects = 0;
        for (const auto& entry : *layout)
            objects += layouter->IsPlaced(entry.item_id()) ? 1 : 0;
        // After the seaside this must be 15; leftovers from the meadow would make it up to 29.
        EXPECT_EQ(layouter->FixedObjects().size(), layout->size());
        EXPECT_EQ(objects, layout->size());
        Step(3);
        Screenshot(layout == &Meadow ? "meadow" : "seaside");
    }
    // Moves the camera level with the island's own height of -6 and nearly halves its size, for a
    // closer picture of the layout still in place.
    cameraNode->SetLocalPosition({0, -6, -5});
    cameraNode->Get<Camera>()->SetSize(10.67f);
    Step(2);
    Screenshot("seaside-close");
}

TEST_F(IslandArtTest, TappedItemsPlayWhereTheyStand)
{
    Await(layouter->CreateAsync(Meadow));
    Step(3);
    for (const char* id : {"3001-1-001-P", "3001-1-004-P"}) {
        Ref<PotObject> object;
        // The list is searched by item id because both ornaments share one position, so a lookup
        // by type could not tell them apart.
        for (const auto& placed : layouter->FixedObjects()) {
            if (placed->ItemId() == id)
                object = placed;
        }
        ASSERT_TRUE(object);
        ASSERT_TRUE(object->HasAnimation()) << id;
        object->PlayAnimationOneShot();
    }
    // 0.3 seconds catches the animations midway. By 1.8 seconds in total they must have ended by
    // themselves, since a one-shot does not loop.
    Advance(0.3);
    Screenshot("playing");
    Advance(1.5);
    for (const auto& placed : layouter->FixedObjects())
        EXPECT_FALSE(placed->IsPlayingAnimation()) << placed->ItemId();
}

TEST_F(IslandArtTest, AFrameHangsFromTheViewAndAFilterTintsThePicture)
{
    // A copy, because the meadow is a constant shared with the other tests.
    auto layout = Meadow;
    layout.push_back(Entry("FRAME", "3001-1-110-P"));
    layout.push_back(Entry("FILTER", "3001-1-120-P"));
    layout.push_back(Entry("BACKGROUND_COLOR", "3001-1-130-P"));
    Await(layouter->CreateAsync(layout));
    Step(3);
    const auto frame = layouter->Find(item_type_enum::FRAME);
    ASSERT_TRUE(frame);
    // Being a child of the camera node keeps the frame in place on the screen when the view moves.
    EXPECT_EQ(frame->GetNode().Parent(), cameraNode);
    // The frame is fitted to the view: its top piece sits 20 above the camera, which is the
    // camera's size, half the height it shows.
    EXPECT_NEAR(frame->GetNode().FindDescendant("Top")->LocalPosition().y, 20, 1e-4);
    EXPECT_NEAR(frame->GetNode().FindDescendant("Middle")->LocalScale().y, 36.2f + 0.01f, 1e-3);
    EXPECT_TRUE(cameraNode->Get<PotFilterEffect>()->GetMaterial());
    // The colour is asked for by item id and compared with the parsed value.
    EXPECT_EQ(layouter->GetIslandBackgroundColor("3001-1-130-P"), *Color::Parse("#FFE3D3"));
    Screenshot("frame-and-filter");

    layouter->RemoveFixedItem("3001-1-120-P");
    Step(2);
    // Taking the filter item away must also clear the material on the camera, or the picture would
    // stay tinted.
    EXPECT_FALSE(cameraNode->Get<PotFilterEffect>()->GetMaterial());
}
