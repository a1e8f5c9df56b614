/*
 * Drives scroll views, scroll bars and carousels with drags, flicks, wheel turns and taps, and
 * compares the offsets and selected pages with worked-out numbers. The first tests share one list,
 * built from a template and filled with rows in code; the later ones show templates of their own.
 * Dragging up or left raises an offset, which counts from the top or left end, while the
 * normalized vertical position runs the other way, from 1 at the top to 0 at the bottom. Springs,
 * coasting and page turns take time, so tests of where they come to rest advance the clock first.
 */
#include "support/UiTest.h"

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Toggle.h"

namespace Engine {

namespace {

class ScrollTest : public UiTest {
protected:
    /// A window of 400 onto 20 buttons of 100.
    Ref<ScrollView> ShowList()
    {
        // The list names its bar by id although the bar comes after it. The 20 rows make 2000 in a
        // window of 400, so the offset runs from 0 to 1600.
        Show(R"(<Stack>
                  <Scroll id="list" anchor="center" width="300" height="400" scrollbar="#bar"><Column id="rows"/></Scroll>
                  <Scrollbar id="bar" anchor="middle-right" width="20" height="400"><Panel id="handleRect"/></Scrollbar>
                </Stack>)");
        for (int index = 0; index < 20; ++index) {
            const Ref<Button> row = Node::Create("row", Find("rows"))->Add<Button>();
            row->Rectangle().SetHeight(100);
            // The index is captured by value, since the handler runs after the loop has ended.
            row->OnClick(this, [this, index] { clicks.push_back(index); });
        }
        return Find<ScrollView>("list");
    }

    std::vector<int> clicks;
};

TEST_F(ScrollTest, ADragScrollsInsteadOfClicking)
{
    const Ref<ScrollView> list = ShowList();
    // The press lands on a row that has a click handler, yet 3 must not turn up in clicks below.
    // Of the 1600 to scroll, 240 are gone: 1 - 240 / 1600 = 0.85.
    Drag("row[3]", {0, 240});
    EXPECT_NEAR(list->Offset().y, 240, 1);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.85, 0.001);
    Wheel("list", -2);
    EXPECT_NEAR(list->Offset().y, 420, 1);

    // The window shows 420 to 820 and row 19 starts at 1900, so the helper has to scroll it into
    // view, which leaves the list at its very end.
    Tap("row[19]");
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0, 0.001);
    EXPECT_EQ(clicks, std::vector{19});
}

TEST_F(ScrollTest, AFlickCoastsUntilAPressCatchesIt)
{
    const Ref<ScrollView> list = ShowList();
    Flick("list", {0, 150});
    EXPECT_GT(list->Offset().y, 400);
    // A row lies under the centre of the window, but while the list coasts, the press just stops
    // it: no click follows and the offset stays put for a second.
    TapAt(BoundsOf("list").Center());
    const Vec2 caught = list->Offset();
    Advance(1);
    EXPECT_EQ(list->Offset(), caught);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScrollTest, TheEndsGiveAndSpringBack)
{
    const Ref<ScrollView> list = ShowList();
    const Vec2 start = Reach("list");
    PressPointer(start);
    // The list is at its top, so moving the pointer down by 300 pulls it past its end. The
    // overscroll is negative there and stays well short of the pull.
    MovePointer(start - Vec2(0, 300), 10);
    EXPECT_THAT(list->Overscroll().y, ::testing::AllOf(::testing::Lt(-80), ::testing::Gt(-200)));
    ReleasePointer();
    Advance(1);
    EXPECT_NEAR(list->Offset().y, 0, 0.01);

    list->ScrollToBottom();
    // At the bottom the offset is 1600. Six active rows make 600, whose furthest offset is 600 -
    // 400 = 200, so the view has to come back by itself.
    for (const Ref<Node>& row : FindAll("row"))
        row->SetActive(row->SiblingIndex() < 6);
    Advance(1);
    EXPECT_NEAR(list->Offset().y, 200, 0.01);
}

TEST_F(ScrollTest, TheBarShowsAndSetsThePosition)
{
    const Ref<ScrollView> list = ShowList();
    Step();
    EXPECT_NEAR(BoundsOf("handleRect").height, 80, 0.01);
    // The handle is 400 * 400 / 2000 = 80 high and can travel 320, so 160 down is half its way and
    // half of the list's 1600.
    Drag("handleRect", {0, -160});
    EXPECT_NEAR(list->Offset().y, 800, 1);
}

// A bar that hides itself shows only while the list goes on past the window, and goes once the rest is taken away.
TEST_F(ScrollTest, AnAutoHidingBarShowsOnlyWhileThereIsMoreToScrollTo)
{
    Show(R"(<Stack>
              <Scroll id="list" anchor="center" width="300" height="400" scrollbar="#bar"><Column id="rows"/></Scroll>
              <Scrollbar id="bar" anchor="middle-right" width="20" height="400" autoHide="true">
                <Panel id="handleRect"/>
              </Scrollbar>
            </Stack>)");
    std::vector<Ref<Node>> rows;
    const auto addRows = [&](int count) {
        for (int index = 0; index < count; ++index) {
            rows.push_back(Node::Create("row", Find("rows")));
            rows.back()->Add<RectTransform>()->SetHeight(100);
        }
        Step(2);
    };
    addRows(4);
    EXPECT_FALSE(IsShown("bar")) << "four rows of 100 fit a window of 400";
    addRows(1);
    EXPECT_TRUE(IsShown("bar"));
    rows.back()->Destroy();
    Step(2);
    EXPECT_FALSE(IsShown("bar"));
}

