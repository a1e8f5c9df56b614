#include "support/game/GameJourney.h"

#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/ShopScene.h"
#include "app/shop/model/ShopModel.h"
#include "gacha/gacha.client.h"
#include "giftcampaign/giftcampaign.client.h"
#include "sale/shop/shop.client.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

class ShopJourney : public GameJourney {
protected:
    void OpenShop()
    {
        StartOnTheIsland();
        Tap("shopToggle");
        Tap("itemShopButton");
        shop = WaitFor<ShopScene>();
        WaitFor("ShopNewsLayer/newsCarousel");
        Advance(1);
    }

    std::int64_t ServerGp()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_gp() + wallet.paid_gp();
    }

    Ref<ShopScene> shop;
};

} // namespace

TEST_F(ShopJourney, TheShopOpensOnItsNewsAndAThemeDrawsOnce)
{
    OpenShop();
    EXPECT_EQ(sandbox.Requests(::shop::Shop::GetList).size(), 1u);
    Screenshot("news");
    TapText("はらっぱでピクニック！ふんわりコーデとおにわのかざり。");
    // A theme seen for the first time gives its free sample, once, into the present box.
    Tap("ShopFreebieLayer/receiveButton");
    WaitForText("サンプル品をプレゼントボックスへ");
    EXPECT_TRUE(ShowsText("はらっぱピクニックガチャ"));
    Screenshot("freebie");
    Tap("ShopFreebieResultLayer/okButton");
    WaitForGone("ShopFreebieResultLayer");
    EXPECT_EQ(sandbox.Requests(::giftcampaign::GiftCampaign::ReceiveDeedReward).size(), 1u);
    WaitFor("ShopGachaLayer/lotteryButton");
    Advance(2);
    Screenshot("theme");

    const std::int64_t gp = ServerGp();
    Tap("lotteryButton");
    WaitFor("ShopConfirmLayer/buttonArea");
    Screenshot("confirm");
    Tap("ShopConfirmLayer/confirmButton[1]");
    WaitFor("GachaAnimLayer/skipButton");
    const auto draws = sandbox.Requests(::gacha::Gacha::TurnCoin);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(ServerGp(), gp - 100);
    Screenshot("receipt");
    Tap("skipButton");
    WaitFor("GachaAgainLayer/closeButton");
    Advance(1);
    Screenshot("again");
    EXPECT_TRUE(shop->AnimPlayer()->Disposable());
    Tap("GachaAgainLayer/closeButton");
    WaitFor("ShopGachaLayer/lotteryButton");
    WaitForGone("GachaAnimLayer");
    EXPECT_FALSE(shop->AnimPlayer()->Disposable());
    EXPECT_EQ(shop->Model()->Gacha().CurrentThemeId(), 5);
    Advance(2);
    Screenshot("back");
}

} // namespace Verant::Pomlet
