#include "support/game/GameJourney.h"
#include "support/game/SecondPlayer.h"

#include "app/boot/ApplicationManager.h"
#include "app/boot/ApplicationOperator.h"
#include "app/core/MainMenuType.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/shop/ShopScene.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/FunctionRef.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollView.h"
#include "gacha/revival.client.h"
#include "giftbox/giftbox.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "trade/trade.client.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace Verant::Pomlet {

namespace {

constexpr const char* PomFruit = "6000-1-001-FR";
constexpr const char* Apple = "8000-1-001-FO";
constexpr const char* Gp = "9100-0-001-CU";

/// The gift box of a furnished player: the sample gifts listed with their senders and times, one taken, the rest
/// taken at once but the cage, and the histories.
class GiftboxJourney : public GameJourney {
protected:
    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }
    static ILayerHandler& Layers() { return Scenes::FindAll<ApplicationManager>().front()->Operator()->LayerHandler(); }

    void OpenBox()
    {
        Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
        WaitFor<GiftboxListLayer>();
        WaitForText("ミミ");
    }

    /// The pieces of the item that the player holds, and that wait for the player in the box.
    int Everywhere(const std::string& id)
    {
        int count = 0;
        sandbox.EditPlayer([&](Sandbox::Player self) {
            for (const auto& item : self.State<stored::Inventory>().items())
                if (item.id() == id)
                    count += item.stock();
            for (const auto& gift : self.State<stored::Giftbox>().gifts())
                if (gift.item_id() == id)
                    count += gift.qty();
        });
        return count;
    }

    /// The row of the gift box's list that shows this text.
    std::string RowOf(std::string_view text)
    {
        for (int index = 0;; ++index) {
            const std::string row = "gift" + std::to_string(index);
            if (!IsShown(row) && index > GiftboxListLayer::UpperLimit)
                throw std::runtime_error("no row shows " + std::string(text));
            if (IsShown(row) && TextOf(row).find(text) != std::string::npos)
                return row;
        }
    }

    void CloseEveryPopup()
    {
        ClosePopupsUntil([] { return true; }, "the popups closed");
    }

    /// Closes every popup that comes by its `buttons`, as the player would, until `done` holds with none shown.
    void ClosePopupsUntil(FunctionRef<bool()> done, std::string_view what,
                          std::initializer_list<const char*> buttons = {"ItemPopupLayer/closeButton", "okButton",
                                                                        "PopupLayer/closeButton"})
    {
        RunUntil(
            [&] {
                for (const char* button : buttons)
                    if (IsShown(button)) {
                        Tap(button);
                        return false;
                    }
                return done();
            },
            what);
    }

    /// The ways a receive fails: refused, its connection dropped, and its answer lost after the server acted.
    static std::vector<Sandbox::Fault> ReceiveFaults()
    {
        return {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"), Sandbox::Fault::Drop(),
                Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()};
    }

    /// After a failed receive: a failure that the game cannot tell from a lost server sends the player back to the
    /// title, and after any other the box stays and the game reads the holdings again. Closes what the failure
    /// brought, by its popups' `buttons`, until the title shows or the box `showsTheServersState`; from the title the
    /// player starts again and opens the box.
    void BackToTheBoxAfterTheFailure(FunctionRef<bool()> showsTheServersState,
                                     std::initializer_list<const char*> buttons)
    {
        // A repeat that the server answers from the first shows what was received.
        ClosePopupsUntil(
            [&] {
                return ShowsText("はじめる") || (IsShown("GiftboxList") && !IsSettling() && showsTheServersState());
            },
            "the title, or the box showing what the server holds", buttons);
        if (HomeAgainFromTheTitle())
            OpenBox();
    }
};

