#include "support/game/FriendTradeJourney.h"

#include "account/account.client.h"
#include "app/core/MainMenuType.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "block/block.client.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "giftbox/giftbox.client.h"
#include "present/present.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/RecordingDevice.h"
#include "support/game/Presents.h"

#include <string>

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO"; // 5 held by a new player.

/// Presents between the player and a friend who plays beside them over the protocol: the player puts one together on
/// the present screen and sends it, and the friend finds it in his gift box; the friend sends one, and the player takes
/// it from the gift box.
class PresentJourney : public FriendTradeJourney {
protected:
    Ref<PotMainOperationScene> Hub() { return WaitFor<PotMainOperationScene>(); }

    /// The pieces of an item that a player holds and that wait in that player's gift box.
    static int Pieces(Sandbox::Player who, const std::string& id)
    {
        int pieces = 0;
        for (const auto& item : who.State<stored::Inventory>().items())
            if (item.id() == id)
                pieces += item.stock();
        for (const auto& gift : who.State<stored::Giftbox>().gifts())
            if (gift.item_id() == id)
                pieces += gift.qty();
        return pieces;
    }

    /// The pieces of an item over both players, held or waiting in a gift box: what no present may change.
    int BothHold(const std::string& id)
    {
        int pieces = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            pieces = Pieces(context.PlayerByMycode(player), id) + Pieces(context.PlayerByMycode(ben->Mycode()), id);
        });
        return pieces;
    }

    /// The player's GP and dd as the server holds them.
    std::pair<std::int64_t, std::int64_t> MyWallet()
    {
        std::pair<std::int64_t, std::int64_t> wallet;
        sandbox.Edit([&](Sandbox::Context& context) {
            const auto& held = context.PlayerByMycode(player).State<stored::Wallet>();
            wallet = {held.paid_gp() + held.free_gp(), held.paid_dd() + held.free_dd()};
        });
        return wallet;
    }

    /// Whether the game shows the stock and the balances that the server holds.
    bool GameShowsTheServer()
    {
        const auto hub = Hub();
        const auto [gp, dd] = MyWallet();
        return hub->UserModel().Own().HavingCount(Apple) == MyStock(Apple) &&
               hub->UserModel().Own().HavingCount(PomFruit) == MyStock(PomFruit) &&
               hub->UserModel().Wallet().TotalZevozuz().Value() == gp &&
               hub->UserModel().Wallet().TotalVerera().Value() == dd;
    }

    /// The game shows the stock and the balances that the server holds.
    void ExpectTheGameShowsTheServer()
    {
        const auto hub = Hub();
        EXPECT_EQ(hub->UserModel().Own().HavingCount(Apple), MyStock(Apple));
        EXPECT_EQ(hub->UserModel().Own().HavingCount(PomFruit), MyStock(PomFruit));
        const auto [gp, dd] = MyWallet();
        EXPECT_EQ(hub->UserModel().Wallet().TotalZevozuz().Value(), gp);
        EXPECT_EQ(hub->UserModel().Wallet().TotalVerera().Value(), dd);
    }

    /// Ticks items in the picker that the plus slot opens, and takes them.
    void PickItems(std::initializer_list<std::pair<const char*, const char*>> tabsAndItems)
    {
        Tap("plusButton");
        WaitFor("InventoryLayer");
        Advance(1);
        if (IsShown("InventoryPresentNotifyPopupLayer")) {
            Screenshot("picker-notice");
            TapText("OK");
            WaitForGone("InventoryPresentNotifyPopupLayer");
        }
        for (const auto& [tab, id] : tabsAndItems) {
            Tap(tab);
            Tap(std::string("InventoryLayer/") + id);
        }
        Tap("presentOkButton");
        WaitForGone("InventoryLayer");
        Advance(1);
    }

    /// Opens the present screen for Ben with an apple, as his profile's present button with the belongings' items does.
    void OpenForBen(PresentDefine::PresentSetting::ItemCounts items = {{Apple, 1}})
    {
        closes.clear();
        Hub()->OpenPresent(PresentDefine::PresentSetting(ben->Mycode(), BensName, "", std::move(items)),
                           {this, [this](bool sent) { closes.push_back(sent); }});
        WaitFor("PresentLayer");
        Advance(1);
    }

    /// Sends what the screen holds, and lets every popup that comes go.
    void SendAndLetEveryPopupGo()
    {
        Tap("presentButton");
        WaitFor("PresentCommissionPopupLayer");
        Advance(1);
        Tap("okButton");
        WaitForGone("PresentCommissionPopupLayer");
        RunUntil(
            [&] {
                if (IsShown("okButton"))
                    Tap("okButton");
                return !IsShown("PresentLayer") && !IsShown("okButton");
            },
            "the send's end");
        // A failure that the game cannot tell from a lost server sends the player back to the title; after any other
        // the game reads the holdings again where it is.
        RunUntil(
            [&] { return ShowsText("はじめる") || (IsShown("reloadButton") && !IsSettling() && GameShowsTheServer()); },
            "the title, or the game showing what the server holds");
        HomeAgainFromTheTitle();
        Advance(1);
    }

    std::vector<bool> closes;
};

} // namespace

