/*
 * Plays the food shop as a player would, from the island's menu to the purchase dialog, against a
 * sandbox server. After a purchase, a lost answer, a refusal or a shortage of dd, it holds what
 * the game shows or keeps against the server's own stock and wallet. Each test begins with
 * OpenShop, which notes the balance that later amounts are reckoned from. Faults are injected
 * before the tap that sends the purchase, so that they meet that very call.
 */
#include "support/game/GameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO"; // 30 dd, 5 held.
constexpr std::int64_t ApplePrice = 30;

class FeedShopJourney : public GameJourney {
protected:
    // Has to run before startDd is used, which is 0 until then. The balance is read last, so
    // anything that changes it on the way into the shop is already counted.
    void OpenShop()
    {
        StartOnTheIsland();
        Tap("shopToggle");
        Tap("foodShopButton");
        WaitFor("FeedShopLayer/listLayout");
        Advance(1);
        startDd = ServerDd();
    }

    // Adds free and paid dd together, so the tests hold whichever of the two a purchase draws on.
    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    std::string Shown(std::int64_t dd) { return FormatGrouped(dd); }

    std::int64_t startDd = 0;
};

} // namespace

TEST_F(FeedShopJourney, BuyingFoodForDdEndsWithTheServersStockAndWalletAlsoAfterARestart)
{
    OpenShop();
    EXPECT_TRUE(ShowsText("りんご"));
    EXPECT_FALSE(ShowsText("ふしぎなキャンディ"));
    Screenshot("shop");

    Tap("cell[0]/purchaseButton");
    WaitFor("FeedShopPurchaseDialogLayer/slider");
    Tap("plusButton");
    Tap("plusButton");
    // Two taps on plus raise the quantity from 1 to 3: 3 × 30 = 90 dd, and 5 held + 3 = 8.
    WaitForText("totalVerera", "90");
    EXPECT_EQ(TextOf("afterPossessionNumberLabel"), "8");
    EXPECT_EQ(TextOf("afterVereraNumberLabel"), Shown(startDd - 90));
    Screenshot("quantity");
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    WaitForText("りんご×3を購入しました");
    WaitForGone("FeedShopPurchaseDialogLayer");

    const auto buys = sandbox.Requests(::store::Store::Buy);
    // Stops the test here if nothing was sent, since buys[0] is read next.
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].total_price(), 90);
    EXPECT_EQ(ServerStock(Apple), 8);
    EXPECT_EQ(ServerDd(), startDd - 90);
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 8);
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), startDd - 90);
    WaitForText("cell[0]/possessionNumberLabel", "8");

    RestartGame();
    StartOnTheIsland(Arrival::SignIn);
    const auto again = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(again->UserModel().Own().HavingCount(Apple), 8);
    // Compared with the server's balance of this moment rather than startDd - 90, so a change made
    // by signing in again would not upset it.
    EXPECT_EQ(again->UserModel().Wallet().TotalVerera().Value(), ServerDd());
}

// The server is killed once it has carried a purchase out and while its answer is lost on the way back: the game's
// retry, under the purchase's key, reaches the server started again on its store and gets the first answer, so the
// apple is paid for once.
TEST_F(FeedShopJourney, APurchaseWhoseAnswerWasLostAsTheServerWasKilledIsPaidOnceOnTheGamesRetry)
{
    OpenShop();
    std::uint64_t mid = 0;
    // The player's mid is fetched now because Handled, below, counts the calls of one player.
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    sandbox.Inject(::store::Store::Buy, Sandbox::Fault::Status(RpcStatusCode::Unknown, "lost").AfterHandling());
    Tap("cell[0]/purchaseButton");
    WaitFor("FeedShopPurchaseDialogLayer/slider");
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    // The server is through with the call once its answer has gone out, and the game waits before it tries again.
    RunUntil([&] { return sandbox.Handled(::store::Store::Buy, mid) == 1; }, "the purchase carried out");
    EXPECT_EQ(ServerDd(), startDd - ApplePrice);
    sandbox.Restart();

    WaitForText("りんご×1を購入しました");
    // The count starts over with the server, so this 1 is the retry alone; the first call came
    // before the restart.
    EXPECT_EQ(sandbox.CallCount(::store::Store::Buy), 1) << "the retry reached the server started again";
    EXPECT_EQ(ServerDd(), startDd - ApplePrice);
    // 5 + 1 = 6; a retry carried out as a new purchase would give 7 and take 60 dd.
    EXPECT_EQ(ServerStock(Apple), 6);
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 6);
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), startDd - ApplePrice);
}

