#include "support/game/GameJourney.h"

#include "app/core/TemporaryData.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/field/tree/ExtraRewardHandler.h"
#include "app/home/PotMainEventHeader.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/luckybag/LuckyBagScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/UserItemData.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/shop/ShopScene.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/layer/LayerHandler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"
#include "myisland/myisland.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/myshop.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The home screen over the island, with what the server lists beside the island.
class HubJourney : public GameJourney {
protected:
    /// The profile card's link opens the card, whose back key builds the island again; a link to a scene that is
    /// not there, which says `notThereYet`, keeps no action waiting for the next island.
    void ExpectTheCardAndAMissingSceneToLeaveTheIsland(std::string_view notThereYet)
    {
        // The profile card's link opens the card, whose back key builds the island again.
        OpenAndCloseTheProfileCard();
        WaitForHome();
        Advance(1);

        // A link to a scene that is not there keeps no action waiting for the next island.
        Hub()->OnScheme("jump/Quest/storage");
        WaitForText(notThereYet);
        ReloadIsland();
        WaitForHome();
        Advance(2);
        EXPECT_FALSE(IsShown("StorageLayer"));
    }

    void ArriveHome() { StartOnTheIsland(); }

    void ListBesideTheIsland(const std::function<void(::myisland::MyIslandReply&)>& edit)
    {
        sandbox.Edit(
            [&](Sandbox::Context& context) { edit(context.EditWorld<::myisland::MyIslandReply>("home-screen")); });
    }

    static void AddRevivalGacha(::myisland::MyIslandReply& reply, int themeId)
    {
        reply.mutable_confirm_revival_gacha_list()->add_confirm_revival_gacha_list()->set_gacha_theme_id(themeId);
    }

    std::string RemindedThemes()
    {
        return Hub()->LocalData().GetValue<std::string>(LocalSaveKey::ConfirmRevivalGachaIds);
    }

    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    void ReloadIsland()
    {
        const Ref<PotScene> island = WaitFor<PotScene>();
        island->SceneHandler().LoadScene(SceneType::Pot);
        RunUntil([&] { return !island->SceneHandler().IsLoading(); }, "the island again");
    }
};

} // namespace

TEST_F(HubJourney, EachReturningGachaIsRemindedOfOnceUntilTheServerStopsListingIt)
{
    ListBesideTheIsland([](auto& reply) {
        AddRevivalGacha(reply, 5);
        AddRevivalGacha(reply, 7);
        reply.mutable_confirm_revival_gacha_list()->mutable_confirm_revival_gacha_list(0)->set_is_last_day(true);
    });
    ArriveHome();
    WaitForText("復刻ガチャ開催中！");
    // The reminder shows its banner's place whether or not the server names a banner, and its own words alone.
    EXPECT_TRUE(IsShown("bannerFrame"));
    EXPECT_FALSE(ShowsText("本日最終日！"));
    Screenshot("reminder");
    EXPECT_EQ(RemindedThemes(), ",5");
    TapText("とじる");
    Advance(0.5);
    WaitForText("復刻ガチャ開催中！");
    TapText("とじる");
    Advance(1);
    EXPECT_FALSE(ShowsText("復刻ガチャ開催中！"));
    EXPECT_EQ(RemindedThemes(), ",5,7");

    // Reminded of both, the next open shows none; a list that empties forgets them.
    ReloadIsland();
    Advance(1);
    EXPECT_FALSE(ShowsText("復刻ガチャ開催中！"));
    ListBesideTheIsland([](auto& reply) { reply.clear_confirm_revival_gacha_list(); });
    ReloadIsland();
    Advance(1);
    EXPECT_EQ(RemindedThemes(), "");
}

