#include "support/game/MyShopGameJourney.h"

#include "support/RecordingDevice.h"

#include "enum/friend_enum.pb.h"
#include "enum/myshop_enum.pb.h"
#include "enum/visitor_enum.pb.h"
#include "island/visitor.client.h"

namespace Verant::Pomlet {

namespace {

using MyShopJourney = MyShopGameJourney;

// The main road of the own shop: a price below the bounds is refused, one within them lists the item, which leaves
// the belongings; another player buys it, and the owner's next look shows the receipt of the sale, the coins fly into
// the gift box and the takings after the fee wait there.
TEST_F(MyShopJourney, AListedItemSellsToAnotherPlayerAndItsTakingsGoToTheGiftBox)
{
    StartOnTheIsland();
    SecondPlayer buyer(*this, sandbox, "kumo");
    buyer.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(5000); });
    OpenOwnShop();
    WaitForText("sellCountText", "5/5");
    EXPECT_FALSE(IsShown("menuColumn/giftboxButton")) << "the island's menu is away while the shop is open";
    Screenshot("empty");

    ListItem(Balloon, "50");
    WaitForText("最低販売価格を下回っています");
    Screenshot("below-the-lowest-price");
    Type("priceInput/field", "1000");
    Input::Send(KeyInput{Key::Enter});
    WaitForText("profitPriceText", "900GP");
    Screenshot("priced");
    Tap("confirmSellButton");
    WaitFor<MyShopItemConfirmLayer>();
    Screenshot("confirm");
    Tap("yesButton");
    WaitForText("商品を出品しました");
    WaitForText("sellCountText", "4/5");
    EXPECT_EQ(PlayersPieces(Balloon), 1) << "one of the two went into the shop";
    Advance(1);
    // The toast came while the question hid the shop, and stays at the top, where it slid in, once it has gone.
    ExpectToastsAtTheTop({WaitFor<ToastLayer>()});
    EXPECT_FALSE(IsShown("menuColumn/giftboxButton")) << "the island's menu stays away while the shop is open";
    Screenshot("listed");

    ::myshop::MyShopInfoParam shopOf;
    shopOf.set_mycode(Hub()->UserModel().Account().Mycode());
    const auto seen = buyer.Send(::myshop::MyShopClient(buyer.Invoker()).MyShopInfo(shopOf));
    ASSERT_EQ(seen->product_list_size(), 1);
    const int buyerBalloons = BuyersPieces(buyer);
    ::myshop::BuyItemParam buy;
    buy.set_mycode(shopOf.mycode());
    buy.set_product_idx(seen->product_list(0).product_idx());
    buy.set_item_id(Balloon);
    buy.set_price(1000);
    EXPECT_EQ(buyer.Send(::myshop::MyShopClient(buyer.Invoker()).BuyItem(buy))->result_code(),
              ::myshop_enum::BR_SUCCESS);

    Tap("reloadButton");
    WaitFor<MyShopReceiptLayer>();
    WaitForText("1点の商品が売れました！");
    WaitForText("total", "900");
    // The listing's toast, still up as the receipt opens under it, stays at the top.
    const auto toasts = ToastsAtRest();
    Screenshot("receipt");
    ExpectToastsAtTheTop(toasts);
    Tap("skipButton");
    Advance(1);
    Tap("okButton");
    WaitForText("売り上げの900GPをプレゼントボックスに格納しました");
    Screenshot("coins");
    int gifts = 0;
    sandbox.EditPlayer([&](Sandbox::Player self) {
        for (const auto& gift : self.State<stored::Giftbox>().gifts())
            if (gift.item_id() == GpItem && gift.qty() == 900)
                ++gifts;
    });
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(BuyersPieces(buyer), buyerBalloons + 1);

    // The history opens on the sales: the sale, its buyer and the takings.
    Advance(3);
    const Rect shopsHeader = BoundsOf("zevozuzTab");
    Tap("historyButton");
    WaitFor<MyShopHistoryLayer>();
    WaitForText("totalPrice", "900");
    WaitForText("今日はあと 4 個販売できます");
    WaitForText("1,000GP");
    WaitForText("クモ");
    Screenshot("history");
    // The header stands at the top edge, the ticker under it and the sheet under both, where the ticker crossed the
    // header that the shop had lowered.
    const Rect ticker = BoundsOf("GlobalTelopBar/backgroundImage");
    EXPECT_LE(ticker.Max().y, BoundsOf("zevozuzTab").y);
    EXPECT_GE(ticker.y, BoundsOf("MyShopHistoryLayer/bg").Max().y);
    // A main tab opens on its first list, whichever of its lists was chosen before.
    Tap("buyTab");
    WaitForText("購入履歴はまだありません");
    Tap("shopHistoryTab");
    WaitForText("お気に入りのお店はまだありません");
    EXPECT_EQ(WaitFor<MyShopHistoryLayer>()->CurrentSubTab(), MyShopHistoryLayer::DataType::Favorite);
    Tap("buySellTab");
    WaitForText("クモ");
    EXPECT_EQ(WaitFor<MyShopHistoryLayer>()->CurrentSubTab(), MyShopHistoryLayer::DataType::Sell);
    Tap("MyShopHistoryLayer/closeButton");
    WaitForGone("totalPrice");
    // The shop has its header back where it was.
    Advance(1);
    EXPECT_NEAR(BoundsOf("zevozuzTab").y, shopsHeader.y, 1);
}

