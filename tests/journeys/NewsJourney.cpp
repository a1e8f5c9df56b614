#include "support/game/GameJourney.h"

#include "app/announce/AnnounceLayer.h"
#include "app/core/Launch.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/web/WebMessage.h"
#include "engine/web/WebView.h"
#include "framework/data/Encryptor.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/state/news.pb.h"
#include "support/RecordingDevice.h"

#include "account/alert.client.h"
#include "announcement/announcement.client.h"
#include "giftcampaign/giftcampaign.client.h"

namespace Verant::Pomlet {

namespace {

class NewsJourney : public GameJourney {
protected:
    PotMainOperationScene& Hub() { return *Scenes::FindAll<PotMainOperationScene>().front(); }

    /// Ticks the sample alert as read and confirms it.
    void ConfirmTheAlert()
    {
        Tap("alertCheckButton");
        Tap("alertOkButton");
        WaitForGone("AlertLayer");
    }

    /// Opens the news list from the side menu and waits until it takes taps.
    void OpenTheList()
    {
        Tap("informationButton");
        WaitForText("ごはんのプレゼント");
        // A row keeps its banner's room while the picture loads; taps wait for the sample news's two pictures, which
        // set the banners' heights by their shapes.
        const auto shownBanners = [&] {
            return std::ranges::count_if(FindAll("banner"), [](const Ref<Node>& banner) {
                return static_cast<bool>(banner->Get<Q7RawImage>()->GetTexture());
            });
        };
        RunUntil([&] { return shownBanners() >= 2; }, "the news's banners");
        Advance(0.5);
    }

    /// A popup's card ends below its body with the button, with no empty band between the two.
    void ExpectTheButtonUnderTheBody()
    {
        constexpr float Gap = 100;
        const auto band = [&] {
            for (const Ref<AnnounceItem>& body : Scenes::FindAll<AnnounceItem>())
                if (body->GetNode().IsActiveInHierarchy())
                    return body->GetNode().Get<RectTransform>()->WorldBounds().y - BoundsOf("submitButton").Max().y;
            return 0.0f;
        };
        RunUntil([&] { return band() > 0 && band() < Gap; }, "the popup's button just under its body");
    }

    /// A text popup's banner follows its title, with no empty line between them where a picture popup shows its date.
    void ExpectTheBannerUnderTheTitle()
    {
        constexpr float Gap = 40;
        const auto band = [&] {
            for (const Ref<AnnounceItem>& body : Scenes::FindAll<AnnounceItem>())
                if (body->GetNode().IsActiveInHierarchy()) {
                    const Ref<Node> title = body->GetNode().FindDescendant("title");
                    const Ref<Node> image = body->GetNode().FindDescendant("image");
                    return title->Get<RectTransform>()->WorldBounds().y -
                           image->Get<RectTransform>()->WorldBounds().Max().y;
                }
            return 0.0f;
        };
        RunUntil([&] { return band() > 0 && band() < Gap; }, "the popup's banner just under its title");
    }

    /// The picture of the body that shows.
    static Ref<Q7RawImage> ShownPicture()
    {
        for (const Ref<AnnounceItem>& body : Scenes::FindAll<AnnounceItem>())
            if (body->GetNode().IsActiveInHierarchy())
                return body->GetNode().FindDescendant("image")->Get<Q7RawImage>();
        return {};
    }

    /// The next news popup shows as it opens, within its transition's time, whatever its picture does meanwhile.
    void ExpectThePopupShownAtOnce(std::string_view which)
    {
        const auto cardShown = [] {
            return std::ranges::any_of(Scenes::FindAll<AnnounceLayer>(), [](const Ref<AnnounceLayer>& layer) {
                return layer->IsPopup() && layer->Alpha() > 0 && layer->IsTransitionFinished();
            });
        };
        const auto opened = [] {
            return std::ranges::any_of(Scenes::FindAll<AnnounceLayer>(),
                                       [](const Ref<AnnounceLayer>& layer) { return layer->IsPopup(); });
        };
        RunUntil(opened, "the news popup");
        EXPECT_TRUE(StepUntil(cardShown, 1)) << which << " waited unseen";
    }

