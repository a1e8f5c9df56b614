#include "app/park/room/ParkRoomPlayers.h"
#include "support/game/ParkGameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/DeroverShopScene.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/derovershop/SwipeImageViewerLayer.h"
#include "app/field/PotObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/rigs/RectHolder.h"
#include "app/shop/ShopScene.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "notice/notice.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"
#include "wishlist/wishlist.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkScene;

constexpr const char* PondStand = "3003-1-011-P";
constexpr const char* Cardigan = "1001-1-021-F";
constexpr const char* Shirt = "1001-1-023-F";

/// The stand by the pond in the park's street, opened from its sign in the evening, Japan time.
class StreetShopJourney : public ParkGameJourney {
protected:
    /// A time of day in Japan, on the first of May.
    static DateTime JapanTime(int hour) { return DateTime(2026, 5, 1, 0, 0, 0).AddHours(hour - 9); }

    /// The pond, for a player who holds this much GP.
    Ref<ParkScene> EnterThePond(std::int64_t gp = -1)
    {
        StartOnTheIsland();
        if (gp >= 0) {
            sandbox.EditPlayer([gp](Sandbox::Player player) {
                player.State<stored::Wallet>().set_paid_gp(0);
                player.State<stored::Wallet>().set_free_gp(gp);
            });
            // The island asks for the balances anew.
            Tap("reloadButton");
            WaitForHome();
            RunUntil([&] { return ClientGp() == gp; }, "the GP on the island");
        }
        Advance(1);
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_03");
        const Ref<ParkScene> park = WaitForRoom("the pair by the pond");
        Advance(1);
        return park;
    }

    Ref<DeroverShopLayer> OpenTheStand(const Ref<ParkScene>& park, bool picture = false)
    {
        if (picture)
            Screenshot("stall");
        TapObject(*park->Handler(), PondStand);
        const Ref<DeroverShopLayer> shop = WaitFor<DeroverShopLayer>();
        const auto scene = WaitFor<DeroverShopScene>();
        RunUntil([&] { return !scene->GetLayerHandler().ExistsCurtain(); }, "the way in to end");
        return shop;
    }

    std::int64_t ClientGp() { return WaitFor<AbstractScene>()->UserModel().Wallet().TotalZevozuz().Value(); }

    int Held(const std::string& itemId)
    {
        const auto inventory = sandbox.State<stored::Inventory>();
        for (const auto& item : inventory.items())
            if (item.id() == itemId)
                return item.stock();
        return 0;
    }

    /// Another player of the sandbox, with GP to buy at the stand.
    SecondPlayer& Mimi()
    {
        if (!mimi) {
            // A neighbour of the sample world, so that the sandbox's own player stays the game's.
            mimi = std::make_unique<SecondPlayer>(*this, sandbox, "mimi");
            mimi->Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(5000); });
        }
        return *mimi;
    }

    std::string TermId()
    {
        ::streetstore::GetDetailRequest pond;
        pond.set_store_id("pond-stand");
        return Mimi().Send(::streetstore::StreetStoreClient(Mimi().Invoker()).GetDetail(pond))->term_id();
    }

    /// What the stand has left of a product, as every player sees it.
    int Left(const std::string& product)
    {
        ::streetstore::GetStockedInfoRequest request;
        request.set_store_id("pond-stand");
        return Mimi()
            .Send(::streetstore::StreetStoreClient(Mimi().Invoker()).GetStockedInfo(request))
            ->stock_list()
            .at(product)
            .stock_count();
    }

    /// The other player buys at the stand, as a player does.
    void MimiBuys(const std::string& product, int count, int total)
    {
        ::streetstore::BuyRequest order;
        order.set_store_id("pond-stand");
        order.set_term_id(TermId());
        (*order.mutable_product_id_to_qty_map())[product] = count;
        order.set_total_price(total);
        ASSERT_TRUE(Mimi().Send(::streetstore::StreetStoreClient(Mimi().Invoker()).Buy(order))->diff_list().empty());
    }

    /// Waits for a poll of the stand's stock after this moment.
    void WaitForAPoll()
    {
        const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
        Advance(31);
        RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; }, "a stock poll");
    }

    /// A player of the level that gives presents, with 1,000 GP, by the pond.
    Ref<ParkScene> EnterThePondAtTheLevelOfPresents()
    {
        sandbox.Edit([](Sandbox::Context& context) {
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        });
        return EnterThePond(1000);
    }

    /// The pond's stand open at the evening's opening, its goods shown.
    Ref<ParkScene> AtThePondStand()
    {
        SetDate(JapanTime(19));
        const Ref<ParkScene> park = EnterThePond(1000);
        OpenTheStand(park);
        WaitForText("こもれびカーディガン");
        return park;
    }

    /// The pond's stand at the evening's opening, with one shirt in the cart and the cart still closed.
    Ref<ParkScene> AShirtInTheCart()
    {
        const Ref<ParkScene> park = AtThePondStand();
        TapGood("pond-shirt/addButton");
        TapGood("pond-shirt/addCartButton");
        return park;
    }

    /// One cardigan in the cart, whose screen is open.
    void OpenTheCartWithACardigan(const Ref<ParkScene>& park)
    {
        OpenTheStand(park);
        WaitForText("こもれびカーディガン");
        TapGood("pond-cardigan/addButton");
        TapGood("pond-cardigan/addCartButton");
        Tap("cartButton/button");
        WaitForText("合計 : 200GP");
    }

    /// Waits for the thanks card's animation to end, with its close button.
    Ref<DeroverShopThanksCardLayer> WaitForTheThanksCard()
    {
        const auto card = WaitFor<DeroverShopThanksCardLayer>();
        RunUntil([&] { return !card || card->IsEndAnimation(); }, "the thanks card to play in");
        return card;
    }

    /// Stands the own avatar right behind one of the room's objects, so that its figure covers the object's middle,
    /// and gives that middle on the screen.
    Vec2 StandBehind(const Park::ParkHandlerBase& room, std::string_view itemId, const char* picture)
    {
        StandStill(room);
        const Camera& camera = *room.MainCamera();
        Ref<PotObject> object;
        RunUntil(
            [&] {
                for (const Ref<PotObject>& each : room.GetIslandObjects())
                    if (each->ItemId() == itemId)
                        object = each;
                return !!object;
            },
            "the object in the room");
        const Rect area = object->GetNode().Get<RectHolder>()->GetHitAreaRect();
        const Vec2 middle(camera.WorldToScreen({area.x + area.width / 2, area.y + area.height / 2, 0}));
        for (const Ref<Park::ParkPlayer>& player : room.Players())
            if (player->Self()) {
                Node& avatar = player->Diz()->GetNode();
                avatar.SetWorldPosition({area.x + area.width / 2, area.y + 0.4f, avatar.WorldPosition().z});
                Node& pomlet = player->Pomlet()->GetNode();
                pomlet.SetWorldPosition({area.x - 3, area.y, pomlet.WorldPosition().z});
            }
        Step();
        Step();
        EXPECT_TRUE(FigureAt(room, middle)) << "the own avatar stands behind the middle of " << itemId;
        Screenshot(picture);
        return middle;
    }

    /// Scrolls the goods grid to a good's cell: the grid keeps cells only for the goods in sight.
    void ShowGood(const std::string& product)
    {
        ASSERT_TRUE(WaitFor<DeroverShopLayer>()->ListController().ScrollTo(product)) << product;
        WaitFor(product);
    }

    /// Taps a part of a good's cell, once the goods grid has brought the good into sight.
    void TapGood(const std::string& path)
    {
        ShowGood(path.substr(0, path.find('/')));
        Tap(path);
    }

    std::unique_ptr<SecondPlayer> mimi;
};

