#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/yamishop/YamiShopHandler.h"
#include "app/yamishop/YamiShopScene.h"
#include "engine/ui/controls/ScrollView.h"
#include "pomlet/storage.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/HiddenShopRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/storage.pb.h"
#include "store/store.client.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Wings = "hidden-wings"; // 1,000 dd, 500 while its discount runs; 5 a day, 3 each.
/// The bundle of the shade creature's body, which the creature shop's detail shows.
constexpr const char* ShadeBody = "pomlet/006-y-000";

class YamiShopJourney : public GameJourney {
protected:
    /// Starts on the island with this much dd, on the server and on the screen.
    void StartWithDd(std::int64_t dd, std::int64_t gp = 0)
    {
        StartOnTheIsland();
        sandbox.EditPlayer([dd, gp](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_free_dd(dd);
            wallet.set_paid_dd(0);
            wallet.set_paid_gp(gp);
            wallet.set_free_gp(0);
        });
        Tap("reloadButton");
        WaitForHome();
        RunUntil([&] { return IslandDd() == dd; }, "the dd on the island");
    }

    /// Through the creature side menu's stain, which is always there.
    void EnterBySideMenu(bool pictures = false)
    {
        Tap("menuToggle");
        WaitFor("subMenuRoot");
        Advance(1);
        if (pictures)
            Screenshot("side-menu-stain");
        Tap("stainButton");
        WaitFor<YamiShopScene>();
        WaitFor("YamiShopLayer/itemListLayout");
    }

    /// The first visit's welcome, through its three pages.
    void PassTheWelcome(bool pictures = false)
    {
        WaitForText("ここは、シミの向こうにひっそりと開くおみせです");
        if (pictures)
            Screenshot("welcome");
        Advance(4.5);
        Tap("YamiShopWelcomePopupLayer/okButton");
        WaitForGone("YamiShopWelcomePopupLayer");
    }

    /// Through the side menu's stain and the first visit's welcome, down under the last item into the creature shop.
    void EnterTheCreatureShop()
    {
        EnterBySideMenu();
        PassTheWelcome();
        Find<ScrollView>("itemListLayout/Q7ScrollRect")->ScrollToBottom();
        Advance(1);
        Tap("itemListLayout/yamiPomletEnterButton");
        WaitForText("かげポム");
    }

    /// Opens the detail of the shade creature, the creature shop's first, with its body's download struck by
    /// `fault`, and waits until the game has asked for it.
    void OpenTheShadeCreature(Sandbox::Fault fault)
    {
        StartWithDd(5000);
        EnterTheCreatureShop();
        Advance(1);
        sandbox.Inject(ShadeBody, std::move(fault));
        Tap("pomletThumbnailButton[0]");
        WaitFor("YamiPomletShopDetailLayer/purchaseButton");
        RunUntil([&] { return !sandbox.Calls(ShadeBody).empty(); }, "the creature's body asked for");
    }

    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }
    /// The dd that the shop's screens show, as the game's model holds it.
    std::int64_t ClientDd()
    {
        return WaitFor<YamiShopScene>()->GetShopHandler()->UserModel().Wallet().TotalVerera().Value();
    }
    std::int64_t IslandDd() { return WaitFor<PotMainOperationScene>()->UserModel().Wallet().TotalVerera().Value(); }

    /// The start of the first day from the journey's date whose stain lies at `location`.
    DateTime DayOf(::store_enum::StainLocation location)
    {
        int day = 0;
        while (Sandbox::HiddenShopRules::StainOn(Sandbox::GameDay(DayAfter(day).UnixMilliseconds())) != location)
            ++day;
        return DayAfter(day);
    }

    /// The game day's start in Japan, `days` after the journey's date.
    DateTime DayAfter(int days)
    {
        const std::int64_t day = Sandbox::GameDay(JourneyDate.UnixMilliseconds()) + days;
        return DateTime::FromUnixMilliseconds(Sandbox::HiddenShopRules::DayStart(day));
    }

    static constexpr std::int64_t Day = 24 * 60 * 60 * 1000;

    /// The hidden shop as the sample world has it, open until a day from now, for a journey to change.
    ::store::StoreDetailReply ShopOfTheWorld()
    {
        ::store::StoreDetailReply detail;
        sandbox.Edit(
            [&](Sandbox::Context& context) { detail = context.EditWorld<::store::StoreDetailReply>("hidden-shop"); });
        detail.mutable_yamishop_info()->set_close_date(sandbox.Now() + Day);
        return detail;
    }

    /// Has the server answer the shop's detail with this one, in the player's language as it would send it.
    void ServeShop(::store::StoreDetailReply detail)
    {
        Sandbox::PrepareOutgoing(detail, "ja", {});
        sandbox.Inject(::store::Store::GetDetail, Sandbox::Fault::Reply(detail));
    }
};

} // namespace

