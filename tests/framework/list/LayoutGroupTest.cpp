#include "support/UiTest.h"

#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <optional>

using namespace Trellis;

namespace {

class RecyclingList : public UiTest {
public:
    void Open(std::string_view tag, std::string_view attributes, std::string_view cell, int count)
    {
        const Ref<Node> root = Show(Format(R"(<LayoutGroupScrollRect anchor="center" width="500" height="400">
            <Scroll><{0} {1}><Text id="cell" {2}/></{0}></Scroll></LayoutGroupScrollRect>)",
                                           tag, attributes, cell));
        owner = root->GetInChildren<LayoutGroupScrollRect>();
        List().Bind(root->FindDescendant("cell")->Get<Text>(), this,
                    [](Text& label, int index) { label.SetText(index == 1 ? "a\nb\nc" : std::to_string(index)); });
        List().ForceUpdate(count);
        Step(2);
    }

    LayoutGroup& List() { return owner->List(); }

    Ref<LayoutGroupScrollRect> owner;
};

} // namespace

TEST_F(RecyclingList, KeepsAScreenfulOfCellsThroughJumpsAndShrinking)
{
    Open("LayoutGroupList", "spacing='20'", "height='80'", 1000);
    List().ForceUpdate(1000);
    owner->ScrollRect().SetOffset({0, 50'000});
    Step();
    EXPECT_FALSE(List().CellAt(0));
    EXPECT_EQ(List().CellAt(500)->Get<Text>()->GetText(), "500");
    EXPECT_EQ(List().CellAt(500)->Get<RectTransform>()->BoundsIn(owner->Rectangle()), (Rect{-250, 120, 500, 80}));
    EXPECT_LE(List().GetNode().ChildCount(), 8);

    List().ForceUpdate(3);
    Step();
    EXPECT_FALSE(owner->ScrollRect().IsEnabled());
    EXPECT_TRUE(List().CellAt(0) && List().CellAt(2) && !List().CellAt(3));
}

TEST_F(RecyclingList, AGridCentresWhatFitsAndWraps)
{
    Open("LayoutGroupGrid", "spacing='10' spacing2='30' padding='10'", "width='150' height='100'", 7);
    EXPECT_EQ(List().GetLocalPosition(2).Min(), Vec2(14 + 320, -10));
    EXPECT_EQ(List().GetLocalPosition(3).Min(), Vec2(14, -140));
    EXPECT_EQ(List().Rectangle().Height(), 380);
}

TEST_F(RecyclingList, ACellThatGrowsMovesTheLaterOnes)
{
    Open("LayoutGroupList", "autoResize='true'", "minHeight='50'", 5);
    const float tall = List().CellAt(1)->Get<RectTransform>()->Height();
    EXPECT_GT(tall, 100);
    EXPECT_FLOAT_EQ(List().CellAt(2)->Get<RectTransform>()->AnchoredPosition().y, -50 - tall);
}

// A flow that goes on after its screen closed, such as a late answer that fills the list, finds the list and its scroll
// view torn down and its calls do nothing, rather than their handles empty.
TEST_F(RecyclingList, AListWhoseScreenWentAwayTakesLateCallsQuietly)
{
    Open("LayoutGroupList", "", "height='80'", 20);
    owner->GetNode().Destroy();
    Step();
    EXPECT_NO_THROW({
        owner->ScrollRect().SetOffset({0, 400});
        List().ForceUpdate(40);
        owner->ScrollRect().SetEnabled(true);
    });
    Step();
}

namespace {

/// A column whose rows are the lines of `rows`, measured one by one, in a window 400 high whose middle is at 0.
class MeasuredColumn : public RecyclingList {
public:
    /// `sizing` says how the column finds its rows' sizes.
    void Open(std::string_view attributes, int count, std::string_view sizing = "measureRows='true'")
    {
        for (int index = 0; index < count; ++index)
            rows.push_back(index % 3 == 1 ? "tall\nrow\nhere" : std::to_string(index));
        const Ref<Node> root = Show(Format(R"(<LayoutGroupScrollRect anchor="center" width="500" height="400">
            <Scroll><LayoutGroupList {1} {0}><Text id="cell"/></LayoutGroupList></Scroll>
            </LayoutGroupScrollRect>)",
                                           attributes, sizing));
        owner = root->GetInChildren<LayoutGroupScrollRect>();
        List().Bind(root->FindDescendant("cell")->Get<Text>(), this, [this](Text& label, int index) {
            ++filled;
            label.SetText(rows[static_cast<std::size_t>(index)]);
        });
        List().ForceUpdate(count);
        Step(2);
    }

    /// Where the row of an element is on the screen, from the window's middle.
    Rect Shown(int index)
    {
        const Ref<Node> cell = List().CellAt(index);
        return cell ? cell->Get<RectTransform>()->BoundsIn(owner->Rectangle()) : Rect{};
    }

    std::vector<std::string> rows;
    /// How often a row, or the row that measures, was filled.
    int filled = 0;
};

} // namespace

TEST_F(MeasuredColumn, RowsTakeTheHeightOfWhatTheyShow)
{
    Open("spacing='10'", 400);
    const float line = List().GetLocalPosition(0).height;
    const float tall = List().GetLocalPosition(1).height;
    EXPECT_GT(tall, 2.5f * line);
    EXPECT_FLOAT_EQ(List().GetLocalPosition(2).y, -line - 10 - tall - 10);
    EXPECT_FLOAT_EQ(Shown(1).height, tall);
    EXPECT_FLOAT_EQ(Shown(2).Max().y, 200 - line - 10 - tall - 10);

    // Far down the rows stay where their measured heights put them, and only a screenful of cells exists.
    const int far = 301;
    owner->ScrollRect().SetOffset(List().OffsetShowing(far));
    Step();
    EXPECT_FLOAT_EQ(Shown(far).Max().y, 200);
    EXPECT_EQ(List().MinShownIndex(), far);
    EXPECT_LE(List().GetNode().ChildCount(), 16);
}

TEST_F(MeasuredColumn, AColumnFromTheBottomRestsOnItOrHangsFromTheTop)
{
    struct Case {
        const char* attributes;
        int count;
        int index;
        float bottom;
        bool scrolls;
    };
    const Case cases[] = {
        {"fromBottom='true'", 2, 0, -200, false}, // Few rows rest on the bottom.
        {"fromBottom='true' padding='0 0 20 0'", 2, 0, -180, false},
        {"fromBottom='true' hangFromTop='true'", 1, 0, 200, false}, // Or hang from the top: its top is there.
        {"fromBottom='true'", 500, 0, -200, true},                  // Many start at the newest, at the bottom.
    };
    for (const auto& [attributes, count, index, bottom, scrolls] : cases) {
        SCOPED_TRACE(attributes);
        rows.clear();
        Open(attributes, count);
        const Rect row = Shown(index);
        EXPECT_FLOAT_EQ(bottom == 200 ? row.Max().y : row.y, bottom);
        EXPECT_EQ(List().EffectiveScroll(), scrolls);
        if (count > 1) // Element 1 lies above element 0.
            EXPECT_FLOAT_EQ(Shown(1).y, Shown(0).Max().y);
    }
    // Scrolled to the top, the oldest row is at the top.
    owner->ScrollRect().ScrollToTop();
    Step();
    EXPECT_FLOAT_EQ(Shown(499).Max().y, 200);
    EXPECT_FALSE(List().CellAt(0));
}

TEST_F(MeasuredColumn, TheKeyboardLiftsAListAtItsEndAndLeavesAnotherWhereItIs)
{
    struct Case {
        const char* attributes;
        int lastRow; // The one at the end, at the bottom.
        bool atEnd;
    };
    const Case cases[] = {
        {"", 299, true}, {"", 299, false}, {"fromBottom='true'", 0, true}, {"fromBottom='true'", 0, false}};
    for (const auto& [attributes, lastRow, atEnd] : cases) {
        SCOPED_TRACE(testing::Message() << attributes << (atEnd ? " at the end" : " in the middle"));
        rows.clear();
        Open(attributes, 300);
        ScrollView& view = owner->ScrollRect();
        view.SetOffset(atEnd ? view.Range() : view.Range() / 2.0f);
        Step();
        const int watched = List().MinShownIndex() + 1;
        const Rect before = Shown(watched);

        List().SetBottomInset(250);
        Step();
        if (atEnd)
            EXPECT_FLOAT_EQ(Shown(lastRow).y, -200 + 250);
        else
            EXPECT_EQ(Shown(watched), before);
    }
}

TEST_F(MeasuredColumn, LinesArrivingAtTheStartKeepTheOthersRowsAndSizes)
{
    Open("fromBottom='true'", 5);
    const float tall = List().GetLocalPosition(1).height;
    const Ref<Node> cellOfTall = List().CellAt(1);
    rows.insert(rows.begin(), {"new", "newer\nand longer"});
    List().InsertElements(0, 2);
    Step();
    EXPECT_EQ(List().CellAt(3), cellOfTall) << "the cell stays with its element";
    EXPECT_FLOAT_EQ(List().GetLocalPosition(3).height, tall);
    EXPECT_GT(List().GetLocalPosition(1).height, List().GetLocalPosition(0).height);
    EXPECT_FLOAT_EQ(Shown(2).y, Shown(1).Max().y);

    rows[0] = "now\nthree\nlines";
    List().Remeasure(0);
    Step();
    EXPECT_FLOAT_EQ(List().GetLocalPosition(0).height, tall);
    EXPECT_EQ(List().CellAt(0)->Get<Text>()->GetText(), rows[0]);
    EXPECT_FLOAT_EQ(Shown(1).y, Shown(0).Max().y);
}

TEST_F(MeasuredColumn, LinesArrivingAtTheStartAreFollowedAtTheEndAndLeaveWhatIsReadElsewhere)
{
    struct Case {
        const char* attributes;
        bool atEnd;
    };
    const Case cases[] = {{"fromBottom='true'", true}, {"fromBottom='true'", false}, {"", true}, {"", false}};
    for (const auto& [attributes, atEnd] : cases) {
        SCOPED_TRACE(testing::Message() << attributes << (atEnd ? " at the end" : " in the middle"));
        rows.clear();
        Open(attributes, 300);
        ScrollView& view = owner->ScrollRect();
        view.SetOffset(atEnd ? view.Range() : view.Range() / 2.0f);
        Step();
        const int read = List().MinShownIndex() + 1;
        const Rect before = Shown(read);
        const int last = List().ElementCount() - 1;
        const Rect lastBefore = Shown(last);

        rows.insert(rows.begin(), {"new\nline", "newer"});
        List().InsertElements(0, 2);
        Step();
        if (!atEnd)
            EXPECT_EQ(Shown(read + 2), before);
        else if (std::string_view(attributes).empty())
            EXPECT_EQ(Shown(last + 2), lastBefore) << "the end stays in sight";
        else
            EXPECT_FLOAT_EQ(Shown(0).y, -200) << "the newest line is at the bottom";
    }
}

// A column that follows the sizes of the rows it shows takes the prototype's size for the others, until it is asked to
// measure them all, as it is before scrolling to one it has not shown: a size given is taken as it is, the others are
// measured on one row, which goes afterwards; the rows stay end to end.
TEST_F(MeasuredColumn, AColumnThatFollowsItsRowsMeasuresThemAllWhenAsked)
{
    Open("fromBottom='true'", 300, "autoResize='true'");
    const float line = List().GetLocalPosition(0).height;
    EXPECT_FLOAT_EQ(List().GetLocalPosition(1).height, Shown(1).height) << "a tall row shown takes its own height";
    EXPECT_FLOAT_EQ(List().GetLocalPosition(295).height, List().GetLocalPosition(296).height)
        << "the rows never shown take the prototype's height, tall or not";
    const int children = List().GetNode().ChildCount();
    const int fills = filled;

    List().MeasureAll({{298, Vec2(500, 77)}});
    EXPECT_FLOAT_EQ(List().GetLocalPosition(298).height, 77);
    EXPECT_GT(List().GetLocalPosition(295).height, 2.5f * line);
    EXPECT_FLOAT_EQ(List().GetLocalPosition(296).height, line);
    EXPECT_EQ(filled, fills + 299) << "every row but the one given was filled to be measured";
    for (int index = 0; index + 1 < 300; ++index)
        ASSERT_FLOAT_EQ(List().GetLocalPosition(index + 1).y, List().GetLocalPosition(index).Max().y) << index;
    Step();
    EXPECT_EQ(List().GetNode().ChildCount(), children) << "the row that measured is gone";
    EXPECT_FLOAT_EQ(Shown(0).y, -200) << "the newest row stays at the bottom";
}