TEST_F(HubJourney, TheShopOfAReminderMarksEveryListedGachaAsReminded)
{
    ListBesideTheIsland([](auto& reply) {
        AddRevivalGacha(reply, 5);
        AddRevivalGacha(reply, 7);
    });
    ArriveHome();
    WaitForText("復刻ガチャ開催中！");
    TapText("ショップへ");
    // The shop opens on the theme the reminder names.
    WaitFor("ShopGachaLayer/lotteryButton");
    const auto shop = WaitFor<ShopScene>();
    EXPECT_EQ(shop->Model()->Gacha().CurrentThemeId(), 5);
    EXPECT_EQ(shop->LocalData().GetValue<std::string>(LocalSaveKey::ConfirmRevivalGachaIds), "5,7");
    EXPECT_FALSE(ShowsText("復刻ガチャ開催中！"));
}

TEST_F(HubJourney, AnEventBannerLeadsWhereItsLinkSaysAndTheGiftDeadlinesAreTold)
{
    ListBesideTheIsland([](auto& reply) {
        auto& banner = *reply.mutable_event_menu_list()->add_event_menu_list();
        banner.set_tap_path("quest");
        banner.set_has_badge(true);
        reply.mutable_notice_list()->add_notice_info_list()->set_key("gift_use_deadline");
    });
    ArriveHome();
    WaitForText("使用期限が近づいています");
    EXPECT_TRUE(IsShown("eventBadge"));
    Tap("eventHeader/button");
    Advance(0.5);
    Screenshot("events");
    // The side buttons stay beside the open strip, and the back key goes past the header to the island, which asks
    // about the title.
    EXPECT_TRUE(IsShown("menuColumn"));
    EXPECT_FALSE(BoundsOf("bannerView").Overlaps(BoundsOf("menuColumn")));
    PressBack();
    WaitForText("タイトルに戻りますか？");
    TapText("いいえ");
    Advance(1);
    EXPECT_TRUE(WaitFor<PotMainEventHeader>()->IsOpen());
    // Its link asks for the quests, which open at a higher Diz level.
    Tap("bannerButton");
    WaitForText("この機能はホムLv3でつかえるようになります");
}

TEST_F(HubJourney, TheSampleWorldsEventsAndReminderShowWithTheirPictures)
{
    ListSampleEventsBesideTheIsland();
    LendTheSampleActiveMenus();
    ArriveHome();
    WaitForText("復刻ガチャ開催中！");
    // The gift that stands in for the banner goes once the banner has come.
    RunUntil([&] { return !IsShown("bannerPlaceholder"); }, "the reminder's banner");
    EXPECT_TRUE(Find<RawImage>("bannerImage")->GetTexture());
    Screenshot("sample-reminder");
    TapText("とじる");
    Advance(1);
    Tap("eventHeader/button");
    const auto banners = [&] { return FindAll("eventHeader/bannerImage"); };
    std::size_t events = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        events = static_cast<std::size_t>(
            context.World<::myisland::MyIslandReply>("home-screen").event_menu_list().event_menu_list_size());
    });
    RunUntil(
        [&] {
            const auto shown = banners();
            return shown.size() == events && std::ranges::all_of(shown, [](const Ref<Node>& banner) {
                       return static_cast<bool>(banner->Get<RawImage>()->GetTexture());
                   });
        },
        "every sample event's banner with its picture");
    Screenshot("sample-events");
    // The window holds two banners; a drag along the row brings the others.
    const Rect window = Find("eventHeader/bannerView")->Get<RectTransform>()->WorldBounds();
    const auto inWindow = [&](const Ref<Node>& banner) {
        const Rect place = banner->Get<RectTransform>()->WorldBounds();
        return place.x >= window.x - 1 && place.Max().x <= window.Max().x + 1;
    };
    ASSERT_FALSE(inWindow(banners().back()));
    for (int drag = 0; drag < 4 && !inWindow(banners().back()); ++drag) {
        Drag(window.Center() + Vec2(window.width / 3, 0), window.Center() - Vec2(window.width / 3, 0));
        Advance(1);
    }
    EXPECT_TRUE(inWindow(banners().back())) << "the last banner never came into the window";
    Screenshot("sample-events-dragged");
    // The open strip stops beside the lent buttons down the left, whose names stay readable.
    const Rect eventButton = Find("eventHeader/button")->Get<RectTransform>()->WorldBounds();
    for (const Ref<Node>& lent : FindAll("activeMenuRoot/activeButton"))
        EXPECT_FALSE(eventButton.Overlaps(lent->Get<RectTransform>()->WorldBounds()))
            << "the event button covers a lent button";
    // The festival's banner opens its page inside the game.
    Tap(*banners().front());
    WaitFor("WebViewPopup");
    Advance(1);
    Screenshot("sample-event-page");
}