TEST_F(YamiShopJourney, ANewPlayerFollowsTheSideMenusStainAndBuysWingsAtTheirDiscount)
{
    StartWithDd(5000);
    EnterBySideMenu(true);
    PassTheWelcome(true);
    WaitForText("ちょうのはね");
    WaitForText("(50%OFF)");
    WaitForText("ちょうのはねが半額！");
    // The greeting leads nowhere and is read as plainly as the lines that lead to an item.
    const auto news = FindAll("newsButton");
    EXPECT_EQ(news.size(), 3U);
    for (const Ref<Node>& line : news)
        EXPECT_EQ(ControlsTint(*line), Color::White()) << "a line of the news is washed pale";
    Screenshot("shop");

    Tap("purchaseButton[0]");
    WaitFor("YamiShopPurchaseLayer/purchaseCounter");
    Tap("YamiShopPurchaseLayer/plusButton");
    Tap("YamiShopPurchaseLayer/plusButton");
    WaitForText("YamiShopPurchaseLayer/totalDdText", "1,000");
    EXPECT_EQ(TextOf("YamiShopPurchaseLayer/afterDdText"), "4,000dd");
    Screenshot("purchase");
    Tap("YamiShopPurchaseLayer/purchaseButton");
    WaitForText("2コ");
    Screenshot("confirm");
    Tap("YamiShopPurchaseConfirmPopupLayer/yesButton");
    WaitForText("引き続きお買い物をお楽しみください");
    Screenshot("bought");

    const auto buys = sandbox.Requests(::store::Store::Buy);
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys.back().total_price(), 1000);
    EXPECT_EQ(buys.back().product_id_to_qty_map().at(Wings), 2);
    EXPECT_EQ(ServerDd(), 4000);
    EXPECT_EQ(ClientDd(), ServerDd()) << "the wallet on screen is the server's";
    Tap("YamiShopPopupLayer/closeButton");
    WaitForGone("YamiShopPopupLayer");

    // Another player takes the last three wings; the next stock poll shows them sold out.
    SecondPlayer mimi(*this, sandbox, SecondPlayer::NewAccount);
    mimi.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(5000); });
    ::store::StoreBuyRequest order;
    (*order.mutable_product_id_to_qty_map())[Wings] = 3;
    order.set_total_price(1500);
    mimi.Send(::store::StoreClient(mimi.Invoker()).Buy(order));
    const int polls = sandbox.CallCount(::store::Store::GetStockedInfo);
    RunUntil([&] { return sandbox.CallCount(::store::Store::GetStockedInfo) > polls; }, "a stock poll");
    WaitForText("YamiShopPurchaseLayer/stockText", "0");
    EXPECT_TRUE(IsShown("YamiShopPurchaseLayer/soldOutImage"));
    Screenshot("sold-out");

    // On the list the sold-out row's cover holds its buy button back and does nothing itself.
    Tap("YamiShopPurchaseLayer/closeButton");
    WaitForGone("YamiShopPurchaseLayer");
    WaitFor("purchaseDisableButton[0]");
    Tap("purchaseDisableButton[0]");
    WaitForRest();
    EXPECT_FALSE(IsShown("textBalloon"));
    EXPECT_FALSE(IsShown("YamiShopPurchaseLayer"));
    Screenshot("sold-out-row");
}

