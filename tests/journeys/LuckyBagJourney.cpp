#include "support/game/ShopGameJourney.h"

#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/luckybag/LuckyBagAnimPlayer.h"
#include "app/luckybag/LuckyBagScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "gacha/luckybag.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

/// The seaside's summer bags: ten beach items for 100 GP, five to sell; the butterfly bag, 300 GP sold at 250; the
/// pomlet bag without a limit.
class LuckyBagJourney : public ShopGameJourney {
protected:
    void OpenSummerShop(std::int64_t gp)
    {
        StartOnTheIsland();
        sandbox.EditPlayer([gp](Sandbox::Player player) {
            player.State<stored::Wallet>().set_free_gp(gp);
            player.State<stored::Wallet>().set_paid_gp(0);
        });
        Await(WaitFor<PotScene>()->UserModel().Operator().LoadBalanceTask());
        WaitFor<PotMainOperationScene>()->OnScheme("jump/LuckyBag/lucky_shop_id=summer");
        shop = WaitFor<LuckyBagScene>();
        WaitFor("LuckyBagLayer/luckyBagProductItem[2]");
        Advance(1);
    }

    std::string Cell(int index, std::string_view part)
    {
        return TextOf("LuckyBagLayer/luckyBagProductItem[" + std::to_string(index - 1) + "]/" + std::string(part));
    }

    /// Buys the bag of cell `index`, from 1, and closes its result; the server's wallet drops by its price.
    void Buy(int index, std::string_view name)
    {
        Tap("LuckyBagLayer/luckyBagProductItem[" + std::to_string(index - 1) + "]/button");
        WaitFor("LuckyBagLayer/buyButton");
        Tap("LuckyBagLayer/buyButton");
        WaitFor("ShopConfirmLayer/buttonArea");
        Screenshot(std::string(name) + "-confirm");
        Tap("ShopConfirmLayer/confirmButton[0]");
        WaitFor("LuckyBagAnimLayer/skipButton");
        Advance(1.5);
        Screenshot(std::string(name) + "-receipt");
        Tap("LuckyBagAnimLayer/skipButton");
        WaitFor("LuckyBagAnimLayer/closeButton");
        Advance(1);
        Screenshot(std::string(name) + "-result");
        Tap("LuckyBagAnimLayer/closeButton");
        WaitForGone("LuckyBagAnimLayer");
        WaitFor("LuckyBagLayer/luckyBagProductItem[0]");
        RunUntil([this] { return !shop->AnimPlayer()->Disposable(); }, "the result to be gone");
        Advance(1);
    }

    Ref<LuckyBagScene> shop;
};

} // namespace

