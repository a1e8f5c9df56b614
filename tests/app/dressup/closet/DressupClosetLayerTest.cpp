/*
 * Runs the closet layer, which lists items in a grid, through list changes, empty lists, stock
 * counts, category bars and panel drags. The fixture opens the layer and hands it a delegate whose
 * answers come from two containers, owned and worn, so a test changes the player's stock by
 * editing them. UpdateList is the way in for new items: with a direction it slides a new page over
 * the old one, and with 0 it refills the page on screen. Tests therefore wait for IsPlaying to
 * turn false before they look at the settled page.
 */
#include "support/game/ScreenTest.h"

#include "app/dressup/closet/DressupBackLayout.h"
#include "app/dressup/closet/DressupClosetLayer.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_type.pb.h"
#include "framework/list/LayoutGroup.h"

namespace Verant::Pomlet {

using Dressup::MainCategory;

namespace {

using Items = std::vector<Dressup::DisplayItem>;

Items ItemsOf(std::vector<std::string> ids)
{
    Items items;
    for (auto& id : ids)
        items.push_back({.id = std::move(id), .type = ::item_type_enum::TOPS, .enableFrame = true});
    return items;
}

class DressupClosetLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        closet = Open(layers->AddLayerAsync<DressupClosetLayer>(LayerType::Back, SubLayerType::DressupCloset));
        // The callbacks read owned and worn when they are called, so a test may fill both after
        // the set-up. An id missing from owned gets a count of 0 through operator[], and the label
        // prints the second number of the pair: {1, 2} becomes "x2".
        closet->SetDelegate(
            {
                .selectItem = {this, [this](const std::string& id) { tapped.push_back(id); }},
                .getHaveCount = [this](const std::string& id) { return Dressup::HaveCount{1, owned[id]}; },
                .isEquipped = [this](const std::string& id) { return worn.contains(id); },
                .getCellLabel = [](Dressup::HaveCount count) { return Format("x{0}", count.second); },
            },
            true);
    }

    // More than one page exists while a slide runs, so the number of pages tells whether the old
    // ones have been removed.
    std::vector<Ref<DressupClosetLayout>> Pages()
    {
        std::vector<Ref<DressupClosetLayout>> pages;
        for (const auto& node : FindAll("closetPage"))
            pages.push_back(node->Get<DressupClosetLayout>());
        return pages;
    }

    // Reads the list given to the current page and not the cells on screen, so it is right even
    // before the grid has built them.
    std::vector<std::string> ShownIds() const
    {
        std::vector<std::string> ids;
        for (const auto& item : closet->CurrentLayout()->Source())
            ids.push_back(item.id);
        return ids;
    }

    // Zero is the resting place; the sign during a slide tells the side the page comes from,
    // positive for the right.
    float PageX() const { return closet->CurrentLayout()->Rectangle().AnchoredPosition().x; }

    Ref<DressupClosetLayer> closet;
    std::vector<std::string> tapped;
    std::map<std::string, int> owned;
    std::set<std::string> worn;
};

} // namespace

TEST_F(DressupClosetLayerTest, ListsAskedForDuringASlideCollapseToTheLastWithItsOwnDirection)
{
    closet->UpdateList(ItemsOf({"a"}), 0);
    closet->UpdateList(ItemsOf({"b"}), -1);
    EXPECT_TRUE(closet->IsPlaying());
    EXPECT_GT(PageX(), 0) << "a later category comes in from the right";
    // Both calls come while the slide to b is running, so b stays the current list. c is replaced
    // by d before its turn and is never slid in.
    closet->UpdateList(ItemsOf({"c"}), -1);
    closet->UpdateList(ItemsOf({"d"}), 1);
    EXPECT_EQ(ShownIds(), std::vector<std::string>{"b"});

    RunUntil([&] { return ShownIds() == std::vector<std::string>{"d"}; }, "the last list");
    // Still playing, because d starts a slide of its own as soon as it becomes the current list.
    // Its direction is 1, the one it was asked with, and not the -1 of b and c.
    EXPECT_TRUE(closet->IsPlaying());
    EXPECT_LT(PageX(), 0) << "an earlier category comes in from the left";
    RunUntil([&] { return !closet->IsPlaying(); }, "the end of the slide");
    Step(2);
    EXPECT_EQ(PageX(), 0);
    EXPECT_EQ(Pages().size(), 1u) << "the old pages are gone";
    WaitFor("grid/d");
    EXPECT_FALSE(IsShown("grid/c"));
}

