#include "support/UiTest.h"

#include "engine/ui/Text.h"
#include "framework/list/LayoutGroupScrollRect.h"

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