// A player who taps Yes twice in a row lists the item once. The listing closes the question, the item's detail and the
// belongings at once, and the second tap, which lands where the question stood, on what lies there then (the closing
// detail's curtain, or the new product in the shop), is the other half of a double tap: it neither asks whether to
// leave the detail unlisted nor opens the product.
TEST_F(MyShopJourney, ADoubleTapOnYesListsOnceAndAsksNothingMore)
{
    StartOnTheIsland();
    OpenOwnShop();
    ListItem(Balloon, "1000");
    const Ref<ItemDetailLayer> detail = WaitFor<ItemDetailLayer>();
    Tap("confirmSellButton");
    WaitFor<MyShopItemConfirmLayer>();
    const Vec2 yes = Reach("yesButton");
    const double tappedAt = Time::Now();
    TapAt(yes);
    RunUntil([&] { return detail->HasBegunClosing(); }, "the listing closing the detail");
    // The second tap comes as the first one's lock ends, once the question has gone.
    const double secondAt = tappedAt + Q7Button::LockDuration - 2 * FrameSeconds;
    ASSERT_LT(Time::Now(), secondAt) << "the listing took longer than a double tap";
    Advance(secondAt - Time::Now());
    TapAt(yes);
    WaitForText("商品を出品しました");
    Advance(1);
    Screenshot("after-a-double-tap");
    EXPECT_FALSE(ShowsText("まだ商品が出品されていませんが")) << "the second tap asked to leave a detail already gone";
    EXPECT_FALSE(IsShown("ItemDetailLayer")) << "the second tap opened a product";
    EXPECT_EQ(sandbox.CallCount(::myshop::MyShop::UpsertProduct), 1);
    WaitForText("sellCountText", "4/5");
    EXPECT_EQ(PlayersPieces(Balloon), 1);
}

// An item that a sale still sells, or sold fewer than thirty days ago, shows as not for sale among the belongings,
// and a tap on it says why, as the first listing's note told. The picnic gacha's run ended with 2026.
TEST_F(MyShopJourney, AnItemJustOffSaleSaysWhyItMayNotBeListedYet)
{
    SetDate(DateTime(2027, 1, 20, 3, 0, 0));
    StartOnTheIsland();
    OpenOwnShop();
    Tap("sellButton");
    WaitForText("※販売終了から30日経過したアイテムが出品可能です");
    Tap("okButton");
    Tap("1001-1-036-F");
    WaitForText("販売終了日から30日経過していない\nアイテムは出品できません");
    Screenshot("just off sale");
    EXPECT_EQ(sandbox.CallCount(::myshop::MyShop::PriceInfo), 0);
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");
    // What no shop sells goes on to its price.
    Tap(Balloon);
    WaitFor("hideButton");
}

// A copy in the shop keeps the lock of the copies left at home as it is: the belongings say why, and the server's copy
// stays unlocked.
TEST_F(MyShopJourney, AnItemOnSaleKeepsItsLockAsItIs)
{
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player self) {
        for (auto& item : *self.State<stored::Inventory>().mutable_items())
            if (item.id() == Balloon)
                item.set_stock(2);
    });
    // The game reads the belongings anew from the title.
    Hub()->SceneHandler().LoadScene(SceneType::Title);
    WaitFor("startButton");
    Advance(1);
    ASSERT_TRUE(HomeAgainFromTheTitle());
    OpenOwnShop();
    PutOnSale(Balloon, "300");
    Advance(2);
    PressBack();
    WaitForGone("MyShopLayer");

    Tap("coordToggle");
    Tap("itemButton");
    WaitFor("tabFASHION_ALL");
    Advance(1);
    Tap("tabFASHION_ALL");
    WaitFor(std::string("InventoryLayer/") + Balloon);
    Advance(1);
    Tap(std::string("InventoryLayer/") + Balloon);
    WaitFor("itemLockButton");
    Advance(1);
    // The lock of an item on sale lies greyed over the state it shows, and a tap through it says why.
    EXPECT_TRUE(IsShown("itemUnLockIconDisable"));
    EXPECT_FALSE(IsShown("itemLockIconDisable"));
    Tap("itemLockButton");
    WaitForText("出品中はアイテムのロック状態を\n変更することができません");
    Screenshot("lock-kept");
    bool locked = true;
    sandbox.EditPlayer([&](Sandbox::Player self) {
        for (const auto& item : self.State<stored::Inventory>().items())
            if (item.id() == Balloon)
                locked = item.is_locked();
    });
    EXPECT_FALSE(locked);
}

