#include "support/game/ShopGameJourney.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/MainMenuType.h"
#include "app/core/UserPrefs.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/ShopScene.h"
#include "app/shop/theme/ShopItemListLayout.h"
#include "app/shop/top/ImageAnnouncePopupLayer.h"
#include "app/shopmodel/ShopModel.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "gacha/gacha.client.h"
#include "gacha/revival.client.h"
#include "giftcampaign/giftcampaign.client.h"
#include "sale/shop/shop.client.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

namespace {

/// The meadow theme's clothes gacha: 100 GP a draw, 900 for ten.
constexpr int Clothes = 51;

class ShopJourney : public ShopGameJourney {
protected:
    void OpenShop(bool withRetryTicket = false)
    {
        StartOnTheIsland();
        if (withRetryTicket)
            GiveRetryTicket();
        EnterShop();
    }

    void EnterShop() { shop = ShopGameJourney::EnterShop(); }

    /// A clothes draw for GP that the server made and the player never saw, holding that item if one is named.
    void HoldInterruptedDraw(std::string itemId = {})
    {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& held = *player.State<stored::GachaRecord>().mutable_held();
            held.set_theme_id(5);
            held.set_gacha_id(Clothes);
            held.mutable_coin_request()->set_theme_id(5);
            held.mutable_coin_request()->set_gacha_id(Clothes);
            if (!itemId.empty()) {
                auto& item = *held.add_rewards()->add_item_list();
                item.set_item_id(itemId);
                item.set_qty(1);
            }
        });
    }

    /// Into the shop by the link of a revival ticket the player holds, for the ended accessories theme.
    void EnterShopByRevivalTicket() { shop = ShopGameJourney::EnterShopByRevivalTicket(); }

    void GiveRetryTicket(int days = 1)
    {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& ticket = *player.State<stored::Wallet>().add_tickets();
            ticket.set_ticket_rarity(::item_enum::RETRY);
            ticket.set_ticket_count(1);
            ticket.set_exp_dt(sandbox.Now() + days * 24LL * 60 * 60 * 1000);
        });
        // The island shows the tickets as they were when it loaded.
        Await(WaitFor<PotScene>()->UserModel().Operator().LoadLootboxTicketAsync());
    }

    /// The draw held from last time, shown again as the shop opens: its notice, its animation skipped and its receipt
    /// closed.
    void WatchTheHeldDrawAgain()
    {
        WaitForText("前回中断されたガチャの結果を確認します");
        Tap("IgnoreBackPopupLayer/okButton");
        WaitFor("GachaAnimLayer/skipButton");
        Tap("skipButton");
        WaitFor("GachaAgainLayer/closeButton");
        Advance(1);
        Tap("GachaAgainLayer/closeButton");
    }

    std::int64_t ShownGp() { return shop->UserModel().Wallet().TotalZevozuz().Value(); }

    Ref<ShopScene> shop;
};

} // namespace