TEST_F(StreetShopJourney, TheStandShowsItsGoodsAndTheStockMovesAsAnotherPlayerBuys)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    // The keeper beside the stall has a page of its own.
    Screenshot("keeper-by-the-stall");
    // The own pair, which may have come to stand in front of the keeper, steps aside first.
    StepAsideFrom(*park->Handler(), "4003-1-001-P");
    TapObject(*park->Handler(), "4003-1-001-P");
    WaitFor("DeroverShopMiniProfileLayer");
    WaitForText("ほとりのおみせの店主");
    Screenshot("keeper");
    PressBack();
    WaitForGone("DeroverShopMiniProfileLayer");
    // Where the own avatar stands right behind the keeper, a tap on the keeper still reaches the keeper, which is
    // drawn in front.
    TapTheRoom(StandBehind(*park->Handler(), "4003-1-001-P", "behind-the-keeper"));
    WaitFor("DeroverShopMiniProfileLayer");
    WaitForText("ほとりのおみせの店主");
    Screenshot("keeper-again");
    PressBack();
    WaitForGone("DeroverShopMiniProfileLayer");
    OpenTheStand(park, true);
    WaitForText("ほとりのおみせ");
    WaitForText("はなのワンピース");
    WaitForText("ひとり2個まで");
    ShowGood("pond-banana-pom");
    WaitForText("あと 3個");
    // Spring has no seasonal look.
    EXPECT_FALSE(IsShown("seasonalDecoration"));
    Screenshot("goods");

    // The list of every good by rarity, whose pictures open their pages.
    Tap("listButton");
    WaitFor("DeroverShopItemListLayer");
    WaitForText("list-pond-dress/itemName", "はなのワンピース");
    Screenshot("list");
    Tap("list-pond-dress/thumbnail/cellButton");
    WaitFor<DeroverShopItemDetailLayer>();
    Tap("DeroverShopItemDetailLayer/closeButton");
    WaitForGone("DeroverShopItemDetailLayer");
    Tap("DeroverShopItemListLayer/closeButton");
    WaitForGone("DeroverShopItemListLayer");

    // The tabs show one kind of goods; the banners open large and turn round.
    Tap("islandToggle");
    WaitForGone("pond-dress");
    EXPECT_TRUE(IsShown("pond-banana-pom"));
    Tap("allToggle");
    WaitFor("pond-dress");
    Tap("bannerItem/button");
    WaitFor<SwipeImageViewerLayer>();
    WaitForText("夕方だけのお店");
    // The large picture comes at its own size and is scaled to fill the view's width exactly.
    const Ref<Node> large = Find("SwipeImageViewerLayer/image");
    RunUntil([&] { return large->LocalScale().x != 1; }, "the large picture");
    EXPECT_NEAR(RectTransform::Of(*large)->Size().x * large->LocalScale().x,
                RectTransform::Of(*Find("SwipeImageViewerLayer/viewArea"))->Size().x, 0.5);
    EXPECT_EQ(large->LocalScale().y, large->LocalScale().x);
    Screenshot("banner");
    Tap("nextButton");
    WaitForText("新商品「はなのワンピース」");
    Tap("nextButton");
    WaitForText("夕方だけのお店");
    Tap("SwipeImageViewerLayer/closeButton");
    WaitForGone("SwipeImageViewerLayer");

    // Another player buys a banana pom: the stand's next poll shows one fewer.
    SecondPlayer mimi(*this, sandbox, SecondPlayer::NewAccount);
    mimi.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(1000); });
    const auto detail = mimi.Send(::streetstore::StreetStoreClient(mimi.Invoker()).GetDetail([] {
        ::streetstore::GetDetailRequest request;
        request.set_store_id("pond-stand");
        return request;
    }()));
    ::streetstore::BuyRequest order;
    order.set_store_id("pond-stand");
    order.set_term_id(detail->term_id());
    (*order.mutable_product_id_to_qty_map())["pond-banana-pom"] = 1;
    order.set_total_price(500);
    EXPECT_TRUE(mimi.Send(::streetstore::StreetStoreClient(mimi.Invoker()).Buy(order))->diff_list().empty());
    // The reload button asks at once, and rests a while after. It rests from the tap on, for a time of the game's,
    // and the poll's answer comes in the machine's time, so the rest is seen before the answer is waited for.
    const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
    Tap("reloadButton");
    EXPECT_TRUE(IsShown("reloadButtonDisableObject"));
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; }, "a stock poll");
    ShowGood("pond-banana-pom");
    WaitForText("pond-banana-pom/stock", "あと 2個");
    Screenshot("after-mimi");
    WaitForGone("reloadButtonDisableObject");

    // Back to the pond where the stand is.
    Tap("closeButton");
    const Ref<ParkScene> back = WaitForRoom("the pair back by the pond");
}