// The reviews of the wings each show whole in their own card: the owl's two lines and her picture, the cat's line.
TEST_F(YamiShopJourney, EachReviewShowsWholeInItsCard)
{
    StartWithDd(5000);
    EnterBySideMenu();
    PassTheWelcome();
    Tap("purchaseButton[0]");
    WaitFor("YamiShopPurchaseLayer/reviewButton");
    Tap("YamiShopPurchaseLayer/reviewButton");
    WaitFor("YamiShopReviewLayer/reviewRow[1]");
    WaitForRest();
    Advance(1);
    Screenshot("reviews");
    for (const std::string row : {"YamiShopReviewLayer/reviewRow[0]", "YamiShopReviewLayer/reviewRow[1]"}) {
        const Rect card = BoundsOf(row);
        for (const char* part : {"titleText", "descriptionText", "picture"}) {
            if (!IsShown(row + "/" + part))
                continue;
            const Rect shown = BoundsOf(row + "/" + part);
            EXPECT_EQ(card.Intersection(shown), shown) << part << " of " << row << " stands out of its card";
        }
    }
    EXPECT_TRUE(IsShown("YamiShopReviewLayer/reviewRow[0]/picture")) << "the owl's picture";
}

TEST_F(YamiShopJourney, ShortOfDdThePlayerExchangesGpAndTheSameCountIsAskedAgain)
{
    StartWithDd(200, 12500);
    EnterBySideMenu();
    PassTheWelcome();
    Tap("purchaseButton[0]");
    WaitFor("YamiShopPurchaseLayer/purchaseCounter");
    Tap("YamiShopPurchaseLayer/plusButton");
    Tap("YamiShopPurchaseLayer/purchaseButton");
    WaitFor("YamiShopNotEnoughDdPopupLayer/yesButton");
    Screenshot("not-enough");
    Tap("YamiShopNotEnoughDdPopupLayer/yesButton");
    WaitFor("VereraConvertLayer/itemPrefab[3]");
    Tap("VereraConvertLayer/itemPrefab[3]/convertButton");
    Tap("PopupLayer/yesButton");
    // The exchange done, the shop asks again about the same count.
    WaitForText("1コ");
    WaitForGone("YamiShopNotEnoughDdPopupLayer");
    WaitForGone("VereraConvertLayer");
    Screenshot("asked-again");
    EXPECT_EQ(ClientDd(), ServerDd());
}

