#include "support/game/GameJourney.h"

#include "support/RecordingDevice.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "billing/secondcoin.client.h"
#include "billing/store_purchase.client.h"
#include "engine/net/RpcError.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/web/WebView.h"
#include "sale/shop/packageshop.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

#include <ranges>
#include <string>

namespace Verant::Pomlet {

namespace {

class GpShopJourney : public GameJourney {
protected:
    /// A player who has bought GP before: 12,000 paid and 500 free.
    void StartWithGp()
    {
        StartOnTheIsland();
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& wallet = player.State<stored::Wallet>();
            wallet.set_paid_gp(12000);
            wallet.set_free_gp(500);
        });
        // The island asks for the balances anew.
        Tap("reloadButton");
        WaitForHome();
        RunUntil([&] { return ClientWallet().TotalZevozuz().Value() == 12500; }, "the GP on the island");
    }

    stored::Wallet ServerWallet() { return sandbox.State<stored::Wallet>(); }

    /// The GP shop from the header's GP tab, its cards drawn.
    void OpenGpShop()
    {
        Tap("zevozuzTab/button");
        WaitFor("ZevozuzShopLayer/shopItems[2]/buyButton");
        // The shop shows its cards before their products are filled in, which the calls that follow hold back under
        // the connecting mark.
        RunUntil([&] { return !IsShown("Connecting"); }, "the shop's cards filled in");
        Advance(1);
    }

    /// Buys a card of the shop at an age tier: "age1TierButton" is the youngest.
    void Buy(int card, std::string_view tier = "age3TierButton")
    {
        Tap("ZevozuzShopLayer/shopItems[" + std::to_string(card) + "]/buyButton");
        WaitFor("AgeVerifyPopup/age3TierButton");
        Tap("AgeVerifyPopup/" + std::string(tier));
    }

    /// What the player's client holds, which every header shows.
    const IUserWalletModel& ClientWallet() { return WaitFor<PotMainOperationScene>()->UserModel().Wallet(); }

    void ExpectTheHeadersShowTheServersWallet()
    {
        const stored::Wallet server = ServerWallet();
        const std::int64_t gp = server.paid_gp() + server.free_gp();
        const std::int64_t dd = server.paid_dd() + server.free_dd();
        RunUntil(
            [&] { return ClientWallet().TotalVerera().Value() == dd && ClientWallet().TotalZevozuz().Value() == gp; },
            "the server's wallet in the client");
        // The header that shows first: on the island the status header, over a feature's screen its own. The
        // island's header holds dd back until the droppings that brought them are picked up, so only GP is compared.
        RunUntil([&] { return TextOf("zevozuzTab/label") == std::to_string(gp); },
                 "the GP tab counting to the server's wallet");
    }
};

} // namespace

// The dd tab opens the exchange: each row costs its GP and gives its paid and free dd; a confirmed row takes a
// charge number, charges it, and the header shows the balances that the server then holds. The panel stays.
TEST_F(GpShopJourney, TheDdTabExchangesGpForDdAndTheHeaderEndsEqualToTheServer)
{
    StartWithGp();
    const std::int64_t startDd = ServerWallet().paid_dd() + ServerWallet().free_dd();
    Tap("vereraTab/button");
    WaitFor("VereraConvertLayer/itemPrefab[3]");
    EXPECT_EQ(TextOf("VereraConvertLayer/itemPrefab[3]/zevozuzText"), "12,000");
    EXPECT_EQ(TextOf("VereraConvertLayer/itemPrefab[3]/vereraText"), "12,000");
    EXPECT_EQ(TextOf("VereraConvertLayer/itemPrefab[0]/zevozuzText"), "100");
    Screenshot("exchange");

    Tap("VereraConvertLayer/itemPrefab[3]/convertButton");
    WaitForText("12000GPを12000ddに");
    Screenshot("question");
    Tap("PopupLayer/yesButton");
    RunUntil([&] { return ServerWallet().paid_dd() + ServerWallet().free_dd() == startDd + 12000; }, "the charge");
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(ServerWallet().paid_gp() + ServerWallet().free_gp(), 500);
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::TakeChargeNo), 1);
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::Charge), 1);
    EXPECT_TRUE(IsShown("VereraConvertLayer/itemPrefab[3]"));
    Screenshot("exchanged");

    // Now 500 GP are left: the row of 1,000 is told off without a call.
    Tap("VereraConvertLayer/itemPrefab[1]/convertButton");
    WaitForText("GPが不足しているため変換できません");
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::TakeChargeNo), 1);
    Tap("PopupLayer/okButton");
    Tap("VereraConvertLayer/closeButton");
    WaitForGone("VereraConvertLayer");
    EXPECT_TRUE(IsShown("vereraTab/button"));
}

