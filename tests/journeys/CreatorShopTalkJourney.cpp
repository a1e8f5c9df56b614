#include "support/game/CreatorShopGameJourney.h"

#include "app/creatorshop/CreatorShopDetail.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopProfileLayer.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/creatorshop/talk/CreatorShopNoveltyItemPopupLayer.h"
#include "app/creatorshop/talk/CreatorShopPackRecommendViewLayer.h"
#include "app/creatorshop/talk/CreatorShopTalkViewBalloonController.h"
#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"
#include "app/creatorshop/talk/CreatorShopTalkViewUIController.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/rigs/avatar/Diz.h"
#include "app/shop/ShopScene.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/web/WebView.h"
#include "notice/notice.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"
#include "support/RecordingDevice.h"
#include "support/SoundCheck.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Souvenir = "1002-1-030-F";

/// Kurumi's atelier in the square, where a guest creator talks with the player by her script.
class CreatorShopTalkJourney : public CreatorShopGameJourney {
protected:
    /// Walks into the atelier, where the talk opens by itself; a frequent buyer holds the enjoy pack of the term and
    /// has been here before this term.
    Ref<CreatorShopTalkViewLayer> MeetTheCreator(bool frequentBuyer)
    {
        scene = CreatorShopGameJourney::EnterTheAtelier([frequentBuyer](Sandbox::Player player) {
            if (!frequentBuyer)
                return;
            (*player.State<stored::StorePurchases>().mutable_bundles_bought())["pack-creators-enjoy"] = 1;
            player.State<stored::CreatorStoreVisits>().add_visited_terms("CT1");
        });
        talk = WaitFor<CreatorShopTalkViewLayer>();
        return talk;
    }

    CreatorShopTalkViewUIController& Ui() { return *talk->UIController(); }
    /// The creator's balloon has appeared and waits for the player's tap.
    void WaitForTheTap()
    {
        RunUntil([&] { return Ui().IsWaitingForTap(); }, "the balloon to ask for a tap");
    }
    void TapOn()
    {
        WaitForTheTap();
        Tap("inputHandler");
    }
    Ref<Diz> Kurumi() { return scene->GetCreatorShopObjectLayouter()->CreatorHom(); }
    Ref<Node> Trick(std::string_view name) { return Kurumi()->GetNode().FindDescendant(name); }
    bool HeaderShown() { return WaitFor<GlobalHeader>()->IsShowHeader(); }

    Ref<CreatorShopScene> scene;
    Ref<CreatorShopTalkViewLayer> talk;
};