TEST_F(LuckyBagJourney, EveryKindOfBagIsBoughtForGpAndTheSetEarnsAGuaranteedPickIntoThePresentBox)
{
    OpenSummerShop(1000);
    Screenshot("shop");
    EXPECT_EQ(Cell(1, "piece"), "10個入り");
    EXPECT_EQ(Cell(1, "currentPrice"), "100GP");
    EXPECT_EQ(Cell(1, "stock"), "あと 5個");
    EXPECT_FALSE(IsShown("LuckyBagLayer/luckyBagProductItem[0]/priceArrow"));
    EXPECT_EQ(Cell(2, "rarityCount"), "ONE");
    EXPECT_EQ(Cell(2, "originPrice"), "300GP");
    EXPECT_EQ(Cell(2, "currentPrice"), "250GP");
    EXPECT_TRUE(IsShown("LuckyBagLayer/luckyBagProductItem[1]/firstBalloon"));
    // The bargain's balloon stands out over its cell's top edge and still shows whole in the row, which clips.
    const Rect balloon = BoundsOf("LuckyBagLayer/luckyBagProductItem[1]/firstBalloon");
    EXPECT_EQ(BoundsOf("LuckyBagLayer/productScroll").Intersection(balloon), balloon)
        << "the row cuts the bargain's balloon";
    EXPECT_EQ(Cell(3, "stock"), "購入制限なし");
    EXPECT_FALSE(IsShown("LuckyBagLayer/guaranteeButton"));

    // The preview of the first bag, then its purchase; the shop comes back with one bag fewer.
    Tap("LuckyBagLayer/luckyBagProductItem[0]/button");
    WaitForText("LuckyBagLayer/piece", "10個入りBAG");
    EXPECT_EQ(TextOf("LuckyBagLayer/buyButtonText"), "購　入");
    Screenshot("preview");
    Buy(1, "beach");
    EXPECT_EQ(ServerGp(), 900);
    WaitForText("LuckyBagLayer/luckyBagProductItem[0]/stock", "あと 4個");
    EXPECT_EQ(sandbox.Requests(::luckybag::LuckyBag::BuyRequest).back().price(), 100);

    // Another player buys one: the reload shows what every player shares.
    sandbox.Edit([](Sandbox::Context& context) {
        (*context.Shared<stored::LuckyBagSales>("lucky-bags").mutable_sold())["SUMMER_BEACH"] += 1;
    });
    Tap("LuckyBagLayer/reloadButton");
    WaitForText("LuckyBagLayer/luckyBagProductItem[0]/stock", "あと 3個");

    Buy(2, "wings");
    EXPECT_EQ(ServerGp(), 650);
    // The last kind completes the set: the character calls at once with the pick.
    const int gifts = sandbox.State<stored::Giftbox>().gifts_size();
    Buy(3, "pom");
    EXPECT_EQ(ServerGp(), 500);
    TakeTheGuaranteedPick(0, "ありがとう", "pick");
    const auto picks = sandbox.Requests(::luckybag::LuckyBag::SelectTenjouItem);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].shop_id(), "summer");
    EXPECT_EQ(sandbox.State<stored::Giftbox>().gifts_size(), gifts + 1);
    EXPECT_EQ(sandbox.Requests(::luckybag::LuckyBag::PutTenjouMessage).size(), 1u);

    // Closed, the call leaves the shop with every bag stamped as done and no second pick offered.
    Tap("GuaranteeCompleteLayer/closeButton");
    WaitForGone("GuaranteeGachaLayer");
    Advance(1);
    Screenshot("after-pick");
    EXPECT_FALSE(IsShown("LuckyBagLayer/guaranteeButton"));
}

// A banner opens its large picture with its words under it, and the arrows turn to the next banner's picture and words,
// round to the first again.
TEST_F(LuckyBagJourney, ABannersLargePictureShowsTheWordsOfEachPage)
{
    OpenSummerShop(1000);
    Tap("LuckyBagLayer/luckyBagBannerItem[0]/button");
    WaitFor("ShopImageViewingLayer/rightButton");
    Advance(1);
    EXPECT_EQ(TextOf("ShopImageViewingLayer/description"), "うみべのなつをおうちに。");
    Screenshot("banner");
    Tap("ShopImageViewingLayer/rightButton");
    Advance(1);
    EXPECT_EQ(TextOf("ShopImageViewingLayer/description"), "はらっぱで ひとやすみ。");
    Screenshot("banner-next");
    Tap("ShopImageViewingLayer/rightButton");
    Advance(1);
    EXPECT_EQ(TextOf("ShopImageViewingLayer/description"), "うみべのなつをおうちに。");
}

TEST_F(LuckyBagJourney, APickThatFindsTheShopClosedSaysWhatTheServerSaidAndTakesThePlayerHome)
{
    // Two kinds are bought already: the last one completes the set.
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player player) {
        auto& bought = *player.State<stored::LuckyBagRecord>().mutable_bought();
        bought["SUMMER_BEACH"] = 1;
        bought["SUMMER_WINGS"] = 1;
        player.State<stored::Wallet>().set_free_gp(500);
    });
    Await(WaitFor<PotScene>()->UserModel().Operator().LoadBalanceTask());
    WaitFor<PotMainOperationScene>()->OnScheme("jump/LuckyBag/lucky_shop_id=summer");
    shop = WaitFor<LuckyBagScene>();
    WaitFor("LuckyBagLayer/luckyBagProductItem[2]");
    Advance(1);
    Buy(3, "pom");

    WaitFor("GuaranteeGachaLayer/answerButton");
    Tap("GuaranteeGachaLayer/answerButton");
    WaitFor("GuaranteeGachaLayer/reactionParent/reactionButton/button");
    Tap("GuaranteeGachaLayer/reactionParent/reactionButton/button");
    WaitFor("GuaranteeGachaLayer/toSelectItemButton");
    Tap("GuaranteeGachaLayer/toSelectItemButton");
    WaitFor("GuaranteeSelectLayer/selectButton");
    Advance(1);
    Tap("GuaranteeSelectLayer/layout/cell[0]/cellButton");
    Tap("GuaranteeSelectLayer/selectButton");
    WaitFor("GuaranteeConfirmLayer/okButton");
    sandbox.Inject(::luckybag::LuckyBag::SelectTenjouItem,
                   Sandbox::Fault::Refuse("LuckyBagShopClosed", "きょうのお店はおしまいです"));
    Tap("GuaranteeConfirmLayer/okButton");
    WaitForText("きょうのお店はおしまいです");
    Screenshot("closed-at-pick");
    TapText("OK");
    WaitFor<PotScene>();
    EXPECT_EQ(sandbox.State<stored::LuckyBagRecord>().picked_shops_size(), 0);
}