// With nothing on offer the panel stands open without rows, and closes as ever.
TEST_F(GpShopJourney, AnExchangeWithNothingOnOfferOpensWithoutRows)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::billing::ProductListReply>("billing/dd").clear_product_info_list();
    });
    StartOnTheIsland();
    Tap("vereraTab/button");
    WaitFor("VereraConvertLayer/closeButton");
    Advance(1);
    Screenshot("nothing-on-offer");
    EXPECT_FALSE(IsShown("VereraConvertLayer/itemPrefab"));
    EXPECT_EQ(TextOf("VereraConvertLayer"), "GPをddにこうかん もっているGPで、ddをてにいれよう");
    Tap("VereraConvertLayer/closeButton");
    WaitForGone("VereraConvertLayer");
}

// A refusal of the server is shown as it comes, and a charge whose answer was lost still ends with the header
// showing what the server holds: the charge counted once.
TEST_F(GpShopJourney, ARefusedOrLostChargeLeavesTheWalletAsTheServerHasIt)
{
    StartWithGp();
    Tap("vereraTab/button");
    WaitFor("VereraConvertLayer/itemPrefab[0]");

    sandbox.Inject(::billing::SecondCoin::TakeChargeNo, Sandbox::Fault::Refuse("Busy", "Not now."));
    Tap("VereraConvertLayer/itemPrefab[0]/convertButton");
    Tap("PopupLayer/yesButton");
    WaitForText("サーバーとの通信に失敗しました");
    Tap("PopupLayer/okButton");
    EXPECT_EQ(sandbox.CallCount(::billing::SecondCoin::Charge), 0);

    sandbox.Inject(::billing::SecondCoin::Charge,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling());
    Tap("VereraConvertLayer/itemPrefab[0]/convertButton");
    Tap("PopupLayer/yesButton");
    RunUntil([&] { return ServerWallet().paid_gp() == 11900; }, "the charge on the server");
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(ServerWallet().paid_gp() + ServerWallet().free_gp(), 12400);
}