TEST_F(YamiShopJourney, ACreatureIsChosenBoughtAndWaitsInStorage)
{
    StartWithDd(5000);
    const int creatures = sandbox.State<stored::Creatures>().pomlets_size();
    EnterBySideMenu();
    PassTheWelcome();
    // The way down waits under the last item.
    Find<ScrollView>("itemListLayout/Q7ScrollRect")->ScrollToBottom();
    Advance(1);
    Tap("itemListLayout/yamiPomletEnterButton");
    WaitFor("YamiPomletShopLayer/itemListLayout");
    WaitForText("かげポム");
    Advance(1);
    Screenshot("creature-shop");
    Tap("pomletThumbnailButton[0]");
    WaitFor("YamiPomletShopDetailLayer/pomletImage");
    WaitForText("YamiPomletShopDetailLayer/afterDdText", "2,600dd");
    Advance(1);
    Screenshot("detail");
    Tap("YamiPomletShopDetailLayer/purchaseButton");
    WaitFor("YamiPomletSelectPopupLayer/selectButton[2]");
    Screenshot("choose");
    // A reload that fails says so and leaves the button working; the next one brings the list again.
    sandbox.Inject(::pomlet::Storage::GetReceivablePomletList,
                   Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    const int asked = sandbox.CallCount(::pomlet::Storage::GetReceivablePomletList);
    Tap("YamiPomletSelectPopupLayer/reloadButton");
    WaitForText("ただいま混み合っています");
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");
    Tap("YamiPomletSelectPopupLayer/reloadButton");
    RunUntil([&] { return sandbox.CallCount(::pomlet::Storage::GetReceivablePomletList) == asked + 2; },
             "the second reload");
    WaitFor("YamiPomletSelectPopupLayer/selectButton[2]");
    Tap("YamiPomletSelectPopupLayer/selectButton[1]");
    WaitFor("YamiPomletConfirmPopupLayer/purchaseButton");
    Tap("YamiPomletConfirmPopupLayer/purchaseButton");
    WaitFor("YamiPomletPurchasedPopupLayer/closeButton");
    Screenshot("came-home");
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), creatures + 1);
    EXPECT_EQ(ServerDd(), 2600);
    EXPECT_EQ(ClientDd(), ServerDd());

    Tap("YamiPomletPurchasedPopupLayer/closeButton");
    WaitFor("YamiPomletThankYouPopupLayer/openStorageButton");
    EXPECT_FALSE(IsShown("YamiPomletShopDetailLayer"));
    Tap("YamiPomletThankYouPopupLayer/openStorageButton");
    WaitFor<PotMainOperationScene>();
}

TEST_F(YamiShopJourney, ACreatureWhoseDiscountTermHasEndedIsStillBoughtAtItsDiscountPrice)
{
    StartWithDd(5000);
    // The shop as the server tells it, but with the creature's discount period over since yesterday.
    const std::int64_t now = sandbox.Now();
    ::store::StoreDetailReply detail = ShopOfTheWorld();
    const auto today = [&](auto& product) {
        product.mutable_term()->set_start_time(now - Day);
        product.mutable_term()->set_end_time(now + Day);
        product.mutable_stock_item_info()->mutable_base_info()->set_stock_count(5);
    };
    for (auto& product : *detail.mutable_product_info_list())
        today(product);
    for (auto& product : *detail.mutable_product_pomlet_list()) {
        today(product);
        if (product.yamishop_info().has_discount_info()) {
            auto& ended = *product.mutable_yamishop_info()->mutable_discount_info()->mutable_term();
            ended.set_start_time(now - 2 * Day);
            ended.set_end_time(now - Day);
        }
    }
    ServeShop(detail);
    EnterTheCreatureShop();
    // The list marks no discount once its period is over; the detail shows the price that it charges.
    EXPECT_FALSE(IsShown("YamiPomletShopLayer/discountObject"));
    Tap("pomletThumbnailButton[0]");
    WaitForText("YamiPomletShopDetailLayer/discountPriceText", "2,400");
    EXPECT_TRUE(IsShown("YamiPomletShopDetailLayer/priceTextDiscountLine"));
    EXPECT_EQ(TextOf("YamiPomletShopDetailLayer/totalPriceText"), "2,400");
    Screenshot("detail-at-its-discount");
    Tap("YamiPomletShopDetailLayer/purchaseButton");
    Tap("YamiPomletSelectPopupLayer/selectButton[0]");
    Tap("YamiPomletConfirmPopupLayer/purchaseButton");
    WaitFor("YamiPomletPurchasedPopupLayer/closeButton");
    ASSERT_EQ(sandbox.Requests(::store::Store::BuyPomlet).size(), 1u);
    EXPECT_EQ(sandbox.Requests(::store::Store::BuyPomlet)[0].price(), 2400);
    EXPECT_EQ(ServerDd(), 2600);
    EXPECT_EQ(ClientDd(), ServerDd());
}