// Where the own avatar stands right behind the stall, a tap on the stall's counter reaches the stall, which is drawn
// in front, and not the avatar's profile.
TEST_F(StreetShopJourney, ATapOnTheStallInFrontOfTheOwnAvatarOpensTheStall)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    const Park::ParkHandlerBase& pond = *park->Handler();
    const Vec2 middle = StandBehind(pond, PondStand, "behind-the-stall");
    // The stall's picture reaches past its touch area: there, too, the stall shows in front of the avatar.
    std::optional<Vec2> counter;
    for (float dy = -200; dy <= 200 && !counter; dy += 5)
        for (float dx = -120; dx <= 120 && !counter; dx += 5) {
            const Vec2 at = middle + Vec2(dx, dy);
            const Ref<PotObject> shown = pond.Taps().GetObjectOverFigures(at);
            if (!pond.Taps().GetHitIslandObject(at) && shown && shown->ItemId() == PondStand)
                counter = at;
        }
    ASSERT_TRUE(counter) << "a point of the stall's picture over the avatar, outside the stall's touch area";
    TapTheRoom(*counter);
    WaitFor<DeroverShopLayer>();
    WaitForText("ほとりのおみせ");
}

TEST_F(StreetShopJourney, TheBundlesBannerOfTheGpShopOverTheStandLeadsToTheIslandsBundleShop)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park);
    // The header's GP tab opens the GP shop over the stand; its banner of the bundles is a link of the game's own.
    Tap("zevozuzTab/button");
    WaitFor("ZevozuzShopLayer/shopItems[2]/buyButton");
    RunUntil(
        [&] {
            const auto images = FindAll("bannerScrollSnap/image");
            return !images.empty() && static_cast<bool>(images.front()->Get<Q7RawImage>()->GetTexture());
        },
        "the bundles' banner with its picture");
    Advance(1);
    Screenshot("gp-shop");
    Tap("bannerScrollSnap/button");
    // The stand gives way to the island, which opens its bundle shop.
    WaitFor<PotMainOperationScene>();
    WaitFor("PackageShopLayer/lCell[0]/purchaseButton");
    Screenshot("bundle-shop");
    EXPECT_FALSE(IsShown("DeroverShopLayer"));
}

// The gacha shop's bundles reached from the stand lead back to the stand once they close.
TEST_F(StreetShopJourney, TheGachaShopsBundlesReachedFromTheStandCloseBackToIt)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park);
    // As the stand follows a link of the server's to the gacha shop's bundles.
    const Ref<DeroverShopScene> stand = WaitFor<DeroverShopScene>();
    stand->TemporaryData().Add(TemporaryKey::SchemeParameter, std::string("gppack"));
    stand->SceneHandler().LoadScene(SceneType::Shop, {{"derovershop", true}});
    WaitFor<ShopScene>();
    WaitFor("PackageShopLayer/closeButton");
    Advance(1);
    Tap("PackageShopLayer/closeButton");
    WaitFor<DeroverShopScene>();
    WaitFor<DeroverShopLayer>();
}

// A stand with nothing on sale shows its grid empty, with no words of its own in it.
TEST_F(StreetShopJourney, AStandWithNothingOnSaleShowsItsGridEmpty)
{
    SetDate(JapanTime(19));
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& store : *context.EditWorld<stored::StreetStoreGoods>("street-stores").mutable_stores())
            if (store.store_id() == "pond-stand")
                store.clear_products();
    });
    const Ref<ParkScene> park = EnterThePond();
    const Ref<DeroverShopLayer> shop = OpenTheStand(park);
    WaitFor("DeroverShopLayer/tryButton");
    Advance(1);
    EXPECT_TRUE(shop->ListController().ViewList().empty());
    EXPECT_FALSE(ShowsText("ただいま商品はありません"));
    Screenshot("nothing-on-sale");
}