// The shop shows the server's products at the store's prices; a card bought at an age tier is reserved, paid in the
// store stand-in, and granted by the server from its receipt. The shop reopens counting up to the server's wallet,
// and the bonus tier that the points crossed shows.
TEST_F(GpShopJourney, GpBoughtThroughTheStoreIsGrantedOnceAndTheShopCountsUpToTheServersWallet)
{
    NameNewPlayersWithMarks();
    StartOnTheIsland();
    const std::int64_t startGp = ServerGp();
    OpenGpShop();
    WaitForText(std::string(MarkedHomName) + "さん、こんにちは");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/shopItems[2]/amountText"), "1,200");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/shopItems[2]/priceText"), "¥1,220");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/shopItems[2]/bonusText"), "1,200GPP付き 200GP分お得！");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/shopItems[2]/increaseText"), "20");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/shopItems[2]/beforeAmountText"), "1,000");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/stepUpItem/stepBeforeText"), "連続購入");
    EXPECT_EQ(TextOf("ZevozuzShopLayer/stepUpItem/stepAfterText"), "ヶ月目で");
    // Each copy in the carousel shows its own banner's picture.
    RunUntil(
        [&] {
            const auto images = FindAll("bannerScrollSnap/image");
            return images.size() == 3 && std::ranges::all_of(images, [](const Ref<Node>& image) {
                       return static_cast<bool>(image->Get<Q7RawImage>()->GetTexture());
                   });
        },
        "the three banners with their pictures");
    Screenshot("shop");

    Buy(2);
    RunUntil([&] { return ServerGp() == startGp + 1200; }, "the grant");
    ExpectTheHeadersShowTheServersWallet();
    // 1,200 points pass the tiers of 100 and 1,000: the higher one's popup comes in place of the thanks.
    WaitForText("シルバーを獲得しました！");
    Screenshot("bonus");
    EXPECT_EQ(sandbox.CallCount(::billing::StorePurchase::Reserve), 1);
    EXPECT_EQ(sandbox.CallCount(::billing::StorePurchase::Redeem), 1);
    EXPECT_EQ(TextOf("ZevozuzShopLayer/zevozuzBonusInfo/gppValueText"), "1,200");
    Tap("ZevozuzBonusPopupLayer/okButton");
    WaitForGone("ZevozuzBonusPopupLayer");

    // The second purchase crosses no tier: the thanks.
    Buy(0);
    RunUntil([&] { return ServerGp() == startGp + 1300; }, "the second grant");
    WaitForText("GPのご購入ありがとうございます！");
    ExpectTheHeadersShowTheServersWallet();
}

// A banner for the browser, on a desktop without one, shows its page in a page of the game over the shop, under the
// title of the game's page at that address.
TEST_F(GpShopJourney, ABannerForTheBrowserOpensInTheGameWhereNoBrowserDoes)
{
    sandbox.Edit([](Sandbox::Context& context) {
        auto& banner = *context.EditWorld<::billing::ProductListReply>("billing/gp").mutable_banner_list(0);
        banner.set_tap_scheme_type(::common_enum::EXTERNAL);
        banner.set_tap_path("sandbox://pages/ja/Settlement");
    });
    StartOnTheIsland();
    OpenGpShop();
    device.browser.launches = false;
    Tap("ZevozuzShopLayer/bannerScrollSnap/button");
    RunUntil([&] { return IsShown("WebViewPopup") && Find<WebViewPopup>("WebViewPopup")->LoadFinish(); }, "the page");
    EXPECT_EQ(Find<WebView>("WebViewPopup/webView")->Url(), sandbox.WebUrl("pages/ja/Settlement"));
    EXPECT_EQ(TextOf("WebViewPopup/headerLabel"), "資金決済法に基づく表示");
    EXPECT_TRUE(device.browser.opened.empty());
    Advance(0.5);
    Screenshot("banner-without-a-browser");
    Tap("WebViewPopup/closeButton");
    WaitForGone("WebViewPopup");
    EXPECT_TRUE(IsShown("ZevozuzShopLayer"));
}

// A grant whose answer was lost is neither lost nor given twice: a retry of the same act gets the server's first
// answer, and when every answer is lost the store keeps the purchase unfinished until the game, started again,
// hands it to the server, which has granted it already.
TEST_F(GpShopJourney, APurchaseWhoseAnswerWasLostIsGrantedOnce)
{
    StartOnTheIsland();
    const std::int64_t startGp = ServerGp();
    OpenGpShop();
    const auto lost = Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost on the way").AfterHandling();
    sandbox.Inject(::billing::StorePurchase::Redeem, lost);
    Buy(0);
    // Its 100 points reach the first tier.
    WaitForText("ブロンズを獲得しました！");
    EXPECT_EQ(ServerGp(), startGp + 100);
    ExpectTheHeadersShowTheServersWallet();
    Tap("ZevozuzBonusPopupLayer/okButton");

    // Every answer lost: the game goes back to the title, and the store keeps the purchase.
    sandbox.Inject(::billing::StorePurchase::Redeem, lost.Always());
    Buy(0);
    WaitForText("通信エラーが発生しました\nタイトルに戻ります\n[0]");
    EXPECT_EQ(ServerGp(), startGp + 200);
    sandbox.ClearFaults();
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    OpenGpShop();
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(ServerGp(), startGp + 200);
    EXPECT_EQ(sandbox.State<stored::StorePurchases>().redeemed_transactions_size(), 2);
}