// A day whose goods and creatures have all gone: both pages say so in the server's words, the one who keeps the
// shop answers the question, and each page leads to the other.
TEST_F(YamiShopJourney, AShopWithNothingOnSaleSaysSoOnBothPagesAndStillLeadsBetweenThem)
{
    StartWithDd(5000);
    const std::int64_t now = sandbox.Now();
    ::store::StoreDetailReply detail = ShopOfTheWorld();
    const auto over = [&](auto& product) {
        product.mutable_term()->set_start_time(now - 2 * Day);
        product.mutable_term()->set_end_time(now - Day);
    };
    for (auto& product : *detail.mutable_product_info_list())
        over(product);
    for (auto& product : *detail.mutable_product_pomlet_list())
        over(product);
    ServeShop(detail);
    Tap("menuToggle");
    WaitFor("subMenuRoot");
    Advance(1);
    Tap("stainButton");
    WaitFor<YamiShopScene>();
    PassTheWelcome();
    WaitForText("YamiShopLayer/notFoundText", "いまは、なにも並んでいないようです…");
    EXPECT_FALSE(IsShown("YamiShopLayer/itemListObject"));
    EXPECT_FALSE(IsShown("YamiShopLayer/newsContentsObject"));
    Screenshot("nothing-on-sale");

    Tap("YamiShopLayer/newsMissingButton");
    WaitForText("またのお越しを。");
    Screenshot("asked");
    Tap("YamiShopPopupLayer/closeButton");
    WaitForGone("YamiShopPopupLayer");

    Tap("YamiShopLayer/yamiPomletEnterButton");
    WaitForText("YamiPomletShopLayer/notFoundText", "いまは、なにも並んでいないようです…");
    EXPECT_FALSE(IsShown("YamiPomletShopLayer/saleAnimationObject"));
    Screenshot("no-creatures");
    Tap("YamiPomletShopLayer/yamiPomletExitButton");
    WaitForGone("YamiPomletShopLayer");
    EXPECT_TRUE(IsShown("YamiShopLayer/notFoundObject"));
}

TEST_F(YamiShopJourney, APurchaseWhoseAnswerWasLostIsMadeOnceAndThePlayerIsThanked)
{
    StartWithDd(5000);
    EnterBySideMenu();
    PassTheWelcome();
    sandbox.Inject(::store::Store::Buy,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling());
    Tap("purchaseButton[0]");
    WaitFor("YamiShopPurchaseLayer/purchaseCounter");
    Tap("YamiShopPurchaseLayer/plusButton");
    Tap("YamiShopPurchaseLayer/purchaseButton");
    Tap("YamiShopPurchaseConfirmPopupLayer/yesButton");
    WaitForText("引き続きお買い物をお楽しみください");
    EXPECT_EQ(sandbox.CallCount(::store::Store::Buy), 2) << "the channel tried again";
    EXPECT_EQ(ServerDd(), 4500) << "and the server sold once";
    EXPECT_EQ(ClientDd(), ServerDd());
}

// An answer lost every time leaves the game unable to tell what the server did: the player is taken back to the title,
// and what the server sold is the player's when the island opens again.
TEST_F(YamiShopJourney, APurchaseWhoseAnswerIsLostEveryTimeEndsOnTheTitleWithWhatTheServerSold)
{
    StartWithDd(5000);
    EnterBySideMenu();
    PassTheWelcome();
    sandbox.Inject(::store::Store::Buy,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling().Always());
    Tap("purchaseButton[0]");
    WaitFor("YamiShopPurchaseLayer/purchaseCounter");
    Tap("YamiShopPurchaseLayer/plusButton");
    Tap("YamiShopPurchaseLayer/purchaseButton");
    Tap("YamiShopPurchaseConfirmPopupLayer/yesButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    ASSERT_EQ(ServerDd(), 4500) << "the server sold once";
    sandbox.ClearFaults();
    TapText("OK");
    Tap("startButton");
    WaitForHome();
    // The island's header shows the dd the server kept.
    WaitForText(std::to_string(ServerDd()));
}

TEST_F(YamiShopJourney, ACreatureWhoseAnswerIsLostTakesItsCageAndEndsOnTheTitle)
{
    StartWithDd(10000);
    // One cage free.
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& creatures = player.State<stored::Creatures>();
        creatures.set_slot_count(creatures.pomlets_size() + 1);
    });
    EnterTheCreatureShop();
    Tap("pomletThumbnailButton[1]");
    Tap("YamiPomletShopDetailLayer/purchaseButton");
    Tap("YamiPomletSelectPopupLayer/selectButton[0]");
    sandbox.Inject(::store::Store::BuyPomlet,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling().Always());
    Tap("YamiPomletConfirmPopupLayer/purchaseButton");
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    const auto& creatures = sandbox.State<stored::Creatures>();
    ASSERT_EQ(creatures.pomlets_size(), creatures.slot_count()) << "the server took it into the last cage";
    sandbox.ClearFaults();
    TapText("OK");
    Tap("startButton");
    WaitForHome();
    WaitForText(std::to_string(ServerDd()));
}