// The main road, from the gift box's send button: the friend is chosen in the friend list, pom fruit is picked and
// counted up to all but the last piece, and the present goes with the first fixed message. The server takes the fruit
// and the fee, Ben finds the gift in his box with the player's words and takes it, and the sent history lists it.
TEST_F(PresentJourney, APresentFromTheGiftBoxReachesBensGiftBox)
{
    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor<GiftboxListLayer>();
    Advance(1);
    Tap("presentButton");
    WaitFor("PresentLayer");
    Advance(1);
    EXPECT_TRUE(IsShown("noFriendObject"));
    Screenshot("empty");

    Tap("friendSelectButton");
    WaitFor("FriendListLayer");
    RunUntil([&] { return static_cast<bool>(BensSelectButton()); }, "Ben's row");
    Advance(1);
    // The pick list keeps the name from opening the profile, and still draws it in its own dark colour.
    const Ref<Node> name = FindBeside("nickname", BensName);
    ASSERT_TRUE(name);
    EXPECT_EQ(ControlsTint(*name), Color::White()) << "a friend's name drawn as if switched off";
    Screenshot("friends");
    Tap(*BensSelectButton());
    WaitForGone("FriendListLayer");
    WaitForText("selectFriendText", BensName);

    PickItems({{"mainFRUIT", PomFruit}});
    Tap("increaseButton");
    WaitForText("cntText", "2");
    Tap("increaseButton");
    WaitForText("cntText", "3");
    EXPECT_FALSE(Find<Q7Button>("increaseButton")->IsInteractable()) << "the last piece stays";
    // Fruit goes for verera, below its list price; no goods, no GP.
    WaitForText("discountVereraCommissionText", "15");
    WaitForText("totalVereraOriginalCommissionText", "30");
    EXPECT_TRUE(IsShown("freeGpLine"));
    WaitForText("いつもありがとう！");
    Screenshot("chosen");

    const auto [gp, dd] = MyWallet();
    Tap("presentButton");
    WaitFor("PresentCommissionPopupLayer");
    WaitForText("こちらの送料でプレゼントを贈りますか？");
    Advance(1);
    Screenshot("fee");
    Tap("okButton");
    WaitForText("プレゼントを贈りました");
    Screenshot("sent");
    const auto sent = sandbox.Requests(::present::Present::SendPresent).back();
    EXPECT_EQ(sent.mycode(), ben->Mycode());
    ASSERT_EQ(sent.item_list_size(), 1);
    EXPECT_EQ(sent.item_list(0).id(), PomFruit);
    EXPECT_EQ(sent.item_list(0).cnt(), 3);
    EXPECT_EQ(sent.price(), 0);
    EXPECT_EQ(sent.price_dd(), 15);
    EXPECT_EQ(sent.ap_message_id(), "1");
    EXPECT_TRUE(sent.message().empty()) << "a fixed message goes by its id alone";
    EXPECT_EQ(MyStock(PomFruit), 1);
    EXPECT_EQ(MyWallet(), std::make_pair(gp, dd - 15));
    TapText("OK");
    WaitForGone("PresentLayer");
    ExpectTheGameShowsTheServer();

    // Ben's box holds the gift, from the player, with the words chosen.
    const auto box = ben->Send(::giftbox::GiftboxClient(ben->Invoker()).List({}));
    std::string key;
    for (const auto& gift : box->giftboxes())
        if (gift.is_user_present() && gift.mycode() == player && gift.item_id() == PomFruit) {
            EXPECT_EQ(gift.qty(), 3);
            EXPECT_EQ(gift.text(), "いつもありがとう！");
            key = gift.key();
        }
    ASSERT_FALSE(key.empty());
    ::giftbox::GiftboxOpenRequest open;
    open.set_key(key);
    const int fruit = BothHold(PomFruit);
    ben->Send(::giftbox::GiftboxClient(ben->Invoker()).Open(open));
    EXPECT_EQ(BothHold(PomFruit), fruit) << "taking a gift moves it from the box to the belongings";

    // The box is still open below: its sent history lists the present.
    Tap("sendTab");
    WaitForText(BensName);
    Screenshot("sent-history");
}

