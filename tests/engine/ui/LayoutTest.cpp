/*
 * Checks the rectangles that layout gives to nodes, both from markup and after changes made in
 * code. Most tests reduce a container to one line of rounded numbers, its own size followed by the
 * frame of each active child, and compare that text. A small component with predictable
 * measurements stands in for real text, so the expected figures can be worked out by hand. Reading
 * a frame straight after a change, without stepping a frame, is deliberate: the layout has to be
 * up to date whenever it is asked. The later tests cover remembered measurements, anchors, changes
 * of parent and the resize signal.
 */
#include "support/UiTest.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/layout/LayoutContent.h"

namespace Engine {

namespace {

/// Stands in for a text with round figures: it is `length` long and wraps into lines of 10.
class Words final : public UiComponent, public LayoutContent {
public:
    float PreferredWidth() override { return length; }
    // The width is held at 1 or more to avoid dividing by zero. Taking off 0.001 keeps a rounding
    // slip from adding a line: 20 in a width of 19.9999 is still one line. A length of 300 in a
    // width of 100 gives three lines, so 30.
    float PreferredHeight(float width) override { return 10 * std::ceil(length / std::max(width, 1.0f) - 0.001f); }
    // Describing the length as a field is what lets the markup set it as an attribute.
    void Describe(Fields& fields) override { FIELDS(length); }

private:
    float length = 0;
};

REGISTER_COMPONENT(Words);

class LayoutTest : public UiTest {
protected:
    /// "left top width height" of each child, from the top left of the parent.
    static std::string FramesIn(Node& parent)
    {
        const Rect outer = parent.Get<RectTransform>()->WorldBounds();
        std::string frames = Format("{0}x{1}:", RoundToInt(outer.width), RoundToInt(outer.height));
        for (const Ref<Node>& child : parent.Children()) {
            // Only the child's own switch is looked at, so the frames inside a hidden parent can
            // be listed too.
            if (!child || !child->IsActiveSelf())
                continue;
            const Rect box = child->Get<RectTransform>()->WorldBounds();
            // World y grows upwards, so the distance from the top is the parent's upper edge less
            // the child's.
            frames += Format(" [{0} {1} {2} {3}]", RoundToInt(box.x - outer.x), RoundToInt(outer.Max().y - box.Max().y),
                             RoundToInt(box.width), RoundToInt(box.height));
        }
        return frames;
    }

