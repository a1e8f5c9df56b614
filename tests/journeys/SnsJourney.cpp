#include "support/game/GameJourney.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/home/PotMainOperationScene.h"
#include "app/settings/SettingHandler.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/device/Application.h"
#include "engine/scene/Scenes.h"
#include "social/sns.client.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

class SnsJourney : public GameJourney {
protected:
    void SignUp()
    {
        StartOnTheIsland();
        Advance(1);
    }

    /// The player comes back from the browser's window.
    void ComeBack()
    {
        Application::OnFocus().Emit(false);
        Application::OnFocus().Emit(true);
        Advance(1);
    }
};

} // namespace

TEST_F(SnsJourney, LinkingFollowingAndVisitingThePagesRewardThePlayerWhoComesBack)
{
    SignUp();
    Scenes::FindAll<PotMainOperationScene>().front()->OnScheme("snsPortal");
    WaitFor("twitterLinkAndFollowButton");
    Advance(0.5);
    Screenshot("portal");
    EXPECT_TRUE(IsShown("twitterNotLinked"));
    EXPECT_TRUE(IsShown("youTube"));
    EXPECT_FALSE(IsShown("discord"));

    // Linking happens on the network's page; back in the game the portal asks to follow.
    Tap("twitterLinkAndFollowButton");
    RunUntil([&] { return !device.browser.opened.empty(); }, "the network's page");
    EXPECT_TRUE(device.browser.opened[0].ends_with("/pages/ja/Sns.html#Twitter")) << device.browser.opened[0];
    ComeBack();
    WaitFor("twitterFollowButton");
    EXPECT_TRUE(IsShown("twitterNotFollowed"));
    EXPECT_FALSE(ShowsText("報酬をプレゼントボックスに贈りました"));

    // Following refreshes at once and tells of the reward.
    Tap("twitterFollowButton");
    WaitForText("報酬をプレゼントボックスに贈りました");
    WaitFor("userInfoFrame");
    EXPECT_TRUE(TextOf("linkedTwitterId").starts_with("連携アカウント：@pom_")) << TextOf("linkedTwitterId");
    EXPECT_TRUE(IsShown("twitterReward"));
    EXPECT_TRUE(IsShown("twitterOfficialButton"));
    Advance(4);
    Screenshot("followed");

    Tap("instagramOfficialButton");
    RunUntil([&] { return device.browser.opened.size() == 3; }, "the picture network's page");
    ComeBack();
    WaitFor("instagramReward");
    EXPECT_EQ(sandbox.CallCount(::social::SNS::Follow), 1);
}

// Where no browser starts, the game shows the network's page itself; closing it is coming back, and the portal tells
// of the reward at once.
TEST_F(SnsJourney, APageShownInTheGameBringsThePlayerBackWhenItCloses)
{
    SignUp();
    device.browser.launches = false;
    Scenes::FindAll<PotMainOperationScene>().front()->OnScheme("snsPortal");
    Tap("instagramOfficialButton");
    WaitFor("WebViewPopup");
    EXPECT_FALSE(IsShown("instagramReward"));
    Tap("WebViewPopup/closeButton");
    WaitForText("報酬をプレゼントボックスに贈りました");
    WaitFor("instagramReward");
}

TEST_F(SnsJourney, UnlinkingAsksAndTheSwitchMovesOnlyOnceTheServerHasUnlinked)
{
    SignUp();
    Scenes::FindAll<PotMainOperationScene>().front()->OnScheme("snsPortal");
    Tap("twitterLinkAndFollowButton");
    Tap("SnsMainLayer/closeButton");
    WaitForGone("SnsMainLayer");

    // The settings of a scene without the portal still show the link.
    const Ref<ApplicationOperator> application = Scenes::FindAll<ApplicationManager>().front()->Operator();
    const auto settings = Make<SettingHandler>(*application, SettingHandler::HomeActions{});
    settings->OnSelectType(SettingLayer::Type::SnsLink);
    WaitFor("twitterToggle");
    Advance(0.5);
    Screenshot("link");
    EXPECT_TRUE(Find<Q7Toggle>("twitterToggle")->IsOn());
    Tap("hideButton");
    WaitForText("連携を解除しますか？");
    Tap("noButton");
    EXPECT_TRUE(Find<Q7Toggle>("twitterToggle")->IsOn());
    Tap("hideButton");
    Tap("yesButton");
    RunUntil([&] { return !Find<Q7Toggle>("twitterToggle")->IsOn(); }, "the switch off");
    EXPECT_FALSE(sandbox.State<::social::SNSStatus>().twitter_linked());
    // Unlinked, the switch leads to the portal, which this menu has not.
    Tap("hideButton");
    EXPECT_TRUE(IsShown("SnsLinkSettingLayer"));
}

} // namespace Verant::Pomlet
