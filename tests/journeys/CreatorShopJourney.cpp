#include "support/game/CreatorShopGameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/creatorshop/CreatorShopCartLayer.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopPresentLayer.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/creatorshop/CreatorShopVipStatusUpdater.h"
#include "app/creatorshop/talk/CreatorShopTalkViewLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/shop/ShopScene.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Scenes.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/StreetStoreRules.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkScene;

constexpr const char* Wings = "1001-1-036-F";

/// Kurumi's atelier in the square, a guest creator's shop that is open all year.
class CreatorShopJourney : public CreatorShopGameJourney {
protected:
    /// Opens the shop with 1,000 GP; a first visit meets the creator's talk, which is skipped unless the journey
    /// plays it.
    Ref<CreatorShopLayer> OpenTheAtelier(bool playTheTalk = false)
    {
        scene = EnterTheAtelier(WithAThousandGp);
        const Ref<CreatorShopLayer> shop = WaitFor<CreatorShopLayer>();
        talk = WaitFor<CreatorShopTalkViewLayer>();
        if (!playTheTalk)
            SkipTheTalk();
        return shop;
    }

    /// The pack is bought elsewhere; the GP that it brings is what the shop notices.
    void BecomeAFrequentBuyer()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            (*player.State<stored::StorePurchases>().mutable_bundles_bought())["pack-creators-enjoy"] = 1;
        });
        scene->GetShopHandler()->UserModel().Operator().AddCurrencyInLocal(1000, 0, 0);
        RunUntil([&] { return scene->GetShopHandler()->GetShopDetail().IsDiscount(); }, "the status");
    }

    /// A player who signs up now starts at the level that gives presents.
    void LetNewPlayersGivePresents()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        });
    }

    /// A neighbour of the sample world, befriended by the player, who has set a transfer ID.
    SecondPlayer& AFriendToGiveTo()
    {
        mimi = std::make_unique<SecondPlayer>(*this, sandbox, "mimi");
        std::string player;
        sandbox.EditPlayer([&](Sandbox::Player self) {
            player = self.Mycode();
            self.Account().set_login_id("atelier-giver");
        });
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(player), context.PlayerByMycode(mimi->Mycode()),
                                           context.Now());
        });
        return *mimi;
    }

    Ref<CreatorShopScene> scene;
    Ref<CreatorShopTalkViewLayer> talk;
    std::unique_ptr<SecondPlayer> mimi;
};

TEST_F(CreatorShopJourney, TheCreatorSellsInHerColoursAndThanksForASuperRareBuy)
{
    const Ref<CreatorShopLayer> shop = OpenTheAtelier();
    WaitForText("いらっしゃい！ゆっくり見ていってね");
    WaitForText("creatorName", "くるみ");
    WaitForText("ちょうのはね");
    WaitForText("priceView/price", "200");
    Screenshot("shop");

    // The creatures' goods alone under their tab.
    Tap("pomletTab");
    RunUntil([&] { return shop->SelectedCategory() == DeroverShopItemCategory::Pomlet; }, "the creatures' tab");
    EXPECT_FALSE(ShowsText("ちょうのはね"));
    WaitForText("はなかんむり");
    Tap("allTab");
    WaitForText("ちょうのはね");

    const int held = scene->GetShopHandler()->UserModel().Own().HavingCount(Wings);
    TapText("ちょうのはね");
    WaitFor<CreatorShopItemDetailLayer>();
    WaitForText("所持数 : " + std::to_string(held));
    Screenshot("wings");
    Tap("purchaseButton");
    WaitForText("購入しますか");
    Tap("confirmButton");
    const Ref<CreatorShopThanksCardLayer> card = WaitFor<CreatorShopThanksCardLayer>();
    RunUntil([&] { return card->IsEndAnimation(); }, "the card's opening");
    Tap("itemViewerButton");
    WaitForText("・ちょうのはね x 1");
    Screenshot("thanks");
    EXPECT_TRUE(card->IsPurchasedSuperRare());
    const auto orders = sandbox.Requests(::streetstore::StreetStore::Buy);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].total_price(), 200);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 800);
    EXPECT_EQ(scene->GetShopHandler()->UserModel().Own().HavingCount(Wings), held + 1);

    Tap("closeButton");
    WaitForText("わあ、ちょうのはね！とってもにあうよ");
    EXPECT_EQ(shop->Balloon().Situation(), ::streetstore_enum::AFTER_BUY_SR_ITEM);
    // A creator's shop keeps no stock to poll.
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo), 0);
}

