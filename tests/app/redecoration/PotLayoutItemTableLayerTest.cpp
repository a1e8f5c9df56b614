/*
 * Fills the item table with made-up items or saved layouts and checks what each cell shows. The
 * table asks its delegate which items are placed and reports taps to it, and the fixture answers
 * from one set and records into one list. A test changes that set and calls UpdateSelect to see
 * the frames follow without a new list.
 */
#include "support/game/ScreenTest.h"

#include "app/redecoration/PotLayoutItemTableLayer.h"
#include "engine/scene/Node.h"

#include "enum/item_enum.pb.h"
#include "enum/item_type.pb.h"
#include "island/coordination.pb.h"

#include <set>

namespace Verant::Pomlet {

namespace {

// Every item has a stock of 2, which its cell shows as "×2"; only the id and the three flags
// differ between items.
PotLayout::DisplayItem Item(std::string id, bool equipped, bool enableFrame, bool isNew)
{
    return {.id = std::move(id),
            .category = ::item_enum::island,
            .type = ::item_type_enum::ORNAMENT,
            .rarity = ::item_enum::NORMAL,
            .haveCount = 2,
            .equipped = equipped,
            .enableFrame = enableFrame,
            .isNew = isNew};
}

class PotLayoutItemTableLayerTest : public ScreenTest {
protected:
    void Fill(const Ref<PotLayoutItemTableLayer>& table, bool showNewItemBadge)
    {
        table->Setup(showNewItemBadge);
        table->SetDelegate({.onSelectItem = {this, [this](const std::string& id) { tapped.push_back(id); }},
                            .isEquipped = [this](const std::string& id) { return placed.contains(id); }});
        // The three items are one placed with its frame allowed, one placed without that, and one
        // allowed but not placed. Only the first may show a frame.
        table->UpdateList({Item("3001-1-001-P", true, true, true), Item("3001-1-004-P", true, false, true),
                           Item("3001-1-102-P", false, true, false)},
                          0, false);
        Advance(0.3);
    }

    std::vector<std::string> tapped;
    // Agrees with the equipped flags that Fill gives its items, so a new list and the delegate
    // tell the same story at the start.
    std::set<std::string> placed{"3001-1-001-P", "3001-1-004-P"};
};

} // namespace

TEST_F(PotLayoutItemTableLayerTest, ACellFramesOnlyAPlacedItemThatAllowsItAndBadgesNewOnesOnlyWhenAsked)
{
    const auto table =
        Open(layers->AddLayerAsync<PotLayoutItemTableLayer>(LayerType::Back, SubLayerType::PotLayoutItemTable));
    // Both rounds use the same table, so the second also shows that a new Setup takes away the
    // badges of the first.
    for (const bool badges : {true, false}) {
        SCOPED_TRACE(badges);
        Fill(table, badges);
        EXPECT_TRUE(IsShown("grid/3001-1-001-P/cellFrame"));
        EXPECT_FALSE(IsShown("grid/3001-1-004-P/cellFrame")) << "the frame is not allowed";
        EXPECT_FALSE(IsShown("grid/3001-1-102-P/cellFrame"));
        EXPECT_EQ(IsShown("grid/3001-1-001-P/cellNew"), badges);
        EXPECT_FALSE(IsShown("grid/3001-1-102-P/cellNew"));
        EXPECT_EQ(TextOf("grid/3001-1-001-P/cellStock"), "×2");
        EXPECT_NEAR(Find("grid/3001-1-001-P/thumb")->LocalScale().x, 0.25f, 1e-4f) << "the pop settles";
        if (badges)
            Screenshot("cells");

        // The items were handed over with other equipped flags. The frames move all the same, and
        // with no time passing, so UpdateSelect goes by the delegate's answer.
        placed = {"3001-1-102-P"};
        table->UpdateSelect();
        EXPECT_FALSE(IsShown("grid/3001-1-001-P/cellFrame"));
        EXPECT_TRUE(IsShown("grid/3001-1-102-P/cellFrame"));
        Tap("grid/3001-1-102-P");
        EXPECT_EQ(tapped.back(), "3001-1-102-P");
        // Puts the first placement back, since the next round expects the same frames after its
        // Fill.
        placed = {"3001-1-001-P", "3001-1-004-P"};
    }
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

namespace {

// A saved layout carries an empty equipment message here, and its cell is expected to show the
// error picture.
PotLayout::DisplayItem Coord(std::string id, bool deleteMode)
{
    return {.id = std::move(id),
            .isCoordItem = true,
            .equipItemInfo = std::make_shared<::island::IslandEquipItemInfo>(),
            .isDeleteMode = deleteMode};
}

} // namespace

TEST_F(PotLayoutItemTableLayerTest, TheBookShowsItsCountAndPicturesThatFillTheirCellsAndTurnsBackToItems)
{
    const auto table =
        Open(layers->AddLayerAsync<PotLayoutItemTableLayer>(LayerType::Back, SubLayerType::PotLayoutItemTable));
    // Item cells are put in first, so that the switch to the book has something to remove.
    Fill(table, true);
    // The 3 is how many layouts can be saved and the last flag selects the book: two layouts read
    // "2/3".
    table->UpdateList({Coord("layout-1", true), Coord("layout-2", true)}, 3, true);
    Advance(0.5);
    EXPECT_EQ(TextOf("coordCountText"), "保存可能数 2/3");
    EXPECT_FALSE(IsShown("itemName"));
    EXPECT_FALSE(IsShown("grid/3001-1-001-P")) << "the item cells are gone";
    EXPECT_TRUE(IsShown("grid/layout-1/coordDelete"));
    const Rect picture = BoundsOf("grid/layout-1/coordIcon");
    const Rect cell = BoundsOf("grid/layout-1");
    // The picture is 16 smaller than its cell in both width and height.
    EXPECT_NEAR(picture.width, cell.width - 16, 1) << "the error picture fills the cell";
    EXPECT_NEAR(picture.height, cell.height - 16, 1);
    EXPECT_NEAR(cell.Max().y, BoundsOf("panel").Max().y - 70 - 6, 1) << "the first row stands under the name line";
    Screenshot("book");

    table->UpdateContentTop(true);
    Advance(0.1);
    // The first row's top moves from 76 below the panel's top to 126, which is 50 lower.
    EXPECT_NEAR(BoundsOf("grid/layout-1").Max().y, BoundsOf("panel").Max().y - 120 - 6, 1)
        << "and under the island's row of kinds";
    // Takes the extra room away again before the remaining checks.
    table->UpdateContentTop(false);

    // An empty book still shows its count, and its notice is the one for layouts, not the one for
    // items.
    table->UpdateList({}, 3, true);
    Advance(0.5);
    EXPECT_TRUE(IsShown("noItemIcon/noCoordText"));
    EXPECT_FALSE(IsShown("noItemIcon/noItemText"));
    EXPECT_EQ(TextOf("coordCountText"), "保存可能数 0/3");

    // The limit of 3 is still passed, yet the count is hidden: the flag decides, not the number.
    table->UpdateList({Item("3001-1-001-P", true, true, false)}, 3, false);
    Advance(0.5);
    EXPECT_FALSE(IsShown("noItemIcon"));
    EXPECT_FALSE(IsShown("coordCountText"));
    EXPECT_TRUE(IsShown("itemName"));
    EXPECT_TRUE(IsShown("grid/3001-1-001-P/cellFrame"));
}

} // namespace Verant::Pomlet