TEST_F(StreetShopJourney, InWinterTheStandsScreensTurnToSnow)
{
    // An evening in December, Japan time: the street shops' winter look is in force.
    SetDate(DateTime(2026, 12, 20, 0, 0, 0).AddHours(19 - 9));
    const Ref<ParkScene> park = EnterThePond();
    // The keeper's page takes its own winter look.
    StepAsideFrom(*park->Handler(), "4003-1-001-P");
    TapObject(*park->Handler(), "4003-1-001-P");
    WaitFor("DeroverShopMiniProfileLayer");
    EXPECT_EQ(Find<Engine::Graphic>("DeroverShopMiniProfileLayer/bgPanel")->GetColor(), *Color::Parse("#EEF4FA"));
    Screenshot("winter-keeper");
    PressBack();
    WaitForGone("DeroverShopMiniProfileLayer");
    OpenTheStand(park);
    WaitForText("はなのワンピース");
    EXPECT_TRUE(IsShown("seasonalDecoration"));
    // The goods' cells are copies of one that took the season's look.
    const Color cell = *Color::Parse("#FBFDFF");
    EXPECT_EQ(Find<Engine::Graphic>("pond-dress/seasonalRow")->GetColor(), cell);
    Screenshot("winter");
    Tap("listButton");
    WaitFor("DeroverShopItemListLayer");
    EXPECT_EQ(Find<Engine::Graphic>("list-pond-dress/seasonalRow")->GetColor(), cell);
    Screenshot("winter-list");
    Tap("DeroverShopItemListLayer/closeButton");
    WaitForGone("DeroverShopItemListLayer");
    Tap("cartButton/button");
    WaitFor<DeroverShopCartLayer>();
    Screenshot("winter-cart");
}

TEST_F(StreetShopJourney, AStandThatClosesWhileThePlayerShopsSendsThePlayerHome)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park);
    WaitForText("はなのワンピース");
    // Past nine in the evening the stand has closed: the next poll finds it so, and the server's words say it.
    SetDateWhilePlaying(JapanTime(21));
    Advance(31);
    WaitForText("このお店は閉店しました");
    Screenshot("closed");
    Tap("okButton");
    WaitFor<PotMainOperationScene>();
}

// A stand found closed as the player comes in sends the player home, though its refusal names the closing in its code
// and says it to the player in its words.
TEST_F(StreetShopJourney, AStandFoundClosedOnEntrySendsThePlayerHome)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    sandbox.Inject(::streetstore::StreetStore::GetDetail,
                   Sandbox::Fault::Refuse("StreetStoreClosed", "このお店は閉店しました").Times(1));
    AllowError("このお店は閉店しました");
    TapObject(*park->Handler(), PondStand);
    WaitForText("このお店は閉店しました");
    Tap("okButton");
    WaitFor<PotMainOperationScene>();
}

// A poll still out when the player leaves the stand comes back to nothing: even its news that the stand has closed
// meanwhile no longer sends the player home from the pond.
TEST_F(StreetShopJourney, APollStillOutWhenThePlayerLeavesIsDropped)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park);
    WaitForText("はなのワンピース");
    sandbox.Inject(::streetstore::StreetStore::GetStockedInfo, Sandbox::Fault::Hold());
    const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
    Tap("reloadButton");
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; }, "a poll out");
    // The stand closes meanwhile, and the player leaves it before the poll comes back.
    SetDateWhilePlaying(JapanTime(21));
    Tap("closeButton");
    WaitForGone("DeroverShopLayer");
    AllowError("このお店は閉店しました");
    sandbox.Release();
    // The call's own error popup still tells what the server said.
    WaitForText("このお店は閉店しました");
    Tap("okButton");
    const Ref<ParkScene> back = WaitForRoom("the pair back by the pond");
    Advance(2);
    // Only a closed shop sends the player to the home island.
    EXPECT_EQ(back->SceneHandler().CurrentScene(), SceneType::Park);
    EXPECT_FALSE(back->SceneHandler().IsLoading());
}

// A poll that fails says so with the common error popup, and the stand goes on polling once it is closed.
TEST_F(StreetShopJourney, AFailedStockPollSaysSoAndThePollingGoesOn)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    OpenTheStand(park);
    WaitForText("はなのワンピース");
    // Only the message code tells a closed shop: words that happen to read like it are another failure.
    for (const char* words : {"混みあっています", "StreetStoreClosed"}) {
        SCOPED_TRACE(words);
        sandbox.Inject(::streetstore::StreetStore::GetStockedInfo, Sandbox::Fault::Refuse("Busy", words).Times(1));
        AllowError(words);
        Advance(31);
        WaitForText(words);
        Tap("okButton");
        const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
        Advance(31);
        RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; },
                 "the next poll");
        WaitFor<DeroverShopLayer>(); // Still in the shop.
    }
}

// A row counted down to 0 stays, but leaves nothing to pay; emptying the cart is asked first, and an empty cart says
// so and offers neither checkout nor another emptying.
TEST_F(StreetShopJourney, ARowAtNoneLeavesNothingToPayAndAnEmptiedCartOffersNoCheckout)
{
    const Ref<ParkScene> park = AShirtInTheCart();
    WaitForText("badgeObject", "1");

    Tap("cartButton/button");
    WaitFor<DeroverShopCartLayer>();
    WaitFor("purchaseButton");
    EXPECT_FALSE(IsShown("purchaseButtonDisabled"));
    Tap("cart-pond-shirt/subButton");
    WaitForText("cart-pond-shirt/count", "0");
    EXPECT_TRUE(IsShown("cart-pond-shirt")) << "a row at 0 stays until the cart closes";
    EXPECT_TRUE(IsShown("purchaseButtonDisabled"));
    EXPECT_TRUE(IsShown("presentButtonDisabled"));
    EXPECT_FALSE(ShowsText("お買い物カゴに商品がありません"));

    Tap("clearCartButton");
    WaitForText("すべての商品をお買い物カゴ");
    TapText("いいえ");
    RunUntil([&] { return !ShowsText("すべての商品をお買い物カゴ"); }, "the question going");
    EXPECT_TRUE(IsShown("cart-pond-shirt")) << "no keeps the cart";
    Tap("clearCartButton");
    WaitForText("すべての商品をお買い物カゴ");
    TapText("はい");
    WaitForText("お買い物カゴに商品がありません");
    EXPECT_FALSE(IsShown("cart-pond-shirt"));
    EXPECT_FALSE(IsShown("clearCartButton")) << "an empty cart has nothing to remove";
    EXPECT_FALSE(ShowsText("まとめて買う")) << "nothing to check out";
    Screenshot("emptied-cart");
    PressBack();
    WaitForGone("emptyText");
    EXPECT_FALSE(IsShown("badgeObject"));
}

