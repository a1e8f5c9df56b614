#include "support/game/ScreenTest.h"

#include "app/core/UserPrefs.h"
#include "app/home/PotHeader.h"
#include "app/home/PotMainEventHeader.h"
#include "app/island/PotHideUIMenu.h"
#include "app/island/PotReloadButtonLayer.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"

#include <set>

#include "eventmenu/eventmenu.pb.h"

namespace Verant::Pomlet {

namespace {

/// A notice model that the test raises and withdraws notices on.
class Notices final : public IUserNoticeModel {
public:
    bool Exists(NoticeType key) const override { return raised.contains(key); }
    DateTime ExpireTime(NoticeType key) const override
    {
        return Exists(key) ? DateTime::Latest() : DateTime::Earliest();
    }
    const Observable<NoticeType>& AddSubject() const override { return added; }
    const Observable<NoticeType>& RemoveSubject() const override { return removed; }

    void Raise(NoticeType key)
    {
        raised.insert(key);
        added.OnNext(key);
    }
    void Withdraw(NoticeType key)
    {
        raised.erase(key);
        removed.OnNext(key);
    }

    std::set<NoticeType> raised;

private:
    Subject<NoticeType> added;
    Subject<NoticeType> removed;
};

class HomeScreenTest : public ScreenTest {
protected:
    static ::eventmenu::GetEventMenuListReply Events(const std::vector<bool>& badges)
    {
        ::eventmenu::GetEventMenuListReply list;
        for (const bool badge : badges) {
            auto& item = *list.add_event_menu_list();
            item.set_tap_path("quest");
            item.set_has_badge(badge);
        }
        return list;
    }
};

} // namespace

TEST_F(HomeScreenTest, AHigherBadgeHidesTheLowerOnesOfItsGroupAndTheTutorialHidesThemAll)
{
    const auto header = Open(layers->AddLayerAsync<PotHeader>(LayerType::Back, SubLayerType::PotHeader));
    Notices notices;
    notices.raised = {NoticeType::QuestClear, NoticeType::Quest, NoticeType::Giftbox};
    const Ref<UserPrefs> prefs = Make<UserPrefs>("secret");
    std::vector<Pot::MainMenuType> tapped;
    header->Setup(notices, {this, [&](Pot::MainMenuType type) { tapped.push_back(type); }}, {}, *prefs);
    // The quest clear has no button here, yet it keeps the quest's badge hidden.
    EXPECT_FALSE(header->IsShowButton(NoticeType::Quest));
    EXPECT_TRUE(header->IsShowButton(NoticeType::Giftbox));
    notices.Withdraw(NoticeType::QuestClear);
    EXPECT_FALSE(header->IsShowButton(NoticeType::Quest));
    header->UpdateBadge();
    EXPECT_TRUE(header->IsShowButton(NoticeType::Quest));
    notices.Raise(NoticeType::Friend);
    EXPECT_TRUE(header->IsShowButton(NoticeType::Friend));
    Advance(0.3);
    Screenshot("badges");

    header->SetTutorial();
    notices.Raise(NoticeType::Infomation);
    EXPECT_FALSE(header->IsShowButton(NoticeType::Giftbox));
    EXPECT_FALSE(header->IsShowButton(NoticeType::Infomation));
    header->EndTutorial();
    EXPECT_TRUE(header->IsShowButton(NoticeType::Infomation));

    Tap("giftboxButton");
    EXPECT_EQ(tapped, std::vector{Pot::MainMenuType::Giftbox});

    // A present flies into the gift box button and is gone when it arrives.
    const Ref<Node> present = header->GetNode().FindDescendant("presentRoot");
    ASSERT_TRUE(present);
    const Vec3 fullSize = present->LocalScale();
    header->PlayMiniPomletPresentGet({200, 400});
    Advance(0.2);
    EXPECT_TRUE(IsShown("presentRoot"));
    Advance(0.5);
    EXPECT_FALSE(IsShown("presentRoot"));
    // The next present sets off as large as the first, not at the size where the first one vanished.
    header->PlayMiniPomletPresentGet({200, 400});
    EXPECT_EQ(present->LocalScale(), fullSize);
}

TEST_F(HomeScreenTest, ExclusiveGroupsHideChildrenUnderTheirParentsOnly)
{
    struct Case {
        std::set<NoticeType> present;
        NoticeType parent;
        std::set<NoticeType> hidden;
    };
    const Case cases[] = {
        {{NoticeType::QuestClear, NoticeType::MissionClear, NoticeType::Quest},
         NoticeType::Unknown,
         {NoticeType::MissionClear, NoticeType::Quest}},
        {{NoticeType::MissionClear, NoticeType::Quest}, NoticeType::Unknown, {NoticeType::Quest}},
        {{NoticeType::DuroYellSend, NoticeType::DuroYellRecieve}, NoticeType::Unknown, {NoticeType::DuroYellSend}},
        {{NoticeType::DuroYellRecieve}, NoticeType::DuroYellSend, {}},
        {{NoticeType::Quest}, NoticeType::QuestClear, {NoticeType::Quest}},
    };
    for (const Case& row : cases) {
        const PotHeader::NoticeCheck present = [&](NoticeType key) { return row.present.contains(key); };
        EXPECT_EQ(PotHeader::GetExclusiveChildBadges(present, row.parent), row.hidden);
    }
    const PotHeader::NoticeCheck onlySend = [](NoticeType key) { return key == NoticeType::DuroYellSend; };
    EXPECT_FALSE(PotHeader::HasExclusiveParentBadge(onlySend, NoticeType::DuroYellRecieve));
    const PotHeader::NoticeCheck onlyMission = [](NoticeType key) { return key == NoticeType::MissionClear; };
    EXPECT_TRUE(PotHeader::HasExclusiveParentBadge(onlyMission, NoticeType::Quest));
}

TEST_F(HomeScreenTest, TheEventStripSlidesOutWithABannerAnEntryAndHidesWithoutEntries)
{
    const auto header = Open(layers->AddLayerAsync<PotHeader>(LayerType::Back, SubLayerType::PotHeader));
    std::vector<std::string> tapped;
    const auto events = Events({false, true, false});
    header->SetupEvent(&events,
                       {this, [&](const ::eventmenu::EventMenuItem& item) { tapped.push_back(item.tap_path()); }});
    Advance(0.3);
    const auto strip = WaitFor<PotMainEventHeader>();
    ASSERT_EQ(strip->Items().size(), 3U);
    EXPECT_TRUE(IsShown("eventBadge"));
    EXPECT_FALSE(strip->Items()[0]->GetNode().Find("bannerBadge")->IsActiveInHierarchy());
    EXPECT_TRUE(strip->Items()[1]->GetNode().Find("bannerBadge")->IsActiveInHierarchy());

    // The open strip lies below the menu column, which stays; a second tap slides it back.
    Tap("eventHeader/button");
    Advance(0.5);
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_TRUE(IsShown("settingButton"));
    EXPECT_FALSE(BoundsOf("bannerView").Overlaps(BoundsOf("menuColumn")));
    // Its window ends inside the screen, and so does the last banner once scrolled to: what does not fit is scrolled
    // to, not cut off by the screen's edge.
    const float screenRight = BoundsOf("eventHeader").Max().x;
    EXPECT_LT(BoundsOf("bannerView").Max().x, screenRight);
    // At either end of its scroll the window shows each banner in it whole, none cut at its edges.
    const auto expectWholeBanners = [&](const char* end) {
        const Rect window = Find<RectTransform>("bannerView")->WorldBounds();
        for (const Ref<PotMainEventItem>& item : strip->Items()) {
            const Rect banner = item->GetNode().Get<RectTransform>()->WorldBounds();
            const Rect seen = banner.Intersection(window);
            EXPECT_TRUE(seen.IsEmpty() || seen.width > banner.width - 1) << "a banner is cut at the " << end;
        }
    };
    expectWholeBanners("start");
    Find<ScrollView>("bannerView")->SetHorizontalNormalizedPosition(1);
    Step(2);
    EXPECT_LT(strip->Items().back()->GetNode().Get<RectTransform>()->WorldBounds().Max().x, screenRight);
    expectWholeBanners("end");
    Screenshot("open");
    Tap(strip->Items()[1]->GetNode());
    EXPECT_EQ(tapped, std::vector<std::string>{"quest"});
    Tap("eventHeader/button");
    Advance(0.5);
    EXPECT_FALSE(strip->IsOpen());
    EXPECT_TRUE(IsShown("settingButton"));

    // A newer list while open snaps the strip shut at once; an empty one hides the event button.
    Tap("eventHeader/button");
    Advance(0.5);
    const auto fewer = Events({false});
    header->UpdateEvent(&fewer);
    EXPECT_FALSE(strip->IsOpen());
    EXPECT_EQ(strip->Items().size(), 1U);
    EXPECT_FALSE(IsShown("eventBadge"));
    header->UpdateEvent(nullptr);
    Advance(0.2);
    EXPECT_FALSE(IsShown("eventHeader/button"));
}

TEST_F(HomeScreenTest, TheReloadButtonBelowHidesWhenUntouchedAndComesBackOnATouch)
{
    const auto reload =
        Open(layers->AddLayerAsync<PotReloadButtonLayer>(LayerType::Back, SubLayerType::PotReloadButtonLayer));
    Advance(0.5);
    reload->MoveToBottom();
    Advance(1);
    EXPECT_TRUE(IsShown("reloadButton"));
    Advance(3);
    EXPECT_FALSE(IsShown("reloadButton"));

    // A touch anywhere brings it back, and it waits three seconds again.
    TapAt({375, 700});
    Advance(1);
    EXPECT_TRUE(IsShown("reloadButton"));
    reload->MoveToDefault();
    Advance(5);
    EXPECT_TRUE(IsShown("reloadButton"));
}

// A visited island gives the button its place as soon as the layer is added, before anything has laid the layer out,
// and the button comes back to that place under the top left corner each time the interface does.
TEST_F(HomeScreenTest, TheReloadButtonComesBackToThePlaceItWasGivenBeforeItsLayerWasLaidOut)
{
    constexpr float top = 344;
    const auto reload =
        Await(layers->AddLayerAsync<PotReloadButtonLayer>(LayerType::Back, SubLayerType::PotReloadButtonLayer));
    reload->SetDefaultTop(top);
    Advance(0.5);
    const Ref<RectTransform> layer = reload->GetNode().Get<RectTransform>();
    const Rect screen = layer->ScreenBounds();
    const float pixelsPerUnit = screen.width / layer->Width();
    const auto expectInItsPlace = [&](std::string_view when) {
        const Rect button = BoundsOf("reloadButton");
        EXPECT_NEAR(screen.Max().y - button.Max().y, top * pixelsPerUnit, 1) << when;
        EXPECT_LT(button.x - screen.x, screen.width / 4) << when << ": the button keeps to the left";
    };
    expectInItsPlace("at first");

    for (int round = 0; round < 2; ++round) {
        reload->MoveToBottom();
        Advance(1);
        reload->MoveToDefault();
        Advance(1);
        expectInItsPlace("after the interface came back");
    }
}

// The hide button slides down and turns its arrow to point up, then tells what it hides; pressed again, it comes back
// the same way. Its slide takes 0.3 s, easing out, and its arrow's turn half that.
TEST_F(HomeScreenTest, TheHideButtonSlidesDownAndTurnsItsArrowThenTellsWhatItHides)
{
    const auto menu = Open(layers->AddLayerAsync<PotHideUIMenu>(LayerType::Back, SubLayerType::PotHideUIMenu));
    std::vector<bool> told;
    menu->Setup(false, {menu, [&](bool hide) { told.push_back(hide); }});
    Advance(0.5);
    const Ref<RectTransform> button = Find<RectTransform>("hideUIButton");
    const Ref<Node> arrow = Find("hideUIArrow");
    const Vec2 shown = button->AnchoredPosition();
    EXPECT_EQ(menu->PositionShow(), shown);
    EXPECT_EQ(menu->PositionHide(), shown - Vec2(0, PotHideUIMenu::HideDistance));

    menu->ToggleHide();
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_TRUE(menu->IsHide().Value());
    const auto travelled = [&] { return (shown.y - button->AnchoredPosition().y) / PotHideUIMenu::HideDistance; };
    Advance(0.1);
    const float turning = arrow->LocalEuler().z;
    EXPECT_GT(std::min(turning, 360 - turning), 1) << "the arrow is on its way";
    EXPECT_GT(std::abs(turning - 180), 1) << "the arrow is still on its way";
    EXPECT_GT(travelled(), 0.5) << "a third of the way in time, easing out, it is past half";
    Advance(0.1);
    EXPECT_NEAR(arrow->LocalEuler().z, 180, 0.5);
    EXPECT_LT(travelled(), 0.99);
    Advance(0.15);
    EXPECT_NEAR(travelled(), 1, 0.001);
    Screenshot("hidden");

    Tap("hideUIButton");
    Advance(0.35);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_NEAR(arrow->LocalEuler().z, 0, 0.5);
    EXPECT_NEAR(button->AnchoredPosition().y, shown.y, 0.01);
    Screenshot("shown");
}

// The button's three looks: usable; out of sight; shown faded and not usable. In the tutorial it never shows.
TEST_F(HomeScreenTest, TheHideButtonTakesItsThreeLooksAndStaysAwayInTheTutorial)
{
    const auto menu = Open(layers->AddLayerAsync<PotHideUIMenu>(LayerType::Back, SubLayerType::PotHideUIMenu));
    menu->Setup(false, {});
    Advance(0.5);
    const Ref<Q7Button> button = Find<Q7Button>("hideUIButton");
    const struct {
        bool enable, hide, shown, usable;
        float alpha;
    } looks[] = {
        {false, false, true, false, PotHideUIMenu::UnusableAlpha},
        {false, true, false, false, PotHideUIMenu::UnusableAlpha},
        {true, true, true, true, 1},
        {true, false, true, true, 1},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(testing::Message() << look.enable << " " << look.hide);
        menu->EnableButton(look.enable, look.hide);
        EXPECT_EQ(IsShown("hideUIButton"), look.shown);
        if (!look.shown)
            continue;
        EXPECT_EQ(button->IsInteractable(), look.usable);
        EXPECT_FLOAT_EQ(CanvasGroup::Of(button->GetNode())->Alpha(), look.alpha);
    }

    menu->Setup(true, {});
    EXPECT_FALSE(IsShown("hideUIButton"));
    menu->EnableButton(true, false);
    EXPECT_FALSE(IsShown("hideUIButton")) << "the tutorial keeps it away";
}

// When the island takes its interface away itself, the button gives back what it had hidden, so that the interface
// comes back whole with the island's; stepping aside keeps it hidden.
TEST_F(HomeScreenTest, TheHideButtonGivesBackWhatItHidWhenTheIslandTakesTheInterface)
{
    const auto menu = Open(layers->AddLayerAsync<PotHideUIMenu>(LayerType::Back, SubLayerType::PotHideUIMenu));
    std::vector<bool> told;
    menu->Setup(false, {menu, [&](bool hide) { told.push_back(hide); }});
    Advance(0.5);
    Tap("hideUIButton");
    Advance(0.5);
    menu->SetAvailability(PotHideUIMenu::Availability::Aside);
    EXPECT_FALSE(IsShown("hideUIButton"));
    EXPECT_TRUE(menu->IsHide().Value());
    menu->SetAvailability(PotHideUIMenu::Availability::Usable);
    menu->SetAvailability(PotHideUIMenu::Availability::Taken);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(IsShown("hideUIButton"));
    menu->SetAvailability(PotHideUIMenu::Availability::Usable);
    EXPECT_EQ(Find<RectTransform>("hideUIButton")->AnchoredPosition(), menu->PositionShow())
        << "back in its place at once";
}

} // namespace Verant::Pomlet
