#include "support/game/VisitGameJourney.h"

#include "app/island/PotHideUIMenu.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visit/PotVisitScene.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"

namespace Verant::Pomlet {

namespace {

/// The hide button of the islands, which clears their interface away for a look at the island.
class IslandHideInterfaceJourney : public VisitGameJourney {
protected:
    /// Whether any of the target lies on the screen: the header and the footer slide off it, still active.
    bool InSight(std::string_view target)
    {
        return IsShown(target) && BoundsOf(target).Overlaps(Rect{0, 0, Screen::Width, Screen::Height});
    }
    void WaitForSight(std::string_view target, bool seen)
    {
        RunUntil([&] { return InSight(target) == seen; }, std::string(target) + (seen ? " in sight" : " out of sight"));
    }

    /// Where the reload button stands, from the bottom of the screen.
    float ReloadButtonRow() { return BoundsOf("reloadButton").y; }

    /// Presses the hide button and waits until it has come to rest below, with the footer and the header gone.
    void HideTheInterface(std::string_view footerButton, std::string_view headerButton)
    {
        const float reloadRow = ReloadButtonRow();
        Tap("hideUIButton");
        WaitForSight(footerButton, false);
        WaitForSight(headerButton, false);
        Advance(0.5);
        EXPECT_TRUE(WaitFor<PotHideUIMenu>()->IsHide().Value());
        EXPECT_LT(ReloadButtonRow(), reloadRow) << "the reload button waits below";
        const Ref<GlobalHeader> status = WaitFor<GlobalHeader>();
        EXPECT_FALSE(status->IsShowHeader()) << "the status header stays";
    }