TEST_F(ShopJourney, TheShopOpensOnItsNewsAThemeDrawsOnceAndTheWayBackLeadsHome)
{
    OpenShop();
    EXPECT_EQ(sandbox.Requests(::shop::Shop::GetList).size(), 1u);
    EXPECT_TRUE(IsShown("LootboxTicketHeader"));
    // The shop's news ticker runs under the GP header, over none of the page's buttons.
    WaitFor("GlobalTelopBar/backgroundImage");
    const Rect ticker = BoundsOf("GlobalTelopBar/backgroundImage");
    for (const char* button : {"ShopNewsLayer/closeButton", "ShopNewsLayer/chatBotButton", "ticketButton"})
        EXPECT_FALSE(ticker.Overlaps(BoundsOf(button))) << "the ticker lies over " << button;
    EXPECT_TRUE(TouchPointOf("GlobalTelopBar/linkButton")) << "the news covers the ticker";
    Screenshot("news");
    // The GP header stands over the news and over the theme, hides neither page's close, and opens the GP shop.
    Tap("zevozuzTab/button");
    WaitFor("ZevozuzShopLayer/closeButton");
    Advance(1);
    Tap("ZevozuzShopLayer/closeButton");
    WaitForGone("ZevozuzShopLayer");
    OpenMeadow();
    EXPECT_EQ(sandbox.Requests(::giftcampaign::GiftCampaign::ReceiveDeedReward).size(), 1u);
    WaitFor("GlobalTelopBar/backgroundImage");
    EXPECT_FALSE(BoundsOf("GlobalTelopBar/backgroundImage").Overlaps(BoundsOf("ShopGachaLayer/closeButton")))
        << "the ticker lies over the theme's close";
    Screenshot("theme");
    Tap("zevozuzTab/button");
    WaitFor("ZevozuzShopLayer/closeButton");
    Advance(1);
    Tap("ZevozuzShopLayer/closeButton");
    WaitForGone("ZevozuzShopLayer");

    Tap("ratioButton");
    WaitFor("ShopRatioLayer/tabRoot");
    Screenshot("odds");
    Tap("ShopRatioLayer/closeButton");
    WaitForGone("ShopRatioLayer");

    const std::int64_t gp = ServerGp();
    Tap("lotteryButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[1]");
    WaitFor("GachaAnimLayer/skipButton");
    // The back key does not leave the shop under the receipt.
    PressBack();
    Advance(1);
    EXPECT_EQ(shop->SceneHandler().CurrentScene(), SceneType::Shop);
    EXPECT_FALSE(shop->SceneHandler().IsLoading());
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);
    ASSERT_EQ(sandbox.Requests(::gacha::Gacha::TurnCoin).size(), 1u);
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnCoin)[0].gacha_id(), Clothes);
    EXPECT_EQ(ServerGp(), gp - 100);
    EXPECT_EQ(ShownGp(), ServerGp());
    EXPECT_TRUE(shop->AnimPlayer()->Disposable());
    Screenshot("footer");

    // Ten draws cost more than is left: nothing is sent.
    Tap("GachaAgainLayer/confirmButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[2]");
    WaitForText("GPが足りません");
    Screenshot("short");
    Tap("noButton");
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnCoin).size(), 1u);
    Tap("ShopConfirmLayer/closeButton");
    WaitForGone("ShopConfirmLayer");

    // The footer's close leaves the receipt for the theme, and the back key for the news, then the island.
    Tap("GachaAgainLayer/closeButton");
    WaitForGone("GachaAnimLayer");
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_FALSE(shop->AnimPlayer()->Disposable());
    Advance(2);
    Screenshot("theme-again");
    PressBack();
    WaitFor("ShopNewsLayer/newsCarousel");
    EXPECT_FALSE(shop->HasThemeScreen());
    Advance(1);
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();
}

// The GP shop opened over the gacha shop follows its banners into the game: the bundles' banner leads to the island's
// bundle shop.
TEST_F(ShopJourney, TheGpShopsBannerLeadsFromTheShopToTheIslandsBundles)
{
    OpenShop();
    Tap("zevozuzTab/button");
    WaitFor("ZevozuzShopLayer/closeButton");
    Advance(1);
    Tap("ZevozuzShopLayer/bannerScrollSnap/button");
    WaitFor<PotMainOperationScene>();
    WaitFor("PackageShopLayer");
}

// The back key, pressed as a theme begins to open, leaves the shop whole: the theme that loaded meanwhile gave up and
// opened the news again over the island.
TEST_F(ShopJourney, TheBackKeyAsAThemeOpensLeavesNothingOfTheShopOverTheIsland)
{
    OpenShop();
    Advance(1);
    TapAt(Reach("ShopNewsLayer/shopNewsItem/button"));
    PressBack();
    WaitForHome();
    Advance(5);
    Screenshot("home");
    EXPECT_FALSE(IsShown("ShopNewsLayer"));
    EXPECT_FALSE(IsShown("ShopGachaLayer"));
}