// A shop out of the player's reach says why when its menu entry is tapped: the level it opens at, or a stop for
// maintenance, as the server tells the reason.
TEST_F(MyShopJourney, AShopOutOfReachSaysWhy)
{
    sandbox.Edit(
        [](Sandbox::Context& context) { context.EditWorld<stored::MyShopWorld>("my-shop").set_unlock_level(5); });
    StartOnTheIsland();
    WaitFor("myShopDisableButton");
    Advance(0.5);
    Tap("myShopDisableButton");
    WaitForText("マイショップはホムLv5から\nご利用いただけます");
    Screenshot("level");
    EXPECT_TRUE(ShowsText("きままに"));
    Advance(0.5);
    Tap("PopupLayer/closeButton");
    WaitForGone("PopupLayer");
    EXPECT_FALSE(IsShown("MyShopLayer"));

    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::MyShopWorld>("my-shop").set_unlock_level(1);
        context.Shared<stored::MyShopEvent>("my-shop-event").set_in_maintenance(true);
    });
    ReloadHome();
    WaitFor("myShopDisableButton");
    Advance(0.5);
    Tap("myShopDisableButton");
    WaitForText("緊急メンテナンス中のため\nマイショップイベントのご利用を\n停止させていただいております");
    Screenshot("maintenance");
    Advance(0.5);
    Tap("PopupLayer/okButton");
    WaitForGone("PopupLayer");
    EXPECT_FALSE(IsShown("MyShopLayer"));
}

// An owner whose screen still shows the sales open when the server has ended them asks for nothing: the game says the
// event is over and takes the owner home, where the shop opens in its closing state.
TEST_F(MyShopJourney, ASaleTriedAfterTheEventEndedIsRefusedAndTheShopReopensClosing)
{
    StartOnTheIsland();
    OpenOwnShop();
    sandbox.Edit([](Sandbox::Context& context) {
        context.Shared<stored::MyShopEvent>("my-shop-event").set_event_end_at(context.Now() - 1);
    });
    Tap("reloadButton");
    Advance(1.5);
    Tap("sellButton");
    WaitForText("既にマイショップイベントは終了しています");
    Screenshot("event-over");
    EXPECT_TRUE(sandbox.Requests(::myshop::MyShop::GetUnsellableItems).empty());
    Advance(0.5);
    Tap("PopupLayer/okButton");
    RunUntil([&] { return IsShown("closeShopButton"); }, "the shop again, closing", 30);
    EXPECT_FALSE(IsShown("sellButton"));
    Screenshot("closing");
    const Ref<Text> closing = Find("closeShopButton")->GetAllInChildren<Text>().front();
    EXPECT_EQ(closing->Layout().FontSize(), closing->FontSize()) << "the closing button's name shrinks to fit";
    EXPECT_TRUE(sandbox.Requests(::myshop::MyShop::GetUnsellableItems).empty());
}

// A sale that the owner has not yet seen when the sales end comes first at closing: its receipt and coins, the takings
// told with their thousands grouped, and only then the shop closes; the item that did not sell goes back to the gift
// box, which the menu marks.
TEST_F(MyShopJourney, ClosingTheShopShowsTheLastSaleBeforeTheUnsoldItemGoesHome)
{
    StartOnTheIsland();
    SecondPlayer buyer(*this, sandbox, "kumo");
    buyer.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_gp(5000); });
    constexpr const char* Unsold = "1001-1-037-F";
    const int unsoldBefore = PlayersPieces(Unsold);
    OpenOwnShop();
    for (const auto& [item, price, first] : {std::tuple{Balloon, "2000", true}, std::tuple{Unsold, "1000", false}}) {
        PutOnSale(item, price, first);
        Advance(3);
    }
    WaitForText("sellCountText", "3/5");

    // The sales end soon after the owner opens the shop again; a visitor buys the balloon meanwhile.
    sandbox.Edit([](Sandbox::Context& context) {
        context.Shared<stored::MyShopEvent>("my-shop-event").set_event_end_at(context.Now() + 20'000);
    });
    Tap("MyShopLayer/closeButton");
    WaitForGone("MyShopLayer");
    OpenOwnShop();
    ::myshop::MyShopInfoParam shopOf;
    shopOf.set_mycode(Hub()->UserModel().Account().Mycode());
    const auto seen = buyer.Send(::myshop::MyShopClient(buyer.Invoker()).MyShopInfo(shopOf));
    ASSERT_EQ(seen->product_list_size(), 2);
    ::myshop::BuyItemParam buy;
    buy.set_mycode(shopOf.mycode());
    for (const auto& product : seen->product_list())
        if (product.item_id() == Balloon)
            buy.set_product_idx(product.product_idx());
    buy.set_item_id(Balloon);
    buy.set_price(2000);
    EXPECT_EQ(buyer.Send(::myshop::MyShopClient(buyer.Invoker()).BuyItem(buy))->result_code(),
              ::myshop_enum::BR_SUCCESS);
    RunUntil([&] { return IsShown("closeShopButton"); }, "the sales to end", 30);
    EXPECT_FALSE(IsShown("MyShopReceiptLayer")) << "the owner has not looked since the sale";

    Tap("closeShopButton");
    WaitFor("yesButton");
    Advance(0.5);
    Tap("yesButton");
    WaitFor<MyShopReceiptLayer>();
    WaitForText("1点の商品が売れました！");
    WaitForText("total", "1,800");
    EXPECT_TRUE(IsShown("MyShopLayer")) << "the shop stays open until the coins land";
    Tap("skipButton");
    Advance(1);
    Tap("MyShopReceiptLayer/okButton");
    WaitForText("売り上げの1,800GPをプレゼントボックスに格納しました");
    WaitForText("出品していたアイテムを");
    Screenshot("closed");
    WaitForGone("MyShopLayer");
    EXPECT_TRUE(Hub()->UserModel().Notice().Exists(NoticeType::Giftbox));
    EXPECT_FALSE(Hub()->UserModel().Notice().Exists(NoticeType::MyShopEvent));
    EXPECT_EQ(ListedProducts(), 0);
    EXPECT_EQ(PlayersPieces(Unsold), unsoldBefore) << "the unsold item waits in the gift box";
    EXPECT_EQ(PlayersPieces(Balloon), 1) << "the sold one is the buyer's, the other still the player's";
}

