#include "support/game/ScreenTest.h"

#include "app/home/PotHeader.h"
#include "app/home/PotMainEventHeader.h"
#include "app/home/PotReloadButtonLayer.h"
#include "engine/scene/Node.h"

#include "eventmenu/eventmenu.pb.h"

namespace Verant::Pomlet {

namespace {

class HomeScreenTest : public ScreenTest {
protected:
    static ::eventmenu::GetEventMenuListReply Events(std::vector<bool> badges)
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

    // The open strip has the menu column to itself; a second tap slides it back.
    Tap("eventHeader/button");
    Advance(0.5);
    EXPECT_TRUE(strip->IsOpen());
    EXPECT_FALSE(IsShown("settingButton"));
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

} // namespace Verant::Pomlet