// The meadow's free sample says that it went to the present box: back on the island it waits there under the
// sample's title, is taken once into the belongings, and the theme offers no second one.
TEST_F(ShopJourney, TheFreeSampleWaitsInThePresentBoxAndIsTakenOnce)
{
    constexpr const char* Hairpin = "1001-1-031-F";
    OpenShop();
    const int held = ServerStock(Hairpin);
    OpenMeadow();
    EXPECT_EQ(ServerStock(Hairpin), held) << "it waits in the box, not in the belongings";
    PressBack();
    WaitFor("ShopNewsLayer/newsCarousel");
    Advance(1);
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();

    WaitFor<PotMainOperationScene>()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitForText("ピクニックのおみやげ");
    WaitForText("はなのヘアピン ×1");
    // The latest gift comes first.
    EXPECT_NE(TextOf("gift0").find("はなのヘアピン"), std::string::npos);
    Tap("gift0/openButton");
    WaitForText("受け取りました");
    RunUntil(
        [&] {
            if (IsShown("ItemPopupLayer/closeButton"))
                Tap("ItemPopupLayer/closeButton");
            return !IsShown("ItemPopupLayer") && !ShowsText("はなのヘアピン ×1");
        },
        "the sample taken from the box");
    EXPECT_EQ(ServerStock(Hairpin), held + 1);
    EXPECT_EQ(WaitFor<PotMainOperationScene>()->UserModel().Own().HavingCount(Hairpin), held + 1);
    EXPECT_EQ(sandbox.Requests(::giftcampaign::GiftCampaign::ReceiveDeedReward).size(), 1U);
}

TEST_F(ShopJourney, AHeldResultIsRetriedWithTheOneRetryTicketAndConfirmedOnLeaving)
{
    OpenShop(true);
    OpenMeadow();
    const std::int64_t gp = ServerGp();
    DrawOnceForGp();
    EXPECT_TRUE(shop->Model()->Gacha().IsPooled());
    EXPECT_TRUE(IsShown("GachaAgainLayer/retryButton"));
    EXPECT_TRUE(IsShown("retryBalloon"));
    Tap("GachaAgainLayer/retryButton");
    WaitFor("GachaRetryPopupLayer/okButton");
    EXPECT_EQ(TextOf("beforeCount"), "1");
    EXPECT_EQ(TextOf("afterCount"), "0");
    Screenshot("retry");
    Tap("GachaRetryPopupLayer/okButton");
    // The receipt of the first draw stays until the retried one takes its place.
    RunUntil([&] { return sandbox.Requests(::gacha::Gacha::RetryTurnCoin).size() == 1; }, "the retry");
    WaitForGone("GachaAgainLayer");
    WaitFor("GachaAnimLayer/skipButton");
    Advance(1);
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);

    // With the last ticket spent the new result is the player's at once, and leaving has nothing to confirm.
    EXPECT_FALSE(shop->Model()->Gacha().IsPooled());
    EXPECT_FALSE(IsShown("GachaAgainLayer/retryButton"));
    Tap("GachaAgainLayer/closeButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_TRUE(sandbox.Requests(::gacha::Gacha::TurnDefinition).empty());
    EXPECT_EQ(ServerGp(), gp - 100);
    EXPECT_EQ(ShownGp(), ServerGp());
}

TEST_F(ShopJourney, AtTheGuaranteedPickAFailedRetryLeavesTheChoiceAndTheGuaranteeSettlesTheDraw)
{
    StartOnTheIsland();
    GiveRetryTicket();
    // One draw short of the clothes' guaranteed pick.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& count = *player.State<stored::GachaRecord>().add_counts();
        count.set_theme_id(5);
        count.set_gacha_id(Clothes);
        count.set_count(29);
    });
    EnterShop();
    OpenMeadow();
    Tap("lotteryButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[1]");
    WaitFor("GachaAnimLayer/skipButton");
    Advance(1);
    Tap("skipButton");
    WaitForText("このまま通心チャットに進むか");
    Tap("IgnoreBackPopupLayer/okButton");
    WaitFor("GachaRetryOrGuaranteeLayer/retryButton");
    Screenshot("choice");

    // The retry fails on the server: the choice comes back rather than a receipt without a way on.
    sandbox.Inject(::gacha::Gacha::RetryTurnCoin, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("GachaRetryOrGuaranteeLayer/retryButton");
    Tap("GachaRetryPopupLayer/okButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("このまま通心チャットに進むか");
    Tap("IgnoreBackPopupLayer/okButton");
    WaitFor("GachaRetryOrGuaranteeLayer/guaranteeButton");
    Advance(1);
    EXPECT_TRUE(shop->Model()->Gacha().IsPooled());

    // Taking the pick makes the result the player's first; then the character calls, and the pick goes to the
    // present box.
    Tap("GachaRetryOrGuaranteeLayer/guaranteeButton");
    WaitFor("GuaranteeGachaLayer/answerButton");
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnDefinition).size(), 1u);
    EXPECT_FALSE(shop->Model()->Gacha().IsPooled());
    const int gifts = sandbox.State<stored::Giftbox>().gifts_size();
    TakeTheGuaranteedPick(2, "<b>ありがとう</b>", "pick");
    const auto picks = sandbox.Requests(::gacha::Gacha::PickItemStampGacha);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].gacha_id(), Clothes);
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), gifts + 1);
    EXPECT_EQ(sandbox.State<stored::GuaranteeComments>().comments(0).text(), "<b>ありがとう</b>");

    // Closing the completion lets the player draw again.
    Tap("GuaranteeCompleteLayer/closeButton");
    WaitFor("GachaAgainLayer/closeButton");
    WaitForGone("GuaranteeGachaLayer");
}

