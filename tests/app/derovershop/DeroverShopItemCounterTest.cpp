#include "support/UiTest.h"

#include "app/derovershop/DeroverShopParts.h"
#include "app/ui/widgets/DisabledButtonLook.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Icon.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

namespace {

/// Counts the presses that the counter asks its screen about.
struct Presses final : Object, IDeroverShopItemCountHandler {
    int up = 0;
    int down = 0;
    void CountUp() override { ++up; }
    void CountDown() override { ++down; }
};

bool Within(const Node& node, const Node& ancestor)
{
    for (const Node* at = &node; at; at = at->Parent().Get())
        if (at == &ancestor)
            return true;
    return false;
}

class DeroverShopItemCounterTest : public UiTest {
protected:
    DeroverShopItemCounterTest()
    {
        root = Show(R"(<Row anchor="center">
                         <DeroverShopItemCounter id="counter" template="UI/Pomlet/DeroverShop/DeroverShopItemCounter"/>
                       </Row>)");
        counter = Find<DeroverShopItemCounter>("counter");
        counter->Init(*presses);
    }

    /// What is drawn over the minus that is not the minus itself, as a wash beside it would be.
    std::vector<std::string> DrawnOverTheMinus()
    {
        const Node& minus = *Find("subButton");
        const Rect place = minus.Get<RectTransform>()->WorldBounds();
        std::vector<std::string> over;
        for (const Ref<Graphic>& graphic : root->GetAllInChildren<Graphic>()) {
            const Node& node = graphic->GetNode();
            if (!Within(node, minus) && graphic->Alpha() > 0 &&
                node.Get<RectTransform>()->WorldBounds().Overlaps(place))
                over.push_back(node.Name());
        }
        return over;
    }

    Ref<Node> root;
    Ref<Presses> presses = Make<Presses>();
    Ref<DeroverShopItemCounter> counter;
};

} // namespace

// At none the minus is off in the plain off look, its sign in ink with nothing laid over it, and takes no press; at one
// it is on again and asks the screen.
TEST_F(DeroverShopItemCounterTest, TheMinusAtNoneIsOffInThePlainLookAndOnAgainAtOne)
{
    const auto minus = Find<Q7Button>("subButton");
    EXPECT_FALSE(minus->IsInteractable());
    EXPECT_EQ(minus->GetNode().Get<Panel>()->Fill(), DisabledButtonLook::Face);
    EXPECT_EQ(minus->GetNode().GetAllInChildren<Icon>().front()->GetColor(), DisabledButtonLook::Label);
    EXPECT_EQ(DrawnOverTheMinus(), std::vector<std::string>{})
        << "a wash over the minus takes its sign's contrast away";

    counter->SetCount(1);
    EXPECT_TRUE(minus->IsInteractable());
    EXPECT_NE(minus->GetNode().Get<Panel>()->Fill(), DisabledButtonLook::Face);
    Tap("subButton");
    Tap("addButton");
    EXPECT_EQ(presses->down, 1);
    EXPECT_EQ(presses->up, 1);
}

} // namespace Verant::Pomlet