// The wings' page that cannot sell them keeps its counter, at nought, with its buttons off under their covers, and
// says nothing of its own: the player has bought the three that one player may, and then the stock that every player
// shares is gone too.
TEST_F(CreatorShopJourney, AWingsPageThatCannotSellThemKeepsItsCounterAtNoughtWithItsButtonsOff)
{
    std::string term;
    sandbox.Edit([&](Sandbox::Context& context) {
        for (const auto& store : Sandbox::StreetStoreRules::StandingStores(context))
            if (store.store_id() == "CREATOR_SHOP_01")
                term = store.term_id();
    });
    scene = EnterTheAtelier([&](Sandbox::Player player) {
        WithAThousandGp(player);
        (*player.State<stored::StreetStorePurchases>().mutable_bought())[term + "/kurumi-wings"] = 3;
    });
    SkipTheTalk();
    const auto expectOff = [&](const std::string& picture) {
        WaitForText("ちょうのはね");
        TapText("ちょうのはね");
        WaitFor<CreatorShopItemDetailLayer>();
        Advance(1);
        Screenshot(picture);
        EXPECT_TRUE(IsShown("counter")) << picture;
        EXPECT_EQ(TextOf("countText"), "0") << picture;
        for (const char* button : {"addCartButton", "purchaseButton", "presentButton"})
            EXPECT_FALSE(Find<Q7Button>(button)->IsInteractable()) << picture << ": " << button;
        for (const char* words : {"購入制限の上限に達しています", "在庫がなくなったため購入できません"})
            EXPECT_FALSE(ShowsText(words)) << picture << ": the page says " << words;
    };
    expectOff("limit-reached");

    sandbox.Edit([&](Sandbox::Context& context) {
        (*context.Shared<stored::StreetStoreSales>("street-store/" + term).mutable_sold())["kurumi-wings"] = 30;
    });
    Tap("closeButton");
    WaitForGone("CreatorShopItemDetailLayer");
    // The shop reads its goods again on the way back in.
    const Ref<ParkScene> park = LeaveForTheSquare();
    TapObject(*park->Handler(), Atelier);
    WaitFor<CreatorShopLayer>();
    expectOff("sold-out");
}

// A tap on the atelier just before or as the player leaves for the title leads nowhere: the square and its services
// go while the schedule comes or the view zooms in, and the title stays.
TEST_F(CreatorShopJourney, AnAtelierTappedAsThePlayerLeavesForTheTitleLeadsNowhere)
{
    for (const bool tapFirst : {true, false}) {
        SCOPED_TRACE(tapFirst ? "tapped, then the title" : "the title, then tapped");
        StartOnTheIsland(tapFirst ? Arrival::SignUp : Arrival::SignIn);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
        const Ref<ParkScene> park = WaitForRoom("the pair in the square");
        Advance(1);
        if (tapFirst)
            TapObject(*park->Handler(), Atelier);
        park->SceneHandler().LoadScene(SceneType::Title);
        if (!tapFirst)
            TapObject(*park->Handler(), Atelier);
        WaitFor("startButton");
        WaitForRest();
        Advance(2);
        EXPECT_TRUE(Scenes::FindAll<CreatorShopScene>().empty());
        EXPECT_TRUE(IsShown("startButton"));
        RestartGame();
    }
}

