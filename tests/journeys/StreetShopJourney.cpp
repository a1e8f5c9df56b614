#include "journeys/StreetShopJourney.h"

namespace Verant::Pomlet {

namespace {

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

// The room's goodbye fails as the stand begins to load, and its popup's OK brings the title while the stand's load
// still waits for its goods: the load stops there, with no screen of the stand left over the title, which starts the
// game.
TEST_F(StreetShopJourney, AStandLeftForTheTitleWhileItLoadsStopsThereAndTheTitleStarts)
{
    SetDate(JapanTime(19));
    const Ref<ParkScene> park = EnterThePond();
    LeaveForTheTitleAsAShopLoads(*park, PondStand);
    EXPECT_FALSE(ShowsText("システムエラー"));
    for (const char* screen : {"DeroverShopLayer", "DeroverShopItemListLayer", "DeroverShopItemDetailLayer"})
        EXPECT_FALSE(IsShown(screen)) << screen;
    EXPECT_TRUE(Scenes::FindAll<DeroverShopScene>().empty());
    Tap("startButton");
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

} // namespace

} // namespace Verant::Pomlet