TEST_F(YamiShopJourney, WhenTheServerFindsDdShortTheExchangeIsOfferedOverTheChoice)
{
    StartWithDd(5000);
    EnterBySideMenu();
    PassTheWelcome();
    Find<ScrollView>("itemListLayout/Q7ScrollRect")->ScrollToBottom();
    Advance(1);
    Tap("itemListLayout/yamiPomletEnterButton");
    Tap("pomletThumbnailButton[0]");
    Tap("YamiPomletShopDetailLayer/purchaseButton");
    Tap("YamiPomletSelectPopupLayer/selectButton[0]");
    WaitFor("YamiPomletConfirmPopupLayer/purchaseButton");
    // Spent elsewhere meanwhile: the screen still shows the old balance, the server knows better.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(100); });
    Tap("YamiPomletConfirmPopupLayer/purchaseButton");
    WaitFor("YamiShopNotEnoughDdPopupLayer/yesButton");
    Advance(1);
    // The refusal offers the exchange over the choice, which stays open beneath it.
    EXPECT_TRUE(IsShown("YamiPomletSelectPopupLayer"));
    EXPECT_TRUE(IsShown("YamiPomletConfirmPopupLayer"));
    EXPECT_EQ(sandbox.Requests(::store::Store::BuyPomlet).size(), 1u);
    Tap("YamiShopNotEnoughDdPopupLayer/noButton");
    WaitForGone("YamiShopNotEnoughDdPopupLayer");
    EXPECT_TRUE(IsShown("YamiPomletShopDetailLayer")) << "back at the creature";
    // The creature's purchase button brings the choice to the front again.
    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(5000); });
    Tap("YamiPomletShopDetailLayer/purchaseButton");
    Tap("YamiPomletSelectPopupLayer/selectButton[0]");
    WaitFor("YamiPomletConfirmPopupLayer/purchaseButton");
    Screenshot("choice-again");
}

// A refusal of the purchase whose reason the game does not know still says that it failed, and nothing was bought.
TEST_F(YamiShopJourney, ARefusedPurchaseForAnUnknownReasonSaysThatItFailed)
{
    StartWithDd(10000);
    EnterTheCreatureShop();
    Tap("pomletThumbnailButton[1]");
    Tap("YamiPomletShopDetailLayer/purchaseButton");
    Tap("YamiPomletSelectPopupLayer/selectButton[0]");
    ::store::BuyPomletReply refused;
    refused.set_error_code(static_cast<::store_enum::StoreBuyPomletError>(99));
    sandbox.Inject(::store::Store::BuyPomlet, Sandbox::Fault::Reply(refused));
    const auto creatures = sandbox.State<stored::Creatures>().pomlets_size();
    Tap("YamiPomletConfirmPopupLayer/purchaseButton");
    WaitForText("YamiShopPopupLayer", "エラーが発生しました");
    Screenshot("refused");
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), creatures);
    EXPECT_EQ(ServerDd(), ClientDd());
}