TEST_F(ScrollTest, ADisabledViewLeavesDragsToTheOneAroundIt)
{
    Show(R"(<Scroll id="page"><Column>
              <Node height="600"/>
              <Scroll id="strip" axis="x"><Node width="3000" height="200"/></Scroll>
              <Scroll id="inner" height="200" enabled="false"><Node height="900"/></Scroll>
              <Node height="3000"/>
            </Column></Scroll>)");
    // Mostly sideways, so the strip takes the drag and the 30 upward are dropped: the page's 240
    // below are just the 120 of each of the next two drags.
    Drag("strip", {-200, 30});
    Drag("strip", {30, 120});
    Drag("inner", {0, 120});
    EXPECT_NEAR(Find<ScrollView>("strip")->Offset().x, 200, 1);
    EXPECT_NEAR(Find<ScrollView>("page")->Offset().y, 240, 1);
    EXPECT_EQ(Find<ScrollView>("inner")->Offset().y, 0);
}

TEST_F(ScrollTest, ATemplateMustGiveItOneChildToMove)
{
    EXPECT_THROW(LoadTemplate("<Scroll><Panel/><Panel/></Scroll>"), Error);
    EXPECT_THROW(LoadTemplate("<Scroll gap='8'><Panel/></Scroll>"), Error);
}

TEST_F(ScrollTest, ACarouselRestsOnAPanelAndLightsItsDot)
{
    Show(R"(<Column>
              <ScrollSnap id="pages" height="300" pagination="#dots"><Panel id="page"/><Panel id="page"/></ScrollSnap>
              <Row id="dots"><Toggle id="dot"/><Toggle id="dot"/><Toggle id="dot"/></Row>
            </Column>)");
    const Ref<ScrollSnap> pages = Find<ScrollSnap>("pages");
    pages->AddPanel(*Node::Create("added"), 1);
    std::vector<bool> swipes;
    pages->onPanelSelected.Connect(this, [&](bool swiped) { swipes.push_back(swiped); });

    // Too short a swipe to turn the page, though it still reports a selection, the first true in
    // swipes.
    Drag("pages", {-50, 0});
    EXPECT_EQ(pages->CurrentPanel(), 0);
    Drag("pages", {-200, 0});
    Advance(1);
    EXPECT_EQ(BoundsOf("added"), BoundsOf("pages"));
    EXPECT_TRUE(Find<Toggle>("dot[1]")->IsOn() && !Find<Toggle>("dot[0]")->IsOn());

    // An index past the end means the last page, so 7 becomes 2. The target changes at once, the
    // current page does not.
    pages->GoToPanel(7);
    EXPECT_EQ(std::pair(pages->CurrentPanel(), pages->TargetPanel()), std::pair(1, 2));
    // This takes away the first page while the move is still under way. The target page must then
    // fill the carousel without the clock being advanced, and swipes gets no further entry.
    pages->RemovePanel(0);
    EXPECT_EQ(BoundsOf("page"), BoundsOf("pages"));
    EXPECT_EQ(swipes, (std::vector{true, true, false}));
}

// Eight pages that alternate two pictures show two dots, which stand for the even and the odd pages: a tapped dot
// turns to the nearest page of its own, and a dot tapped while a button's move runs turns none.
TEST_F(ScrollTest, ATappedDotTurnsToTheNearestPageThatItStandsFor)
{
    Show(R"(<Column>
              <ScrollSnap id="pages" height="300" pagination="#dots" dotNavigation="true"/>
              <Row id="dots">
                <Toggle id="dot" width="40" height="40" fill="white" active="false"/>
                <Toggle id="dot" width="40" height="40" fill="white" active="false"/>
                <Toggle id="dot" width="40" height="40" fill="white" active="false"/>
                <Toggle id="dot" width="40" height="40" fill="white"/>
                <Toggle id="dot" width="40" height="40" fill="white"/>
                <Toggle id="dot" width="40" height="40" fill="white" active="false"/>
                <Toggle id="dot" width="40" height="40" fill="white" active="false"/>
                <Toggle id="dot" width="40" height="40" fill="white" active="false"/>
              </Row>
            </Column>)");
    const Ref<ScrollSnap> pages = Find<ScrollSnap>("pages");
    for (int index = 0; index < 8; ++index)
        pages->AddPanel(*Node::Create("page"));
    // Counts hidden dots too, unlike the ids given to Tap: dot(3) and "dot[0]" are the same
    // toggle.
    const auto dot = [&](int index) { return Find("dots")->Children()[index]->Get<Toggle>(); };
    Advance(1);
    EXPECT_TRUE(dot(3)->IsOn()) << "the first shown dot, for the even pages";

    Tap("dot[1]"); // The second shown, for the odd pages.
    Advance(1);
    EXPECT_EQ(pages->TargetPanel(), 1);
    EXPECT_TRUE(dot(4)->IsOn() && !dot(3)->IsOn());
    pages->GoToPanel(5);
    Advance(1);
    // From page 5 the even pages 4 and 6 are equally near, and the lower one is taken.
    Tap("dot[0]");
    Advance(1);
    EXPECT_EQ(pages->TargetPanel(), 4) << "back to the nearer even page";

    // While the mark stands, the tap on the even pages' dot leaves the target at 5. The mark goes
    // by itself once the move has had time to end.
    pages->MarkButtonMove();
    pages->GoToNextPanel();
    Tap("dot[0]");
    EXPECT_EQ(pages->TargetPanel(), 5);
    Advance(2);
    EXPECT_FALSE(pages->IsButtonMoveMarked());

    // A page taken out stays, hidden, for its owner.
    const Ref<Node> out = pages->TakeOutPanel(0);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->IsActiveSelf());
    EXPECT_EQ(pages->PanelCount(), 7);
}

} // namespace

} // namespace Engine