TEST_F(DressupClosetLayerTest, AFirstListWithADirectionSlidesASecondPageOverTheFirst)
{
    closet->UpdateList(ItemsOf({"a", "b"}), -1);
    EXPECT_TRUE(closet->IsPlaying());
    // The page the layer opened with counts as the first one, although no list was ever given to
    // it.
    EXPECT_EQ(Pages().size(), 2u);
    RunUntil([&] { return !closet->IsPlaying(); }, "the end of the slide");
    Step(2);
    EXPECT_EQ(Pages().size(), 1u);

    // Without a direction the page on screen shows the new list where it is.
    const Ref<DressupClosetLayout> page = closet->CurrentLayout();
    closet->UpdateList(ItemsOf({"c"}), 0);
    EXPECT_FALSE(closet->IsPlaying());
    EXPECT_EQ(closet->CurrentLayout(), page);
    EXPECT_EQ(PageX(), 0);
    WaitFor("grid/c");
    Tap("grid/c");
    EXPECT_EQ(tapped, std::vector<std::string>{"c"});
}

TEST_F(DressupClosetLayerTest, AnEmptyListShowsItsPictureOverTenRowsOfBackground)
{
    closet->UpdateList({}, 0);
    Step(2);
    EXPECT_TRUE(closet->CurrentLayout()->NoItemIcon().GetNode().IsActiveInHierarchy());
    const Ref<DressupBackLayout> back = Find<DressupBackLayout>("backLayout");
    EXPECT_EQ(back->Content().Get<Trellis::LayoutGroup>()->ElementCount(), 10);

    closet->UpdateList(ItemsOf({"a"}), 0);
    Step(2);
    EXPECT_FALSE(closet->CurrentLayout()->NoItemIcon().GetNode().IsActiveInHierarchy());

    // An empty book and an empty worn list show that same picture, in their own words.
    const struct {
        bool book;
        DressupClosetLayout::Empty empty;
        const char* words;
    } pages[] = {
        {true, DressupClosetLayout::Empty::NoItems, "noCoordIcon"},
        {false, DressupClosetLayout::Empty::NothingWorn, "noWornIcon"},
        {false, DressupClosetLayout::Empty::BasicsWorn, "basicsWornIcon"},
        {false, DressupClosetLayout::Empty::NoItems, "noItemsPicture"},
    };
    // The book flag and the reason together choose the words: NoItems gives "noCoordIcon" in the
    // book but "noItemsPicture" elsewhere.
    for (const auto& page : pages) {
        closet->UpdateList({}, 0, page.book, page.empty);
        Step(2);
        EXPECT_TRUE(closet->CurrentLayout()->NoItemIcon().GetNode().IsActiveInHierarchy()) << page.words;
        // Looks at the four captions for each page, so one left over from the page before is
        // caught too. Wrapping one side in a string_view compares the characters; two plain
        // pointers would compare addresses.
        for (const char* words : {"noCoordIcon", "noWornIcon", "basicsWornIcon", "noItemsPicture"})
            EXPECT_EQ(IsShown(std::string("noItemIcon/") + words), words == std::string_view(page.words))
                << page.words << " shows " << words;
    }
}

TEST_F(DressupClosetLayerTest, CountsAreReadOnceUntilTheSceneAsksAgain)
{
    owned = {{"a", 2}};
    closet->UpdateList(ItemsOf({"a"}), 0);
    WaitFor("grid/a");
    EXPECT_EQ(TextOf("grid/a/cellStock"), "x2");
    EXPECT_FALSE(IsShown("grid/a/cellFrame"));

    // Changing the containers alone does nothing to the cell. The forced redraw of the list does
    // not ask the delegate again either, so the label stays at x2.
    owned["a"] = 3;
    worn.insert("a");
    closet->CurrentLayout()->List().ForceUpdate(1);
    Step(2);
    EXPECT_EQ(TextOf("grid/a/cellStock"), "x2") << "a cell shown again keeps the counts first read";

    // These two functions are static members shared by every DisplayItem, and UpdateSelect takes
    // the new count and the worn mark through them. They have to be set before that call.
    Dressup::DisplayItem::GetHaveCountFunc = [this](const std::string& id) { return Dressup::HaveCount{1, owned[id]}; };
    Dressup::DisplayItem::IsEquipedFunc = [this](const std::string& id) { return worn.contains(id); };
    closet->UpdateSelect();
    Step(2);
    EXPECT_EQ(TextOf("grid/a/cellStock"), "x3");
    EXPECT_TRUE(IsShown("grid/a/cellFrame"));
    // The functions capture this fixture and would outlive it, so they are emptied before the test
    // ends. The checks above are EXPECT ones, which carry on after a failure and so do not skip
    // this.
    Dressup::DisplayItem::GetHaveCountFunc = {};
    Dressup::DisplayItem::IsEquipedFunc = {};
}