// A server that fails for its own fault while it takes a receipt has not refused the receipt: the store keeps the
// purchase unfinished, and the game started again hands it over and is granted it once.
TEST_F(GpShopJourney, APurchaseTheServerFailedToTakeWaitsForTheNextOpening)
{
    StartOnTheIsland();
    const std::int64_t startGp = ServerGp();
    OpenGpShop();
    sandbox.Inject(::billing::StorePurchase::Redeem, Sandbox::Fault::Refuse(Sandbox::Refusal::SystemError("broken")));
    Buy(0);
    WaitForText("通信エラーが発生しました\nタイトルに戻ります");
    EXPECT_EQ(ServerGp(), startGp);
    sandbox.ClearFaults();
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    OpenGpShop();
    RunUntil([&] { return ServerGp() == startGp + 100; }, "the grant on the next opening");
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(sandbox.State<stored::StorePurchases>().redeemed_transactions_size(), 1);
}

// A grant that the game itself cut short tells the player nothing and gives nothing yet: the store keeps the
// purchase, and the shop's next opening hands it to the server, which grants it once.
TEST_F(GpShopJourney, APurchaseWhoseGrantWasCutShortWaitsSilentlyForTheNextOpening)
{
    StartOnTheIsland();
    const std::int64_t startGp = ServerGp();
    OpenGpShop();
    sandbox.Inject(::billing::StorePurchase::Redeem,
                   Sandbox::Fault::Status(Engine::RpcStatusCode::Cancelled, "cut short").Times(1));
    Buy(0);
    RunUntil([&] { return sandbox.CallCount(::billing::StorePurchase::Redeem) == 1 && !IsShown("Connecting"); },
             "the grant's call");
    Advance(1);
    EXPECT_FALSE(IsShown("PopupLayer"));
    EXPECT_FALSE(ShowsText("ご購入の受け取り"));
    EXPECT_TRUE(IsShown("ZevozuzShopLayer"));
    EXPECT_EQ(ServerGp(), startGp);
    Tap("ZevozuzShopLayer/closeButton");
    WaitForGone("ZevozuzShopLayer");
    OpenGpShop();
    RunUntil([&] { return ServerGp() == startGp + 100; }, "the grant on the next opening");
    ExpectTheHeadersShowTheServersWallet();
    EXPECT_EQ(sandbox.State<stored::StorePurchases>().redeemed_transactions_size(), 1);
}

// A player who steps back in the store's sheet pays nothing and is granted nothing; a store that fails says so.
TEST_F(GpShopJourney, APurchaseThatTheStoreDidNotTakeGrantsNothing)
{
    StartOnTheIsland();
    const std::int64_t startGp = ServerGp();
    OpenGpShop();
    device.appStore.answer = Engine::StoreOutcome::Cancelled;
    Buy(0);
    RunUntil([&] { return device.appStore.purchases.size() == 1; }, "the store's sheet");
    device.appStore.answer = Engine::StoreOutcome::Failed;
    Buy(1);
    WaitForText("購入できませんでした");
    EXPECT_EQ(device.appStore.purchases.size(), 2u);
    EXPECT_EQ(sandbox.CallCount(::billing::StorePurchase::Redeem), 0);
    EXPECT_EQ(ServerGp(), startGp);
    EXPECT_EQ(ClientWallet().TotalZevozuz().Value(), startGp);
}

// The youngest tier may spend ¥5,000 in a month: a dearer card is refused by the server before the store takes any
// money, with the server's words.
TEST_F(GpShopJourney, AnAgeTiersMonthlyLimitRefusesBeforeThePayment)
{
    StartOnTheIsland();
    const std::int64_t startGp = ServerGp();
    OpenGpShop();
    Buy(5, "age1TierButton");
    WaitForText("今月のご購入上限額をこえるため購入できません");
    EXPECT_EQ(sandbox.CallCount(::billing::StorePurchase::Redeem), 0);
    EXPECT_EQ(ServerGp(), startGp);
}