TEST_F(GiftboxJourney, GiftsAreTakenOneByOneAndAllAtOnceAndTheHistoriesShowThem)
{
    StartOnTheIsland();
    OpenBox();
    WaitForText("ポムのみ ×3");
    WaitForText("期限なし");
    WaitForText("残り23時間");
    WaitForText("使う");
    // Beside the time it may still be taken, each waiting gift tells when it came: Mimi's two hours before the start.
    WaitForText("2026.05.16(sat) 04:00");
    Advance(1);
    Screenshot("waiting");
    // A tap on the lit tab keeps it lit and the list as it is.
    Tap("getTab");
    EXPECT_TRUE(Find<Q7Toggle>("getTab")->IsOn());
    EXPECT_TRUE(ShowsText("ポムのみ ×3"));

    // The gifts are listed newest first: the apology, the login bonus, Mimi's pom fruit, the cage.
    const int fruit = Everywhere(PomFruit);
    const int held = ServerStock(PomFruit);
    // Its detail: the item, Mimi's words, when it came, and the button that takes it.
    Tap(*FindAll("openButton").at(2)->Parent()->Find("cellButton"));
    WaitFor("GiftboxItemDetailPopup");
    WaitForText("GiftboxItemDetailPopup/cntText", "×3");
    EXPECT_EQ(TextOf("GiftboxItemDetailPopup/userNameText"), "ミミ");
    EXPECT_EQ(TextOf("GiftboxItemDetailPopup/messageText"), "いつもありがとう！");
    EXPECT_TRUE(ShowsText("贈られた日時："));
    EXPECT_TRUE(IsShown("GiftboxItemDetailPopup/profileButton"));
    RunUntil([&] { return !!Find<Q7RawImage>("GiftboxItemDetailPopup/homIcon")->GetTexture(); }, "Mimi's face");
    EXPECT_EQ(sandbox.CallCount(::giftbox::Giftbox::Open), 0) << "the detail only shows";
    Advance(1);
    Screenshot("detail");
    Tap("GiftboxItemDetailPopup/okButton");
    WaitForText("受け取りました");
    CloseEveryPopup();
    EXPECT_EQ(ServerStock(PomFruit), held + 3);
    EXPECT_EQ(Everywhere(PomFruit), fruit);
    EXPECT_EQ(Hub()->UserModel().Own().HavingCount(PomFruit), held + 3) << "the game shows what the server holds";
    RunUntil([&] { return !ShowsText("ミミ"); }, "Mimi's gift gone from the box");

    // All at once: the cage stays, as its creature is chosen in the storage.
    Tap("bulkButton");
    WaitForText("一部を除いた2件のプレゼントを受け取りました");
    WaitForText("GP x300");
    WaitForText("りんご x5");
    Advance(1);
    Screenshot("bulk");
    CloseEveryPopup();
    WaitForText("使う");
    Tap("bulkButton");
    WaitForText("まとめて受け取れるプレゼントがありません");
    EXPECT_TRUE(Layers().GetLayerCanvasTransform(LayerType::System)->GetNode().FindDescendant("PopupLayer"))
        << "the notice stands over the header, on the layer of the game's notices";
    Advance(0.5);
    Screenshot("nothing-left");
    CloseEveryPopup();

    Tap("receivedTab");
    WaitForText("ミミ");
    // Each gift taken tells when it was taken: at the start, two hours after Mimi's came.
    WaitForText("2026.05.16(sat) 06:00");
    Screenshot("received");
    Tap("sendTab");
    WaitForText("贈ったものはありません\n仲良しのフレンドにプレゼントを贈ってみましょう");
    Tap("closeButton");
    RunUntil([&] { return !ShowsText("プレゼントボックス"); }, "the box closed");
}

// Every gift ran out while the box was open: taking them all at once finds nothing, and the box's mark goes with them.
TEST_F(GiftboxJourney, GiftsThatRanOutLeaveNoMarkOnTheBox)
{
    StartOnTheIsland();
    const std::int64_t inAnHour = sandbox.Now() + 60 * 60 * 1000;
    sandbox.EditPlayer([inAnHour](Sandbox::Player self) {
        for (auto& gift : *self.State<stored::Giftbox>().mutable_gifts())
            gift.set_expire_time(inAnHour);
    });
    OpenBox();
    ASSERT_TRUE(Hub()->UserModel().Notice().Exists(NoticeType::Giftbox));
    SetDateWhilePlaying(DateTime::FromUnixMilliseconds(sandbox.Now()).AddHours(2));
    Tap("bulkButton");
    WaitForText("まとめて受け取れるプレゼントがありません");
    RunUntil([&] { return !Hub()->UserModel().Notice().Exists(NoticeType::Giftbox); }, "the box's mark gone");
}