    /// Closes the news screen that shows and waits for it to go.
    void CloseNews()
    {
        Tap("closeButton");
        WaitForGone("AnnounceLayer");
    }
};

} // namespace

TEST_F(NewsJourney, TheIslandGreetsWithTheUnreadNewsOneByOneAndNotAgain)
{
    GreetWithTheSampleNewsAndAlerts();
    StartOnTheIsland();
    ConfirmTheAlert();
    // The festival began last, so it comes first; the pager counts the run.
    WaitForText("pageText", "1/2");
    // Read on the popup itself: the island's ticker names the festival too.
    WaitForText("AnnounceLayer", "公園でおまつり開催中！");
    Advance(1);
    ExpectTheButtonUnderTheBody();
    Screenshot("first-popup");
    Tap("closeButton");
    WaitForText("pageText", "2/2");
    WaitForText("ポムレット島へようこそ！");
    Advance(1);
    ExpectTheButtonUnderTheBody();
    ExpectTheBannerUnderTheTitle();
    Screenshot("second-popup");
    CloseNews();
    WaitForGone("AnnouncePager");
    EXPECT_FALSE(IsShown("AnnounceBlocker"));
    // A badged announcement lit the news badge once.
    EXPECT_TRUE(WaitFor<PotScene>()->LocalData().GetValue<bool>(LocalSaveKey::ShowInformationBadge, false));

    // What was shown is read: the next arrival goes straight to the island.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    EXPECT_FALSE(IsShown("AnnounceLayer"));
}

// A lone popup has no page count over it: its card starts at its title, with no empty band where the count of a run
// stands.
TEST_F(NewsJourney, ALoneNewsPopupStartsAtItsTitle)
{
    constexpr float Band = 90;
    GreetWithTheSampleNewsAndAlerts();
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& announcement : *context.EditWorld<stored::News>("news").mutable_announcements())
            if (announcement.announcement_id() == 2)
                announcement.set_is_popup(false);
    });
    StartOnTheIsland();
    ConfirmTheAlert();
    WaitForText("ポムレット島へようこそ！");
    Advance(1);
    ExpectTheButtonUnderTheBody();
    EXPECT_FALSE(IsShown("AnnouncePager"));
    const auto band = [&] {
        for (const Ref<AnnounceItem>& body : Scenes::FindAll<AnnounceItem>())
            if (body->GetNode().IsActiveInHierarchy())
                return BoundsOf("AnnounceLayer").Max().y -
                       body->GetNode().FindDescendant("title")->Get<RectTransform>()->WorldBounds().Max().y;
        return 0.0f;
    };
    RunUntil([&] { return band() > 0 && band() < Band; }, "the lone popup's title at the top of its card");
    Screenshot("lone-popup");
}

// A popup shows as it opens: a picture still on its way is off, its room kept in the body meanwhile, and once it has
// come the card fits the body with it.
TEST_F(NewsJourney, ANewsPopupShowsAtOnceAndFitsItsBodyOnceItsPictureHasCome)
{
    GreetWithTheSampleNewsAndAlerts();
    sandbox.Inject("/news-festival.png", Sandbox::Fault::Hold());
    StartOnTheIsland();
    ConfirmTheAlert();
    ExpectThePopupShownAtOnce("The festival's popup whose picture is on its way");
    WaitForText("AnnounceLayer", "公園でおまつり開催中！");
    EXPECT_TRUE(ShownPicture()->IsLoading());
    EXPECT_FALSE(ShownPicture()->GetNode().IsActiveSelf()) << "the picture on its way is on with nothing to show";
    EXPECT_TRUE(ShownPicture()->GetNode().Parent()->IsActiveInHierarchy()) << "the picture on its way left its room";
    UiTest::Screenshot("picture-on-its-way");
    sandbox.Release();
    RunUntil([&] { return static_cast<bool>(ShownPicture()->GetTexture()); },
             "the picture in the card once it has come");
    ExpectTheButtonUnderTheBody();
    Screenshot("festival-settled");
    Tap("closeButton");
    WaitForText("pageText", "2/2");
    ExpectThePopupShownAtOnce("The greeting's popup with its banner");
    ExpectTheButtonUnderTheBody();
    CloseNews();
}