// The shop zooms in on the avatar and, once closed, gives the island back as it stood, where the camera came back
// higher up, with the tree's crown under the header.
TEST_F(MyShopJourney, ClosingTheShopGivesTheIslandBackAsItStood)
{
    StartOnTheIsland();
    WaitForIslandTaps();
    const Ref<Engine::Camera> camera = Find("PotCamera")->Get<Engine::Camera>();
    ASSERT_TRUE(camera);
    const Vec3 place = camera->GetNode().LocalPosition();
    const float size = camera->Size();
    OpenOwnShop();
    EXPECT_LT(camera->Size(), size) << "the shop looks closer at the avatar";
    Tap("MyShopLayer/closeButton");
    WaitForGone("MyShopLayer");
    RunUntil(
        [&] {
            return glm::distance(camera->GetNode().LocalPosition(), place) < 0.01f &&
                   std::abs(camera->Size() - size) < 0.01f;
        },
        "the camera back where it stood before the shop", 5);
}

// The favourite shops are marked for removal on a screen of their own: a mark taken back leaves nothing to save, and
// saving takes only the marked shop off the list, which the history then shows without it.
TEST_F(MyShopJourney, AFavouriteMarkedForRemovalLeavesTheListOnceSaved)
{
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player self) {
        for (const char* mycode : {"MIMI0001", "SORA0002", "KUMO0003"}) {
            auto& mark = *self.State<stored::MyShop>().add_favorites();
            mark.set_mycode(mycode);
        }
    });
    Advance(1);
    OpenOwnShop();
    Tap("historyButton");
    WaitFor<MyShopHistoryLayer>();
    Tap("shopHistoryTab");
    RunUntil([&] { return WaitFor<MyShopHistoryLayer>()->List().Rows().size() == 3u; }, "the three favourites");
    WaitForText("/20");

    Tap("favoriteEditButton");
    const auto edit = WaitFor<MyShopFavoriteEditLayer>();
    RunUntil([&] { return IsShown("MyShopFavoriteEditLayer/row2"); }, "the favourites to mark");
    Advance(0.5);
    Tap("MyShopFavoriteEditLayer/row0/checkButton");
    EXPECT_FALSE(IsShown("MyShopFavoriteEditLayer/saveCover"));
    Tap("MyShopFavoriteEditLayer/row0/checkButton");
    EXPECT_TRUE(IsShown("MyShopFavoriteEditLayer/saveCover")) << "a mark taken back leaves nothing to save";
    Tap("MyShopFavoriteEditLayer/row1/checkButton");
    EXPECT_TRUE(IsShown("MyShopFavoriteEditLayer/row1/checkImg"));
    Advance(0.5);
    Screenshot("marked");
    Tap("MyShopFavoriteEditLayer/saveButton");
    WaitForGone("MyShopFavoriteEditLayer");
    const auto removed = sandbox.Requests(::myshop::MyShop::ModifyFavoriteShop).back();
    ASSERT_EQ(removed.mycode_list_size(), 1);
    EXPECT_FALSE(removed.is_favorite());
    RunUntil([&] { return WaitFor<MyShopHistoryLayer>()->List().Rows().size() == 2u; }, "the list without it");
    for (const MyShopHistoryListLayoutData& row : WaitFor<MyShopHistoryLayer>()->List().Rows())
        EXPECT_NE(row.mycode, removed.mycode_list(0));
}