// A first visit: Kurumi greets the player over a closer view of her stage with the player beside her, offers three
// answers, shows the chosen one in the player's balloon for three seconds, answers with a heart, and, the player
// having no enjoy pack, shows it; its button ends the talk and brings the header back.
TEST_F(CreatorShopTalkJourney, AFirstVisitTalksWithThreeAnswersAndAHeart)
{
    MeetTheCreator(false);
    EXPECT_FALSE(HeaderShown()) << "the talk hides the currency header";
    ASSERT_TRUE(scene->GetCreatorShopObjectLayouter()->UserHom()) << "the player stands on the stage";
    const float talkSize = Kurumi()->GetNode().WorldScale().x;
    WaitForText("creatorName", "くるみ");
    WaitForText("いらっしゃい！わたしのアトリエへようこそ。");
    EXPECT_FALSE(Ui().IsWaitingForTap()) << "a tap goes on only once the balloon has appeared";
    WaitForTheTap();
    EXPECT_TRUE(IsShown("clickMarker"));
    Screenshot("greeting");
    // Each balloon pops up with the balloon's sound.
    SoundCheck sound(*this);
    const auto next = sound.Listen("next-balloon", [&] {
        TapOn();
        WaitForText("はじめて来てくれたんだね");
        RunUntil([] { return SoundCheck::HasBegun("se_park_balloon"); }, "the balloon's sound");
    });
    EXPECT_EQ(next.Counted().contains("se_park_balloon") ? next.Counted().at("se_park_balloon") : 0, 1);
    TapOn();
    const Ref<CreatorShopTalkViewUITransitionController> panel =
        Find<CreatorShopTalkViewUITransitionController>("selectPanel");
    RunUntil([&] { return IsShown("answer3") && !panel->IsMoving(); }, "the answers' panel to rise");
    EXPECT_EQ(TextOf("answer1"), "かわいい！");
    EXPECT_EQ(TextOf("answer3"), "ちょっとてれる…");
    Screenshot("answers");

    Tap("answer1");
    WaitForText("userText", "かわいい！");
    RunUntil([&] { return !panel->IsMoving(); }, "the panel to sink");
    Advance(1);
    Screenshot("answer");
    EXPECT_FALSE(Trick("001_08_heart_h")) << "the answer stays for three seconds first";
    RunUntil([&] { return static_cast<bool>(Trick("001_08_heart_h")); }, "her heart");
    Advance(0.5);
    Screenshot("heart");
    WaitForText("ありがとう！いちばんのおすすめは ちょうのはねだよ。");
    EXPECT_FALSE(Trick("001_08_heart_h")) << "the trick's effect goes when it is over";
    TapOn();

    // Without the status she shows the enjoy pack, whose button ends the talk with it.
    WaitFor<CreatorShopPackRecommendViewLayer>();
    Screenshot("pack");
    Tap("backButton");
    WaitForGone("skipButton");
    WaitForGone("backButton");
    WaitForText("いらっしゃい！ゆっくり見ていってね");
    RunUntil([&] { return HeaderShown(); }, "the header back");
    EXPECT_FALSE(scene->GetCreatorShopObjectLayouter()->UserHom()) << "the player's own avatar leaves the stage";
    EXPECT_NEAR(talkSize / Kurumi()->GetNode().WorldScale().x, CreatorShopObjectLayouter::TalkScale, 1e-4)
        << "she stands at her own size again";
}

// A frequent buyer whose souvenir waits: Kurumi's talk for status holders, a skip that asks about the souvenir and
// goes on after "いいえ", the souvenir's popup whose button claims it into the present box, and, after it, a skip
// that asks to end the talk.
TEST_F(CreatorShopTalkJourney, AFrequentBuyerHearsTheVipTalkAndClaimsTheSouvenir)
{
    MeetTheCreator(true);
    WaitForText("また来てくれたんだね！うれしいな。");
    Screenshot("vip-talk");
    TapOn();
    // "check vip" for a status holder: the screen darkens and the talk goes on in her block.
    WaitForText("エンジョイパックのおかげで、今日は35％引きだよ。");
    WaitForTheTap();
    Tap("skipButton");
    WaitForText("お土産アイテムを受け取りますか");
    Screenshot("souvenir-question");
    TapText("いいえ");
    WaitForGone("noButton");
    TapOn();
    WaitForText("いつものお礼に、おみやげを用意したんだ。");
    TapOn();
    const Ref<CreatorShopNoveltyItemPopupLayer> popup = WaitFor<CreatorShopNoveltyItemPopupLayer>();
    WaitForText("マリンぼう");
    ASSERT_TRUE(popup->ItemView()->Model());
    EXPECT_EQ(popup->ItemView()->Model()->ItemId, Souvenir);
    Advance(0.5);
    Screenshot("souvenir");
    sandbox.EditPlayer([](Sandbox::Player self) { self.State<::notice::NoticeList>().clear_notice_info_list(); });
    Tap("closeButton");
    WaitForText("お土産アイテムをプレゼントボックスへ");
    const auto notices = sandbox.State<::notice::NoticeList>().notice_info_list();
    EXPECT_TRUE(std::ranges::any_of(notices, [](const auto& notice) { return notice.key() == "giftbox"; }))
        << "the island marks the gift box";
    EXPECT_EQ(sandbox.Requests(::streetstore::StreetStore::ReceiveNovelty).at(0).novelty_id(), "kurumi-souvenir");
    WaitForText("それじゃあ、おかいものを楽しんでね！");
    EXPECT_TRUE(scene->GetShopHandler()->GetShopDetail().VipInfo()->Novelty()->is_received());
    // After the souvenir the skip asks to end the talk.
    WaitForTheTap();
    Tap("skipButton");
    WaitForText("ショップ内の商品を見ますか");
    TapText("はい");
    WaitForGone("skipButton");
    const auto box = sandbox.State<stored::Giftbox>();
    EXPECT_TRUE(std::ranges::any_of(box.gifts(), [](const auto& gift) { return gift.item_id() == Souvenir; }));
}