// The news's call button shows only once a pick waits: after the ten free draws it is not there. A pick that went
// meanwhile in another window is refused with the draws still to go, and the call ends rather than leave the picker
// with no way out.
TEST_F(ShopJourney, TheGuaranteedPickIsOfferedOnlyOnceItWaitsAndOneThatWentMeanwhileEndsTheCall)
{
    const auto drawn = [&](int count) {
        sandbox.EditPlayer([count](Sandbox::Player player) {
            auto& record = player.State<stored::GachaRecord>();
            record.clear_counts();
            auto& clothes = *record.add_counts();
            clothes.set_theme_id(5);
            clothes.set_gacha_id(Clothes);
            clothes.set_count(count);
        });
    };
    StartOnTheIsland();
    drawn(10);
    EnterShop();
    EXPECT_FALSE(IsShown("guaranteeNoticeButton"));
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();

    drawn(30);
    EnterShop();
    WaitFor("guaranteeNoticeButton");
    Tap("guaranteeNoticeButton");
    ChooseTheGuaranteedPick(2, "from-the-news");
    drawn(0);
    Tap("GuaranteeConfirmLayer/okButton");
    WaitForText("まだアイテムをえらべません。\nあと30回ひくとえらべます");
    Screenshot("refused");
    TapText("OK");
    WaitForGone("GuaranteeGachaLayer");
    WaitForGone("GuaranteeSelectLayer");
    WaitForGone("GuaranteeConfirmLayer");
    WaitFor("ShopNewsLayer/closeButton");
    Advance(1);
    EXPECT_FALSE(IsShown("guaranteeNoticeButton"));
    Screenshot("back-at-the-shop");
}

TEST_F(ShopJourney, ADrawThePlayerNeverSawIsShownAtTheNextVisitAndConfirmed)
{
    StartOnTheIsland();
    GiveRetryTicket();
    HoldInterruptedDraw("1001-1-036-F");
    Tap("shopToggle");
    Tap("itemShopButton");
    shop = WaitFor<ShopScene>();
    WaitForText("前回中断されたガチャの結果を確認します");
    Screenshot("replay");
    Tap("IgnoreBackPopupLayer/okButton");
    WaitFor("GachaAnimLayer/skipButton");
    EXPECT_TRUE(sandbox.Requests(::gacha::Gacha::TurnCoin).empty()) << "a replay draws nothing";
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);
    Tap("GachaAgainLayer/closeButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnDefinition).size(), 1u);
    EXPECT_GE(shop->UserModel().Own().HavingCount("1001-1-036-F"), 1);
}

// A draw shown again as the shop opens ends its load early: the lot ticket of the next draw still leads to the gift
// catalogue.
TEST_F(ShopJourney, AfterADrawShownAgainALotTicketsHintStillOpensTheCatalogue)
{
    StartOnTheIsland();
    GiveRetryTicket();
    HoldInterruptedDraw("1001-1-036-F");
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1000); });
    EnterShop();
    WatchTheHeldDrawAgain();
    Tap("ShopFreebieLayer/receiveButton");
    Tap("ShopFreebieResultLayer/okButton");
    WaitForGone("ShopFreebieResultLayer");
    WaitFor("ShopGachaLayer/lotteryButton");
    Await(shop->UserModel().Operator().LoadBalanceTask());
    TapText("アイランド");
    Advance(2);
    DrawOnceForGp();
    WaitForText("くじチケットがついています");
    TapText("ギフトカタログへ");
    WaitFor("GiftCatalogLayer");
}