TEST_F(YamiShopJourney, AtMidnightTheStainMovesAndTheShopSendsThePlayerHome)
{
    StartWithDd(5000);
    EnterBySideMenu();
    PassTheWelcome();
    WaitForText("ちょうのはね");
    SetDateWhilePlaying(DayAfter(1));
    Tap("YamiShopLayer/islandToggle");
    WaitForText("ヤミショップのシミの場所が移動します");
    Screenshot("closed");
    Tap("YamiShopPopupLayer/closeButton");
    WaitFor<PotMainOperationScene>();
}

TEST_F(YamiShopJourney, TheSettingsShowTheStainOnItsDayAndItsShopIsStockedThere)
{
    SetDate(DayOf(::store_enum::SETTING).AddHours(12));
    StartWithDd(5000);
    Tap("menuToggle");
    Tap("settingEntry");
    WaitFor("SettingLayer/yamiShopButton");
    Screenshot("settings-stain");
    Tap("SettingLayer/yamiShopButton");
    WaitFor<YamiShopScene>();
    PassTheWelcome();
    WaitForText("ちょうのはね");
    const auto details = sandbox.Requests(::store::Store::GetDetail);
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(details.back().stain_location(), ::store_enum::SETTING);
    EXPECT_EQ(details.back().fixed_stain_location(), ::store_enum::FIXED_STAIN_LOCATION_NONE);

    Tap("YamiShopLayer/helpButton");
    WaitForText("ヤミショップについて");
    Advance(1);
    Screenshot("help");
    Tap("YamiShopWebViewPopup/closeButton");
    WaitForGone("YamiShopWebViewPopup");

    // The back key on the shop goes home.
    PressBack();
    WaitFor<PotMainOperationScene>();
}

TEST_F(YamiShopJourney, TheFoodShopShowsTheStainOfItsDayOnTheEverydayFoodsOnly)
{
    SetDate(DayOf(::store_enum::DAVOZERO_FOODS).AddHours(12));
    StartWithDd(5000);
    Tap("shopToggle");
    Tap("foodShopButton");
    WaitFor("FeedShopLayer/yamiShopButton");
    Screenshot("food-shop-stain");
    Tap("FeedShopLayer/specialToggle");
    WaitForGone("FeedShopLayer/yamiShopButton");
    Tap("FeedShopLayer/normalToggle");
    Tap("FeedShopLayer/yamiShopButton");
    WaitFor<YamiShopScene>();
    PassTheWelcome();
    WaitForText("ちょうのはね");
    EXPECT_EQ(sandbox.Requests(::store::Store::GetDetail).back().stain_location(), ::store_enum::DAVOZERO_FOODS);
}

TEST_F(YamiShopJourney, ACreatureWhoseBodyCannotBeLoadedLeavesItsDetailWithoutItAndOnePopup)
{
    OpenTheShadeCreature(Sandbox::Fault::HttpStatus(500));
    WaitForText("アセットエラーが発生しました\nタイトルに戻ります\ncode: 2");
    Advance(1);
    Screenshot("creature-not-loaded");
    EXPECT_FALSE(ShowsText("システムエラー"));
    EXPECT_FALSE(IsShown("YamiPomletShopDetailLayer/pomletImage"));
}

TEST_F(YamiShopJourney, ACreatureStillLoadingWhenTheGameGoesBackToTheTitleIsLetGoQuietly)
{
    OpenTheShadeCreature(Sandbox::Fault::Hold());
    // The way back to the title cuts every load short.
    WaitFor<YamiShopScene>()->SceneHandler().LoadScene(SceneType::Title);
    WaitForText("はじめる");
    sandbox.Release();
    Advance(2);
    EXPECT_FALSE(ShowsText("システムエラー"));
    EXPECT_TRUE(HomeAgainFromTheTitle());
}

} // namespace Verant::Pomlet