// A skip before the souvenir goes straight to it; a claim that the server refuses closes the popup all the same,
// leaves the souvenir waiting and lets the talk go on, and a refusal reported as a reply is no claim either.
TEST_F(CreatorShopTalkJourney, ASkipReachesTheSouvenirAndARefusedClaimDoesNotHoldThePlayer)
{
    MeetTheCreator(true);
    WaitForText("また来てくれたんだね！うれしいな。");
    Tap("skipButton");
    WaitForText("お土産アイテムを受け取りますか");
    sandbox.Inject(::streetstore::StreetStore::ReceiveNovelty,
                   Sandbox::Fault::Refuse("NoveltyAlreadyReceived", "お土産はもう受け取っています"));
    TapText("はい");
    WaitFor<CreatorShopNoveltyItemPopupLayer>();
    WaitForText("マリンぼう");
    Tap("closeButton");
    WaitForText("お土産はもう受け取っています");
    TapText("OK");
    WaitForText("それじゃあ、おかいものを楽しんでね！");
    EXPECT_FALSE(ShowsText("お届けしました"));
    EXPECT_FALSE(scene->GetShopHandler()->GetShopDetail().VipInfo()->Novelty()->is_received());
    TapOn();
    WaitForGone("skipButton");
    EXPECT_FALSE(std::ranges::any_of(sandbox.State<stored::Giftbox>().gifts(),
                                     [](const auto& gift) { return gift.item_id() == Souvenir; }));
}

// A reply that says the claim did not succeed is a refusal too: no toast, the souvenir still waits, the talk goes on.
TEST_F(CreatorShopTalkJourney, AClaimThatTheServerSaysFailedIsNoClaim)
{
    MeetTheCreator(true);
    WaitForText("また来てくれたんだね！うれしいな。");
    Tap("skipButton");
    TapText("はい");
    WaitFor<CreatorShopNoveltyItemPopupLayer>();
    ::streetstore::ReceiveNoveltyReply refused;
    refused.set_success(false);
    sandbox.Inject(::streetstore::StreetStore::ReceiveNovelty, Sandbox::Fault::Reply(refused));
    Tap("closeButton");
    WaitForText("それじゃあ、おかいものを楽しんでね！");
    EXPECT_FALSE(ShowsText("お届けしました"));
    EXPECT_FALSE(scene->GetShopHandler()->GetShopDetail().VipInfo()->Novelty()->is_received());
}