// A purchase whose call fails takes nothing and keeps the cart, and the stock polls that it stopped go on.
TEST_F(StreetShopJourney, AFailedPurchaseKeepsTheCartAndThePollsGoOn)
{
    const Ref<ParkScene> park = AShirtInTheCart();
    Tap("cartButton/button");
    WaitForText("合計 : 120GP");
    sandbox.Inject(::streetstore::StreetStore::Buy, Sandbox::Fault::Refuse("Busy", "混みあっています").Times(1));
    AllowError("混みあっています");
    Tap("purchaseButton");
    Tap("confirmButton");
    WaitForText("混みあっています");
    Tap("okButton");
    WaitForText("cart-pond-shirt/count", "1");
    EXPECT_EQ(ServerGp(), 1000);
    EXPECT_EQ(ClientGp(), 1000) << "nothing is taken for a failed call";
    WaitForAPoll();
    WaitFor<DeroverShopCartLayer>();
}

// A cart of more goods than its screen holds shows only the rows in sight and reuses them as it scrolls: each row
// counts and removes its own good, wherever it came from.
TEST_F(StreetShopJourney, ACartLongerThanItsScreenReusesItsRowsForTheGoodsScrolledTo)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond(3000);
    OpenTheStand(park);
    WaitForText("こもれびカーディガン");
    const std::vector<std::string> goods{"pond-dress",      "pond-cardigan",   "pond-shirt",
                                         "pond-banana-pom", "pond-sandcastle", "pond-crown"};
    for (const std::string& good : goods) {
        TapGood(good + "/addButton");
        TapGood(good + "/addCartButton");
    }
    WaitForText("badgeObject", "6");
    Tap("cartButton/button");
    WaitFor<DeroverShopCartLayer>();
    WaitForText("合計 : 1,520GP");
    WaitFor("cart-pond-dress");
    EXPECT_FALSE(IsShown("cart-pond-crown")) << "the last row is made only once it comes into sight";

    // Up to the end of the list, where the first rows have gone to show the last goods.
    Drag("cartScroll", {0, 500});
    Drag("cartScroll", {0, 500});
    EXPECT_FALSE(IsShown("cart-pond-dress")) << "the first row went to show a good lower down";
    WaitFor("cart-pond-crown");
    Tap("cart-pond-crown/addButton");
    WaitForText("cart-pond-crown/count", "2");
    WaitForText("合計 : 1,670GP");
    Tap("cart-pond-sandcastle/deleteButton");
    TapText("はい");
    WaitForGone("cart-pond-sandcastle");
    WaitForText("合計 : 1,420GP");
    WaitForText("cart-pond-crown/count", "2");

    const int buys = sandbox.CallCount(::streetstore::StreetStore::Buy);
    Tap("purchaseButton");
    Tap("confirmButton");
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::Buy) > buys; }, "the purchase");
    WaitForTheThanksCard();
    EXPECT_EQ(ServerGp(), 3000 - 1420) << "the order is the rows' own counts";
}

// The main road of buying: goods into the cart, the cart bought for the server's total, the thanks card, the goods in
// the belongings, and the stock that every player shares falling for another player too.
TEST_F(StreetShopJourney, APlayerFillsTheCartBuysItAndTheStockFallsForEveryone)
{
    const Ref<ParkScene> park = AtThePondStand();
    TapGood("pond-cardigan/addButton");
    TapGood("pond-cardigan/addButton");
    ShowGood("pond-cardigan");
    WaitForText("pond-cardigan/count", "2");
    TapGood("pond-cardigan/addCartButton");
    WaitForText("badgeObject", "2");
    ShowGood("pond-cardigan");
    WaitForText("pond-cardigan/count", "0");
    TapGood("pond-shirt/addButton");
    TapGood("pond-shirt/addCartButton");
    WaitForText("badgeObject", "3");
    Screenshot("in-the-cart");

    Tap("cartButton/button");
    WaitFor<DeroverShopCartLayer>();
    WaitForText("合計 : 520GP");
    WaitForText("purchaseAfterGp", "480");
    // One shirt fewer, then the shirt out of the cart altogether.
    Tap("cart-pond-shirt/subButton");
    WaitForText("合計 : 400GP");
    Tap("cart-pond-shirt/deleteButton");
    WaitForText("この商品をお買い物カゴから");
    TapText("はい");
    WaitForGone("cart-pond-shirt");
    Screenshot("cart");

    const int cardigans = Held(Cardigan);
    const int buys = sandbox.CallCount(::streetstore::StreetStore::Buy);
    Tap("purchaseButton");
    WaitForText("お買い物カゴ内の商品をまとめて");
    Screenshot("confirm");
    Tap("confirmButton");
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::Buy) > buys; }, "the purchase");
    const auto card = WaitForTheThanksCard();
    EXPECT_EQ(ClientGp(), 600) << "the GP shown drops at once";
    WaitForText("おかいあげ ありがとう");
    Screenshot("thanks-card");
    Tap("itemViewerButton");
    WaitForText("・こもれびカーディガン x 2");
    Screenshot("thanks-card-list");
    // The list of what was bought is as tall as its one row and its margins, with no empty paper below it.
    const Rect row = BoundsOf("container/pond-cardigan");
    EXPECT_LE(BoundsOf("listRoot").height, row.height * 2);

    EXPECT_EQ(ServerGp(), 600);
    EXPECT_EQ(Held(Cardigan), cardigans + 2);
    EXPECT_EQ(Left("pond-cardigan"), 3);
    // Closing the card asks for the stock at once.
    const int polls = sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo);
    PressBack();
    RunUntil([&] { return sandbox.CallCount(::streetstore::StreetStore::GetStockedInfo) > polls; }, "a stock poll");
    ShowGood("pond-cardigan");
    WaitForText("pond-cardigan/stock", "あと 3個");
    WaitForGone("badgeObject");

    // Another player buys two: the stand's next poll shows it.
    MimiBuys("pond-cardigan", 2, 400);
    WaitForAPoll();
    ShowGood("pond-cardigan");
    WaitForText("pond-cardigan/stock", "あと 1個");
}