// A worn item's gold frame has round corners, and the count in its corner stands inside them, clear of the border.
TEST_F(DressupClosetLayerTest, AWornItemsCountStandsInsideItsFrame)
{
    // The frame as the cell's template draws it, in units of the canvas: its width, the radius of its corners and the
    // width of its border.
    constexpr float CellWidth = 150;
    constexpr float CornerRadius = 28;
    constexpr float BorderWidth = 6;
    owned = {{"a", 12}};
    worn.insert("a");
    closet->UpdateList(ItemsOf({"a"}), 0);
    WaitFor("grid/a");
    Step(2);
    ASSERT_TRUE(IsShown("grid/a/cellFrame"));

    const Rect frame = Find("grid/a/cellFrame")->Get<RectTransform>()->WorldBounds();
    // The canvas may be scaled on screen, so the template's sizes are turned into world sizes. A
    // frame 300 wide gives a unit of 2, an inner radius of (28 - 6) * 2 = 44, and a corner centre
    // 56 in from the right and 56 up from the bottom.
    const float unit = frame.width / CellWidth;
    const float inner = (CornerRadius - BorderWidth) * unit;
    const Vec2 cornerCentre(frame.x + frame.width - CornerRadius * unit, frame.y + CornerRadius * unit);
    const Ref<Text> count = Find("grid/a/cellStock")->Get<Text>();
    ASSERT_EQ(count->PlainText(), "x12");
    for (const Rect& box : count->Layout().BoxesOf(0, count->PlainText().size())) {
        for (const Vec2 corner :
             {box.Min(), box.Max(), Vec2(box.x, box.y + box.height), Vec2(box.x + box.width, box.y)}) {
            // Letter boxes are in the text layout's own space, so a corner goes to the node's
            // local space and then to the world before it is compared with the frame.
            const Vec3 point = count->GetNode().LocalToWorld(Vec3(count->LayoutToLocal(corner), 0));
            // How far the letter stands out of the round corner, or out of the frame's right side above it.
            const Vec2 fromCentre(std::max(point.x - cornerCentre.x, 0.0f), std::min(point.y - cornerCentre.y, 0.0f));
            // Clamping leaves only the part to the right of and below the corner's centre. With a
            // unit of 1, a point 20 right and 10 below is about 22.4 away, which is 0.4 beyond the
            // inner radius of 22. A point above the centre counts by its x alone, which measures
            // it against the straight side.
            const float outside = glm::length(fromCentre) - inner;
            EXPECT_LE(outside, 0) << "the count runs " << outside / unit << " units over the frame's corner";
        }
    }
}

TEST_F(DressupClosetLayerTest, TheBookShowsItsCountBarAndTheOtherTabsTheNameBar)
{
    struct Case {
        MainCategory main;
        bool nameBar;
        bool lowerEdge;
    };
    const Case cases[] = {
        {MainCategory::COORDBOOK, false, true},
        {MainCategory::WEARING, true, true},
        {MainCategory::HAIR, true, false},
        {MainCategory::CLOTHES, true, false},
    };
    // HAIR is one of the categories with the higher lower edge, so its value serves as the
    // reference. The loop's own HAIR case then compares equal, which is not lower, as its false
    // expects.
    const float bottomWithSubFooter = [&] {
        closet->SetContentY(MainCategory::HAIR);
        return Find<RectTransform>("sheet")->OffsetMin().y;
    }();
    for (const auto& [main, nameBar, lowerEdge] : cases) {
        closet->SetContentY(main);
        Step();
        EXPECT_EQ(IsShown("itemName"), nameBar) << static_cast<int>(main);
        EXPECT_EQ(IsShown("saveCount"), !nameBar) << static_cast<int>(main);
        EXPECT_EQ(Find<RectTransform>("sheet")->OffsetMin().y < bottomWithSubFooter, lowerEdge)
            << static_cast<int>(main);
    }
    closet->SetContentY(MainCategory::COORDBOOK);
    closet->UpdateCoordIndicator(3, 20);
    EXPECT_EQ(TextOf("coordCountText"), "3/20");
}

TEST_F(DressupClosetLayerTest, ThePanelSnapsBackUnderHalfItsWidthAndLeavesPastIt)
{
    const Ref<Node> panel =
        Show(R"(<DressupScrollRect id="panel" anchor="center" width="400" height="200" fill="white"/>)");
    const auto rect = panel->Get<DressupScrollRect>();
    int ends = 0;
    rect->OnEndDragEvent = {this, [&] { ++ends; }};
    struct Case {
        float fraction;
        float rest;
    };
    for (const auto [fraction, rest] : {Case{0.4f, 0}, Case{0.6f, 400}, Case{-0.6f, -400}}) {
        // The case before may have left the panel 400 to the side, so it goes back to the middle
        // before its bounds are measured for the press.
        rect->rect().SetAnchoredX(0);
        const Vec2 centre = BoundsOf("panel").Center();
        // Pointer positions are in screen units, while the panel's width of 400 is in canvas
        // units. A fraction of 0.4 is 160 canvas units, under the half of 200, so the panel
        // returns to 0; 0.6 is 240, so it goes on to 400.
        const float scale = BoundsOf("panel").width / 400;
        PressPointer(centre);
        MovePointer(centre + Vec2(fraction * 400 * scale, 0), 8);
        ReleasePointer();
        Advance(0.5);
        EXPECT_NEAR(rect->rect().AnchoredPosition().x, rest, 0.5f) << fraction;
    }
    // The snap back counts as an end of a drag as well as the two that leave.
    EXPECT_EQ(ends, 3);
}

} // namespace Verant::Pomlet