// A picture that cannot come leaves its room empty, and a text without a banner has no room for one; either card fits
// its body and closes.
TEST_F(NewsJourney, ANewsPopupWhosePictureCannotComeKeepsItsRoomAndOneWithoutABannerHasNone)
{
    GreetWithTheSampleNewsAndAlerts();
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& announcement : *context.EditWorld<stored::News>("news").mutable_announcements()) {
            if (announcement.announcement_id() == 2)
                announcement.set_image_url("sandbox://images/news-missing.png");
            if (announcement.announcement_id() == 1)
                announcement.clear_banner_url();
        }
    });
    StartOnTheIsland();
    ConfirmTheAlert();
    ExpectThePopupShownAtOnce("The picture popup without its picture");
    RunUntil([&] { return !ShownPicture()->IsLoading(); }, "the picture given up");
    Advance(0.5);
    EXPECT_FALSE(ShownPicture()->GetNode().IsActiveSelf()) << "the picture that could not come is on, empty";
    EXPECT_TRUE(ShownPicture()->GetNode().Parent()->IsActiveInHierarchy())
        << "the picture that could not come left its room";
    ExpectTheButtonUnderTheBody();
    Screenshot("picture-missing");
    Tap("closeButton");
    WaitForText("pageText", "2/2");
    ExpectThePopupShownAtOnce("The greeting without a banner");
    EXPECT_FALSE(ShownPicture()->GetNode().Parent()->IsActiveInHierarchy())
        << "the text without a banner has a room for one";
    ExpectTheButtonUnderTheBody();
    Screenshot("banner-missing");
    CloseNews();
    WaitForGone("AnnouncePager");
    Tap("menuToggle");
    WaitFor("informationButton");
}

// The page count stays over the run's popup for as long as it is open, also once other screens have come and gone on
// its canvas, such as the toast of what the tree dropped as the island opened.
TEST_F(NewsJourney, ThePageCountStaysOverThePopupWhileItIsOpen)
{
    GreetWithTheSampleNewsAndAlerts();
    StartOnTheIsland();
    ConfirmTheAlert();
    WaitForText("pageText", "1/2");
    ExpectTheButtonUnderTheBody();
    const auto countOnTop = [&] {
        const Ref<Node> pager = Find("AnnouncePager");
        const Ref<Node> card = Find("AnnounceLayer");
        return pager->Parent() == card->Parent() && pager->SiblingIndex() > card->SiblingIndex();
    };
    EXPECT_TRUE(countOnTop());
    for (int second = 0; second < 8; ++second) {
        Advance(1);
        EXPECT_TRUE(countOnTop()) << "the page count went under the popup " << second + 1 << " s after it opened";
    }
    Screenshot("count-over-the-popup");
}

// The back key closes each popup of the run as its close button does: the next one follows, and after the last the
// pager and the blocker behind the run go, so that the island takes taps again.
TEST_F(NewsJourney, TheBackKeyClosesEachNewsPopupAndTheIslandTakesTapsAfterTheLast)
{
    GreetWithTheSampleNewsAndAlerts();
    StartOnTheIsland();
    ConfirmTheAlert();
    WaitForText("pageText", "1/2");
    WaitForText("AnnounceLayer", "公園でおまつり開催中！");
    PressBack();
    WaitForText("pageText", "2/2");
    WaitForText("ポムレット島へようこそ！");
    PressBack();
    WaitForGone("AnnounceLayer");
    WaitForGone("AnnouncePager");
    WaitForGone("AnnounceBlocker");
    Tap("menuToggle");
    WaitFor("informationButton");
}