// A gift that the server replaces with other items says why first; the items it gave show once that is read.
TEST_F(GiftboxJourney, AGiftGivenAsOtherItemsSaysWhyAndThenShowsThem)
{
    StartOnTheIsland();
    OpenBox();
    WaitForText("ポムのみ ×3");
    ::giftbox::GiftboxOpenReply replaced;
    // An item that this game's masters do not know yet comes first: it has no popup to show.
    auto& unknown = *replaced.add_substitute_items();
    unknown.set_item_id("9900-9-999-ZZ");
    unknown.set_qty(1);
    auto& substitute = *replaced.add_substitute_items();
    substitute.set_item_id(PomFruit);
    substitute.set_qty(2);
    replaced.set_reason_text("このプレゼントはおわりました。かわりのアイテムをお届けします");
    sandbox.Inject(::giftbox::Giftbox::Open, Sandbox::Fault::Reply(replaced));
    const int held = Hub()->UserModel().Own().HavingCount(PomFruit);

    Tap(*FindAll("openButton").at(2)->Parent()->Find("cellButton"));
    WaitFor("GiftboxItemDetailPopup");
    Tap("GiftboxItemDetailPopup/okButton");
    WaitForText("このプレゼントはおわりました。かわりのアイテムをお届けします");
    EXPECT_FALSE(ShowsText("受け取りました")) << "the items wait until the reason is read";
    Advance(0.5);
    EXPECT_EQ(Hub()->UserModel().Own().HavingCount(PomFruit), held) << "and join the belongings as each is shown";
    Screenshot("reason");
    Tap("okButton");
    WaitForText("受け取りました");
    EXPECT_EQ(TextOf("ItemPopupLayer/itemNameText"), "ポムのみ");
    EXPECT_EQ(Hub()->UserModel().Own().HavingCount(PomFruit), held + 2);
    Tap("ItemPopupLayer/closeButton");
    RunUntil([&] { return !IsShown("ItemPopupLayer") && !IsSettling(); }, "the last item's popup closed");
    EXPECT_FALSE(ShowsText("受け取りました"));
}

// A gift's time left counts down while the box stays open, the clock running on.
TEST_F(GiftboxJourney, ATimeLeftCountsDownWhileTheBoxIsOpen)
{
    StartOnTheIsland();
    OpenBox();
    WaitForText("残り23時間");
    SetDateWhilePlaying(DateTime::FromUnixMilliseconds(sandbox.Now()).AddHours(23));
    // Half an hour was left, less the moments the journey took since the account was opened.
    RunUntil([&] { return ShowsText("残り30分") || ShowsText("残り29分"); }, "the minutes left");
    EXPECT_FALSE(ShowsText("残り23時間"));
}

// A receive that fails, drops or loses its answer after the server acted moves the pom fruit once or not at all, and
// the game shows what the server holds.
TEST_F(GiftboxJourney, AFailedReceiveNeitherMakesNorLosesAnItem)
{
    StartOnTheIsland();
    OpenBox();
    const int fruit = Everywhere(PomFruit);
    for (const Sandbox::Fault& fault : ReceiveFaults()) {
        if (!ShowsText("ミミ"))
            break;
        const int lists = sandbox.CallCount(::giftbox::Giftbox::List);
        sandbox.Inject(::giftbox::Giftbox::Open, fault);
        Tap(*FindAll("openButton").at(2));
        // Whatever the failure, the game reads the belongings again and only then asks for the box anew, unless it
        // went back to the title; the popups that say so are closed on the way.
        ClosePopupsUntil([&] { return ShowsText("はじめる") || sandbox.CallCount(::giftbox::Giftbox::List) > lists; },
                         "the belongings and the box read again after the failed receive");
        sandbox.ClearFaults();
        BackToTheBoxAfterTheFailure(
            [&] { return Hub()->UserModel().Own().HavingCount(PomFruit) == ServerStock(PomFruit); },
            {"ItemPopupLayer/closeButton", "okButton", "PopupLayer/closeButton"});
        EXPECT_EQ(Everywhere(PomFruit), fruit);
        EXPECT_EQ(Hub()->UserModel().Own().HavingCount(PomFruit), ServerStock(PomFruit))
            << "the game shows what the server holds";
    }
}

