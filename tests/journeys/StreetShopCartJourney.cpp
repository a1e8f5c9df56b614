#include "journeys/StreetShopJourney.h"

namespace Verant::Pomlet {

namespace {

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
    // A good that has gone still takes a count within the player's limit, and its purchase is refused for want of
    // stock: the page stays, and nothing is taken.
    TapGood("pond-cardigan/addButton");
    WaitForText("pond-cardigan/count", "1");
    EXPECT_TRUE(Find<Q7Button>("pond-cardigan/addCartButton")->IsInteractable());
    const std::int64_t gp = ServerGp();
    TapGood("pond-cardigan/purchaseButton");
    WaitFor<DeroverShopItemDetailLayer>();
    WaitForText("DeroverShopItemDetailLayer/counter/count", "1");
    TapText("いますぐ買う");
    Tap("confirmButton");
    WaitForText("在庫がなくなったため購入できません");
    Screenshot("gone-at-purchase");
    EXPECT_EQ(ServerGp(), gp);
    EXPECT_EQ(Left("pond-cardigan"), 0);
    TapText("OK");
    Tap("DeroverShopItemDetailLayer/closeButton");
    WaitForGone("DeroverShopItemDetailLayer");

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