    void ShowTheInterface(std::string_view footerButton, std::string_view headerButton)
    {
        Tap("hideUIButton");
        WaitForSight(footerButton, true);
        WaitForSight(headerButton, true);
        Advance(0.5);
        EXPECT_FALSE(WaitFor<PotHideUIMenu>()->IsHide().Value());
        const Ref<GlobalHeader> status = WaitFor<GlobalHeader>();
        EXPECT_TRUE(status->IsShowHeader());
    }
};

} // namespace

// On the home island and on a visited one, the hide button takes the header, the footer, the status header and the
// ticker away and sends the reload button down to wait, and brings them all back; the button itself slides down
// while the interface is away and back up with it.
TEST_F(IslandHideInterfaceJourney, TheInterfaceClearsAwayForALookAtTheIslandAndComesBack)
{
    ArriveHome();
    for (const std::string language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        if (language != "ja") {
            ChangeLanguage(language);
            WaitForIslandTaps();
        }
        const Rect shownAt = BoundsOf("hideUIButton");
        HideTheInterface("coordToggle", "settingButton");
        EXPECT_NEAR(BoundsOf("hideUIButton").y, shownAt.y - PotHideUIMenu::HideDistance, 1);
        Screenshot("home-hidden-" + language);
        ShowTheInterface("coordToggle", "settingButton");
        EXPECT_NEAR(BoundsOf("hideUIButton").y, shownAt.y, 1);
        Screenshot("home-shown-" + language);

        ChooseVisit("randomButton");
        WaitForVisitedIsland();
        HideTheInterface("friendButton", "profileButton");
        Screenshot("visit-hidden-" + language);
        ShowTheInterface("friendButton", "profileButton");
        Screenshot("visit-shown-" + language);
        Tap("backButton");
        WaitForHomeAgain();
        WaitForIslandTaps();
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// The heart link let go while the interface is cleared away takes the hide button with the interface; linked again,
// the interface comes back whole, and the button with it, ready to clear it away again.
TEST_F(IslandHideInterfaceJourney, TheInterfaceHiddenAsTheHeartLinkEndsComesBackWithTheLink)
{
    ArriveHome();
    Advance(1);
    HideTheInterface("coordToggle", "settingButton");
    const Ref<Node> diz = FindAll("Diz").front();
    TapAt(OnScreen(diz->WorldPosition() + Vec3(0, 4.8f, 0)));
    Tap("connectOffButton");
    WaitForGone("hideUIButton");

    TapAt(OnScreen(diz->WorldPosition() + Vec3(0, 4.8f, 0)));
    WaitFor("okButton");
    Advance(0.3); // A tap on the island holds the buttons for a moment.
    Tap("okButton");
    WaitForGone("okButton");
    WaitForSight("coordToggle", true);
    WaitForSight("settingButton", true);
    WaitFor("hideUIButton");
    Advance(0.5);
    EXPECT_FALSE(WaitFor<PotHideUIMenu>()->IsHide().Value());
    EXPECT_TRUE(WaitFor<GlobalHeader>()->IsShowHeader());
    Screenshot("linked-again");
    HideTheInterface("coordToggle", "settingButton");
}

// The interface cleared away on a visited island, whose reload button waits below, is tapped there: the island loads
// afresh with its interface shown and the button in its own place. Pressed while the visitor still arrives, the hide
// button clears the interface away at once and sends the reload button down, where it fades once untouched; where
// before the load kept the cleared interface with the button up at the left and a hide button that had hidden nothing,
// whose first press did nothing.
TEST_F(IslandHideInterfaceJourney, AnIslandLoadedAgainComesWithItsInterfaceAndTheHideButtonWorksAsTheVisitorArrives)
{
    ArriveHome();
    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    Advance(1);
    const float reloadRow = ReloadButtonRow();
    HideTheInterface("friendButton", "profileButton");
    for (const double moment : {0.1, 0.4}) {
        SCOPED_TRACE(moment);
        Tap("reloadButton");
        RunUntil([&] { return SceneLoads(); }, "the island loading again");
        const Ref<PotVisitScene> visit = WaitFor<PotVisitScene>();
        RunUntil([&] { return !SceneLoads() && visit->IsArriving() && IsShown("hideUIButton"); },
                 "the visitor arriving");
        Advance(moment);
        ASSERT_TRUE(visit->IsArriving());
        EXPECT_TRUE(InSight("friendButton")) << "the footer";
        EXPECT_TRUE(InSight("profileButton")) << "the header";
        EXPECT_FALSE(WaitFor<PotHideUIMenu>()->IsHide().Value());
        EXPECT_NEAR(ReloadButtonRow(), reloadRow, 1) << "the reload button in its own place";
        Screenshot(Format("loaded-again-{0}", moment));

        TapAt(BoundsOf("hideUIButton").Center());
        WaitForSight("friendButton", false);
        WaitForSight("profileButton", false);
        Advance(0.5);
        EXPECT_TRUE(WaitFor<PotHideUIMenu>()->IsHide().Value());
        EXPECT_LT(ReloadButtonRow(), reloadRow) << "the reload button waits below";
        Screenshot(Format("hidden-as-the-visitor-arrives-{0}", moment));
        Advance(PotReloadButtonLayer::AutoHideSeconds + PotReloadButtonLayer::FadeSeconds);
        EXPECT_FALSE(IsShown("reloadButton")) << "the reload button fades once untouched";
        // A touch on the sky above the island brings it back.
        TapAt({Screen::Width / 2.0f, Screen::Height - 200.0f});
        WaitFor("reloadButton");
        Advance(0.5);
    }
}

// The eye pressed again at any moment after it cleared the interface away brings the reload button back to its own
// place with the header and the footer, and it stays there; where before, pressed as the button faded from below, 3 s
// after the last touch, the fade's end hid it again, on the home island and on a visited one alike.
TEST_F(IslandHideInterfaceJourney, TheReloadButtonComesBackWithTheInterfaceWhenItWasFadingBelow)
{
    ArriveHome();
    const auto pressTheEyeAgainAfterEachWait = [&](std::string_view footerButton, std::string_view headerButton) {
        Advance(1);
        const float reloadRow = ReloadButtonRow();
        for (const double wait : {0.5, 1.0, 2.0, 3.0, 4.0, 6.0}) {
            SCOPED_TRACE(wait);
            TapAt(BoundsOf("hideUIButton").Center());
            Advance(wait);
            TapAt(BoundsOf("hideUIButton").Center());
            WaitForSight(footerButton, true);
            WaitForSight(headerButton, true);
            Advance(PotReloadButtonLayer::AutoHideSeconds + PotReloadButtonLayer::FadeSeconds + 0.5);
            EXPECT_FALSE(WaitFor<PotHideUIMenu>()->IsHide().Value());
            ASSERT_TRUE(IsShown("reloadButton")) << "the reload button came back";
            EXPECT_NEAR(ReloadButtonRow(), reloadRow, 1) << "the reload button in its own place";
            EXPECT_NEAR(CanvasGroup::AlphaOf(*FindAll("reloadButton").front()), 1, 0.01f);
        }
    };
    pressTheEyeAgainAfterEachWait("coordToggle", "settingButton");
    Screenshot("home-after-the-last-wait");

    ChooseVisit("randomButton");
    WaitForVisitedIsland();
    pressTheEyeAgainAfterEachWait("friendButton", "profileButton");
    Screenshot("visit-after-the-last-wait");
}

} // namespace Verant::Pomlet