// The stock moves under a cart: what is short is offered at what is left, and the rest of the order goes through;
// a cart whose goods have all gone is not bought, and says so.
TEST_F(StreetShopJourney, AGoodThatRanShortIsOfferedAtWhatIsLeftAndTheRestOfTheOrderGoesThrough)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond(2000);
    OpenTheStand(park);
    WaitForText("こもれびカーディガン");
    for (int press = 0; press < 3; ++press)
        TapGood("pond-cardigan/addButton");
    TapGood("pond-cardigan/addCartButton");
    TapGood("pond-shirt/addButton");
    TapGood("pond-shirt/addCartButton");
    WaitForText("badgeObject", "4");
    Tap("cartButton/button");
    WaitForText("合計 : 720GP");

    // Meanwhile another player leaves one cardigan.
    MimiBuys("pond-cardigan", 4, 800);
    const int shirts = Held(Shirt);
    Tap("purchaseButton");
    Tap("confirmButton");
    WaitFor<DeroverShopShortagePopupLayer>();
    WaitForText("お買い物カゴに在庫が足りない商品があります");
    WaitForText("requestCount", "3");
    WaitForText("availableCount", "1");
    Screenshot("shortage");
    EXPECT_EQ(ServerGp(), 2000) << "a refused order takes nothing";
    Tap("applyButton");
    WaitForTheThanksCard();
    Tap("itemViewerButton");
    WaitForText("・こもれびカーディガン x 1");
    WaitForText("・いちごのシャツ x 1");
    EXPECT_EQ(ServerGp(), 2000 - 200 - 120);
    EXPECT_EQ(Held(Shirt), shirts + 1);
    EXPECT_EQ(Left("pond-cardigan"), 0);
    Tap("closeButton");
    ShowGood("pond-cardigan");
    WaitForText("pond-cardigan/stock", "あと 0個");
    WaitFor("pond-cardigan/soldOutObject");
    // A good that has gone takes no count and cannot be bought.
    EXPECT_FALSE(Find<Q7Button>("pond-cardigan/addButton")->IsInteractable());
    EXPECT_FALSE(Find<Q7Button>("pond-cardigan/purchaseButton")->IsInteractable());
    EXPECT_FALSE(Find<Q7Button>("pond-cardigan/addCartButton")->IsInteractable());

    // A cart of goods that have all gone.
    TapGood("pond-banana-pom/addButton");
    TapGood("pond-banana-pom/addCartButton");
    // The last poms go to other players meanwhile.
    MimiBuys("pond-banana-pom", 1, 500);
    const std::string term = TermId();
    sandbox.Edit([&](Sandbox::Context& context) {
        (*context.Shared<stored::StreetStoreSales>("street-store/" + term).mutable_sold())["pond-banana-pom"] = 3;
    });
    Tap("cartButton/button");
    Tap("purchaseButton");
    Tap("confirmButton");
    WaitForText("お買い物カゴの商品の在庫が");
    Screenshot("sold-out");
    EXPECT_EQ(ServerGp(), 1680);
    TapText("OK");
    WaitForText("cart-pond-banana-pom/count", "1");
}