// The held result of a draw could not be confirmed as the receipt closed, and the player left the shop: the next visit
// shows it again and confirms it, so that its item reaches the player's items, where the next draw handed it over on
// the server alone.
TEST_F(ShopJourney, AHeldResultLeftUnconfirmedIsShownAgainAtTheNextVisit)
{
    OpenShop(true);
    OpenMeadow();
    DrawOnceForGp();
    ASSERT_TRUE(shop->Model()->Gacha().IsPooled());
    const auto held = sandbox.State<stored::GachaRecord>().held();
    ASSERT_EQ(held.rewards_size(), 1);
    const std::string itemId = held.rewards(0).item_list(0).item_id();
    sandbox.Inject(::gacha::Gacha::TurnDefinition, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    AllowError("ただいま混み合っています");
    Tap("GachaAgainLayer/closeButton");
    WaitForText("ただいま混み合っています");
    Tap("okButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(1);
    PressBack();
    WaitFor("ShopNewsLayer/closeButton");
    Advance(1);
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();

    EnterShop();
    WatchTheHeldDrawAgain();
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_FALSE(sandbox.State<stored::GachaRecord>().has_held());
    const auto inventory = sandbox.State<stored::Inventory>();
    const auto stock = std::ranges::find_if(inventory.items(), [&](const auto& item) { return item.id() == itemId; });
    ASSERT_NE(stock, inventory.items().end());
    EXPECT_EQ(shop->UserModel().Own().HavingCount(itemId), stock->stock());
}

TEST_F(ShopJourney, AnInterruptedDrawWithNothingToShowIsSettledAndTheNewsStays)
{
    StartOnTheIsland();
    HoldInterruptedDraw();
    EnterShop();
    WaitForText("前回中断されたガチャの結果を確認します");
    Tap("IgnoreBackPopupLayer/okButton");
    RunUntil([&] { return sandbox.Requests(::gacha::Gacha::TurnDefinition).size() == 1; }, "the settling");
    Advance(2);
    EXPECT_FALSE(IsShown("GachaAnimLayer"));
    EXPECT_FALSE(shop->AnimPlayer() && shop->AnimPlayer()->Disposable());
    WaitFor("ShopNewsLayer/newsCarousel");
}

TEST_F(ShopJourney, ARetryTicketGoneByTheTimeItIsAskedForSettlesTheDrawAndReloadsTheShop)
{
    OpenShop(true);
    OpenMeadow();
    DrawOnceForGp();
    ASSERT_TRUE(IsShown("GachaAgainLayer/retryButton"));
    // The player looks at the receipt until the day's retry ticket has run out.
    SetDateWhilePlaying(DateTime::FromUnixMilliseconds(sandbox.Now()).AddDays(1).AddMinutes(1));
    Tap("GachaAgainLayer/retryButton");
    WaitForText("ガチャ引き直しチケットの使用期限は");
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnDefinition).size(), 1u);
    EXPECT_TRUE(sandbox.Requests(::gacha::Gacha::RetryTurnCoin).empty());
    Screenshot("expired");
    Tap("IgnoreBackPopupLayer/okButton");
    WaitFor("ShopNewsLayer/newsCarousel");
    EXPECT_EQ(sandbox.Requests(::shop::Shop::GetList).size(), 2u);
}

TEST_F(ShopJourney, ADrawsLotTicketIsPointedOutOnceWithTheWayToItsCatalogue)
{
    OpenShop();
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1000); });
    Await(shop->UserModel().Operator().LoadBalanceTask());
    OpenMeadow();
    // The garden goods' draws come with a lot ticket.
    TapText("アイランド");
    Advance(2);
    DrawOnceForGp();
    WaitForText("くじチケットがついています");
    EXPECT_EQ(ServerStock("1500-1-001-LT"), 11) << "ten held before";
    Screenshot("lot-hint");
    TapText("ギフトカタログへ");
    // The catalogue opens over the receipt, and the ticket counts among the bronze ones.
    WaitFor("GiftCatalogLayer");
    WaitForText("bronzeCount", "x11");
    Advance(1);
    Screenshot("catalogue");
    Tap("GiftCatalogLayer/closeButton");
    WaitForGone("GiftCatalogLayer");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(3);

    // The next receipt with a lot ticket says nothing of it.
    Tap("GachaAgainLayer/confirmButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[1]");
    RunUntil([&] { return sandbox.Requests(::gacha::Gacha::TurnCoin).size() == 2; }, "the second draw");
    WaitForGone("GachaAgainLayer");
    WaitFor("GachaAnimLayer/skipButton");
    Advance(1);
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);
    EXPECT_FALSE(ShowsText("くじチケットがついています"));
    EXPECT_EQ(ServerStock("1500-1-001-LT"), 12);
}

