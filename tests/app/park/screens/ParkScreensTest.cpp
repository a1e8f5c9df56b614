#include "support/game/ScreenTest.h"

#include "app/park/ParkInterfaces.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/screens/ParkHideUIToggleLayer.h"
#include "app/park/screens/ParkInformationPopupLayer.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Verant::Pomlet::Park {
namespace {

/// Counts what the toggle asks of the room.
struct UiOperator final : IParkUIOperator {
    std::vector<std::string> calls;
    void Show(bool isShowToggle) override { calls.push_back(isShowToggle ? "show toggle" : "show"); }
    void Hide(bool isHideToggle) override { calls.push_back(isHideToggle ? "hide toggle" : "hide"); }
};

class ParkScreensTest : public ScreenTest {
protected:
    /// Opens the switch that hides the room's interfaces, bound to `room`.
    auto OpenTheHideSwitch()
    {
        const auto toggle =
            Open(layers->AddLayerAsync<ParkHideUIToggleLayer>(LayerType::Back, SubLayerType::ParkHideUIToggleLayer));
        toggle->Init(room);
        return toggle;
    }

    static float Alpha(const ParkHideUIToggleLayer& toggle) { return toggle.GetNode().Get<CanvasGroup>()->Alpha(); }

    UiOperator room;
};

TEST_F(ParkScreensTest, TheInformationPagesStepToTheLastWhereOkReplacesNext)
{
    const auto popup = Open(
        layers->AddLayerAsync<ParkInformationPopupLayer>(LayerType::Middle, SubLayerType::ParkInformationPopupLayer));
    popup->Setup(nullptr);
    Advance(0.5);
    ASSERT_EQ(popup->PageCount(), 3);
    EXPECT_FALSE(IsShown("leftButton")) << "the first page has nothing before it";
    EXPECT_TRUE(IsShown("nextButton"));
    EXPECT_FALSE(IsShown("okButton"));
    Tap("nextButton");
    Advance(0.5);
    EXPECT_EQ(popup->CurrentPage(), 1);
    EXPECT_TRUE(IsShown("leftButton"));
    Tap("rightButton");
    Advance(0.5);
    EXPECT_EQ(popup->CurrentPage(), 2);
    EXPECT_FALSE(IsShown("nextButton"));
    EXPECT_FALSE(IsShown("rightButton"));
    Screenshot("last");
    Tap("okButton");
    WaitForGone("ParkInformationPopupLayer");
}

TEST_F(ParkScreensTest, TheHiddenInterfacesSwitchWaitsAtTheBottomAndFadesWhenTheScreenIsLeftAlone)
{
    const auto toggle = OpenTheHideSwitch();
    Advance(0.5);
    EXPECT_TRUE(room.calls.empty()) << "the switch as it starts asks nothing";

    Tap("toggle");
    EXPECT_EQ(room.calls, std::vector<std::string>{"hide"});
    toggle->MoveToBottom();
    Advance(1.2);
    EXPECT_GT(Alpha(*toggle), 0.99f) << "still within its first wait";
    Screenshot("bottom");
    Advance(1.0);
    EXPECT_LT(Alpha(*toggle), 1) << "fading after 1.5 s untouched";
    EXPECT_EQ(toggle->FadeWaitTime(), ParkHideUIToggleLayer::FadeWaitTimeLong);

    // A finger held on the screen keeps it up.
    PressPointer({30, 30});
    Advance(3);
    EXPECT_GT(Alpha(*toggle), 0.99f);
    ReleasePointer();

    // After a fade, the next trip to the bottom waits longer; coming back restores the first wait.
    toggle->MoveToBottom();
    Advance(1.8);
    EXPECT_GT(Alpha(*toggle), 0.99f);
    Advance(0.8);
    EXPECT_LT(Alpha(*toggle), 1);
    toggle->MoveToDefault();
    EXPECT_EQ(toggle->FadeWaitTime(), ParkHideUIToggleLayer::FadeWaitTimeMin);
    Advance(1);
    Tap("toggle");
    EXPECT_EQ(room.calls, (std::vector<std::string>{"hide", "show"}));
}

// The switch brought back while it fades below stays, whole, where before the end of that fade hid it again.
TEST_F(ParkScreensTest, TheHiddenInterfacesSwitchBroughtBackAsItFadesStays)
{
    const auto toggle = OpenTheHideSwitch();
    Advance(0.5);
    Tap("toggle");
    toggle->MoveToBottom();
    Advance(ParkHideUIToggleLayer::FadeWaitTimeMin + ParkHideUIToggleLayer::FadeTime / 2);
    ASSERT_LT(Alpha(*toggle), 1) << "fading";
    ASSERT_GT(Alpha(*toggle), 0) << "still fading";
    toggle->MoveToDefault();
    Advance(1);
    EXPECT_TRUE(IsShown("toggle"));
    EXPECT_FLOAT_EQ(Alpha(*toggle), 1);
}

// The header's gift box shown again for the next drop's rewards, while the last drop's box waits to slide away, stays
// for them; where before the last drop's hide came over them and took the box away.
TEST_F(ParkScreensTest, TheGiftBoxShownAgainBeforeTheLastOneSlidesAwayStays)
{
    const auto header = Open(layers->AddLayerAsync<ParkHeaderLayer>(LayerType::Back, SubLayerType::ParkHeader));
    const Ref<Node> box = header->GetNode().FindDescendant("giftBox");
    ASSERT_TRUE(box);
    header->ShowGiftBoxIcon();
    Advance(1);
    ASSERT_TRUE(box->IsActiveSelf());
    header->HideGiftBoxIcon(1);
    Advance(0.5);
    header->ShowGiftBoxIcon();
    Advance(2);
    EXPECT_TRUE(box->IsActiveSelf());
    header->HideGiftBoxIcon(1);
    Advance(2);
    EXPECT_FALSE(box->IsActiveSelf()) << "the next hide still hides it";
}

} // namespace
} // namespace Verant::Pomlet::Park