// The room's goodbye fails as the atelier begins to load, and its popup's OK brings the title while the atelier's load
// still waits for its shop: the load stops there, with nothing of the atelier left, and the title starts the game.
TEST_F(CreatorShopJourney, AnAtelierLeftForTheTitleWhileItLoadsStopsThereAndTheTitleStarts)
{
    StartOnTheIsland();
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
    const Ref<ParkScene> park = WaitForRoom("the pair in the square");
    Advance(1);
    LeaveForTheTitleAsAShopLoads(*park, Atelier);
    EXPECT_FALSE(ShowsText("システムエラー"));
    EXPECT_FALSE(IsShown("CreatorShopLayer"));
    EXPECT_TRUE(Scenes::FindAll<CreatorShopScene>().empty());
    Tap("startButton");
    WaitFor<PotMainOperationScene>();
}

TEST_F(CreatorShopJourney, TheEnjoyPackMakesAFrequentBuyerWhosePricesFallAtOnce)
{
    const Ref<CreatorShopLayer> shop = OpenTheAtelier();
    WaitForText("priceView/price", "200");
    EXPECT_TRUE(IsShown("packRecommendButton"));
    BecomeAFrequentBuyer();
    WaitForText("priceView/price", "130");
    WaitForText("エンジョイパック特典35％割引");
    EXPECT_FALSE(IsShown("packRecommendButton"));
    Screenshot("vip");
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::GetVipStatus), 1);
    // Held for good: more GP asks nothing more.
    scene->GetShopHandler()->UserModel().Operator().AddCurrencyInLocal(100, 0, 0);
    Advance(1);
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::GetVipStatus), 1);

    TapText("ちょうのはね");
    WaitFor<CreatorShopItemDetailLayer>();
    WaitForText("CreatorShopItemDetailLayer/discountPriceView/price", "130");
    Tap("purchaseButton");
    Tap("confirmButton");
    WaitFor<CreatorShopThanksCardLayer>();
    EXPECT_EQ(sandbox.Requests(::streetstore::StreetStore::Buy).back().total_price(), 130);
}