// A non-member joins the members' club from the shop's card: the plan is bought like GP, the server makes the
// player a member, and the joined popup shows the membership card.
TEST_F(GpShopJourney, ThePlanMakesTheBuyerAMemberOfTheClub)
{
    NameNewPlayersWithMarks();
    StartOnTheIsland();
    OpenGpShop();
    Tap("ZevozuzShopLayer/voxJoinItem/buyButton");
    WaitFor("VoxShopLayer/buyButton[0]/buyButton");
    WaitForText("V.O.X.クラブに入会 ¥480/月");
    Screenshot("club");
    Tap("VoxShopLayer/buyButton[0]/buyButton");
    Tap("AgeVerifyPopup/age3TierButton");
    WaitFor("VoxJoinedLayer/okButton");
    WaitForText("VoxJoinedLayer/homNameText", MarkedHomName);
    EXPECT_GT(sandbox.State<stored::Profile>().club_expires_at(), sandbox.Now());
    EXPECT_TRUE(WaitFor<PotMainOperationScene>()->UserModel().Account().IsVoxMember().Value());
    Screenshot("joined");
    EXPECT_TRUE(ShowsText("V.O.X.クラブに入会済み"));
}

// The GP shop picks up on a sheet over it the bundles that the player has not seen yet and may still buy; once the
// sheet is closed they count as seen on this device, and the shop opens without it from then on, after a new start
// of the game as well.
TEST_F(GpShopJourney, TheBundlesNotSeenYetArePickedUpOnceAndNotAgain)
{
    OfferTheSampleBundlePickups();
    StartOnTheIsland();
    // The first garden set is sold once to each player.
    sandbox.EditPlayer([](Sandbox::Player player) {
        (*player.State<stored::StorePurchases>().mutable_bundles_bought())["pack-first-garden"] = 1;
    });
    Tap("zevozuzTab/button");
    WaitFor("PackageShopPickupLayer/closeButton");
    WaitForText("おすすめのセット");
    for (const char* bundle : {"はなのワンピースセット", "クリエイターズ エンジョイパック"})
        WaitForText(bundle);
    EXPECT_FALSE(ShowsText("はじめてのおにわセット")) << "a bundle that the player may buy no more";
    Screenshot("pickup");
    Tap("PackageShopPickupLayer/closeButton");
    WaitForGone("PackageShopPickupLayer");
    Tap("ZevozuzShopLayer/closeButton");
    WaitForGone("ZevozuzShopLayer");

    const auto opensWithoutTheSheet = [&] {
        const int asked = sandbox.CallCount(::shop::PackageShop::GetPickupPackageProductList);
        Tap("zevozuzTab/button");
        WaitFor("ZevozuzShopLayer/closeButton");
        RunUntil([&] { return sandbox.CallCount(::shop::PackageShop::GetPickupPackageProductList) > asked; },
                 "the pickups asked for");
        // Longer than the sheet waits before it rises.
        Advance(1);
        EXPECT_FALSE(IsShown("PackageShopPickupLayer"));
        Tap("ZevozuzShopLayer/closeButton");
        WaitForGone("ZevozuzShopLayer");
    };
    opensWithoutTheSheet();
    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    opensWithoutTheSheet();
}