TEST_F(ShopJourney, ATicketDrawSaysWhyAKindNotHeldCannotPayAndSpendsOneOfTheHeld)
{
    OpenShop();
    OpenMeadow();
    Tap("lotteryButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[0]");
    WaitFor("LootboxTicketChoicePopupLayer/contentArea");
    Advance(1);
    Screenshot("ticket-choice");
    TapText("Rガチャチケット");
    WaitForText("Rガチャチケットを所持していません");
    EXPECT_TRUE(sandbox.Requests(::gacha::Gacha::TurnTicket).empty());
    Tap("okButton");
    WaitFor("ShopConfirmLayer/buttonArea");

    Tap("ShopConfirmLayer/confirmButton[0]");
    WaitFor("LootboxTicketChoicePopupLayer/contentArea");
    Advance(1);
    TapText("ガチャチケット");
    WaitFor("GachaAnimLayer/skipButton");
    ASSERT_EQ(sandbox.Requests(::gacha::Gacha::TurnTicket).size(), 1u);
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnTicket)[0].ticket_rarity(), ::item_enum::NORMAL);
    EXPECT_EQ(shop->UserModel().Wallet().TotalLootboxTicket().Value(), 1);
}

TEST_F(ShopJourney, ADdThemeDrawsForDdInItsOwnAnimation)
{
    OpenShop();
    EXPECT_FALSE(IsShown("vereraTab"));
    TapText("しおかぜのふくと すなはまのかざり。");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    // Among the GP gachas the header shows the GP, whatever a theme's draws take.
    EXPECT_FALSE(IsShown("vereraTab"));
    EXPECT_TRUE(IsShown("zevozuzTab"));
    Screenshot("dd-theme");
    const auto dd = [&] {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    };
    const std::int64_t before = dd();
    Tap("lotteryButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[0]");
    WaitFor("GachaAnimLayer/skipButton");
    EXPECT_TRUE(shop->SceneHandler().ExistAdditiveScene(SceneType::LootboxVozovoAnim));
    EXPECT_EQ(dd(), before - 300);
    EXPECT_EQ(shop->UserModel().Wallet().TotalVerera().Value(), dd());
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);
    Tap("GachaAgainLayer/closeButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_FALSE(shop->SceneHandler().ExistAdditiveScene(SceneType::LootboxVozovoAnim));
    EXPECT_FALSE(IsShown("vereraTab"));
    EXPECT_TRUE(IsShown("zevozuzTab"));
}

// A theme's words take the box's lines that they fill whole, the last ending in an ellipsis, and offer the rest, which
// opens whole, in each language.
TEST_F(ShopJourney, AThemesLongWordsOfferTheRestInEveryLanguage)
{
    StartOnTheIsland();
    for (const std::string language : {"ja", "en", "zh-TW"}) {
        SCOPED_TRACE(language);
        if (language != "ja")
            ChangeLanguage(language);
        EnterShop();
        shop->OnScheme("jump/Shop/theme_id=6,gacha_id=61");
        WaitFor("ShopGachaLayer/lotteryButton");
        Advance(2);
        WaitFor("moreConceptsButton");
        Screenshot("seaside-" + language);
        Tap("moreConceptsButton");
        Advance(1);
        EXPECT_EQ(Find<Text>("conceptsText")->LineCount(), 2);
        Screenshot("seaside-whole-" + language);
        PressBack();
        WaitFor("ShopNewsLayer/newsCarousel");
        Advance(1);
        Tap("ShopNewsLayer/closeButton");
        WaitForHome();
    }
}