// A visitor in a friend's shop: the sold product cannot be bought, a price that changed meanwhile is shown before it
// is paid, and the purchase at the new price moves the GP to the shop's owner after the fee and the item into the
// visitor's gift box, with the receipt and the owner's thanks.
TEST_F(MyShopJourney, AVisitorBuysFromAFriendsShopAtThePriceThatStands)
{
    OpenMimisShop();
    WaitForText("ミミのおみせ");
    Screenshot("friends-shop");
    // Her free places look as they do to her, though a visitor's tap on one lists nothing.
    EXPECT_EQ(FindAll("emptyMark").size(), 11u) << "a free place of her 15 with 4 on sale";

    const std::int64_t mimisGp = MimisGp();
    Tap("1001-1-021-F");
    WaitFor("buyButton");
    Screenshot("detail");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    // Mimi asks more meanwhile.
    EditMimisProduct("1001-1-021-F", [](auto& product) { product.set_price(140); });
    Tap("yesButton");
    WaitForText("afterPrice", "140");
    Screenshot("price-changed");
    // A call like the one just answered waits a moment, as a player's second thought does.
    Advance(0.5);
    Tap("yesButton");
    WaitForText("商品を購入しました");
    WaitFor<MyShopReceiptLayer>();
    WaitForText("ありがとう！たいせつにしてね");
    Screenshot("bought");
    // The GP that the purchase took leaves the status header out of sight, behind the shop's own GP bar.
    EXPECT_FALSE(StatusHeaderInSight()) << "the status header peeps out over the shop";
    // The toast that came as the receipt opened rests at the top over it.
    ExpectToastsAtTheTop({WaitFor<ToastLayer>()});
    EXPECT_EQ(sandbox.Requests(::myshop::MyShop::BuyItem).back().price(), 140);
    EXPECT_EQ(PlayersPieces("1001-1-021-F"), 1);
    // 140 less the tenth that the shop keeps.
    EXPECT_EQ(MimisGp(), mimisGp + 126);
    Tap("okButton");
    WaitForGone("okButton");
}

// The visited island's buttons stay away while its owner's shop lies over it, even as the owner's creatures are busy
// a while and come free again.
TEST_F(MyShopJourney, TheIslandsButtonsStayUnderTheOwnersShopWhileItsCreaturesComeAndGo)
{
    OpenMimisShop();
    // Where the island's footer waits, out of the way, while the shop is open.
    const float away = BoundsOf("PotVisitFooter/backButton").Center().y;
    Ref<IslandPomlet> mimis;
    for (const Ref<Node>& node : FindAll("Pomlet"))
        if (const auto pomlet = node->Get<IslandPomlet>(); pomlet && !pomlet->Self() && pomlet->Agent())
            mimis = pomlet;
    ASSERT_TRUE(mimis);
    mimis->Agent()->OperateAnimation(ActionReason::Fixed, PomletAnimationType::Idle, {}, {});
    Advance(0.5);
    mimis->Agent()->Start();
    Advance(1);
    Screenshot("creature-free");
    EXPECT_FLOAT_EQ(BoundsOf("PotVisitFooter/backButton").Center().y, away) << "the footer came back over the shop";
    EXPECT_TRUE(IsShown("MyShopLayer"));
}

// A visitor turned away says why in the game's words and moves nothing: a product sold while the visitor decided, a
// price beyond the wallet, which asks first whether to buy GP, and a shop that has sold all it may today.
TEST_F(MyShopJourney, AVisitorTurnedAwayIsToldWhyAndNothingMoves)
{
    OpenMimisShop();
    const std::int64_t playersGp = PlayersGp();
    const std::int64_t mimisGp = MimisGp();

    // Someone else buys the jacket between the visitor's look and the visitor's yes.
    Tap("1001-1-021-F");
    WaitFor("buyButton");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    EditMimisProduct("1001-1-021-F", [](auto& product) { product.set_is_sold(true); });
    Tap("yesButton");
    WaitForText("対象の商品設定に変更があったため\n購入をキャンセルしました");
    Screenshot("sold-meanwhile");
    Advance(0.5);
    Tap("PopupLayer/okButton");
    WaitForGone("MyShopItemConfirmLayer");
    WaitForGone("buyButton");
    EXPECT_EQ(sandbox.Requests(::myshop::MyShop::BuyItem).size(), 1U);
    EXPECT_EQ(PlayersPieces("1001-1-021-F"), 0);

    // The glasses cost more than the visitor holds: the game offers GP rather than ask the server.
    ASSERT_LT(playersGp, 500);
    Tap("1001-1-036-F");
    WaitFor("buyButton");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    Tap("yesButton");
    WaitForText("GPが足りません\n購入しますか？");
    Screenshot("short-of-gp");
    Advance(0.5);
    Tap("PopupLayer/noButton");
    Advance(0.5);
    EXPECT_EQ(sandbox.Requests(::myshop::MyShop::BuyItem).size(), 1U);
    Tap("MyShopItemConfirmLayer/noButton");
    WaitForGone("MyShopItemConfirmLayer");
    PressBack();
    WaitForGone("buyButton");
    PressBack();
    WaitForGone("randomButton");

    // Mimi's shop sells its fifth item of the day elsewhere: opened again, it says that it has closed for today.
    sandbox.Edit([](Sandbox::Context& context) {
        context.PlayerByMycode("MIMI0001").State<stored::MyShop>().set_sold_count_today(5);
    });
    Advance(1);
    Tap("myShopButton");
    WaitForText("本日の販売個数の上限に達したため\nお店は閉店したようです");
    Screenshot("closed-for-today");
    Advance(0.5);
    Tap("PopupLayer/okButton");
    WaitForGone("randomButton");
    EXPECT_EQ(PlayersGp(), playersGp);
    EXPECT_EQ(MimisGp(), mimisGp);
}