TEST_F(NewsJourney, AnAlertIsTickedAndConfirmedByTheServerBeforeTheNewsFollow)
{
    GreetWithTheSampleNewsAndAlerts();
    StartOnTheIsland();
    WaitFor("AlertLayer");
    WaitForText("島でのおやくそく");
    Advance(1);
    Screenshot("alert");

    // OK lies under its cover until the tick, asks for the tick first, and sends nothing.
    EXPECT_TRUE(IsShown("okButtonDisableObject"));
    EXPECT_FALSE(IsShown("checkedButtonDisableObject"));
    Tap("alertOkButton");
    WaitForText("内容を確認し『確認しました』を選択後に");
    Tap("okButton");
    EXPECT_EQ(sandbox.CallCount(::account::Alert::Confirm), 0);
    Tap("alertCheckButton");
    Tap("alertCheckButton");
    Advance(0.5);
    EXPECT_FALSE(IsShown("okButtonDisableObject"));
    EXPECT_TRUE(IsShown("checkedButtonDisableObject")) << "the tick is for good";
    Screenshot("alert-ticked");

    // The server does not take the first confirmation: the alert stays, ticked, and no news comes yet.
    sandbox.Inject(::account::Alert::Confirm, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    Tap("alertOkButton");
    WaitForText("ただいま混み合っています");
    Tap("okButton");
    Advance(1);
    EXPECT_TRUE(IsShown("AlertLayer"));
    EXPECT_FALSE(IsShown("AnnounceLayer"));
    EXPECT_TRUE(sandbox.State<stored::ConfirmedAlerts>().tokens().empty());

    Tap("alertOkButton");
    WaitForGone("AlertLayer");
    WaitForText("pageText", "1/2");
    ASSERT_EQ(sandbox.State<stored::ConfirmedAlerts>().tokens_size(), 1);
    EXPECT_EQ(sandbox.State<stored::ConfirmedAlerts>().tokens(0), "manners-2026");

    // A confirmed alert does not come again.
    WaitFor<PotScene>()->SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    Advance(2);
    EXPECT_FALSE(IsShown("AlertLayer"));
}

TEST_F(NewsJourney, TheMenuListsTheNewsOnTwoTabsAndAButtonClaimsItsGiftOnceBeforeItsPageOpens)
{
    StartOnTheIsland();
    const int apples = ServerStock("8000-1-001-FO");
    Tap("menuToggle");
    Tap("informationButton");
    WaitFor("AnnounceLayer");
    WaitForText("ごはんのプレゼント");
    EXPECT_FALSE(ShowsText("木の実が数えられない不具合について"));
    Advance(1);
    Screenshot("list");
    // The bar under the tabs stands under the chosen one.
    const auto centre = [&](std::string_view target) {
        const Rect bounds = BoundsOf(target);
        return bounds.x + bounds.width / 2;
    };
    EXPECT_NEAR(centre("tabMore"), centre("normalToggle"), 1);
    Tap("bugToggle");
    WaitForText("木の実が数えられない不具合について");
    EXPECT_FALSE(ShowsText("ごはんのプレゼント"));
    Advance(0.2);
    EXPECT_NEAR(centre("tabMore"), centre("bugToggle"), 1);
    Tap("normalToggle");
    WaitForText("ごはんのプレゼント");
    Advance(0.2);
    EXPECT_NEAR(centre("tabMore"), centre("normalToggle"), 1);

    TapText("ごはんのプレゼント");
    WaitFor("submitButton");
    WaitForText("りんごを3つ");
    Advance(0.5);
    Advance(1);
    Screenshot("detail");
    // The note and its picture fit the view, so a drag leaves the body where it is.
    const Ref<ScrollView> body = Find<ScrollView>("itemScroll");
    EXPECT_FALSE(body->IsEnabled());
    Drag("itemScroll", {0, 160});
    EXPECT_EQ(body->Offset().y, 0);
    Tap("submitButton");
    WaitForText("報酬をお送りしました");
    WaitFor("WebViewPopup");
    EXPECT_EQ(ServerStock("8000-1-001-FO"), apples + 3);
    // The belongings count the gift from now on, as the server does.
    const auto hub = WaitFor<PotMainOperationScene>();
    RunUntil([&] { return hub->UserModel().Own().HavingCount("8000-1-001-FO") == apples + 3; }, "the gift held");
    Tap("closeButton");
    WaitForGone("WebViewPopup");

    // The same gift is not given twice; the page still opens. The side menu stayed open under the news.
    OpenTheList();
    TapText("ごはんのプレゼント");
    Tap("submitButton");
    WaitFor("WebViewPopup");
    EXPECT_EQ(ServerStock("8000-1-001-FO"), apples + 3);
    EXPECT_EQ(sandbox.CallCount(::giftcampaign::GiftCampaign::AchieveSimpleCampaign), 2);
}

// A news button's gift is given once and told once: where another call holds the connecting mark as the claim's answer
// comes, its toast waits for the mark to go down, where before it was lost.
TEST_F(NewsJourney, AGiftClaimedWhileACallHoldsTheConnectingMarkIsToldOnceTheMarkGoesDown)
{
    StartOnTheIsland();
    const int apples = ServerStock("8000-1-001-FO");
    Tap("menuToggle");
    OpenTheList();
    TapText("ごはんのプレゼント");
    WaitFor("submitButton");
    Advance(1);
    sandbox.Inject(::giftcampaign::GiftCampaign::AchieveSimpleCampaign, Sandbox::Fault::Hold());
    Tap("submitButton");
    RunUntil([&] { return sandbox.CallCount(::giftcampaign::GiftCampaign::AchieveSimpleCampaign) == 1; }, "the claim");
    Hold connecting = Await(Hub().LayerHandler().HoldLoading());
    sandbox.Release();
    const auto held = [&] {
        return IsShown("WebViewPopup") && Hub().UserModel().Own().HavingCount("8000-1-001-FO") == apples + 3;
    };
    EXPECT_EQ(ToastsTellingUntil("報酬をお送りしました", held, "the gift held and its page"), 0);
    connecting.Release();
    const auto settled = [&, until = Time::Now() + 5] { return Time::Now() >= until; };
    EXPECT_EQ(ToastsTellingUntil("報酬をお送りしました", settled, "the toasts after the mark"), 1);
    EXPECT_EQ(ServerStock("8000-1-001-FO"), apples + 3);
}

// A page that closes itself leaves the detail for the list, also when the player has followed its links.
TEST_F(NewsJourney, APageThatClosesItselfLeavesTheDetailForTheListWithPagesBehindIt)
{
    StartOnTheIsland();
    Tap("menuToggle");
    OpenTheList();
    TapText("おまつりのあそびかた");
    WaitFor("webViewRect");
    const auto tapLink = [&](const std::string& selector) {
        RunUntil([&] { return Find<WebView>("webView")->RevealElement(selector).has_value(); }, selector);
        Advance(1);
        TapAt(Find<WebView>("webView")->RevealElement(selector).value());
    };
    tapLink("#help");
    WaitFor("webBackButton");
    tapLink("#close");
    WaitForGone("webViewRect");
    WaitForText("ごはんのプレゼント");
    EXPECT_TRUE(IsShown("AnnounceLayer"));
}

// An announcement's page that does not answer says so in the detail, as every page of the game does, rather than leave
// the detail empty.
TEST_F(NewsJourney, AnAnnouncementsPageThatDoesNotAnswerSaysSo)
{
    sandbox.Inject("/pages/ja/Festival", Sandbox::Fault::Drop());
    StartOnTheIsland();
    Tap("menuToggle");
    OpenTheList();
    TapText("おまつりのあそびかた");
    WaitFor("webViewRect");
    RunUntil([&] { return Find<WebView>("webView")->PageText().find("しばらくしてから") != std::string::npos; },
             "the view's words for a page that did not answer");
    Advance(0.5);
    Screenshot("unanswered");
    EXPECT_FALSE(IsShown("webBackButton"));
}

// Each opening of a page's announcement shows its page alone, with no pages behind it from an opening before.
TEST_F(NewsJourney, AnAnnouncementsPageOpenedAgainHasNoPagesBehindIt)
{
    StartOnTheIsland();
    Tap("menuToggle");
    OpenTheList();
    TapText("おまつりのあそびかた");
    WaitFor("webViewRect");
    RunUntil([&] { return Find<WebView>("webView")->RevealElement("#help").has_value(); }, "the festival's page");
    Advance(1);
    TapAt(Find<WebView>("webView")->RevealElement("#help").value());
    WaitFor("webBackButton");
    Tap("backButton");
    WaitForGone("webViewRect");

    TapText("おまつりのあそびかた");
    WaitFor("webViewRect");
    EXPECT_THAT(Find<WebView>("webView")->PageText(), testing::Not(testing::HasSubstr("島のあるきかた")))
        << "no page of before";
    RunUntil([&] { return Find<WebView>("webView")->PageText().find("ポムレットまつり") != std::string::npos; },
             "the festival's page again");
    Advance(1);
    Screenshot("again");
    EXPECT_FALSE(IsShown("webBackButton"));
    PressBack();
    WaitForGone("webViewRect");
    EXPECT_EQ(sandbox.Calls("/pages/ja/Festival").size(), 2u);
}

// Where no browser opens what a page hands it, the game shows it in a page of its own over the one that asked, which
// the player comes back to as it was: the help's link to the contact form.
TEST_F(NewsJourney, APageForTheBrowserOpensOverThePageThatHandedItOn)
{
    StartOnTheIsland();
    Tap("menuToggle");
    OpenTheList();
    TapText("ポムレット島へようこそ！");
    Tap("submitButton");
    RunUntil([&] { return IsShown("WebViewPopup") && Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the help");
    device.browser.launches = false;
    const Ref<WebView> help = Find<WebView>("WebViewPopup/webView");
    RunUntil([&] { return help->RevealElement("#support").has_value(); }, "the help's link to the contact form");
    Advance(1);
    // A double tap on the link opens one page.
    const Vec2 link = help->RevealElement("#support").value();
    TapAt(link);
    TapAt(link);
    RunUntil([&] { return FindAll("WebViewPopup").size() == 2; }, "a page over the help");
    Advance(1);
    EXPECT_EQ(FindAll("WebViewPopup").size(), 2u);
    // The page in front is the later of the two.
    RunUntil([&] { return Find<WebViewPopup>("WebViewPopup[1]")->LoadFinish(); }, "the contact page");
    const Ref<WebView> contact = Find<WebView>("WebViewPopup[1]/webView");
    EXPECT_TRUE(contact->Url().starts_with(sandbox.WebUrl("pages/ja/Contact?name="))) << contact->Url();
    EXPECT_TRUE(contact->PageText().find("お問い合わせの前に") != std::string::npos) << contact->PageText();
    EXPECT_EQ(TextOf("WebViewPopup[1]/headerLabel"), "お問い合わせ") << "the page of the game's site under its title";
    EXPECT_TRUE(Find<WebView>("WebViewPopup[0]/webView")->Url().ends_with("/ja/Howto"));
    EXPECT_EQ(sandbox.Calls("/pages/ja/Howto").size(), 1u);
    EXPECT_EQ(sandbox.Calls("/pages/ja/Contact").size(), 1u);
    Advance(0.5);
    Screenshot("contact-over-help");

    // The back key, with no page behind the contact page in its own view, closes that view alone.
    PressBack();
    RunUntil([&] { return FindAll("WebViewPopup").size() == 1; }, "the help alone");
    Advance(0.5);
    Screenshot("help-again");
    EXPECT_EQ(TextOf("WebViewPopup/headerLabel"), "あそびかた");
    EXPECT_TRUE(Find<WebView>("WebViewPopup/webView")->Url().ends_with("/ja/Howto"));
    EXPECT_FALSE(IsShown("WebViewPopup/backButton"));
}

// Each kind of button of an announcement: an address for the browser with the player's placeholders filled, a page in a
// popup or over the whole screen with the title after its comma, a link of the game typed with spaces, and a reset of
// the read news. A gift that is not given still lets its page open; a claim that fails opens nothing.
TEST_F(NewsJourney, EachKindOfNewsButtonDoesWhatItSays)
{
    using ::announcement_enum::AnnouncementButtonSchemeType;
    StartOnTheIsland();
    const IUserAccountModel& account = WaitFor<PotMainOperationScene>()->UserModel().Account();
    const auto setButton = [&](AnnouncementButtonSchemeType type, const std::string& parameter,
                               const std::string& reward) {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (auto& announcement : *context.EditWorld<stored::News>("news").mutable_announcements())
                if (announcement.announcement_id() == 6) {
                    announcement.set_button_scheme_type(type);
                    announcement.set_button_scheme_param(parameter);
                    announcement.set_button_reward(reward);
                }
        });
    };
    const auto tapTheButton = [&] {
        // Some actions leave the side menu open under the news, others close it.
        Advance(0.5);
        if (!IsShown("informationButton"))
            Tap("menuToggle");
        OpenTheList();
        TapText("公式SNSをフォローしよう");
        Tap("submitButton");
        WaitForGone("AnnounceLayer");
    };

    setButton(::announcement_enum::BUTTON_SCHEME_TYPE_URL,
              "https://pomlet.example/form?c=[mycode_value]&n=[username_value]&p=[kwelp_nfa_drzuy],x", "");
    tapTheButton();
    RunUntil([&] { return !device.browser.opened.empty(); }, "the browser");
    const std::string opened = device.browser.opened.back();
    const std::string filled = "https://pomlet.example/form?c=" + account.Mycode() + "&n=";
    ASSERT_TRUE(opened.starts_with(filled)) << opened;
    EXPECT_EQ(opened.find('['), std::string::npos) << opened;
    EXPECT_TRUE(opened.ends_with(",x")) << "an address for the browser is opened whole: " << opened;
    // The partner reads the player's number from its parameter, which travels in an address as it stands.
    std::string partner = opened.substr(opened.find("&p=") + 3);
    partner.resize(partner.size() - 2);
    EXPECT_EQ(partner.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos)
        << partner;
    std::ranges::replace(partner, '-', '+');
    std::ranges::replace(partner, '_', '/');
    partner.append((4 - partner.size() % 4) % 4, '=');
    EXPECT_EQ(Trellis::Encryptor(Launch::SecureParameterPassword(), "[kwelp_nfa_drzuy]").Decrypt(partner),
              std::to_string(account.Mid()));

    const std::string help = sandbox.WebUrl("pages/ja/Howto");
    setButton(::announcement_enum::WEB_VIEW_FULL, help + ",あそびかた", "");
    tapTheButton();
    WaitForText("WebViewStretch/headerLabel", "あそびかた");
    RunUntil([&] { return Find<WebViewStretch>("WebViewStretch")->LoadFinish(); }, "the full page");
    Advance(0.5);
    Screenshot("full-page");
    Tap("WebViewStretch/closeButton");
    WaitForGone("WebViewStretch");

    setButton(::announcement_enum::WEB_VIEW, help, "");
    tapTheButton();
    RunUntil([&] { return Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the help");
    EXPECT_EQ(TextOf("WebViewPopup/headerLabel"), "");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");

    // A gift that is over gives nothing and says nothing; its page opens all the same.
    setButton(::announcement_enum::WEB_VIEW, help, "a-gift-long-gone");
    tapTheButton();
    WaitFor("WebViewPopup");
    EXPECT_FALSE(ShowsText("報酬をお送りしました"));
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");

    // A claim that the server does not answer is told, and its page does not open.
    sandbox.Inject(::giftcampaign::GiftCampaign::AchieveSimpleCampaign,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    setButton(::announcement_enum::WEB_VIEW, help, "apples-for-all");
    tapTheButton();
    WaitForText("ただいま混み合っています");
    Tap("okButton");
    Advance(1);
    EXPECT_FALSE(IsShown("WebViewPopup"));

    setButton(::announcement_enum::BUTTON_SCHEME_TYPE_NONE, " event\u3000portal / eventId = festival ", "");
    tapTheButton();
    WaitFor("EventPortalLayer");
    WaitForText("島をおまつりの飾りつけに");
    Tap("closeButton");
    WaitForGone("EventPortalLayer");

    // A reset forgets which popups were shown and which badges were raised, so that they come again.
    UserPrefs& prefs = WaitFor<PotMainOperationScene>()->LocalData();
    prefs.SetValue(LocalSaveKey::AnnounceAlready, std::string(R"({"announceAlreadys":[]})"));
    prefs.SetValue(LocalSaveKey::AnnounceBadgeAlready, std::string(R"({"announceAlreadys":[]})"));
    setButton(::announcement_enum::CACHE_RESET, "", "");
    tapTheButton();
    Advance(0.5);
    EXPECT_FALSE(prefs.HasKey(LocalSaveKey::AnnounceAlready));
    EXPECT_FALSE(prefs.HasKey(LocalSaveKey::AnnounceBadgeAlready));
}

TEST_F(NewsJourney, TheBackKeyLeavesTheDetailAndALinkOpensOneAnnouncementWhoseButtonLeadsToTheEventPortal)
{
    StartOnTheIsland();
    Tap("menuToggle");
    OpenTheList();
    TapText("おまつりのあそびかた");
    WaitFor("webViewRect");
    PressBack();
    WaitForGone("webViewRect");
    WaitForText("ごはんのプレゼント");
    PressBack();
    WaitForGone("AnnounceLayer");

    // A link of the news leads through the island to the festival's announcement, whose button opens the portal.
    Hub().OnScheme("announcement/id=2");
    // The ticker may show the same title: it is read on the detail, which is there once its button is.
    WaitFor("submitButton");
    WaitForText("AnnounceLayer", "公園でおまつり開催中！");
    EXPECT_FALSE(IsShown("AnnouncePager"));
    EXPECT_EQ(sandbox.CallCount(::announcement::Announcement::Detail), 2);
    Tap("submitButton");
    WaitFor("EventPortalLayer");
    WaitForGone("AnnounceLayer");
    WaitForText("島をおまつりの飾りつけに");
    WaitForText("おまつりのあそびかた");
    EXPECT_TRUE(IsShown("webButton"));
    EXPECT_FALSE(IsShown("nodata"));
    Advance(2);
    Screenshot("portal");
    // The pinned banner opens the festival's page over the portal.
    TapText("おまつりのあそびかた");
    WaitFor("WebViewStretch");
    PressBack();
    WaitForGone("WebViewStretch");
    Tap("closeButton");
    WaitForGone("EventPortalLayer");

    // An event that is not running has nothing to show.
    Hub().OnScheme("eventportal/eventId=winter");
    WaitFor("nodata");
    EXPECT_FALSE(IsShown("webButton"));
    EXPECT_FALSE(IsShown("fixedItem"));
    Screenshot("portal-empty");
}

} // namespace Verant::Pomlet