// A good's own page: what it is, the wish, where it is sold, and buying it at once, which the player's limit and GP
// hold back until they allow it.
TEST_F(StreetShopJourney, AGoodsPageWishesItAndBuysItWithinTheLimitAndTheGp)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond(500);
    OpenTheStand(park);
    WaitForText("はなのワンピース");
    const int dresses = Held("1001-1-020-F");
    // Without the good's record the page opens not at all, and the player is told why; the next tap opens it.
    sandbox.Inject(::wishlist::WishList::DetailInfo, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    TapGood("pond-dress/thumbnail/cellButton");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    EXPECT_FALSE(IsShown("DeroverShopItemDetailLayer"));
    TapGood("pond-dress/thumbnail/cellButton");
    WaitFor<DeroverShopItemDetailLayer>();
    WaitForText("所持数 : " + std::to_string(dresses));
    EXPECT_FALSE(IsShown("DeroverShopItemDetailLayer/counter")) << "the page of where it is sold buys nothing";
    const int wishes = std::stoi(TextOf("wishButton/countText"));
    // A wish that the server refuses leaves the mark and the count as they were, with no word of a change.
    sandbox.Inject(::wishlist::WishList::Regist, Sandbox::Fault::Refuse("Busy", "ただいま混み合っています"));
    Tap("wishButton/button");
    WaitForText("ただいま混み合っています");
    TapText("OK");
    EXPECT_FALSE(IsShown("wishButton/wishedMark"));
    EXPECT_EQ(TextOf("wishButton/countText"), std::to_string(wishes));
    EXPECT_FALSE(ShowsText("ウィッシュリストに追加されました"));
    Tap("wishButton/button");
    WaitForText("ウィッシュリストに追加されました");
    WaitForText("wishButton/countText", std::to_string(wishes + 1));
    Screenshot("detail");
    Tap("DeroverShopItemDetailLayer/closeButton");
    WaitForGone("DeroverShopItemDetailLayer");

    TapGood("pond-dress/purchaseButton");
    WaitFor<DeroverShopItemDetailLayer>();
    for (int press = 0; press < 3; ++press)
        Tap("DeroverShopItemDetailLayer/addButton");
    WaitForText("ヒトリ2コまで");
    WaitForText("DeroverShopItemDetailLayer/counter/count", "2");
    WaitForText("合計 : 600GP");
    Screenshot("buy-now");
    TapText("いますぐ買う");
    WaitForText("はなのワンピースを");
    WaitForText("価格 : 600GP");
    WaitForText("購入数 : 2個");
    const int buys = sandbox.CallCount(::streetstore::StreetStore::Buy);
    Tap("confirmButton");
    WaitForText("GPが足りません");
    Screenshot("short-of-gp");
    TapText("いいえ");
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::Buy), buys) << "nothing was asked of the server";

    Tap("DeroverShopItemDetailLayer/subButton");
    WaitForText("合計 : 300GP");
    TapText("いますぐ買う");
    Tap("confirmButton");
    WaitForTheThanksCard();
    WaitForGone("DeroverShopItemDetailLayer");
    EXPECT_EQ(ServerGp(), 200);
    EXPECT_EQ(Held("1001-1-020-F"), dresses + 1);
    Tap("closeButton");
    WaitForGone("DeroverShopThanksCardLayer");
    // One more is all that the limit leaves.
    TapGood("pond-dress/addButton");
    TapGood("pond-dress/addButton");
    WaitForText("ヒトリ2コまで");
    ShowGood("pond-dress");
    WaitForText("pond-dress/count", "1");
    // With that one in the cart, the good's page counts it too: its plus goes no higher than the limit leaves.
    TapGood("pond-dress/addCartButton");
    ShowGood("pond-dress");
    WaitForText("pond-dress/count", "0");
    TapGood("pond-dress/purchaseButton");
    WaitFor<DeroverShopItemDetailLayer>();
    Tap("DeroverShopItemDetailLayer/addButton");
    WaitForText("DeroverShopItemDetailLayer/balloonText", "ヒトリ2コまで");
    EXPECT_EQ(TextOf("DeroverShopItemDetailLayer/counter/count"), "0");
    Tap("DeroverShopItemDetailLayer/closeButton");
    WaitForGone("DeroverShopItemDetailLayer");
}

// A stand that has no card of its own still thanks with a card, without a picture, which the back key leaves alone
// until it has played in.
TEST_F(StreetShopJourney, AStandWithoutCardsThanksWithACardOfItsOwnThatClosesOnceItHasPlayedIn)
{
    SetDate(JapanTime(19));
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& store : *context.EditWorld<stored::StreetStoreGoods>("street-stores").mutable_stores())
            store.clear_thanks_cards();
    });
    const Ref<ParkScene> park = EnterThePond(500);
    OpenTheStand(park);
    WaitForText("こもれびカーディガン");
    TapGood("pond-cardigan/addButton");
    TapGood("pond-cardigan/purchaseButton");
    WaitFor<DeroverShopItemDetailLayer>();
    WaitForText("合計 : 200GP");
    TapText("いますぐ買う");
    Tap("confirmButton");
    const auto card = WaitFor<DeroverShopThanksCardLayer>();
    PressBack();
    ASSERT_TRUE(card && !card->IsEndAnimation()) << "the card is still playing in";
    EXPECT_FALSE(IsShown("DeroverShopPlayThanksCardLayer/closeButton"));
    EXPECT_FALSE(IsShown("DeroverShopPlayThanksCardLayer/itemViewerButton"));
    RunUntil([&] { return card->IsEndAnimation(); }, "the thanks card to play in");
    EXPECT_TRUE(IsShown("DeroverShopPlayThanksCardLayer"));
    EXPECT_FALSE(IsShown("DeroverShopPlayThanksCardLayer/cardImage"));
    WaitForText("DeroverShopPlayThanksCardLayer/purchaseText", "お買い上げありがとうございます");
    Tap("itemViewerButton");
    WaitForText("・こもれびカーディガン x 1");
    Screenshot("card-without-a-picture");
    Tap("closeButton");
    WaitForGone("DeroverShopPlayThanksCardLayer");
    EXPECT_EQ(ServerGp(), 300);
}

// A present whose goods are all taken out costs nothing and cannot be sent; its wraps stay off, and the cart takes the
// counts back when the screen closes, the good taken out with them.
TEST_F(StreetShopJourney, APresentWithEveryGoodTakenOutSendsNothingAndTheCartTakesTheCountsBack)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePondAtTheLevelOfPresents();
    sandbox.EditPlayer([](Sandbox::Player self) { self.Account().set_login_id("pond-giver"); });
    OpenTheCartWithACardigan(park);
    Tap("presentButton");
    WaitFor<DeroverShopPresentLayer>();
    Tap("pond-wrap-ribbon/toggle");
    WaitForText("DeroverShopPresentLayer/priceController", "合計 : 250GP");

    Tap("DeroverShopPresentLayer/pond-cardigan/deleteButton");
    WaitForGone("DeroverShopPresentLayer/pond-cardigan");
    WaitFor("DeroverShopPresentLayer/emptyMarker");
    WaitForText("DeroverShopPresentLayer/priceController", "合計 : 0GP");
    EXPECT_FALSE(Find<Q7Button>("DeroverShopPresentLayer/presentButton")->IsInteractable());
    EXPECT_FALSE(Find<Engine::Toggle>("pond-wrap-ribbon/toggle")->IsOn()) << "the wrap chosen is let go";
    EXPECT_FALSE(Find<Engine::Toggle>("pond-wrap-leaf/toggle")->IsInteractable());
    Screenshot("present-emptied");

    Tap("DeroverShopPresentLayer/closeButton");
    WaitForGone("DeroverShopPresentLayer");
    WaitForText("お買い物カゴに商品がありません");
    EXPECT_EQ(sandbox.CallCount(::streetstore::StreetStore::BuyForGift), 0);
}