// Ben sends the player two apples with words of his own; the player finds them in the gift box under his name as he
// typed it, takes them, and answers from the history with a present back.
TEST_F(PresentJourney, BensPresentIsTakenFromThePlayersGiftBox)
{
    auto present = PresentOfOne(player, Apple, 2, 20);
    present.set_message("どうぞ<color=red>!</color><size=100>!");
    present.set_ap_message_id("0");
    ben->Send(::present::PresentClient(ben->Invoker()).SendPresent(present));
    const int apples = BothHold(Apple);
    const int held = MyStock(Apple);

    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor<GiftboxListLayer>();
    WaitForText(BensName);
    Advance(1);
    Screenshot("waiting");
    Tap(*FindAll("openButton").at(0));
    WaitForText("受け取りました");
    Screenshot("taken");
    CloseTheTakenPopups();
    EXPECT_EQ(MyStock(Apple), held + 2);
    EXPECT_EQ(BothHold(Apple), apples);
    ExpectTheGameShowsTheServer();

    // The history has it, and its detail offers to send Ben one back.
    Tap("receivedTab");
    WaitForText(BensName);
    Advance(1);
    Tap(*FindAll("cellButton").at(0));
    WaitForText("お返しを贈る");
    WaitForText("GiftboxItemDetailPopup/messageText", "どうぞ<color=red>!</color><size=100>!");
    Screenshot("send-back");
    TapText("お返しを贈る");
    WaitFor("PresentLayer");
    WaitForText("selectFriendText", BensName);
}

// The checks before a present goes come one popup at a time, in their order: the level and the transfer ID before the
// screen opens; GP, then items, then the friend, then the player's own words before anything is sent. Below the
// level the gift box's buttons look as they do above it, and only a tap tells the level.
TEST_F(PresentJourney, APresentThatMayNotGoIsStoppedWithItsReason)
{
    sandbox.Edit([this](Sandbox::Context& context) {
        context.PlayerByMycode(player).State<stored::Profile>().mutable_level()->set_level(9);
    });
    Await(Hub()->UserModel().Operator().LoadProfileAsync());
    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor<GiftboxListLayer>();
    Advance(1);
    EXPECT_FALSE(Find<Q7Button>("GiftboxList/presentButton")->LooksDisabled());
    Screenshot("below-level");
    Tap("presentButton");
    WaitForText("この機能はホムLv10でつかえるようになります");
    EXPECT_EQ(sandbox.CallCount(::account::Account::GetAccount), 0) << "the level is known without asking";
    TapText("OK");
    WaitForGone("PopupLayer");
    Tap("GiftboxList/closeButton");
    WaitForGone("GiftboxList");
    sandbox.Edit([this](Sandbox::Context& context) {
        Sandbox::Player self = context.PlayerByMycode(player);
        self.State<stored::Profile>().mutable_level()->set_level(10);
        self.Account().clear_login_id();
    });
    Await(Hub()->UserModel().Operator().LoadProfileAsync());
    Hub()->OpenPresent({}, {});
    WaitForText("プレゼント機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします");
    Screenshot("transfer-id");
    TapText("閉じる");
    WaitForGone("PopupLayer");
    EXPECT_FALSE(IsShown("PresentLayer"));

    sandbox.Edit([this](Sandbox::Context& context) {
        Sandbox::Player self = context.PlayerByMycode(player);
        self.Account().set_login_id("giver-one");
        auto& wallet = self.State<stored::Wallet>();
        wallet.set_paid_gp(0);
        wallet.set_free_gp(5);
    });
    Await(Hub()->UserModel().Operator().LoadBalanceTask());
    closes.clear();
    Hub()->OpenPresent(PresentDefine::PresentSetting({{Apple, 1}}),
                       {this, [this](bool sent) { closes.push_back(sent); }});
    WaitFor("PresentLayer");
    Advance(1);
    Tap("presentButton");
    WaitForText("GPが足りません\n購入しますか？");
    Tap("noButton");
    WaitForGone("PopupLayer");
    Tap("deleteButton");
    WaitForText("totalGpCommissionText", " ");
    EXPECT_TRUE(IsShown("freeGpLine"));
    Tap("presentButton");
    WaitForText("アイテムが\nひとつも選ばれていません");
    TapText("OK");
    PickItems({{"mainFRUIT", PomFruit}});
    Tap("presentButton");
    WaitForText("フレンドが選ばれていません");
    TapText("OK");
    EXPECT_EQ(sandbox.CallCount(::present::Present::SendPresent), 0);

    // Leaving with an item chosen asks first; going on keeps everything.
    Tap("backButton");
    WaitForText("まだプレゼントは贈れていません\nこのまま戻ると\n編集内容が破棄されます");
    TapText("続ける");
    WaitForGone("PopupLayer");
    EXPECT_TRUE(IsShown("PresentLayer"));
    WaitForText("cntText", "1");
    Tap("backButton");
    TapText("内容を破棄");
    WaitForGone("PresentLayer");
    EXPECT_EQ(closes, std::vector<bool>{false});
}