TEST_F(ShopJourney, AThemeLinkFollowedOverAnOpenThemeTakesItsPlace)
{
    OpenShop();
    OpenMeadow();
    // As a banner's link in the shop would: the open theme gives way, its screen and stage with it.
    shop->OnScheme("jump/Shop/theme_id=6,gacha_id=61");
    RunUntil([&] { return shop->Model()->Gacha().CurrentThemeId() == 6; }, "the seaside theme");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    EXPECT_EQ(FindAll("ShopGachaLayer").size(), 1u);
    EXPECT_TRUE(ShowsText("アイランド＆きせかえ"));
    // A link of the server's that names a scene no player is sent to leads nowhere.
    shop->OnScheme("jump/Title/x");
    Advance(1);
    EXPECT_EQ(shop->SceneHandler().CurrentScene(), SceneType::Shop);
    EXPECT_FALSE(shop->SceneHandler().IsLoading());
}

TEST_F(ShopJourney, AnItemsDetailLeadsToTheThemeItIsDrawnFrom)
{
    StartOnTheIsland();
    Tap("coordToggle");
    Tap("itemButton");
    WaitFor("1001-1-020-F");
    Advance(1);
    Tap("1001-1-020-F");
    WaitForText("shopPages", "ピクニックガチャ");
    Advance(1);
    Tap("shopButton");
    shop = WaitFor<ShopScene>();
    WaitFor("ShopGachaLayer");
    EXPECT_EQ(shop->Model()->Gacha().CurrentThemeId(), 5);
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::ThemeDetail).back().theme_id(), 5);
}