TEST_F(HubJourney, TheHeaderLendsTheServersButtonsWithTheTimeTheyHaveLeftAndEachLeadsWhereItSays)
{
    LendTheSampleActiveMenus();
    ArriveHome();
    RunUntil([&] { return FindAll("activeMenuRoot/activeButton").size() == 2; }, "the lent buttons");
    const auto buttons = FindAll("activeMenuRoot/activeButton");
    const auto text = [](const Ref<Node>& button, std::string_view part) {
        return button->FindDescendant(part)->Get<Text>()->GetText();
    };
    const auto shows = [](const Ref<Node>& button, std::string_view part) {
        return button->FindDescendant(part, Search::IncludeInactive)->IsActiveInHierarchy();
    };
    EXPECT_EQ(text(buttons[0], "nameLabel"), "おまつり");
    EXPECT_TRUE(text(buttons[0], "timeLabel").starts_with("あと")) << "the festival's button counts down to its end";
    EXPECT_TRUE(shows(buttons[0], "newBadge"));
    EXPECT_EQ(text(buttons[1], "nameLabel"), "ふくぶくろ");
    EXPECT_EQ(text(buttons[1], "timeLabel"), "") << "one without an end shows no time";
    EXPECT_FALSE(shows(buttons[1], "newBadge"));
    // The pictures come at their own size.
    RunUntil(
        [&] {
            return std::ranges::all_of(buttons, [](const Ref<Node>& button) {
                const auto icon = button->FindDescendant("icon")->Get<RawImage>();
                return icon->GetTexture() && icon->Rectangle().Size() == Vec2(72, 72);
            });
        },
        "the buttons' pictures");
    Advance(1);
    Screenshot("lent-buttons");

    // The festival's page opens inside the game, the lucky bags in their shop.
    Tap(*buttons[0]->FindDescendant("button"));
    WaitFor("WebViewPopup");
    Advance(1);
    Screenshot("festival-page");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");
    Tap(*FindAll("activeMenuRoot/activeButton")[1]->FindDescendant("button"));
    WaitFor<LuckyBagScene>();
}

TEST_F(HubJourney, TheVisitMenuSaysWhatTheIslandsBalloonInForceSays)
{
    ListBesideTheIsland([](auto& reply) {
        const auto add = [&](std::string text, std::int64_t start, std::int64_t end) {
            auto& balloon = *reply.add_island_balloon_list();
            balloon.set_text(std::move(text));
            balloon.mutable_term()->set_start_time(start);
            balloon.mutable_term()->set_end_time(end);
        };
        const std::int64_t now = JourneyDate.UnixMilliseconds();
        add("きのうのおしらせ", 0, now - 1);
        add("公園でおまつり開催中！", now - 1000, now + 3'600'000);
        add("あしたのおしらせ", now - 1000, now + 3'600'000);
    });
    ArriveHome();
    Tap("visitToggle");
    // Read on the balloon itself: the island's ticker tells of the same festival now and then.
    WaitForText("noticeBalloonText", "公園でおまつり開催中！");
    EXPECT_FALSE(ShowsText("きのうのおしらせ"));
    EXPECT_FALSE(ShowsText("あしたのおしらせ"));
    Screenshot("balloon");
}

TEST_F(HubJourney, ThePlayersShopBadgeWaitsForItsLevel)
{
    const auto unlockAt = [this](int level) {
        sandbox.Edit([level](Sandbox::Context& context) {
            context.EditWorld<stored::MyShopWorld>("my-shop").set_unlock_level(level);
        });
    };
    unlockAt(5);
    ArriveHome();
    EXPECT_TRUE(Hub()->UserModel().Notice().Exists(NoticeType::MyShopDisable));
    EXPECT_TRUE(IsShown("myShopDisableButton"));
    EXPECT_FALSE(IsShown("myShopButton"));

    unlockAt(1);
    ReloadIsland();
    RunUntil([&] { return !Hub()->UserModel().Notice().Exists(NoticeType::MyShopDisable); }, "the badge to go");
}