// The player's own words: chosen and left empty, the present stops; typed, they go with it.
TEST_F(PresentJourney, ThePlayersOwnWordsGoWithThePresent)
{
    OpenForBen();
    TapText("自分で入力する");
    Tap("presentButton");
    WaitForText("メッセージが入力されていません");
    TapText("OK");
    // Words that take two lines show whole, at the size they are typed in, as the trade's message does.
    const std::string words = "<b>またね</b> 庭でとれたばかりのりんごです。みんなで食べてね！";
    Type("msgInputField", words);
    Advance(0.5);
    Screenshot("own-words");
    const auto field = Find<Q7InputField>("msgInputField");
    EXPECT_EQ(field->LineCount(), 2);
    EXPECT_FALSE(field->Label().Overflows());
    EXPECT_EQ(field->Label().FontSize(), 26);
    SendAndLetEveryPopupGo();
    const auto sent = sandbox.Requests(::present::Present::SendPresent).back();
    EXPECT_EQ(sent.message(), words);
    EXPECT_EQ(sent.ap_message_id(), "0");
    EXPECT_EQ(closes, std::vector<bool>{true});
}

// A send whose call fails, whose connection drops, or whose answer is lost after the server took it: in every run the
// apples over both players add up as before, the player's GP went only for presents that went, the game shows what
// the server holds, and a lost answer's repeat counts once.
TEST_F(PresentJourney, AFailedOrLostSendNeitherMakesNorLosesAnApple)
{
    const int apples = BothHold(Apple);
    const auto [gp, dd] = MyWallet();
    for (const Sandbox::Fault& fault :
         {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"), Sandbox::Fault::Drop(),
          Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()}) {
        if (!IsShown("PresentLayer"))
            OpenForBen();
        sandbox.Inject(::present::Present::SendPresent, fault);
        SendAndLetEveryPopupGo();
        sandbox.ClearFaults();
        EXPECT_EQ(BothHold(Apple), apples);
        const int given = 5 - MyStock(Apple);
        EXPECT_LE(given, 1);
        EXPECT_EQ(MyWallet(), std::make_pair(gp - 10 * given, dd));
        ExpectTheGameShowsTheServer();
    }
    EXPECT_EQ(MyStock(Apple), 4) << "the lost answer's repeat was answered from the first: one present, not two";
    EXPECT_FALSE(IsShown("PresentLayer"));

    // A failed account or settings call opens nothing: beside the server's words the present says that it failed,
    // and once the player has read that the opener hears that nothing went.
    const auto closeThePopups = [&] {
        RunUntil(
            [&] {
                if (IsShown("PopupLayer") && !IsSettling())
                    TapText("OK");
                return !IsShown("PopupLayer");
            },
            "the popups read");
    };
    sandbox.Inject(::account::Account::GetAccount,
                   Sandbox::Fault::Refuse("Busy", "{{いまは確かめられません|Not checked now.|現在無法確認}}"));
    closes.clear();
    const int settings = sandbox.CallCount(::present::Present::Setting);
    Hub()->OpenPresent({}, {this, [this](bool sent) { closes.push_back(sent); }});
    WaitForText("Not checked now.");
    WaitForText("通信エラーが発生しました");
    EXPECT_TRUE(ShowsText("エラー"));
    closeThePopups();
    EXPECT_EQ(sandbox.CallCount(::present::Present::Setting), settings);
    sandbox.ClearFaults();

    sandbox.Inject(::present::Present::Setting,
                   Sandbox::Fault::Refuse("Busy", "{{いまは贈れません|Not now.|現在無法送出}}"));
    Hub()->OpenPresent({}, {this, [this](bool sent) { closes.push_back(sent); }});
    WaitForText("Not now.");
    WaitForText("エラーが発生しました。");
    Advance(0.5);
    Screenshot("settings-failed");
    EXPECT_TRUE(closes.empty()) << "the opener waits for the player to read it";
    closeThePopups();
    RunUntil([&] { return !closes.empty(); }, "the opener told");
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_FALSE(IsShown("PresentLayer"));
}