// A bundle is bought like GP: once the server has granted it, its items wait in the present box, the bundle shop
// opens again with what is left of it, and three seconds later the way to the present box shows.
TEST_F(GpShopJourney, ABundleIsBoughtOnceIntoThePresentBox)
{
    StartOnTheIsland();
    const int giftsBefore = sandbox.State<stored::Giftbox>().gifts_size();
    WaitFor<PotMainOperationScene>()->OnScheme("gppack");
    WaitFor("PackageShopLayer/lCell[0]/purchaseButton");
    Advance(1);
    EXPECT_EQ(TextOf("PackageShopLayer/lCell[0]/priceText"), "¥610");
    EXPECT_TRUE(ShowsText("あと1個購入できます"));
    EXPECT_TRUE(ShowsText("何度でも購入できます"));
    RunUntil([&] { return static_cast<bool>(Find<Q7RawImage>("PackageShopLayer/lCell[0]/image")->GetTexture()); },
             "the bundle's picture");
    Screenshot("bundles");

    // A toast that shows as the bundle's popup opens rests at the top over it, where it slid in.
    ILayerHandler& layers = WaitFor<PotMainOperationScene>()->LayerHandler();
    layers.RemoveAllToasts();
    Advance(1);
    layers.AddToast("21dd、出ました");
    Advance(0.6);
    Tap("PackageShopLayer/lCell[0]/detailButton");
    WaitFor("PackageShopDetailPopup/purchaseButton");
    WaitForText("500 GP");
    WaitForText("はなばたけ");
    const auto toasts = ToastsAtRest();
    Screenshot("detail");
    ASSERT_FALSE(toasts.empty()) << "the toast is gone before the popup settled";
    ExpectToastsAtTheTop(toasts);
    Tap("PackageShopDetailPopup/purchaseButton");
    Tap("AgeVerifyPopup/age3TierButton");
    // Its 500 points reach the first tier, whose popup comes first; the bundle's follows it.
    WaitForText("ブロンズを獲得しました！");
    Tap("ZevozuzBonusPopupLayer/okButton");
    WaitForText("はじめてのおにわセットをプレゼントボックスにお届けしました。");
    Screenshot("delivered");
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), giftsBefore + 3);
    EXPECT_EQ(sandbox.State<stored::StorePurchases>().bundles_bought().at("pack-first-garden"), 1);
    EXPECT_TRUE(ShowsText("あと0個購入できます"));

    // None is left: the server refuses another before the store takes any money.
    Tap("PackageShopCompletePopup/closeButton");
    WaitForGone("PackageShopCompletePopup");
    Tap("PackageShopLayer/lCell[0]/purchaseButton");
    Advance(1);
    EXPECT_FALSE(IsShown("AgeVerifyPopup"));
    EXPECT_EQ(device.appStore.purchases.size(), 1u);

    Tap("PackageShopLayer/mCell[0]/purchaseButton");
    Tap("AgeVerifyPopup/age3TierButton");
    WaitForText("シルバーを獲得しました！");
    Tap("ZevozuzBonusPopupLayer/okButton");
    WaitForText("はなのワンピースセットをプレゼントボックスにお届けしました。");
    Tap("PackageShopCompletePopup/presentBoxButton");
    WaitForText("プレゼントボックス");
}

// The news's link into the shop tells the shop where the player came from: a step-up bought there counts as bought from
// the news, and one bought from the island's own tab as bought in the shop.
TEST_F(GpShopJourney, AStepUpBoughtThroughTheNewsCountsAsBoughtFromTheNews)
{
    device.backend.isAvailable = true;
    StartOnTheIsland();
    const auto counted = [&](std::string_view event) {
        return std::ranges::count(device.backend.events | std::views::keys, event);
    };
    const auto buyTheStepUp = [&] {
        WaitFor("ZevozuzShopLayer/stepUpItem/buyButton");
        RunUntil([&] { return !IsShown("Connecting"); }, "the shop's cards filled in");
        Advance(1);
        Tap("ZevozuzShopLayer/stepUpItem/buyButton");
        WaitFor("AgeVerifyPopup/age3TierButton");
        Tap("AgeVerifyPopup/age3TierButton");
    };

    WaitFor<PotMainOperationScene>()->OnScheme("jump/island/gpshop", ComeFrom::Announce);
    buyTheStepUp();
    RunUntil([&] { return counted("ChargeGPStepupNews") == 1; }, "the purchase counted as the news's");
    EXPECT_EQ(counted("ChargeGPStepupGPShop"), 0);
}

} // namespace Verant::Pomlet