TEST_F(HubJourney, TheNewsBadgeGoesOnceTheNewsAreOpenedAndStaysDownOnTheNextArrival)
{
    ArriveHome();
    // An announcement that raised the badge came with an earlier arrival.
    Hub()->LocalData().SetValue(LocalSaveKey::ShowInformationBadge, true);
    ReloadIsland();
    WaitForHome();
    Advance(1);
    EXPECT_TRUE(Hub()->UserModel().Notice().Exists(NoticeType::Infomation));
    Tap("menuToggle");
    WaitFor("subMenuRoot");
    Advance(0.5);
    EXPECT_TRUE(IsShown("informationBadgeObject"));

    Tap("informationButton");
    WaitFor("AnnounceLayer");
    RunUntil([&] { return !Hub()->LocalData().GetValue<bool>(LocalSaveKey::ShowInformationBadge, true); },
             "the news to be read");
    EXPECT_FALSE(Hub()->UserModel().Notice().Exists(NoticeType::Infomation));
    EXPECT_FALSE(IsShown("informationBadgeObject"));
    Advance(1);
    Screenshot("news-read");

    ReloadIsland();
    WaitForHome();
    Advance(1);
    EXPECT_FALSE(Hub()->UserModel().Notice().Exists(NoticeType::Infomation));
}

TEST_F(HubJourney, TheFriendListTakesThePlaceOfTheMenusItWasChosenFrom)
{
    ArriveHome();
    Tap("menuToggle");
    WaitFor("friendEntry");
    Advance(0.5);
    Tap("friendEntry");
    WaitFor("FriendListLayer");
    WaitForGone("subMenuRoot");
    Tap("closeButton");
    WaitForGone("FriendListLayer");
    Advance(1);
    // The footer's toggle is off again: a tap opens the menu anew.
    Tap("menuToggle");
    WaitFor("subMenuRoot");
}

TEST_F(HubJourney, TheParkIsEnteredOnlyWhileItsEntranceIsOpen)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::master::ClientSettingMstReply>("masters/settings")
            .mutable_chat_setting()
            ->set_btn_status(99);
    });
    ArriveHome();
    Hub()->OnScheme("park/gateid=7,areaid=2");
    WaitForText("園内安全点検中です");
    Screenshot("park-closed");
    TapText("OK");
    Advance(0.5);

    // A members' area asks for the club first, before anything else is checked.
    Hub()->OnScheme("park/gateid=7,areaid=2,isvox=TRUE");
    WaitForText("会員申し込み");
    EXPECT_FALSE(ShowsText("園内安全点検中です"));
}

TEST_F(HubJourney, ExtraRewardsLeftOnTheIslandAreToldOnceADropIsPickedUp)
{
    ArriveHome();
    const auto handler = Make<ExtraRewardHandler>(WaitFor<PotScene>()->AppHandlers());
    const std::vector<UserItemData> extras(2);
    handler->CheckDropExtraRewardToast(true, extras);
    handler->CheckDropExtraRewardToast(true, extras);
    EXPECT_EQ(handler->WaitingDrops(), 1);
    handler->CheckDropExtraRewardToast(false, extras);
    EXPECT_EQ(handler->WaitingDrops(), 2);
    handler->CheckRewardEventInfo(true, {{.eventMessage = "おまけの花"}, {.eventMessage = "おまけの実"}});
    handler->CheckRewardEventInfo(false, {});

    handler->ShowDropRewardToast(false);
    EXPECT_EQ(handler->WaitingDrops(), 1);
    WaitForText("おまけの花");
    handler->ShowDropRewardToast(false);
    EXPECT_EQ(handler->WaitingDrops(), 0);
    handler->ShowDropRewardToast(false);
    EXPECT_EQ(handler->WaitingDrops(), 0);

    // Another scene starts counting from what still waits.
    handler->CheckDropExtraRewardToast(false, extras);
    handler->Initialize();
    EXPECT_EQ(handler->WaitingDrops(), 1);
    handler->ShowDropRewardToast(true);
    EXPECT_EQ(handler->WaitingDrops(), 0);
}