TEST_F(LuckyBagJourney, ShortGpAsksForTheGpShopAndAClosedShopSendsThePlayerHome)
{
    OpenSummerShop(120);
    Tap("LuckyBagLayer/luckyBagProductItem[1]/button");
    Tap("LuckyBagLayer/buyButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Tap("ShopConfirmLayer/confirmButton[0]");
    WaitForText("GPが足りません");
    Screenshot("short");
    EXPECT_TRUE(sandbox.Requests(::luckybag::LuckyBag::BuyRequest).empty());
    TapText("いいえ");
    WaitForGone("PopupLayer");

    // Try-on mode hides the shop and shows the stage's tabs.
    Tap("LuckyBagLayer/tryButton");
    WaitFor("LuckyBagLayer/toggleParent");
    EXPECT_FALSE(IsShown("LuckyBagLayer/productScroll"));
    Screenshot("try-on");
    // Hiding the interface leaves the stage to the whole screen: nothing of the shop's paper stays below it.
    Tap("LuckyBagLayer/hideUiButton");
    Advance(1);
    Screenshot("try-on-hidden");
    {
        const Bitmap shown = Screen::Capture();
        int paper = 0;
        int all = 0;
        for (int y = shown.Height() * 2 / 3; y < shown.Height() * 9 / 10; y += 4)
            for (int x = 0; x < shown.Width() * 3 / 4; x += 4, ++all)
                paper += shown.At(x, y) == Rgba8{0xFF, 0xFA, 0xEE, 0xFF} ? 1 : 0;
        EXPECT_LT(paper, all / 4) << "a blank sheet covers the stage's lower part";
    }
    Tap("LuckyBagLayer/hideUiButton");
    Advance(1);
    // Behind the clothes the background steps on through the try-on's colours, a colour a tap; the island's tab
    // sets it back, and the steps start over.
    Tap("LuckyBagLayer/fashion");
    const Camera& camera = *Camera::Main();
    const Color before = camera.BackgroundColor();
    Tap("LuckyBagLayer/switchBgButton");
    const Color next = camera.BackgroundColor();
    EXPECT_NE(next, before);
    Tap("LuckyBagLayer/switchBgButton");
    EXPECT_NE(camera.BackgroundColor(), next);
    Advance(0.5);
    Screenshot("try-on-background");
    Tap("LuckyBagLayer/island");
    EXPECT_FALSE(IsShown("LuckyBagLayer/switchBgButton"));
    Tap("LuckyBagLayer/fashion");
    Tap("LuckyBagLayer/switchBgButton");
    EXPECT_EQ(camera.BackgroundColor(), next);
    Tap("LuckyBagLayer/tryButton");
    WaitFor("LuckyBagLayer/productScroll");

    Tap("LuckyBagLayer/closeButton");
    WaitFor<PotScene>();
}

TEST_F(LuckyBagJourney, WithNoShopOpenThePlayerIsToldSoAndGoesHome)
{
    StartOnTheIsland();
    WaitFor<PotMainOperationScene>()->OnScheme("jump/LuckyBag/lucky_shop_id=winter");
    WaitFor<LuckyBagScene>();
    WaitForText("店じまいしました。");
    Screenshot("closed");
    Tap("IgnoreBackPopupLayer/okButton");
    WaitFor<PotScene>();
}

} // namespace Verant::Pomlet