// The news opens again over a list a minute old, and the reload of the list fails: the news still shows the themes
// of the list before, so those stay too, and a theme tapped there opens for drawing rather than as ended.
TEST_F(ShopJourney, AFailedReloadOfTheListKeepsTheThemesThatTheNewsShows)
{
    OpenShop();
    OpenMeadow();
    Advance(61);
    sandbox.Inject(::shop::Shop::GetList, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています").Times(1));
    AllowError("ただいま混み合っています");
    const int lists = sandbox.CallCount(::shop::Shop::GetList);
    PressBack();
    WaitForText("ただいま混み合っています");
    EXPECT_EQ(sandbox.CallCount(::shop::Shop::GetList), lists + 1);
    Tap("okButton");
    WaitFor("ShopNewsLayer/newsCarousel");
    Advance(1);
    TapText("はらっぱでピクニック！ふんわりコーデとおにわのかざり。");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    EXPECT_FALSE(shop->IsFinished(5));
    EXPECT_FALSE(ShowsText("販売終了"));
    Screenshot("theme-after-a-failed-reload");
    const std::int64_t gp = ServerGp();
    DrawOnceForGp();
    EXPECT_EQ(ServerGp(), gp - 100);
}

TEST_F(ShopJourney, ARetryAfterTheThemeHasEndedSettlesTheDrawAndSaysSo)
{
    StartOnTheIsland();
    GiveRetryTicket(30);
    EnterShopByRevivalTicket();
    TapText("ポムのおしゃれこもの");
    Tap("ShopGachaLayer/revivalButton");
    Tap("ShopRevivalConfirmPopupLayer/revivalButton");
    WaitForText("選択いただいたテーマの復刻を行いました");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    DrawOnceForGp();
    ASSERT_TRUE(shop->Model()->Gacha().IsPooled());

    // A week and a day later the revival is over.
    SetDateWhilePlaying(DateTime::FromUnixMilliseconds(sandbox.Now()).AddDays(8));
    EXPECT_TRUE(shop->IsFinished(7));
    Tap("GachaAgainLayer/retryButton");
    Tap("GachaRetryPopupLayer/okButton");
    WaitForText("開催期間が過ぎています。");
    EXPECT_EQ(sandbox.Requests(::gacha::Gacha::TurnDefinition).size(), 1u);
    EXPECT_TRUE(sandbox.Requests(::gacha::Gacha::RetryTurnCoin).empty());
    Screenshot("ended");
    Tap("okButton");
    WaitFor("ShopNewsLayer/newsCarousel");
}

TEST_F(ShopJourney, ARevivalTicketBringsItsEndedThemeBackOnce)
{
    StartOnTheIsland();
    EnterShopByRevivalTicket();
    WaitFor("ShopGachaSelectLayer/closeButton");
    Screenshot("ticket-list");
    TapText("ポムのおしゃれこもの");
    WaitFor("ShopGachaLayer/revivalButton");
    Advance(2);
    Tap("ShopGachaLayer/revivalButton");
    WaitFor("ShopRevivalConfirmPopupLayer/revivalButton");
    Tap("ShopRevivalConfirmPopupLayer/revivalButton");
    WaitForText("選択いただいたテーマの復刻を行いました");
    EXPECT_EQ(sandbox.Requests(::gacha::Revival::OpenRevivalGacha).size(), 1u);
    EXPECT_EQ(sandbox.Requests(::gacha::Revival::OpenRevivalGacha)[0].gacha_theme_id(), 7);
    WaitFor("ShopGachaLayer/lotteryButton");
    EXPECT_TRUE(shop->IsRevivalGacha(7));
    EXPECT_FALSE(shop->IsFinished(7));
    Screenshot("revived");
}

// In the new-year week the shop greets the player with the site's new-year card, once on this device.
TEST_F(ShopJourney, TheNewYearCardGreetsOnceInTheNewYearWeek)
{
    SetDate(DateTime(2024, 1, 2, 3, 0, 0));
    OpenShop();
    WaitForText("新年のご挨拶");
    Screenshot("new-year-card");
    Tap("NewYearWebViewPopup/closeButton");
    WaitForGone("NewYearWebViewPopup");
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();

    EnterShop();
    Advance(1);
    EXPECT_FALSE(IsShown("NewYearWebViewPopup"));
}

TEST_F(ShopJourney, TheShopsPictureAnnouncementGreetsOnceAndItsButtonOpensTheGachaItTellsOf)
{
    AnnounceTheSampleGachaPopups();
    OpenShop();
    WaitForText("titleText", "うみべのなつやすみガチャ 再登場！");
    EXPECT_EQ(TextOf("headerText"), "あの夏のアイテムが また手に入るよ");
    EXPECT_EQ(TextOf("buttonText"), "ガチャを見る");
    // The picture keeps its own proportions, 600 by 400.
    const auto picture = Find<RectTransform>("mainImage");
    RunUntil([&] { return std::abs(picture->Size().x / picture->Size().y - 1.5f) < 0.01f; }, "the picture's shape");
    // Read once it opens: the device does not show it again.
    EXPECT_EQ(shop->LocalData().GetValue<std::string>(LocalSaveKey::ReadShopAnnouncePopupIdList, ""), "seaside-back");
    Advance(1);
    Screenshot("announcement");

    Tap("footerButton");
    // Its screen tells the theme at once, and its sections fill once the stage behind them stands and the first gacha
    // is chosen, so that nothing can be tried on before there is a stage to wear it.
    WaitForText("なつのうみべで");
    EXPECT_TRUE(Scenes::FindAll<ShopItem>().empty());
    RunUntil([&] { return shop->Model()->Gacha().CurrentThemeId() == 6; }, "the seaside theme");
    WaitFor("ShopGachaLayer/lotteryButton");
    RunUntil([&] { return !Scenes::FindAll<ShopItem>().empty(); }, "the first gacha's sections");
    WaitForGone("footerButton");
    Advance(1);
    Screenshot("its gacha");

    Tap("ShopGachaLayer/closeButton");
    WaitFor("ShopNewsLayer/closeButton");
    Tap("ShopNewsLayer/closeButton");
    WaitForHome();
    EnterShop();
    Advance(1);
    EXPECT_FALSE(IsShown("footerButton"));
}

// The link into the dd gachas, which the server's news and ticker may give: the shop opens on its list under the dd's
// header, where it went back to the title with a system error.
TEST_F(ShopJourney, TheDdGachasLinkOpensTheShopUnderTheDdHeader)
{
    StartOnTheIsland();
    WaitFor<PotMainOperationScene>()->OnScheme("jump/Shop/vozovo_gacha");
    shop = WaitFor<ShopScene>();
    WaitFor("ShopNewsLayer/newsCarousel");
    Advance(1);
    EXPECT_EQ(shop->Model()->CurrentMainCategory(), Shop::MainCategory::VozovoGacha);
    EXPECT_TRUE(IsShown("vereraTab"));
    EXPECT_FALSE(IsShown("zevozuzTab"));
    Screenshot("dd-gachas-news");
    TapText("しおかぜのふくと すなはまのかざり。");
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    EXPECT_FALSE(shop->IsFinished(6));
    Screenshot("dd-gachas-theme");
}

} // namespace Verant::Pomlet