    /// Shows an element that is as large as it asks to be.
    Ref<Node> ShowAlone(const std::string& xml) { return Show("<Stack align='start'>" + xml + "</Stack>")->Child(0); }
};

// In the first case the width is 20 + 30 + 10 + 50 + 20 = 130, as the padding gives the vertical
// sides first. The height is 5 + 40 + 5 = 50, and the lower child is centered at 5 + (40 - 10) / 2
// = 20. Where a row is too narrow, the long text gets what the others leave: 200 - 40 - 60 = 100,
// so 300 wraps into three lines.
TEST_F(LayoutTest, ContainersPlaceTheirChildren)
{
    // Each pair holds the markup and the expected frames. Growing children share what is left by
    // weight: 100 - 10 = 90 splits into 30 and 60. A child with an anchor stays out of the flow
    // and ignores the padding. Its margin runs top, right, bottom, left, so '1 2 3 4' in 200x100
    // leaves 194x96 at (4, 1).
    const std::pair<const char*, const char*> cases[] = {
        {"<Row gap='10' padding='5 20'><Node width='30' height='40'/><Words length='50'/></Row>",
         "130x50: [20 5 30 40] [60 20 50 10]"},
        {"<Row width='200' align='end'><Node width='30' height='40'/><Spacer/><Words length='50' margin='0 5'/></Row>",
         "200x40: [0 0 30 40] [30 40 110 0] [145 30 50 10]"},
        {"<Row width='200' justify='between'><Words length='20'/><Words length='20'/><Words length='20'/></Row>",
         "200x10: [0 0 20 10] [90 0 20 10] [180 0 20 10]"},
        // Equal shares are equal, and wide enough for the longer label.
        {"<Row><Words length='20' grow='1'/><Words length='70' grow='1'/></Row>", "140x10: [0 0 70 10] [70 0 70 10]"},
        {"<Row width='300'><Words length='9' grow='1' maxWidth='50'/><Words length='9' grow='1'/></Row>",
         "300x10: [0 0 50 10] [50 0 250 10]"},
        // The long text wraps; the short one and the fixed box keep their size.
        {"<Row width='200' align='start'><Words length='300'/><Words length='40'/><Node width='60' height='5'/></Row>",
         "200x30: [0 0 100 30] [100 0 40 10] [140 0 60 5]"},
        {"<Row width='100' wrap='true' gap='10 4'><Words length='45'/><Words length='45'/><Words length='45'/></Row>",
         "100x24: [0 0 45 10] [55 0 45 10] [0 14 45 10]"},
        {"<Column width='100' gap='5'><Words length='250'/><Node width='20' height='20'/>"
         "<Words length='30' alignSelf='end'/><Node aspect='2'/></Column>",
         "100x125: [0 0 100 30] [40 35 20 20] [70 60 30 10] [0 75 100 50]"},
        {"<Column width='10' height='100'><Node height='10'/><Node grow='1'/><Node grow='2'/></Column>",
         "10x100: [0 0 10 10] [0 10 10 30] [0 40 10 60]"},
        // Only what holds a scroll view gives way in a column.
        {"<Column width='10' maxHeight='100'><Words length='30'/><Stack><Scroll><Node height='500'/></Scroll></Stack>"
         "<Node height='20'/></Column>",
         "10x100: [0 0 10 30] [0 30 10 50] [0 80 10 20]"},
        {"<Grid width='110' columns='2' gap='10'><Words length='120'/><Words length='9'/><Words length='9'/></Grid>",
         "110x50: [0 0 50 30] [60 0 50 30] [0 40 50 10]"},
        {"<Grid width='100' cell='40 20' justify='center'><Stack/><Stack/><Stack/></Grid>",
         "100x40: [10 0 40 20] [50 0 40 20] [10 20 40 20]"},
        {"<Panel padding='10'><Words length='60'/><Node width='20' height='30'/><Node active='false' "
         "width='999'/></Panel>",
         "80x50: [10 10 60 30] [30 10 20 30]"},
        {"<Row width='200' height='100' padding='30'><Node anchor='fill' margin='1 2 3 4'/><Words anchor='top' "
         "length='9'/>"
         "<Node anchor='bottom' width='50' height='20'/><Words anchor='bottom-right' margin='5' length='40'/>"
         "<Node anchor='0.25 0.5' width='10' height='10' offset='5 10'/></Row>",
         "200x100: [4 1 194 96] [0 0 200 10] [75 80 50 20] [155 85 40 10] [50 35 10 10]"},
        // A plain node in between takes part too.
        {"<Row><Node><Words length='25'/></Node></Row>", "25x10: [0 0 25 10]"},
    };
    // The markup is printed on a failure, since the frames alone would not tell which case it was.
    for (const auto& [xml, frames] : cases)
        EXPECT_EQ(FramesIn(*ShowAlone(xml)), frames) << xml;
}

TEST_F(LayoutTest, ChangesShowAtOnceAndAnOffsetSurvivesThem)
{
    const Ref<Node> row =
        ShowAlone("<Row><Node id='a' width='10' height='10'/><Node id='b' width='20' height='10'/></Row>");
    const Ref<Node> a = Find("a");
    // The row goes on placing the node, and this shift of 3 downwards is added on top. The copy
    // made next carries it along.
    Find<RectTransform>("b")->SetAnchoredY(-3);
    const Ref<Node> copy = Instantiate(Find("b"), row);
    EXPECT_EQ(FramesIn(*row), "50x10: [0 0 10 10] [10 3 20 10] [30 3 20 10]");

    a->SetActive(false);
    // The row is now 5 + 20 = 25 wide, because the hidden node takes no room.
    copy->Get<RectTransform>()->SetWidth(5);
    copy->SetAsFirstSibling();
    EXPECT_EQ(FramesIn(*row), "25x10: [0 3 5 10] [5 3 20 10]");

    // The copy has to leave the row at once, although no frame is stepped before the next reading.
    copy->Destroy();
    a->SetActive(true);
    EXPECT_EQ(FramesIn(*row), "30x10: [0 0 10 10] [10 3 20 10]");
}

TEST_F(LayoutTest, HiddenNodesCanBeMeasured)
{
    const Ref<Node> cell =
        ShowAlone("<Column width='100'><Column active='false'><Words length='150'/></Column></Column>")->Child(0);
    const Ref<RectTransform> frame = cell->Get<RectTransform>();
    // The words are 150 long in a width of 100, so they need two lines, 20 in all. The copy added
    // below doubles that, which shows that the first answer is not kept after a child arrives.
    EXPECT_EQ(frame->PreferredHeight(frame->Width()), 20);
    Instantiate(cell->Child(0), cell);
    EXPECT_EQ(frame->PreferredHeight(frame->Width()), 40);
}

// A part that appears makes each of its rectangles forget, and each change stops at the first rectangle that has
// forgotten since; what was worked out in between has to be forgotten all the way up again.
TEST_F(LayoutTest, AChangeInAPartThatAppearedReachesEveryRectangleAbove)
{
    const Ref<Node> column = ShowAlone("<Column width='100'><Node height='5'/><Column active='false'>"
                                       "<Column><Node height='10'/></Column></Column></Column>");
    const Ref<Node> part = column->Child(1);
    const Ref<RectTransform> inner = part->Child(0)->Get<RectTransform>();
    const Ref<RectTransform> leaf = part->Child(0)->Child(0)->Get<RectTransform>();
    // Measures once while the part is hidden, so the column holds an answer of 5 that the
    // following changes must replace.
    EXPECT_EQ(FramesIn(*column), "100x5: [0 0 100 5]");

    part->SetActive(true);
    leaf->SetHeight(20);
    EXPECT_EQ(FramesIn(*column), "100x25: [0 0 100 5] [0 5 100 20]");

    part->SetActive(false);
    part->SetActive(true);
    // Asks the middle rectangle alone. It then holds an answer again, while those above it have
    // not been asked since the part came back. The next change to the leaf must still get through
    // to the column: 5 + 40 = 45.
    EXPECT_EQ(inner->PreferredHeight(100), 20);
    leaf->SetHeight(40);
    EXPECT_EQ(FramesIn(*column), "100x45: [0 0 100 5] [0 5 100 40]");
    EXPECT_EQ(FramesIn(*part), "100x40: [0 0 100 40]");
}

// A part hidden and shown again keeps what it had worked out, as a recycled row does, yet sees every change made below
// it meanwhile: a size, a child shown, a content switched off.
TEST_F(LayoutTest, APartShownAgainSeesWhatChangedBelowItWhileHidden)
{
    const Ref<Node> column = ShowAlone("<Column width='100'><Column><Node height='10'/>"
                                       "<Node height='7' active='false'/><Words length='150'/></Column></Column>");
    const Ref<Node> part = column->Child(0);
    // Has to come before the part is hidden, so that there is a remembered result which could go
    // stale.
    EXPECT_EQ(FramesIn(*part), "100x30: [0 0 100 10] [0 10 100 20]");

    part->SetActive(false);
    part->Child(0)->Get<RectTransform>()->SetHeight(15);
    part->Child(1)->SetActive(true);
    // Switching off the component leaves its node in the column with no height, hence the last
    // frame of 0. The total is 15 + 7 = 22.
    part->Child(2)->Get<Words>()->SetEnabled(false);
    part->SetActive(true);
    EXPECT_EQ(FramesIn(*part), "100x22: [0 0 100 15] [0 15 100 7] [0 22 100 0]");
    EXPECT_EQ(FramesIn(*column), "100x22: [0 0 100 22]");

    // Hiding and showing with no change in between must give the same frames again.
    part->SetActive(false);
    part->SetActive(true);
    EXPECT_EQ(FramesIn(*column), "100x22: [0 0 100 22]");
}

TEST_F(LayoutTest, AnchorsSizeDeltaAndOffsetsAgree)
{
    const Ref<Node> parent = ShowAlone("<Stack width='200' height='100'/>");
    const Ref<RectTransform> bar = RectTransform::Create("bar", parent);
    bar->SetPivot({0, 1});
    bar->SetAnchors({0, 1}, {1, 1});
    // The anchors span the parent's top edge, so the width is the parent's 200 less 20 and the
    // height is 30. With the pivot at the top left, the bar hangs down from that corner.
    bar->SetSizeDelta({-20, 30});
    EXPECT_EQ(FramesIn(*parent), "200x100: [0 0 180 30]");

    // The offsets begin at (0, -30) and (-20, 0) and become (10, -35) and (-20, -15). Moving one
    // corner must leave the other where it is.
    bar->SetOffsetMin(bar->OffsetMin() + Vec2(10, -5));
    bar->SetOffsetMax(bar->OffsetMax() + Vec2(0, -15));
    // Offsets are kept from the anchors, so in a width of 300 the bar runs from 10 to 280, which
    // is 270. The size delta is the difference of the two offsets, (-30, 20), whatever the
    // parent's width.
    parent->Get<RectTransform>()->SetWidth(300);
    EXPECT_EQ(FramesIn(*parent), "300x100: [10 15 270 20]");
    EXPECT_EQ(bar->SizeDelta(), Vec2(-30, 20));
}

TEST_F(LayoutTest, MovingTheNodeMovesTheRectangleExceptIntoARow)
{
    Show("<Stack><Node id='icon' anchor='top-left' width='10' height='10'/><Row id='row' anchor='bottom' height='10'/>"
         "<Stack id='other' anchor='right' width='100'/></Stack>");
    const Ref<RectTransform> icon = Find<RectTransform>("icon");
    // The canvas is 1334 high and the anchor is at its top, so a world y of 1000 reads as 1000 -
    // 1334 = -334.
    icon->GetNode().SetWorldPosition({100, 1000, 0});
    EXPECT_EQ(icon->AnchoredPosition(), Vec2(100, -334));

    icon->GetNode().SetParent(Find("other"), Keep::World);
    EXPECT_EQ(icon->WorldBounds(), (Rect{100, 990, 10, 10}));

    // With its anchors the icon would keep a place of its own inside the row. Once they are
    // cleared the row decides, and its first slot wins over the request to keep the world
    // position.
    icon->ClearAnchors();
    icon->GetNode().SetParent(Find("row"), Keep::World);
    EXPECT_EQ(icon->WorldBounds(), (Rect{0, 0, 10, 10}));
}

TEST_F(LayoutTest, AResizeIsAnnouncedOnceInTheFrame)
{
    const Ref<RectTransform> box = ShowAlone("<Node width='10' height='10'/>")->Get<RectTransform>();
    // Lets the first layout settle before the handler is connected, so that only the changes below
    // are recorded.
    Step();
    std::vector<float> widths;
    box->onResized.Connect(this, [&] { widths.push_back(box->Width()); });
    box->SetWidth(20);
    box->SetWidth(30);
    // The two widths set in one frame give a single call with the last value, and the further
    // frames show that it is not repeated.
    Step(3);
    EXPECT_EQ(widths, std::vector<float>{30});
}

} // namespace

} // namespace Engine