// The island greets the player with toasts half a second after it stands: a call that holds the connecting mark then
// has them wait for the mark to go down, where a toast asked for under the mark is dropped.
TEST_F(HubJourney, TheArrivalsToastsWaitForACallThatHoldsTheConnectingMark)
{
    ListBesideTheIsland(
        [](auto& reply) { reply.mutable_notice_list()->add_notice_info_list()->set_key("gift_use_deadline"); });
    ArriveHome();
    WaitForText("使用期限が近づいています");
    Advance(4);
    ASSERT_FALSE(ShowsText("使用期限が近づいています"));
    // A drop's reward of the tree is still to be told on the next island.
    const auto handler = Make<ExtraRewardHandler>(WaitFor<PotScene>()->AppHandlers());
    handler->CheckDropExtraRewardToast(true, std::vector<UserItemData>(1));
    handler->CheckRewardEventInfo(true, {{.eventMessage = "おまけの花"}});

    Hold connecting = Await(WaitFor<PotScene>()->LayerHandler().HoldLoading());
    ReloadIsland();
    Advance(2);
    EXPECT_FALSE(ShowsText("使用期限が近づいています"));
    EXPECT_FALSE(ShowsText("おまけの花"));
    connecting.Release();
    WaitForText("使用期限が近づいています");
    WaitForText("おまけの花");
}