// The cart as a present for a friend: the gate, the friend, a wrap and the words, one order that the friend finds in
// the gift box, and the present's own card.
TEST_F(StreetShopJourney, TheCartGoesAsAPresentToAFriendsGiftBox)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePondAtTheLevelOfPresents();
    std::string player;
    sandbox.EditPlayer([&](Sandbox::Player self) { player = self.Mycode(); });
    const std::string friendName = "ミミ";
    const std::string friendCode = Mimi().Mycode();
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::FriendRules::Befriend(context.PlayerByMycode(player), context.PlayerByMycode(friendCode),
                                       context.Now());
    });
    OpenTheCartWithACardigan(park);
    // The friend has looked into the gift box already.
    Mimi().Edit([](Sandbox::Player player) { player.State<::notice::NoticeList>().clear_notice_info_list(); });

    // Without a transfer ID there are no presents.
    Tap("presentButton");
    WaitForText("引き継ぎIDの設定をお願いします");
    TapText("閉じる");
    sandbox.EditPlayer([](Sandbox::Player self) { self.Account().set_login_id("pond-giver"); });
    Tap("presentButton");
    WaitFor<DeroverShopPresentLayer>();
    WaitForText("x 1");
    Tap("friendSelectButton");
    WaitFor("FriendListLayer");
    const auto friendsButton = [&]() -> Ref<Node> {
        for (const Ref<Node>& button : FindAll("selectButton"))
            for (Ref<Node> row = button->Parent(); row; row = row->Parent())
                if (std::ranges::any_of(row->GetAllInChildren<Text>(),
                                        [&](const Ref<Text>& text) { return text->PlainText() == friendName; }))
                    return button;
        return nullptr;
    };
    RunUntil([&] { return static_cast<bool>(friendsButton()); }, "the friend's row");
    Advance(1);
    Tap(*friendsButton());
    WaitForGone("FriendListLayer");
    WaitForText("friendName", friendName);
    Tap("pond-wrap-ribbon/toggle");
    WaitForText("合計 : 250GP");
    Screenshot("present");

    Tap("DeroverShopPresentLayer/presentButton");
    WaitForText("プレゼント用の商品を購入しますか？");
    Tap("confirmButton");
    WaitForTheThanksCard();
    WaitForText("すてきなプレゼント");
    Screenshot("present-card");
    EXPECT_EQ(ServerGp(), 750);
    EXPECT_EQ(Left("pond-cardigan"), 4);
    EXPECT_EQ(Held(Cardigan), 0) << "the goods went to the friend";
    const auto box = Mimi().State<stored::Giftbox>();
    const auto arrived = std::ranges::find(box.gifts(), player, &::giftbox::GiftboxItem::mycode);
    ASSERT_NE(arrived, box.gifts().end());
    EXPECT_EQ(arrived->item_id(), Cardigan);
    EXPECT_EQ(arrived->text(), "いつもありがとう！プレゼントです");
    const auto notices = Mimi().State<::notice::NoticeList>().notice_info_list();
    EXPECT_TRUE(std::ranges::any_of(notices, [](const auto& notice) { return notice.key() == "giftbox"; }))
        << "the friend's island marks the gift box";
    Tap("closeButton");
    WaitForGone("DeroverShopThanksCardLayer");
    EXPECT_FALSE(IsShown("badgeObject")) << "the cart was bought whole";

    // A good's page starts a present too: the page goes first, and the present takes the page's count, which the
    // present's own page of the good sets again.
    TapGood("pond-dress/purchaseButton");
    WaitFor<DeroverShopItemDetailLayer>();
    Tap("DeroverShopItemDetailLayer/addButton");
    Tap("DeroverShopItemDetailLayer/presentButton");
    WaitFor<DeroverShopPresentLayer>();
    WaitForGone("DeroverShopItemDetailLayer");
    WaitForText("DeroverShopPresentLayer/pond-dress/countText", "x 1");
    Tap("DeroverShopPresentLayer/pond-dress/itemCell/cellButton");
    WaitFor<DeroverShopItemDetailLayer>();
    WaitForText("DeroverShopItemDetailLayer/counter/count", "1");
    EXPECT_FALSE(IsShown("DeroverShopItemDetailLayer/addCartButton")) << "a present's page only sets its count";
    EXPECT_FALSE(IsShown("DeroverShopItemDetailLayer/shopName"));
    Tap("DeroverShopItemDetailLayer/addButton");
    // The cross leaves the present as it was; the page's apply takes the count.
    Tap("DeroverShopItemDetailLayer/closeButton");
    WaitForGone("DeroverShopItemDetailLayer");
    WaitForText("DeroverShopPresentLayer/pond-dress/countText", "x 1");
    Tap("DeroverShopPresentLayer/pond-dress/itemCell/cellButton");
    WaitFor<DeroverShopItemDetailLayer>();
    Tap("DeroverShopItemDetailLayer/addButton");
    Tap("DeroverShopItemDetailLayer/applyButton");
    WaitForGone("DeroverShopItemDetailLayer");
    WaitForText("DeroverShopPresentLayer/pond-dress/countText", "x 2");
}

} // namespace

} // namespace Verant::Pomlet