TEST_F(FeedShopJourney, TooLittleDdIsToldAndNothingIsSent)
{
    OpenShop();
    Tap("specialToggle");
    WaitForText("ふしぎなキャンディ");
    EXPECT_FALSE(ShowsText("りんご"));
    Tap("cell[0]/purchaseButton");
    WaitFor("FeedShopPurchaseDialogLayer/slider");
    // The shortage below depends on this: with 600 dd or more the purchase would go through.
    ASSERT_LT(startDd, 600);
    Tap("plusButton"); // Two candies cost 600 dd, more than the player has.
    // The balance after the purchase is below zero here, and the dialog shows it so instead of
    // stopping at 0.
    WaitForText("afterVereraNumberLabel", Shown(startDd - 600));
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    WaitForText("ddが足りません");
    EXPECT_TRUE(IsShown("FeedShopPurchaseDialogLayer"));
    // The game itself turns the purchase down, before any call; the dialog stays open, so the
    // quantity can still be lowered.
    EXPECT_EQ(sandbox.CallCount(::store::Store::Buy), 0);

    // One is within reach.
    Tap("minusButton");
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    WaitForText("ふしぎなキャンディ×1を購入しました");
    EXPECT_EQ(ServerDd(), startDd - 300);
}

TEST_F(FeedShopJourney, AFailedPurchaseChangesNothing)
{
    OpenShop();
    sandbox.Inject(::store::Store::Buy, Sandbox::Fault::Refuse("SoldOut", "Sold out."));
    Tap("cell[0]/purchaseButton");
    WaitFor("FeedShopPurchaseDialogLayer/slider");
    Tap("FeedShopPurchaseDialogLayer/purchaseButton");
    // The refusal's message reaches the player word for word. Waiting for it also proves that the
    // answer has arrived; without that, the unchanged amounts below could be read too early and
    // mean nothing.
    WaitForText("Sold out.");
    const auto scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Own().HavingCount(Apple), 5);
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), startDd);
    EXPECT_EQ(ServerStock(Apple), 5);
}

TEST_F(FeedShopJourney, TheQuantityCarriesTheCounterWordOfEachLanguage)
{
    OpenShop();
    struct Case {
        const char* language;
        const char* apple;
        const char* one;
        const char* two;
    };
    for (const Case& each :
         {Case{"en", "Apple", "×1", "×2"}, Case{"zh-TW", "蘋果", "1個", "2個"}, Case{"ja", "りんご", "1こ", "2こ"}}) {
        SCOPED_TRACE(each.language);
        // Each pass finds the shop open, from OpenShop or from the pass before, and leaves it
        // before the language changes.
        PressBack();
        WaitForGone("FeedShopLayer");
        ChangeLanguage(each.language);
        Tap("shopToggle");
        Tap("foodShopButton");
        WaitFor("FeedShopLayer/listLayout");
        Advance(1);
        // The items' names come anew from the server, in the language chosen.
        EXPECT_TRUE(ShowsText(each.apple));

        Tap("cell[0]/purchaseButton");
        WaitFor("FeedShopPurchaseDialogLayer/slider");
        EXPECT_EQ(TextOf("purchaseNumberLabel"), each.one);
        Tap("plusButton");
        WaitForText("purchaseNumberLabel", each.two);
        EXPECT_FALSE(ShowsText("pcs"));
        Screenshot(std::string("quantity-") + each.language);
        // Cancelling leaves just the shop open, as the next pass's PressBack expects.
        Tap("FeedShopPurchaseDialogLayer/cancelButton");
        WaitForGone("FeedShopPurchaseDialogLayer");
    }
}

} // namespace Verant::Pomlet