// All at once while the call fails, drops its connection or loses its answer after the server acted: the fruit, the
// apples and the GP in the belongings, the wallet and the box add up as before in every run, the game shows what the
// server holds, and the gifts are taken once.
TEST_F(GiftboxJourney, AFailedBulkReceiveNeitherMakesNorLosesAnItem)
{
    StartOnTheIsland();
    OpenBox();
    const auto gpEverywhere = [&] {
        std::int64_t gp = 0;
        sandbox.EditPlayer([&](Sandbox::Player self) {
            gp = self.State<stored::Wallet>().free_gp() + self.State<stored::Wallet>().paid_gp();
            for (const auto& gift : self.State<stored::Giftbox>().gifts())
                if (gift.item_id() == Gp)
                    gp += gift.qty();
        });
        return gp;
    };
    const auto everything = [&] { return std::tuple(Everywhere(PomFruit), Everywhere(Apple), gpEverywhere()); };
    const auto before = everything();
    for (const Sandbox::Fault& fault : ReceiveFaults()) {
        if (!ShowsText("ミミ"))
            break;
        const int bulks = sandbox.CallCount(::giftbox::Giftbox::BulkOpen);
        sandbox.Inject(::giftbox::Giftbox::BulkOpen, fault);
        Tap("bulkButton");
        RunUntil([&] { return sandbox.CallCount(::giftbox::Giftbox::BulkOpen) > bulks; }, "the bulk receive asked");
        sandbox.ClearFaults();
        BackToTheBoxAfterTheFailure(
            [&] {
                return Hub()->UserModel().Own().HavingCount(PomFruit) == ServerStock(PomFruit) &&
                       Hub()->UserModel().Wallet().TotalZevozuz().Value() == ServerGp();
            },
            {"GiftboxBulkPopup/closeButton", "okButton", "PopupLayer/closeButton"});
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(Hub()->UserModel().Own().HavingCount(Apple), ServerStock(Apple))
            << "the game shows what the server holds";
    }
    EXPECT_FALSE(ShowsText("ミミ")) << "the lost answer's gifts were taken, once";
    EXPECT_EQ(ServerStock(PomFruit), std::get<0>(before));
}

// A friend's trade request, sent from the other side: the trade menu opens the box on the trades offered to the
// player, with the request's news, and a tap opens it to answer.
TEST_F(GiftboxJourney, TheTradeMenuOpensTheBoxOnTheTradesOfferedAndATapOpensOne)
{
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
    });
    StartOnTheIsland();
    std::string player;
    sandbox.EditPlayer([&](Sandbox::Player self) {
        self.Account().set_login_id("box-one");
        player = self.Mycode();
    });
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    ben.Edit([](Sandbox::Player self) {
        self.State<stored::Profile>().set_hom_name("ベン<b>!</b>");
        self.Account().set_login_id("box-two");
    });
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::FriendRules::Befriend(context.PlayerByMycode(player), context.PlayerByMycode(ben.Mycode()),
                                       context.Now());
    });
    ::trade::TradeRequestParam offer;
    offer.set_mycode(player);
    offer.set_message("<b>いちご</b>どう？");
    auto& item = *offer.add_item_list();
    item.set_item_id("8000-1-002-FO");
    item.set_qty(2);
    offer.set_commission_total(20);
    ben.Send(::trade::TradeClient(ben.Invoker()).SendTradeRequest(offer));

    Hub()->OnMenuButton(Pot::MainMenuType::Trade);
    WaitFor<GiftboxListLayer>();
    WaitForText("ベン<b>!</b>");
    WaitForText("<b>いちご</b>どう？");
    WaitFor("newBadgeIcon");
    EXPECT_TRUE(IsShown("tradeReceiveBadge")) << "the request is news";
    Advance(1);
    Screenshot("trades");
    Tap("confirmationButton");
    WaitFor<TradeConfirmLayer>();
    Advance(1);
    PressBack();
    RunUntil([&] { return !IsShown("TradeConfirmLayer") && !ShowsText("交換をやめますか"); }, "the trade closed");
    Tap("tradeRequestTab");
    WaitForText("交換リクエストがありません\n仲良しのフレンドと交換してみましょう");
}