// The main road of a creator's cart: goods into it from their pages, the status gained while it is open turning every
// price and the totals to the discount, and the cart sent as a present to a friend at those prices.
TEST_F(CreatorShopJourney, TheCartTakesTheStatusPricesAndGoesAsAPresentToAFriend)
{
    LetNewPlayersGivePresents();
    OpenTheAtelier();
    SecondPlayer& friendToGiveTo = AFriendToGiveTo();
    WaitForText("priceView/price", "200");
    TapText("ちょうのはね");
    WaitFor<CreatorShopItemDetailLayer>();
    Tap("countUpButton");
    WaitForText("countText", "2");
    Screenshot("wings-for-the-cart");
    Tap("addCartButton");
    WaitForGone("CreatorShopItemDetailLayer");
    WaitForText("badgeObject", "2");
    TapText("はなかんむり");
    WaitFor<CreatorShopItemDetailLayer>();
    Tap("addCartButton");
    WaitForText("badgeObject", "3");

    Tap("cartButton/button");
    const Ref<CreatorShopCartLayer> cart = WaitFor<CreatorShopCartLayer>();
    WaitForText("priceController/price", "520");
    WaitForText("purchaseAfterGp", "480");
    EXPECT_FALSE(IsShown("packBonusView"));
    // A row tells of its good as the good's sheet does.
    WaitForText("cart-kurumi-wings/itemName", "ちょうのはね");
    EXPECT_FALSE(TextOf("cart-kurumi-wings/itemTypeText").empty());
    EXPECT_EQ(TextOf("cart-kurumi-wings/userStockCount"), "所持数 : 1") << "the pair the player has";
    Screenshot("cart");

    // The status comes while the cart is open: its rows, its totals and its banner follow at once.
    BecomeAFrequentBuyer();
    WaitForText("cart-kurumi-wings/price", "130");
    WaitForText("cart-kurumi-wings/basePrice", "200GP");
    WaitForText("cart-kurumi-crown/price", "78");
    WaitForText("priceController/price", "338");
    WaitForText("priceController/basePrice", "520GP");
    WaitForText("currentGp", "2,000");
    WaitForText("purchaseAfterGp", "1,662");
    WaitForText("エンジョイパック特典35％割引");
    Screenshot("cart-at-the-discount");

    // A row raised past what the player may buy keeps its count and its totals.
    Tap("cart-kurumi-wings/addButton");
    WaitForText("cart-kurumi-wings/count", "3");
    Tap("cart-kurumi-wings/addButton");
    Advance(0.5);
    EXPECT_EQ(TextOf("cart-kurumi-wings/count"), "3");
    WaitForText("priceController/price", "468");
    Tap("cart-kurumi-wings/subButton");
    WaitForText("priceController/price", "338");

    Tap("presentButton");
    WaitFor<CreatorShopPresentLayer>();
    Tap("friendSelectButton");
    WaitFor("FriendListLayer");
    const std::string friendName = "ミミ";
    RunUntil([&] { return static_cast<bool>(FindBeside("selectButton", friendName)); }, "the friend's row");
    Advance(1);
    Tap(*FindBeside("selectButton", friendName));
    WaitForGone("FriendListLayer");
    WaitForText("friendName", friendName);
    Tap("kurumi-wrap-ribbon/toggle");
    WaitForText("CreatorShopPresentLayer/priceController/price", "388");
    WaitForText("CreatorShopPresentLayer/purchaseAfterGp", "1,612");
    Screenshot("present");

    Tap("CreatorShopPresentLayer/presentButton");
    WaitForText("プレゼント用の商品を購入しますか？");
    Tap("confirmButton");
    const Ref<CreatorShopThanksCardLayer> card = WaitFor<CreatorShopThanksCardLayer>();
    RunUntil([&] { return card->IsEndAnimation(); }, "the card's opening");
    WaitForText("すてきなプレゼント");
    Tap("itemViewerButton");
    WaitForText("・ちょうのはね x 2");
    WaitForText("・はなかんむり x 1");
    Screenshot("present-card");
    const auto gifts = sandbox.Requests(::streetstore::StreetStore::BuyForGift);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].total_price(), 388) << "the goods at the status's prices, and the wrap";
    EXPECT_EQ(gifts[0].receiver_mycode(), friendToGiveTo.Mycode());
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 1000 - 388);
    const auto box = friendToGiveTo.State<stored::Giftbox>();
    EXPECT_TRUE(std::ranges::any_of(box.gifts(), [](const auto& gift) { return gift.item_id() == Wings; }));

    Tap("closeButton");
    WaitForGone("CreatorShopThanksCardLayer");
    EXPECT_EQ(WaitFor<CreatorShopLayer>()->Balloon().Situation(), ::streetstore_enum::AFTER_BUY_SR_ITEM);
    EXPECT_FALSE(IsShown("badgeObject")) << "the cart was given whole";
    EXPECT_FALSE(cart) << "the cart closed with its present";
}

// The pack offer of a player without the status leads to the gacha shop's bundles; the enjoy pack bought there ends
// on its own popup, whose button leads back to the creator, who now sells at the status's prices.
TEST_F(CreatorShopJourney, TheEnjoyPackOfferedInTheShopIsBoughtInTheGachaShopAndLeadsBack)
{
    OpenTheAtelier();
    WaitForText("priceView/price", "200");
    Tap("packRecommendButton");
    WaitFor<ShopScene>();
    WaitFor("PackageShopLayer/mCell[1]/purchaseButton");
    Advance(1);
    Screenshot("packs");
    Tap("PackageShopLayer/mCell[1]/purchaseButton");
    Tap("AgeVerifyPopup/age3TierButton");
    RunUntil([&] { return IsShown("CreatorShopCompletePurchasePackPopupLayer") || IsShown("ZevozuzBonusPopupLayer"); },
             "the end of the purchase");
    if (IsShown("ZevozuzBonusPopupLayer"))
        Tap("ZevozuzBonusPopupLayer/okButton");
    WaitFor("CreatorShopCompletePurchasePackPopupLayer/backButton");
    Screenshot("enjoy-pack-bought");
    EXPECT_EQ(sandbox.State<stored::StorePurchases>().bundles_bought().at("pack-creators-enjoy"), 1);

    Tap("CreatorShopCompletePurchasePackPopupLayer/backButton");
    WaitFor<CreatorShopScene>();
    WaitFor<CreatorShopLayer>();
    // A new frequent buyer, whose souvenir waits, meets the creator again.
    WaitForText("また来てくれたんだね");
    WaitForText("priceView/price", "130");
    EXPECT_FALSE(IsShown("packRecommendButton")) << "a frequent buyer is offered no pack";
    Screenshot("back-at-the-discount");
}

