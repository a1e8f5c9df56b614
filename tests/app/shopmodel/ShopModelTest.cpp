#include "support/game/GachaWorldEdits.h"
#include "support/game/GameJourney.h"

#include "app/home/PotScene.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shopmodel/ShopDates.h"
#include "app/shopmodel/ShopModel.h"
#include "engine/net/RpcStatus.h"
#include "gacha/gacha.client.h"
#include "gacha/revival.client.h"
#include "master/item_master.pb.h"
#include "sale/shop/shop.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/player.pb.h"

#include "enum/billing_enum.pb.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "enum/shop_enum.pb.h"

namespace Verant::Pomlet {

namespace {

/// The shop model of a signed-in player, against the sandbox's three gacha themes.
class ShopModelTest : public GameJourney {
protected:
    void SetUp() override
    {
        StartOnTheIsland();
        scene = WaitFor<PotScene>();
        model = NewModel();
    }

    Ref<ShopModel> NewModel()
    {
        return Make<ShopModel>(scene->AppHandlers(), Shop::MainCategory::DuroGacha,
                               Callback<>(scene, [this] { ++maintenances; }));
    }

    Ref<PotScene> scene;
    Ref<ShopModel> model;
    int maintenances = 0;
};

} // namespace

TEST_F(ShopModelTest, TheShopListIsLoadedOnceAMinuteUnlessReset)
{
    Await(model->LoadShopListAsync());
    ASSERT_TRUE(model->GetShopListData());
    EXPECT_EQ(model->GetShopListData()->size(), 2u);
    EXPECT_EQ(model->GetShopListData()->front().Link, "/gacha?theme_id=5");
    // The two themes on sale, and the event of the themes that the operators brought back.
    ASSERT_EQ(model->GetShopReleaseData().size(), 3u);
    EXPECT_EQ(model->GetShopReleaseData()[2].saleType, ::shop_enum::REVIVAL_LIST);
    EXPECT_EQ(model->GetShopPickupData().front().ItemId, "1001-1-036-F");
    // A new player has drawn nothing, so no guaranteed pick waits to be offered.
    EXPECT_TRUE(model->GetStampGachaData().empty());
    EXPECT_EQ(model->PomletShop().ReturnAction(), nullptr);

    Advance(1);
    Await(model->LoadShopListAsync());
    EXPECT_EQ(sandbox.CallCount(::shop::Shop::GetList), 1);
    model->ResetLastUpdateMinute();
    Await(model->LoadShopListAsync());
    EXPECT_EQ(sandbox.CallCount(::shop::Shop::GetList), 2);

    model->UpdateMainCategory(Shop::MainCategory::VozovoGacha);
    EXPECT_EQ(model->GetShopListData()->size(), 2u) << "the dd gachas are in the same list";
    EXPECT_FALSE(model->IsValidTheme());
    model->UpdateMainCategory(Shop::MainCategory::VozovoShop);
    EXPECT_THROW(model->PomletShop().GetShopData(Shop::MainCategory::VozovoShop), std::invalid_argument);
    EXPECT_FALSE(model->IsValidTheme());
    EXPECT_THROW(model->GetCurrentThemes(), std::invalid_argument);
}

TEST_F(ShopModelTest, OnlyTheMaintenanceCodeClosesTheShop)
{
    sandbox.Inject(::shop::Shop::GetList, Sandbox::Fault::Refuse("GachaMaintenance", "Under maintenance."));
    auto loading = model->LoadShopListAsync();
    Tap("okButton");
    Await(loading);
    EXPECT_EQ(maintenances, 1);
    EXPECT_FALSE(model->GetShopListData()) << "a load that fails holds no entries where none came before";

    sandbox.Inject(::shop::Shop::GetList, Sandbox::Fault::Refuse("gachaMaintenance", "Under maintenance."));
    model->ResetLastUpdateMinute();
    Advance(0.3);
    loading = model->LoadShopListAsync();
    Tap("okButton");
    Await(loading);
    EXPECT_EQ(maintenances, 1);
}

// The shop loads its list as it opens and again as its news opens; when the minute turns between the two, the second
// call follows the first's answer at once and is refused as its repeat. The news shows the themes of that answer, so
// the list stays, or a theme tapped there reads as ended.
TEST_F(ShopModelTest, ALoadThatTheGameCancelsKeepsTheListItHas)
{
    Await(model->LoadShopListAsync());
    model->ResetLastUpdateMinute();
    Await(model->LoadShopListAsync());
    ASSERT_TRUE(model->GetShopListData()) << "the repeat of the call just answered";
    // A call cut short comes back cancelled too, however soon.
    model->ResetLastUpdateMinute();
    Advance(0.3);
    sandbox.Inject(::shop::Shop::GetList, Sandbox::Fault::Status(RpcStatusCode::Cancelled));
    Await(model->LoadShopListAsync());
    ASSERT_TRUE(model->GetShopListData()) << "a call cut short";
    EXPECT_EQ(model->GetShopListData()->front().Link, "/gacha?theme_id=5");
    EXPECT_FALSE(IsShown("okButton")) << "a cancelled call tells the player of nothing";
}

TEST_F(ShopModelTest, EachStoryIsShownOncePerDevice)
{
    EXPECT_TRUE(model->NeedShowGachaStory(12));
    EXPECT_FALSE(model->NeedShowGachaStory(12));
    EXPECT_TRUE(model->NeedShowLuckyBagStory("12"));
    EXPECT_FALSE(NewModel()->NeedShowGachaStory(12)) << "kept on the device";
    EXPECT_TRUE(NewModel()->NeedShowStoreStory("12"));
}

TEST_F(ShopModelTest, TheOddsComeGroupedByRarityWithEveryItemResolved)
{
    const auto ratio = Await(model->LoadGachaRatioAsync(5));
    ASSERT_TRUE(ratio);
    ASSERT_EQ(ratio->RatioLists.size(), 2u);
    const auto& clothes = ratio->RatioLists[0];
    EXPECT_EQ(clothes.GachaType, ::gacha_enum::FASHION);
    ASSERT_EQ(clothes.ParamList.size(), 3u);
    EXPECT_EQ(clothes.ParamList[0].first, ::item_enum::SUPER_RARE);
    EXPECT_EQ(clothes.ParamList[0].second[0].Master[0]->id(), "1001-1-036-F");
    EXPECT_EQ(clothes.ParamList[0].second[0].Ratio, "2");
    EXPECT_FALSE(clothes.ParamList[0].second[0].IsRatioChange);
    EXPECT_EQ(clothes.ParamList[2].first, ::item_enum::NORMAL);
    ASSERT_TRUE(ratio->PotCoord);
    EXPECT_EQ(ratio->PotCoord->size(), 11u); // The whole meadow island.
    EXPECT_TRUE(ratio->FashionCoord && ratio->FashionCoord->empty());
}

TEST_F(ShopModelTest, ARevivalTicketListsAndOpensTheEndedTheme)
{
    const auto all = Await(model->GetAllThemeList());
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ(all->front().Link, "/gacha?theme_id=5") << "equal first runs keep the server's order";
    // Newest first by the first sale: the seaside theme, back on sale, first went on sale before the others.
    EXPECT_FALSE((*all)[1].OnSale);
    EXPECT_EQ((*all)[2].Link, "/gacha?theme_id=6");
    EXPECT_TRUE((*all)[2].OnSale);
    EXPECT_TRUE((*all)[0].HasFashion() && (*all)[0].HasIsland());
    Advance(0.3); // Past the moment in which the same call again would be dropped as a double tap.
    const auto revived = Await(model->GetRevivalThemeList());
    ASSERT_TRUE(revived);
    ASSERT_EQ(revived->size(), 1u) << "the operators brought the seaside theme back";
    EXPECT_EQ(revived->front().Link, "/gacha?theme_id=6");

    sandbox.EditPlayer(
        [](Sandbox::Player player) { player.State<stored::GachaRecord>().add_revival_gift_keys("gift-7"); });
    const auto revivals = Await(model->GetRevivalGachaList("gift-7"));
    ASSERT_TRUE(revivals);
    ASSERT_EQ(revivals->size(), 1u);
    EXPECT_EQ(revivals->front().Link, "/gacha?theme_id=7");
    EXPECT_TRUE(IsShopDateSet(revivals->front().UseRevivalTicketEndDate));
    EXPECT_TRUE(Await(model->OpenRevivalGacha("gift-7", 7)));
    model->ResetLastUpdateMinute();
    Await(model->LoadShopListAsync());
    EXPECT_EQ(model->GetShopListData()->size(), 3u);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

TEST_F(ShopModelTest, TheShopListsPlainDrawAddsItsItemsAtOnceAndShowsBothHalvesOfANewPair)
{
    sandbox.EditPlayer([](Sandbox::Player player) {
        player.State<stored::Wallet>().set_paid_gp(0);
        player.State<stored::Wallet>().set_free_gp(150);
    });
    // The draw gives another piece than the pair's, which it would otherwise hold by the time the pair is shown.
    sandbox.Edit([](Sandbox::Context& context) { GiveOnlyFromFirstGacha(context, 5, "1001-1-023-F", 1); });
    auto& shop = model->PomletShop();
    Await(shop.LoadDetailAsync(5));
    ASSERT_EQ(shop.CurrentThemeId(), 5);
    const auto& detail = shop.CurrentDetail();
    const Ref<const ::gacha::DetailInfo> clothes(&detail->detail_info_list(0), detail.Holder());
    const auto drawn = Await(shop.LotteryAsync(clothes, ::billing_enum::primary_coin, ::gacha_enum::SINGLE));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size(), 1u);
    EXPECT_EQ(scene->UserModel().Wallet().TotalZevozuz().Value(), 50);

    ::gacha::GachaReward pair;
    for (int half = 0; half < 2; ++half) {
        auto& item = *pair.add_item_list();
        item.set_item_id("1001-1-021-F"); // Not held by a new player.
        item.set_qty(1);
    }
    const auto shown = shop.UpsertGachaItems(::gacha_enum::FASHION_PAIR, {pair});
    EXPECT_TRUE(shown[0][0].IsNew && shown[0][1].IsNew);
    const auto again = shop.UpsertGachaItems(::gacha_enum::FASHION, {pair});
    EXPECT_FALSE(again[0][0].IsNew || again[0][1].IsNew);
}

TEST_F(ShopModelTest, DdDrawnInTheShopListIsCountedOnceInTheWallet)
{
    sandbox.Edit([](Sandbox::Context& context) { GiveOnlyFromFirstGacha(context, 5, "9100-0-002-CU", 30); });
    auto& shop = model->PomletShop();
    Await(shop.LoadDetailAsync(5));
    const auto& detail = shop.CurrentDetail();
    const Ref<const ::gacha::DetailInfo> clothes(&detail->detail_info_list(0), detail.Holder());
    ASSERT_TRUE(Await(shop.LotteryAsync(clothes, ::billing_enum::primary_coin, ::gacha_enum::SINGLE)));
    const auto wallet = sandbox.State<stored::Wallet>();
    EXPECT_EQ(scene->UserModel().Wallet().TotalVerera().Value(), wallet.paid_dd() + wallet.free_dd());
}

} // namespace Verant::Pomlet