// The shop's bar asks the server for the next shop of its kind: any open shop, oldest first; a friend's open shop; or
// a favourite, latest marked first while the device keeps no order. A refusal leaves the visitor in the shop.
TEST_F(MyShopJourney, TheShopBarAsksForTheNextShopOfEachKind)
{
    OpenMimisShop();
    const auto ask = [&](const char* button, const auto& call) {
        SCOPED_TRACE(button);
        const std::size_t asked = sandbox.Requests(call).size();
        sandbox.Inject(call, Sandbox::Fault::Refuse("Busy", "混雑中"));
        Tap(button);
        WaitForText("混雑中");
        Advance(0.5);
        Tap("PopupLayer/okButton");
        WaitForGone("PopupLayer");
        Advance(0.5);
        EXPECT_TRUE(IsShown("otherFooter/randomButton"));
        EXPECT_EQ(sandbox.Requests(call).size(), asked + 1);
        return sandbox.Requests(call).back();
    };
    const auto random = ask("otherFooter/randomButton", ::island::Visitor::GetVisitorMyShop);
    EXPECT_EQ(random.req_type(), ::visitor_enum::VT_SHOP_OPENED);
    EXPECT_EQ(random.favorite_shop_order(), ::myshop_enum::ADD_TIME_ASC);
    const auto favourite = ask("otherFooter/favoriteShopButton", ::island::Visitor::GetVisitorMyShop);
    EXPECT_EQ(favourite.req_type(), ::visitor_enum::VT_FAVORITE_SHOP);
    EXPECT_EQ(favourite.favorite_shop_order(), ::myshop_enum::ADD_TIME_DESC);
    const auto friends = ask("otherFooter/friendButton", ::island::Visitor::GetFriendVisitorHome);
    EXPECT_EQ(friends.mycode(), "");
    EXPECT_EQ(friends.order(), ::friend_enum::FRIENDPOINT_DESC);
    ASSERT_EQ(friends.inclusion_list_size(), 1);
    EXPECT_EQ(friends.inclusion_list(0), ::friend_enum::SHOP_OPENED);
}

// The owner's edits: the shop's name and messages, a new price, a move to the top and a withdrawal that brings the
// item back into the belongings.
TEST_F(MyShopJourney, TheOwnerRenamesRepricesMovesAndWithdraws)
{
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player self) {
        auto& shop = self.State<stored::MyShop>();
        for (const auto& [id, index] : {std::pair{"1001-1-036-F", 1}, std::pair{"1001-1-037-F", 2}}) {
            for (auto& item : *self.State<stored::Inventory>().mutable_items())
                if (item.id() == id)
                    item.set_stock(item.stock() - 1);
            auto& product = *shop.add_products();
            product.set_item_id(id);
            product.set_product_idx(index);
            product.set_price(1000);
            product.set_qty(1);
        }
        shop.set_next_product_idx(2);
    });
    OpenOwnShop();

    Tap("editButton");
    WaitFor("messageButton");
    Advance(0.5);
    // The menu stays under the texts' screen; none of its buttons lies over the shop's, as selling does.
    for (const char* menu : {"messageButton", "removeButton", "soldOutButton"})
        for (const char* shop : {"sellButton", "MyShopLayer/editButton", "historyButton"})
            EXPECT_FALSE(BoundsOf(menu).Overlaps(BoundsOf(shop))) << menu << " over " << shop;
    Screenshot("edit-menu");
    Tap("messageButton");
    WaitFor("nameButton");
    Advance(0.5);
    Tap("nameButton");
    Type("field", "<b>ポムの店</b>");
    Input::Send(KeyInput{Key::Enter});
    WaitForText("nameText", "<b>ポムの店</b>");
    Tap("welcomeButton");
    Type("field", "1234567890123456");
    Input::Send(KeyInput{Key::Enter});
    WaitForText("15文字を超えています");
    Screenshot("too-long");
    Type("field", "ようこそ");
    Input::Send(KeyInput{Key::Enter});
    WaitForText("welcomeText", "ようこそ");
    Tap("okButton");
    WaitForText("店名とメッセージを変更しました");
    Tap("MyShopEditMessageLayer/closeButton");
    Advance(1);
    Tap("MyShopEditLayer/closeButton");
    Advance(1);
    WaitForText("shopNameMine", "<b>ポムの店</b>");
    EXPECT_EQ(sandbox.State<stored::MyShop>().shop_name(), "<b>ポムの店</b>");
    Screenshot("renamed");

    // A new price, then the second product first.
    Tap("1001-1-037-F");
    WaitFor("changePriceButton");
    Advance(0.5);
    Tap("changePriceButton");
    Tap("hideButton");
    Type("priceInput/field", "1500");
    Input::Send(KeyInput{Key::Enter});
    Advance(0.5);
    Tap("confirmChangePriceButton");
    WaitForText("価格を変更しました");
    RunUntil([&] { return sandbox.State<stored::MyShop>().products(1).price() == 1500; }, "the new price");
    Advance(1);
    Tap("1001-1-037-F");
    WaitFor("moveToTopButton");
    Advance(0.5);
    Tap("moveToTopButton");
    WaitForText("商品の並びを変更しました");
    EXPECT_EQ(sandbox.State<stored::MyShop>().products(0).item_id(), "1001-1-037-F");

    // Withdrawn, it is in the belongings again.
    Tap("removeSellingItemButton");
    WaitFor<MyShopItemConfirmLayer>();
    Advance(0.5);
    Tap("yesButton");
    WaitForText("出品を取り下げました");
    RunUntil([&] { return sandbox.State<stored::MyShop>().products_size() == 1; }, "the withdrawal");
    EXPECT_EQ(PlayersPieces("1001-1-037-F"), 2);
    Screenshot("withdrawn");
}