// A good's page starts a present of its count at once; the present's good opens the creator's page again, as a page
// that sets the present's count.
TEST_F(CreatorShopJourney, AGoodsPageStartsAPresentWhoseCountItsPageSets)
{
    LetNewPlayersGivePresents();
    OpenTheAtelier();
    AFriendToGiveTo();
    WaitForText("priceView/price", "200");
    TapText("ちょうのはね");
    WaitFor<CreatorShopItemDetailLayer>();
    Tap("countUpButton");
    WaitForText("countText", "2");
    Tap("presentButton");
    WaitFor<CreatorShopPresentLayer>();
    WaitForGone("CreatorShopItemDetailLayer");
    WaitForText("kurumi-wings/countText", "x 2");
    WaitForText("CreatorShopPresentLayer/priceController/price", "400");

    Tap("kurumi-wings/cellButton");
    const Ref<CreatorShopItemDetailLayer> page = WaitFor<CreatorShopItemDetailLayer>();
    EXPECT_EQ(page->Mode(), CreatorShopItemDetailLayer::ViewMode::Present);
    EXPECT_FALSE(IsShown("CreatorShopItemDetailLayer/addCartButton")) << "a present's page only sets its count";
    Tap("countDownButton");
    WaitForText("CreatorShopItemDetailLayer/countText", "1");
    Tap("applyButton");
    WaitForGone("CreatorShopItemDetailLayer");
    WaitForText("kurumi-wings/countText", "x 1");
    WaitForText("CreatorShopPresentLayer/priceController/price", "200");
    Screenshot("present-of-one");
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::BuyForGift), 0);
}

// A player without the status who opens the GP shop in a creator's shop has the enjoy pack taken out of the bundles
// already seen, so that the GP shop's sheet picks it up again, and it alone; closing the sheet counts it as seen, and
// leaving the shop leaves it seen once.
TEST_F(CreatorShopJourney, TheGpShopInTheAtelierPicksUpTheEnjoyPackAgain)
{
    OfferTheSampleBundlePickups();
    OpenTheAtelier();
    WaitForText("priceView/price", "200");
    UserPrefs& prefs = scene->GetShopHandler()->LocalData();
    const auto seenPacks = [&] {
        const auto stored = prefs.GetValue<std::vector<std::string>>(LocalSaveKey::ShownPickupGpPackIds, {});
        return std::ranges::count(stored, std::string("pack-creators-enjoy"));
    };
    prefs.SetValue(LocalSaveKey::ShownPickupGpPackIds,
                   std::vector<std::string>{"pack-first-garden", "pack-flower-dress", "pack-creators-enjoy"});
    Tap("zevozuzTab/button");
    WaitFor("PackageShopPickupLayer/closeButton");
    WaitForText("クリエイターズ エンジョイパック");
    EXPECT_FALSE(ShowsText("はじめてのおにわセット")) << "the bundles seen before stay out";
    EXPECT_EQ(seenPacks(), 0) << "out of the bundles seen while the shop is open";
    Screenshot("enjoy-pack-again");
    Tap("PackageShopPickupLayer/closeButton");
    WaitForGone("PackageShopPickupLayer");
    EXPECT_EQ(seenPacks(), 1) << "seen once the sheet is closed";
    Tap("ZevozuzShopLayer/closeButton");
    WaitForGone("ZevozuzShopLayer");
    Tap("closeButton");
    WaitFor<ParkScene>();
    EXPECT_EQ(seenPacks(), 1) << "still seen, once, when the shop is left";
}