// A gift that teaches a trick plays the trick's arrival, and the trick is learnt rather than held.
TEST_F(GiftboxJourney, ATrickFromTheBoxPlaysItsArrival)
{
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player self) {
        ::giftbox::GiftboxItem& gift = *self.State<stored::Giftbox>().add_gifts();
        gift.set_key("trick-gift");
        gift.set_item_id("1600-1-001-ZO");
        gift.set_qty(1);
        // Delivered last, so that it leads the list.
        gift.set_delivery_time(4102444800000);
    });
    OpenBox();
    WaitForText("とくぎ「キラキラ」");
    Tap(*FindAll("openButton").at(0));
    WaitFor("ZodOvodiReceiveAnimLayer");
    Screenshot("trick");
    EXPECT_EQ(Everywhere("1600-1-001-ZO"), 0);
}

} // namespace

// A creature waits in the box as its species: taking it welcomes the newborn, which is in storage, where its OK leads.
TEST_F(GiftboxJourney, ACreatureFromTheBoxIsWelcomedIntoStorage)
{
    StartOnTheIsland();
    OpenBox();
    int creatures = 0;
    const auto countCreatures = [&] {
        sandbox.EditPlayer([&](Sandbox::Player self) { creatures = self.State<stored::Creatures>().pomlets_size(); });
        return creatures;
    };
    const int before = countCreatures();
    RunUntil(
        [&] {
            Find<ScrollView>("giftListLayout/Q7ScrollRect")->ScrollToBottom();
            return ShowsText("ふわポム ×1");
        },
        "the creature's row at the end of the box");
    // Its detail names the species.
    Tap(RowOf("ふわポム ×1") + "/cellButton");
    WaitForText("GiftboxItemDetailPopup/itemNameText", "ふわポム");
    EXPECT_TRUE(IsShown("GiftboxItemDetailPopup/speciesTile"));
    Advance(1);
    Screenshot("creature-detail");
    Tap("GiftboxItemDetailPopup/okButton");
    WaitForText("ふわポムを迎え入れました");
    EXPECT_EQ(countCreatures(), before + 1);
    Advance(1);
    Screenshot("creature");
    Tap("ReceivePomletPopupLayer/okButton");
    WaitForGone("ReceivePomletPopupLayer");
    WaitFor("StorageLayer");
    EXPECT_EQ(sandbox.CallCount(::giftbox::Giftbox::Open), 1);
}

// The revival ticket waits in the box with "use": its popup leads to the shop's list of ended themes, where bringing
// one back spends the ticket, which leaves the box for the history.
TEST_F(GiftboxJourney, ARevivalTicketFromTheBoxBringsAThemeBackInTheShop)
{
    StartOnTheIsland();
    OpenBox();
    // The ticket came last: the box is scrolled to its end, where the list has made its row.
    RunUntil(
        [&] {
            Find<ScrollView>("giftListLayout/Q7ScrollRect")->ScrollToBottom();
            return ShowsText("復刻チケット ×1");
        },
        "the ticket's row at the end of the box");
    Tap(RowOf("復刻チケット ×1") + "/openButton");
    WaitFor("RevivalGachaTicketPopup");
    Advance(1);
    Screenshot("revival-ticket");
    Tap("gachaSelectButton");
    WaitFor<ShopScene>();
    WaitFor("ShopGachaSelectLayer/closeButton");
    TapText("ポムのおしゃれこもの");
    WaitFor("ShopGachaLayer/revivalButton");
    Advance(2);
    Tap("ShopGachaLayer/revivalButton");
    WaitFor("ShopRevivalConfirmPopupLayer/revivalButton");
    Tap("ShopRevivalConfirmPopupLayer/revivalButton");
    WaitForText("選択いただいたテーマの復刻を行いました");
    EXPECT_EQ(sandbox.Requests(::gacha::Revival::OpenRevivalGacha).at(0).gift_key(), "gift-revival-ticket");
    bool waiting = true;
    sandbox.EditPlayer([&](Sandbox::Player self) {
        waiting = std::ranges::any_of(self.State<stored::Giftbox>().gifts(),
                                      [](const auto& gift) { return gift.key() == "gift-revival-ticket"; });
    });
    EXPECT_FALSE(waiting) << "the ticket is used up";
}

} // namespace Verant::Pomlet