// Listing, collecting and closing, with each call of theirs failing in turn: by an error, by a dropped connection and
// by an answer lost after the server acted. Over both players every item and every GP stays where it can be counted,
// the fee of each sale alone is gone, and a lost answer's repeat counts once.
TEST_F(MyShopJourney, AFailedOrLostCallNeitherMakesNorLosesAnItemOrGp)
{
    StartOnTheIsland();
    SecondPlayer buyer(*this, sandbox, "kumo");
    const std::vector<std::string> items = {Balloon, "1001-1-037-F", "1001-1-035-F"};
    const auto pieces = [&](const std::string& id) {
        int count = PlayersPieces(id) + BuyersPiecesOf(buyer, id);
        sandbox.EditPlayer([&](Sandbox::Player self) {
            for (const auto& product : self.State<stored::MyShop>().products())
                count += product.item_id() == id && !product.is_sold() ? 1 : 0;
        });
        return count;
    };
    const auto gp = [&] { return PlayersGp() + BuyersGp(buyer); };
    std::map<std::string, int> held;
    for (const std::string& id : items)
        held[id] = pieces(id);
    const std::int64_t gpBefore = gp();
    const std::vector<Sandbox::Fault> faults = {
        Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"), Sandbox::Fault::Drop(),
        Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()};

    // Listing.
    for (std::size_t run = 0; run < faults.size(); ++run) {
        OpenOwnShop();
        sandbox.Inject(::myshop::MyShop::UpsertProduct, faults[run]);
        ListItem(items[run], "1000", run == 0);
        WaitForText("profitPriceText", "900GP");
        Tap("confirmSellButton");
        WaitFor<MyShopItemConfirmLayer>();
        Tap("yesButton");
        LetEveryPopupGo();
        sandbox.ClearFaults();
        for (const std::string& id : items)
            EXPECT_EQ(pieces(id), held[id]) << id << " after listing run " << run;
        ReloadHome();
    }
    EXPECT_EQ(ListedProducts(), 1) << "only the lost answer's listing went through, and once";

    // Selling and collecting: the owner's look at the sale fails in turn.
    ::myshop::MyShopInfoParam shopOf;
    shopOf.set_mycode(Hub()->UserModel().Account().Mycode());
    const auto seen = buyer.Send(::myshop::MyShopClient(buyer.Invoker()).MyShopInfo(shopOf));
    ASSERT_EQ(seen->product_list_size(), 1);
    ::myshop::BuyItemParam buy;
    buy.set_mycode(shopOf.mycode());
    buy.set_product_idx(seen->product_list(0).product_idx());
    buy.set_item_id(seen->product_list(0).item_id());
    buy.set_price(1000);
    buyer.Send(::myshop::MyShopClient(buyer.Invoker()).BuyItem(buy));
    EXPECT_EQ(gp(), gpBefore - 100);
    // The sale is shown once, at the first look that reaches the player, also when an answer was lost on its way.
    int receipts = 0;
    for (const Sandbox::Fault& fault : faults) {
        sandbox.Inject(::myshop::MyShop::MyShopInfo, fault);
        if (IsShown("MyShopLayer")) {
            Tap("reloadButton");
        } else {
            WaitFor("myShopButton");
            Advance(0.5);
            Tap("myShopButton");
        }
        LetEveryPopupGo();
        sandbox.ClearFaults();
        Advance(1);
        if (IsShown("MyShopReceiptLayer")) {
            ++receipts;
            Tap("skipButton");
            Advance(1);
            Tap("MyShopReceiptLayer/okButton");
            WaitForText("売り上げの900GPをプレゼントボックスに格納しました");
            Advance(4);
        }
    }
    EXPECT_EQ(receipts, 1);
    for (const std::string& id : items)
        EXPECT_EQ(pieces(id), held[id]) << id << " after the sale";
    EXPECT_EQ(gp(), gpBefore - 100) << "the fee of the one sale alone is gone";
    if (IsShown("MyShopLayer")) {
        Tap("MyShopLayer/closeButton");
        Advance(1);
    }

    // Closing, once the sales have ended.
    sandbox.Edit([](Sandbox::Context& context) {
        context.Shared<stored::MyShopEvent>("my-shop-event").set_event_end_at(context.Now() + 2000);
    });
    ReloadHome();
    Advance(3);
    const auto openClosingShop = [&] {
        WaitFor("myShopButton");
        Advance(0.5);
        Tap("myShopButton");
        WaitFor("closeShopButton");
        Advance(1);
    };
    for (const Sandbox::Fault& fault : faults) {
        // A failure that sent the player to the title leaves the shop to be opened again; a closed shop is gone.
        if (ListedProducts() == 0)
            break;
        if (!IsShown("closeShopButton"))
            openClosingShop();
        sandbox.Inject(::myshop::MyShop::ClearUpShop, fault);
        Tap("closeShopButton");
        WaitFor("yesButton");
        Advance(0.5);
        Tap("yesButton");
        LetEveryPopupGo();
        sandbox.ClearFaults();
    }
    WaitForGone("closeShopButton");
    EXPECT_EQ(ListedProducts(), 0);
    for (const std::string& id : items)
        EXPECT_EQ(pieces(id), held[id]) << id << " after closing";
    EXPECT_EQ(gp(), gpBefore - 100);
}

} // namespace