TEST_F(HubJourney, EveryLinkLeadsToItsFeatureOrSaysItIsNotThereAndAMalformedOneIsIgnored)
{
    ArriveHome();
    constexpr std::string_view NotThereYet = "もうすぐ遊べるようになります";
    // What each link leads to: a screen shown by this target, the word that the feature is not there yet, or, for
    // a link of no meaning, nothing at all.
    enum class Leads { Screen, NotThere, Nowhere };
    struct Case {
        std::string link;
        Leads leads;
        std::string_view screen = {};
        /// The screen that opens once the first one is closed, closed in turn with the back key.
        std::string_view then = {};
    };
    const std::vector<Case> cases{
        {"storage", Leads::Screen, "StorageLayer"},
        {"storage/x", Leads::Screen, "StorageLayer"},
        {"jump/Pot/storage", Leads::Screen, "StorageLayer"},
        {"jump/island/storage", Leads::Screen, "StorageLayer"},
        {"snsPortal", Leads::Screen, "twitterLinkAndFollowButton"},
        {"quest", Leads::Screen, "この機能はホムLv3でつかえるようになります"},
        {"gpshop", Leads::Screen, "ZevozuzShopLayer"},
        {"jump/island/gpshop", Leads::Screen, "ZevozuzShopLayer"},
        {"giftbox", Leads::Screen, "プレゼントボックス"},
        {"gppack", Leads::Screen, "PackageShopLayer"},
        {"recipe/bourseId=12/openfruitsmulti/count=3/fruits=a,b", Leads::Screen, "RecipeListLayer",
         "FruitMultiSelectionLayer"},
        {"recipe/bourseId=1/openfruits", Leads::Screen, "RecipeListLayer", "FruitSelectionLayer"},
        {"myShop", Leads::Screen, "MyShopLayer"},
        {"pairwork/eventId=pw1", Leads::Screen, "PairWorkLayer"},
        {"eventportal/eventId=2", Leads::Screen, "nodata"},
        {"bbs/mycode=MIMI0001", Leads::Screen, "BbsPageLayer"},
        {"bbs/threadId=bbs-water", Leads::Screen, "BbsPageLayer"},
        {"news_announcement/id=3", Leads::Screen, "AnnounceLayer"},
        {"bourse/id=5", Leads::Screen, "GiftCatalogLayer"},
        {"jump/Quest/ticket_list", Leads::NotThere},
        {"", Leads::Nowhere},
        {"/", Leads::Nowhere},
        {"jump", Leads::Nowhere},
        {"jumpx/Pot", Leads::Nowhere},
        {"jump//storage", Leads::Nowhere},
        {"jump/pot/storage", Leads::Nowhere},
        {"jump/Nowhere/storage", Leads::Nowhere},
        {"jump/Title", Leads::Nowhere},
        {"jump/TestPomlet", Leads::Nowhere},
        {"jump/8", Leads::Nowhere},
        {"jump/0", Leads::Nowhere},
        {"jump/-6", Leads::Nowhere},
        {"visit", Leads::Nowhere},
        {"visit/mycode", Leads::Nowhere},
        {"pairwork/id=1", Leads::Nowhere},
        {"eventportal/eventId", Leads::Nowhere},
        {"bbs/name=x", Leads::Nowhere},
        {"announcement/id=x", Leads::Nowhere},
        {"myShop/announcement", Leads::Nowhere},
        {"xbourse", Leads::Nowhere},
        {"park/areaid=2", Leads::Nowhere},
        {"GPSHOP", Leads::Nowhere},
        {"\xff\xfe/\x01", Leads::Nowhere},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE("link \"" + each.link + "\"");
        Hub()->OnScheme(each.link);
        switch (each.leads) {
        case Leads::Screen:
            if (each.screen.starts_with("\xE3")) // Words of a popup rather than a target.
                WaitForText(each.screen);
            else
                WaitFor(each.screen);
            Advance(1);
            PressBack();
            Advance(1);
            EXPECT_FALSE(IsShown(each.screen) || ShowsText(each.screen)) << "the back key closes what the link opened";
            if (!each.then.empty()) {
                // The catalogue opens under its fruit selection: the back key closes one, then the other.
                WaitFor(each.then);
                Advance(1);
                PressBack();
                WaitForGone(each.then);
                Advance(1);
                PressBack();
                WaitForGone("GiftCatalogLayer");
                Advance(1);
            }
            break;
        case Leads::NotThere:
            WaitForText(NotThereYet);
            break;
        case Leads::Nowhere:
            Advance(1);
            EXPECT_FALSE(ShowsText(NotThereYet));
            break;
        }
        // The island is as it was, and takes the next link.
        Hub()->LayerHandler().RemoveAllToasts();
        Step();
        EXPECT_FALSE(Hub()->SceneHandler().IsLoading());
        EXPECT_EQ(Hub()->SceneHandler().CurrentScene(), SceneType::Pot);
        EXPECT_TRUE(IsShown("reloadButton"));
        EXPECT_FALSE(IsShown("okButton") || IsShown("yesButton")) << "a popup is left open";
    }

    ExpectTheCardAndAMissingSceneToLeaveTheIsland(NotThereYet);
}

TEST_F(HubJourney, ATickerLinkToAPlaceNotThereYetSaysSoAndLeavesTheIslandAsItWas)
{
    ArriveHome();
    auto& layers = dynamic_cast<LayerHandler&>(Hub()->LayerHandler());
    for (const std::string link : {"jump/Quest/ticket_list"}) {
        SCOPED_TRACE(link);
        layers.OnClickTelopBar(link);
        WaitForText("もうすぐ遊べるようになります");
        layers.RemoveAllToasts();
        Advance(1);
        EXPECT_FALSE(Hub()->SceneHandler().IsLoading());
        EXPECT_EQ(Hub()->SceneHandler().CurrentScene(), SceneType::Pot);
        EXPECT_TRUE(IsShown("reloadButton"));
    }
    layers.OnClickTelopBar("jump/Island/storage");
    WaitFor("StorageLayer");
    // The sample festival's line leads into the park.
    const Ref<ISceneHandler> scenes(&Hub()->SceneHandler());
    layers.OnClickTelopBar("jump/Park/park/gateid=");
    RunUntil([&] { return scenes->CurrentScene() == SceneType::Park && !scenes->IsLoading(); }, "the park");
}

} // namespace Verant::Pomlet