// The creator's page: her slideshow turns every five seconds, her links go where they say, and a related gacha opens
// the gacha shop on its theme.
TEST_F(CreatorShopTalkJourney, TheCreatorsPageShowsHerWorkHerLinksAndHerGachas)
{
    MeetTheCreator(false);
    Tap("skipButton");
    TapText("はい");
    WaitForGone("skipButton");
    WaitForText("priceView/price", "200");
    Tap("profileButton");
    const Ref<CreatorShopProfileLayer> page = WaitFor<CreatorShopProfileLayer>();
    WaitForText("はらっぱの色をあつめて");
    WaitForText("はらっぱで さがした色");
    RunUntil([&] { return !Find<Q7RawImage>("imageA")->CurrentUrl().empty(); }, "the first picture");
    EXPECT_TRUE(page->Links().IsShowInstagram);
    EXPECT_TRUE(page->Links().IsShowHomepage);
    EXPECT_FALSE(page->Links().IsShowTwitter);
    Screenshot("profile");
    // After five seconds the next picture comes, and its empty comment hides.
    Advance(5.8);
    RunUntil([&] { return page->Preview().Index() == 1 && page->IsPreviewInputEnabled(); }, "the second picture");
    Tap("prevButton");
    RunUntil([&] { return page->Preview().Index() == 0 && page->IsPreviewInputEnabled(); }, "the first again");
    // A dot fades straight to its picture.
    const std::vector<Ref<Node>> dots = FindAll("dotParent/indicatorBaseObject");
    ASSERT_EQ(dots.size(), 3u);
    Tap(*dots[2]);
    RunUntil([&] { return page->Preview().Index() == 2 && page->IsPreviewInputEnabled(); }, "the third by its dot");
    WaitForText("ちょうのはね、できました");
    EXPECT_TRUE(dots[2]->Get<Toggle>()->IsOn());

    Tap("instagramButton");
    RunUntil([&] { return !device.browser.opened.empty(); }, "her picture page");
    EXPECT_EQ(device.browser.opened.back(), "https://www.instagram.com/kurumi.atelier");
    // Her homepage is no page of the game's own: it opens outside too.
    Tap("homepageButton");
    RunUntil([&] { return device.browser.opened.size() == 2; }, "her homepage");
    EXPECT_EQ(device.browser.opened.back(), "https://pomlet.example/creators/kurumi");
    // A desktop without a browser shows her homepage in a page of the game over hers: here the words that it could not
    // be shown, since no site holds it. Closing that page leaves hers as it was.
    device.browser.launches = false;
    Tap("homepageButton");
    WaitFor("WebViewPopup/webView");
    const Ref<WebView> homepage = Find<WebView>("WebViewPopup/webView");
    EXPECT_EQ(homepage->Url(), "https://pomlet.example/creators/kurumi");
    RunUntil([&] { return homepage->PageText().find("このページを表示できませんでした") != std::string::npos; },
             "the words that her homepage could not be shown");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");
    EXPECT_EQ(device.browser.opened.size(), 2u);
    EXPECT_TRUE(IsShown("CreatorShopProfileLayer"));
    device.browser.launches = true;

    // The newest gacha comes first and leads to the gacha shop on its theme.
    Tap("gachaContainer/button");
    const Ref<ShopScene> shop = WaitFor<ShopScene>();
    // The theme is the shop's to say: its ticker names the meadow's picnic now and then, whichever theme is open.
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_EQ(shop->Model()->Gacha().CurrentThemeId(), 5);
    Screenshot("gacha");
}

// A picture of the slideshow that does not come leaves its controls free and the show going on.
TEST_F(CreatorShopTalkJourney, APictureThatDoesNotComeLeavesTheSlideshowGoing)
{
    MeetTheCreator(false);
    Tap("skipButton");
    TapText("はい");
    WaitForGone("skipButton");
    sandbox.Inject("creator-kurumi-2.png", Sandbox::Fault::HttpStatus(404));
    Tap("profileButton");
    const Ref<CreatorShopProfileLayer> page = WaitFor<CreatorShopProfileLayer>();
    WaitForText("はらっぱで さがした色");
    EXPECT_TRUE(page->IsPreviewInputEnabled());
    // The second picture failed; the show still moves on past it and the buttons answer.
    Advance(11.5);
    RunUntil([&] { return page->Preview().Index() == 2 && page->IsPreviewInputEnabled(); }, "the third picture");
    Tap("nextButton");
    RunUntil([&] { return page->Preview().Index() == 0 && page->IsPreviewInputEnabled(); }, "the first again");
}

// The status: a call for it that fails says so and changes nothing, and the next rise of the player's GP asks again,
// finds the status and lowers the prices at once.
TEST_F(CreatorShopTalkJourney, AFailedStatusCallLeavesTheNextRiseOfGpFreeToAsk)
{
    MeetTheCreator(false);
    Tap("skipButton");
    TapText("はい");
    WaitForGone("skipButton");
    WaitForText("priceView/price", "200");
    CreatorShopHandler& shop = *scene->GetShopHandler();
    sandbox.EditPlayer([](Sandbox::Player player) {
        (*player.State<stored::StorePurchases>().mutable_bundles_bought())["pack-creators-enjoy"] = 1;
    });
    sandbox.Inject(::streetstore::StreetStore::GetVipStatus,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    shop.UserModel().Operator().AddCurrencyInLocal(1000, 0, 0);
    WaitForText("ただいま混み合っています");
    TapText("OK");
    EXPECT_FALSE(shop.GetShopDetail().IsDiscount());
    shop.UserModel().Operator().AddCurrencyInLocal(100, 0, 0);
    RunUntil([&] { return shop.GetShopDetail().IsDiscount(); }, "the status");
    WaitForText("priceView/price", "130");
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::GetVipStatus), 2);
}

} // namespace

} // namespace Verant::Pomlet