// From an item's detail in the belongings: the present screen opens with the item and no friend. Sent to Ben, the
// piece leaves the belongings still open below, which count what is left.
TEST_F(PresentJourney, AnItemOfTheBelongingsOpensThePresentScreenAndCountsWhatIsLeft)
{
    const int held = MyStock(PomFruit);
    const std::string stock = std::string("InventoryLayer/") + PomFruit + "/cellStock";
    Tap("coordToggle");
    Tap("itemButton");
    WaitFor("InventoryLayer");
    Advance(1);
    Tap("mainFRUIT");
    WaitForText(stock, Format("x{0}", held));
    Tap(std::string("InventoryLayer/") + PomFruit);
    WaitFor("presentButton");
    Advance(1);
    Tap("presentButton");
    WaitFor("PresentLayer");
    Advance(1);
    WaitForText("cntText", "1");
    EXPECT_TRUE(IsShown("noFriendObject"));
    WaitForText("discountVereraCommissionText", "5");

    Tap("friendSelectButton");
    WaitFor("FriendListLayer");
    RunUntil([&] { return static_cast<bool>(BensSelectButton()); }, "Ben's row");
    Advance(1);
    Tap(*BensSelectButton());
    WaitForGone("FriendListLayer");
    Tap("presentButton");
    WaitFor("PresentCommissionPopupLayer");
    Advance(1);
    Tap("okButton");
    WaitForText("プレゼントを贈りました");
    TapText("OK");
    WaitForGone("PresentLayer");
    EXPECT_EQ(MyStock(PomFruit), held - 1);
    WaitForText(stock, Format("x{0}", held - 1));
    Screenshot("belongings-after");
}

/// The player and Ben on a device that speaks a language from the start.
class PresentInLanguageJourney : public PresentJourney, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        device.info.language = GetParam();
        PresentJourney::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, PresentInLanguageJourney, ::testing::Values("ja", "zh-TW", "en"));

// Ben's presents wait in the player's gift box, one taken before Ben blocks the player: the box and its history no
// longer show his name or his creature's face, as the trade log beside them does not, and what waits is still taken.
TEST_P(PresentInLanguageJourney, PresentsFromAFriendWhoThenBlocksThePlayerShowNeitherHisNameNorHisFace)
{
    auto present = PresentOfOne(player, Apple, 1, 10);
    present.set_ap_message_id("1");
    for (int sent = 0; sent < 2; ++sent)
        ben->Send(::present::PresentClient(ben->Invoker()).SendPresent(present));
    const int apples = BothHold(Apple);
    const int held = MyStock(Apple);
    const auto take = [&] {
        Tap(*FindAll("openButton").at(0));
        WaitFor("ItemPopupLayer");
        CloseTheTakenPopups();
    };
    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor<GiftboxListLayer>();
    WaitForText(BensName);
    take();
    Tap("closeButton");
    WaitForGone("GiftboxListLayer");

    ::common::MycodeRequest blocked;
    blocked.set_mycode(player);
    ben->Send(::block::BlockClient(ben->Invoker()).Block(blocked));
    Hub()->OnMenuButton(Pot::MainMenuType::Giftbox);
    WaitFor<GiftboxListLayer>();
    WaitFor("openButton");
    Advance(1);
    Screenshot(std::string("waiting-") + GetParam());
    EXPECT_FALSE(ShowsText(BensName));
    EXPECT_FALSE(IsShown("pomletThumb")) << "his creature's face";
    take();
    EXPECT_EQ(MyStock(Apple), held + 2);
    EXPECT_EQ(BothHold(Apple), apples);

    Tap("receivedTab");
    WaitFor("cellButton");
    Advance(1);
    Screenshot(std::string("taken-") + GetParam());
    EXPECT_FALSE(ShowsText(BensName));
    EXPECT_FALSE(IsShown("pomletThumb"));
    Tap(*FindAll("cellButton").at(0));
    WaitFor("GiftboxItemDetailPopup");
    Advance(1);
    Screenshot(std::string("detail-") + GetParam());
    EXPECT_FALSE(ShowsText(BensName));
    // Nor does it offer to send a present back to nobody named.
    EXPECT_FALSE(IsShown("GiftboxItemDetailPopup/okButton")) << "a present back to a nameless giver";
}

} // namespace Verant::Pomlet