// The shop's board button opens the thread where players tell of their shops, with a comment that starts with the
// items on sale, laid out one under another; once that page has closed, a comment elsewhere starts with none.
TEST_F(MyShopJourney, TheShopsBoardButtonOpensItsThreadWithTheItemsOnSale)
{
    StartOnTheIsland();
    OpenOwnShop();
    PutOnSale(Balloon, "1000");
    Advance(2);

    Tap("bbsButton");
    WaitFor("BbsPageLayer");
    WaitForText("headerSocialSubject", "おみせ・そのほか");
    Advance(1.5);
    Tap("BbsPageLayer/postButton");
    WaitFor("BbsCreateCommentLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("attachItemLayerVertical"));
    EXPECT_FALSE(IsShown("attachItemLayerHorizontal"));
    Screenshot("shop-comment");
    Type("inputDescription", "みにきてね");
    Tap("BbsCreateCommentLayer/postButton");
    WaitForText("投稿しました");
    const auto written = sandbox.Requests(::bbs::Bbs::WriteComment).back();
    EXPECT_EQ(written.thread_id(), "bbs-shop-etc");
    ASSERT_EQ(written.item_list_size(), 1);
    EXPECT_EQ(written.item_list(0).item_id(), Balloon);
    Advance(1);
    Tap("BbsPageLayer/closeButton");
    WaitForGone("BbsPageLayer");
    Tap("MyShopLayer/closeButton");
    WaitForGone("MyShopLayer");
    Advance(1);

    OpenOwnBoardsComposer();
    EXPECT_FALSE(IsShown("attachItemLayerVertical"));
    EXPECT_FALSE(IsShown("attachItemLayerHorizontal"));
}

/// A visitor of Mimi's shop whose device speaks a language from the start.
class MyShopInLanguageJourney : public MyShopGameJourney, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        device.info.language = GetParam();
        MyShopGameJourney::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, MyShopInLanguageJourney, ::testing::Values("ja", "zh-TW", "en"));

// The toast of a purchase, which comes as the receipt opens over the shop that the bought item leaves, rests at the
// top over the receipt once it has settled, in every language.
TEST_P(MyShopInLanguageJourney, ThePurchasesToastRestsAtTheTopOverTheReceipt)
{
    OpenMimisShop();
    Tap("1001-1-021-F");
    WaitFor("buyButton");
    Tap("buyButton");
    WaitFor<MyShopItemConfirmLayer>();
    Advance(0.5);
    Tap("yesButton");
    WaitForText(Localized("商品を購入しました"));
    const Ref<MyShopReceiptLayer> receipt = WaitFor<MyShopReceiptLayer>();
    RunUntil([&] { return !IsSettling(); }, "the receipt settled");
    const auto toasts = ToastsAtRest();
    Screenshot(std::string("bought-") + GetParam());
    ASSERT_EQ(toasts.size(), 1U) << "the toast is gone before the receipt settled";
    ExpectToastsAtTheTop(toasts);
}

} // namespace Verant::Pomlet