// The enjoy pack bought from the GP shop's pickups in the atelier brings the status at once, though its GP waits in
// the present box and the GP total does not grow: the prices fall before the player leaves.
TEST_F(CreatorShopJourney, TheEnjoyPackBoughtInTheAteliersGpShopBringsTheStatusAtOnce)
{
    OfferTheSampleBundlePickups();
    OpenTheAtelier();
    WaitForText("priceView/price", "200");
    scene->GetShopHandler()->LocalData().SetValue(LocalSaveKey::ShownPickupGpPackIds,
                                                  std::vector<std::string>{"pack-first-garden", "pack-flower-dress"});
    const std::int64_t gp = scene->GetShopHandler()->UserModel().Wallet().TotalZevozuz().Value();
    Tap("zevozuzTab/button");
    WaitForText("クリエイターズ エンジョイパック");
    Tap("PackageShopPickupLayer/mCell[0]/purchaseButton");
    Tap("AgeVerifyPopup/age3TierButton");
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetVipStatus) == 1; }, "the status asked");
    RunUntil([&] { return scene->GetShopHandler()->GetShopDetail().IsDiscount(); }, "the status");
    EXPECT_EQ(scene->GetShopHandler()->UserModel().Wallet().TotalZevozuz().Value(), gp)
        << "the pack's GP waits in the present box";
    WaitFor("ZevozuzBonusPopupLayer/okButton");
    Tap("ZevozuzBonusPopupLayer/okButton");
    Tap("ZevozuzShopLayer/closeButton");
    WaitForGone("ZevozuzShopLayer");
    WaitForText("priceView/price", "130");
    WaitForText("エンジョイパック特典35％割引");
    EXPECT_FALSE(IsShown("packRecommendButton"));
    Screenshot("status-from-the-pickups");
}

// A refused purchase says the server's reason, takes nothing and leaves the cart as it was to try again; a shop that
// has closed meanwhile sends the player home.
TEST_F(CreatorShopJourney, ARefusedCartTakesNothingAndAClosedShopSendsThePlayerHome)
{
    OpenTheAtelier();
    WaitForText("priceView/price", "200");
    TapText("はなかんむり");
    WaitFor<CreatorShopItemDetailLayer>();
    Tap("addCartButton");
    WaitForText("badgeObject", "1");
    Tap("cartButton/button");
    WaitFor<CreatorShopCartLayer>();

    sandbox.Inject(::streetstore::StreetStore::Buy, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("CreatorShopCartLayer/purchaseButton");
    Tap("confirmButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    WaitForText("cart-kurumi-crown/count", "1");
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 1000) << "a refused order takes nothing";
    EXPECT_FALSE(IsShown("CreatorShopThanksCardLayer"));

    sandbox.Inject(::streetstore::StreetStore::Buy,
                   Sandbox::Fault::Refuse("StreetStoreClosed", "このお店は閉店しました"));
    Tap("CreatorShopCartLayer/purchaseButton");
    Tap("confirmButton");
    WaitForText("このお店は閉店しました");
    TapText("OK");
    WaitFor<PotMainOperationScene>();
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), 1000);
}

TEST_F(CreatorShopJourney, TheBoardButtonOpensTheCreatorsThreadOverTheShop)
{
    OpenTheAtelier();
    WaitForText("priceView/price", "200");
    Tap("bbsButton");
    WaitForText("ちょうのはね、かわいかった〜");
    Screenshot("board");
}

TEST_F(CreatorShopJourney, ClosingTheShopLeadsBackToTheSquare)
{
    OpenTheAtelier();
    WaitForText("priceView/price", "200");
    LeaveForTheSquare();
}

} // namespace

} // namespace Verant::Pomlet
