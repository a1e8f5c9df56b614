#include "support/game/FriendTradeJourney.h"

#include "app/core/MainMenuType.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/trade/ClientTradeData.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "block/block.client.h"
#include "engine/core/Shared.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/trade.pb.h"
#include "trade/trade.client.h"

#include <string>

namespace Verant::Pomlet {

namespace {

constexpr const char* Apple = "8000-1-001-FO";      // 5 held by a new player.
constexpr const char* Strawberry = "8000-1-002-FO"; // 3 held.

/// Trades between the player and a friend who plays beside them over the protocol: a request put together on the
/// trade screen, the friend's answer, and the trade completed, declined or cancelled. The gift box lists the trades;
/// here the journey hands the hub the record that the gift box hands it.
class TradeJourney : public FriendTradeJourney {
protected:
    /// Ben's trades as the server lists them to him: those he sent or those he received, open or completed.
    Ref<::trade::TradeListReply> BensTrades(bool sent, bool completed = false, int limit = 50)
    {
        ::trade::TradeListRequest list;
        list.set_is_sender(sent);
        list.set_is_completed(completed);
        list.mutable_list_param()->set_limit(limit);
        return ben->Send(::trade::TradeClient(ben->Invoker()).TradeList(list));
    }

    /// Ben's trade with the player as the gift box lists it for the player.
    ClientTradeData Listed(GiftboxCategory category, bool completed, bool bensRequests)
    {
        const auto listed = BensTrades(bensRequests, completed, 10);
        EXPECT_GE(listed->trade_list_size(), 1);
        ::trade::TradeData record = listed->trade_list(0);
        record.clear_is_browsed();
        auto& partner = *record.mutable_user_info();
        partner.Clear();
        partner.set_mycode(ben->Mycode());
        partner.mutable_hom()->set_name(BensName);
        return ClientTradeData(Share(std::move(record)), category);
    }

    /// Ben answers the player's request in his own game with strawberries, at their fee of 10 GP each.
    void BenAnswers(const std::string& tradeId, int strawberries, const std::string& message = {})
    {
        ::trade::ReplyTradeRequestParam answer;
        answer.set_trade_id(tradeId);
        answer.set_mycode(player);
        answer.set_partner_mycode(player);
        if (!message.empty())
            answer.set_message(message);
        auto& item = *answer.add_item_list();
        item.set_item_id(Strawberry);
        item.set_qty(strawberries);
        answer.set_commission_total(10 * strawberries);
        ben->Send(::trade::TradeClient(ben->Invoker()).ReplyTradeRequest(answer));
    }

    void OpenListed(ClientTradeData record)
    {
        closes.clear();
        WaitFor<PotMainOperationScene>()->OpenTradeConfirm(std::move(record), {},
                                                           {this, [this](bool done) { closes.push_back(done); }});
        WaitFor("TradeConfirmLayer");
        Advance(1);
    }

    void Confirm(std::string_view text)
    {
        WaitForText(text);
        Advance(0.5);
        TapText(text);
    }

    ::trade::TradeRequestParam BensOffer()
    {
        ::trade::TradeRequestParam offer;
        offer.set_mycode(player);
        offer.set_message("<b>いちご</b>どう？");
        auto& item = *offer.add_item_list();
        item.set_item_id(Strawberry);
        item.set_qty(2);
        offer.set_commission_total(20);
        return offer;
    }

    /// Apples on both sides and in the open trades: what no trade may change.
    int ApplesEverywhere() { return PiecesEverywhere(Apple); }

    /// The pieces of an item on both sides and in the open trades.
    int PiecesEverywhere(const std::string& id)
    {
        int pieces = MyStock(id) + MyBoxed(id) + BensStock(id) + BensBoxed(id);
        for (const bool sent : {true, false}) {
            const auto listed = BensTrades(sent);
            for (const auto& trade : listed->trade_list())
                for (const auto& side : {trade.sender_data(), trade.receiver_data()})
                    for (const auto& item : side.item_list())
                        if (item.item_id() == id)
                            pieces += item.qty();
        }
        return pieces;
    }

    /// GP and dd in both wallets and held as the fees of the open trades, which a cancel gives back.
    std::pair<std::int64_t, std::int64_t> CurrencyEverywhere()
    {
        std::pair<std::int64_t, std::int64_t> sum;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const std::string& mycode : {player, ben->Mycode()}) {
                const auto& wallet = context.PlayerByMycode(mycode).State<stored::Wallet>();
                sum.first += wallet.paid_gp() + wallet.free_gp();
                sum.second += wallet.paid_dd() + wallet.free_dd();
            }
        });
        for (const bool sent : {true, false}) {
            const auto listed = BensTrades(sent);
            for (const auto& trade : listed->trade_list())
                for (const auto& side : {trade.sender_data(), trade.receiver_data()}) {
                    sum.first += side.commission_total();
                    sum.second += side.commission_total_dd();
                }
        }
        return sum;
    }

    /// The state of the one trade that Ben sent the player, as the server holds it.
    ::trade_enum::State BensOfferState()
    {
        for (const bool completed : {false, true}) {
            const auto listed = BensTrades(true, completed, 10);
            if (listed->trade_list_size() > 0)
                return listed->trade_list(0).state();
        }
        ADD_FAILURE() << "Ben's offer is gone";
        return ::trade_enum::CANCELED;
    }

    /// Closes what the failure brought, as the player would: its popups, and the trade screen when it stayed; back on
    /// the island when it went to the title.
    void LetTheFailureGo()
    {
        RunUntil(
            [&] {
                for (const char* button : {"okButton", "TradeGpPopupLayer/okButton"})
                    if (IsShown(button)) {
                        Tap(button);
                        return false;
                    }
                if (IsShown("TradeConfirmLayer") && !IsShown("PopupLayer") && !IsSettling()) {
                    Tap("TradeConfirmLayer/closeButton");
                    return false;
                }
                if (ShowsText("内容を破棄")) {
                    TapText("内容を破棄");
                    return false;
                }
                return ShowsText("はじめる") || (!IsShown("TradeConfirmLayer") && !IsShown("PopupLayer"));
            },
            "the failure's end");
        HomeAgainFromTheTitle();
        Advance(1);
    }

    /// Waits for the game to show the fruit and the balances that the server holds.
    void ExpectTheGameShowsTheServer()
    {
        RunUntil(
            [&] {
                const auto hub = WaitFor<PotMainOperationScene>();
                std::int64_t gp = 0;
                std::int64_t dd = 0;
                sandbox.Edit([&](Sandbox::Context& context) {
                    const auto& wallet = context.PlayerByMycode(player).State<stored::Wallet>();
                    gp = wallet.paid_gp() + wallet.free_gp();
                    dd = wallet.paid_dd() + wallet.free_dd();
                });
                return !IsSettling() && hub->UserModel().Own().HavingCount(PomFruit) == MyStock(PomFruit) &&
                       hub->UserModel().Wallet().TotalZevozuz().Value() == gp &&
                       hub->UserModel().Wallet().TotalVerera().Value() == dd;
            },
            "the game showing what the server holds");
    }

    /// Whether a trade of the player's still waits to be completed.
    bool IsOpen() { return BensTrades(false)->trade_list_size() > 0; }

    /// Adds a pom fruit to the answer on the confirm screen through the item picker.
    void AddAPomFruit()
    {
        Tap("plusButton");
        WaitFor("InventoryLayer");
        Advance(1);
        if (IsShown("InventoryPresentNotifyPopupLayer")) {
            TapText("OK");
            WaitForGone("InventoryPresentNotifyPopupLayer");
        }
        Tap("mainFRUIT");
        Tap(std::string("InventoryLayer/") + PomFruit);
        Tap("presentOkButton");
        WaitForGone("InventoryLayer");
        Advance(1);
    }

    /// Opens the trade screen on a request of that many apples to Ben.
    void OpenRequestToBen(int apples)
    {
        WaitFor<PotMainOperationScene>()->OpenTradeRequest(
            TradeDefine::TradeRequestSetting(ben->Mycode(), BensName, "", {{Apple, apples}}), {});
        WaitFor("TradeRequestLayer");
        Advance(1);
    }

    /// Opens the trade screen from a pom fruit in the belongings, with no friend chosen yet.
    void OfferTheFruitFromTheBelongings()
    {
        Tap("coordToggle");
        Tap("itemButton");
        WaitFor("InventoryLayer");
        Advance(1);
        Tap("mainFRUIT");
        Tap(std::string("InventoryLayer/") + PomFruit);
        WaitFor("tradeButton");
        Advance(1);
        Tap("tradeButton");
        WaitFor("TradeRequestLayer");
        Advance(1);
    }

    /// Sends the request on the trade screen and agrees to its fee.
    void SendAtTheFee()
    {
        Tap("tradeButton");
        WaitFor("TradeGpPopupLayer");
        Advance(1);
        Tap("okButton");
    }

    /// The player offers Ben an apple, Ben answers with a strawberry, and the player completes the trade from the gift
    /// box, which then shows what came.
    void CompleteATradeFromTheGiftBox()
    {
        SendOneApple();
        BenAnswers(Listed(GiftboxCategory::TRADE_RECEIVE, false, false).Info->trade_id(), 1);
        WaitFor<PotMainOperationScene>()->OnMenuButton(Pot::MainMenuType::Trade);
        WaitFor<GiftboxListLayer>();
        WaitFor("newBadgeIcon"); // the answer is news
        Tap("confirmationButton");
        WaitFor<TradeConfirmLayer>();
        Advance(1);
        Tap("tradeCompButton");
        WaitFor("TradeCompConfirmPopupLayer");
        Advance(1);
        Tap("TradeCompConfirmPopupLayer/yesButton");
        WaitForGone("TradeConfirmLayer");
        WaitForText("交換で届きました");
    }

    /// Sends a request of one apple to Ben from the trade screen, and lets every popup that comes go.
    void SendOneApple()
    {
        OpenRequestToBen(1);
        SendAtTheFee();
        WaitForGone("TradeGpPopupLayer");
        RunUntil(
            [&] {
                if (IsShown("okButton"))
                    Tap("okButton");
                return !IsShown("TradeRequestLayer") && !IsShown("okButton");
            },
            "the request's end");
        HomeAgainFromTheTitle();
        Advance(1);
    }

    std::vector<bool> closes;
};

} // namespace

// The main road: the player puts two apples together for Ben on the trade screen and sends them; Ben answers with two
// strawberries; the player completes the trade and thanks him. Each side ends with the other's items and only the fees
// have gone; Ben's name and words show as he typed them.
TEST_F(TradeJourney, ARequestIsAnsweredAndCompletedAndTheItemsChangeHands)
{
    WaitFor<PotMainOperationScene>()->OpenTradeRequest(TradeDefine::TradeRequestSetting(ben->Mycode(), BensName, ""),
                                                       {});
    WaitFor("TradeRequestLayer");
    Advance(1);
    WaitForText("selectFriendText", BensName);
    Tap("plusButton");
    WaitFor("InventoryLayer");
    Advance(1);
    Screenshot("picker");
    if (IsShown("InventoryPresentNotifyPopupLayer")) {
        TapText("OK");
        WaitForGone("InventoryPresentNotifyPopupLayer");
    }
    EXPECT_TRUE(IsShown("InventoryPriorityHeader")) << "Ben's wishes may come first";
    Tap("mainFRUIT");
    // Fruit is never wished for: the switch goes, and leaves the fruit in sight below the tabs.
    WaitForGone("InventoryPriorityHeader");
    Tap(std::string("InventoryLayer/") + PomFruit);
    Tap("presentOkButton");
    WaitForGone("InventoryLayer");
    Advance(1);
    Tap("increaseButton");
    WaitForText("cntText", "2");
    // Fruit goes for verera, below its list price.
    WaitForText("discountVereraCommissionText", "10");
    WaitForText("totalVereraOriginalCommissionText", "20");
    Screenshot("offer");
    Tap("tradeButton");
    WaitFor("TradeGpPopupLayer");
    Advance(1);
    Screenshot("fee");
    Tap("okButton");
    WaitForText("ベン<b>!</b>さんに交換リクエストを送りました");
    Screenshot("sent");
    EXPECT_EQ(MyStock(PomFruit), 2) << "held by the server while the trade is open";
    const auto sent = sandbox.Requests(::trade::Trade::SendTradeRequest).back();
    EXPECT_EQ(sent.item_list(0).qty(), 2);
    EXPECT_EQ(sent.ap_message_id(), "TradeMessageExample0");
    TapText("OK");
    WaitForGone("TradeRequestLayer");

    // Ben answers in his own game.
    BenAnswers(Listed(GiftboxCategory::TRADE_RECEIVE, false, false).Info->trade_id(), 2, "いいよ<color=red>!</color>");

    OpenListed(Listed(GiftboxCategory::TRADE_REQUEST, false, false));
    EXPECT_EQ(WaitFor<TradeConfirmLayer>()->Layout(), TradeDefine::ConfirmType::Comp);
    WaitForText("receiverMessageText", "いいよ<color=red>!</color>");
    WaitForText("自動キャンセルまで");
    // Ben's answered items are only shown, in a strip as low as the player's own.
    EXPECT_EQ(BoundsOf("receiverItemScroll").height, BoundsOf("senderItemScroll").height);
    Screenshot("answered");
    Tap("tradeCompButton");
    WaitFor("TradeCompConfirmPopupLayer");
    Advance(1);
    Screenshot("traded");
    // Each side's items wait in the other's gift box.
    EXPECT_EQ(MyBoxed(Strawberry), 2);
    EXPECT_EQ(BensBoxed(PomFruit), 2);
    Tap("TradeCompConfirmPopupLayer/noButton");
    WaitFor("TradeThankYouMsgPopupLayer");
    Advance(1);
    Screenshot("thanks");
    // Own words that an edit with an emoji would bring are refused whole; the fixed thanks are sent as they read.
    Type("TradeThankYouMsgPopupLayer/freeInput", "ありがとう");
    Input::SendText("😀ね");
    Advance(0.5);
    EXPECT_EQ(Find<Q7InputField>("TradeThankYouMsgPopupLayer/freeInput")->GetText(), "ありがとう");
    EXPECT_FALSE(ShowsText("絵文字は使えません"));
    TapText("こうかんありがとう！");
    Advance(0.5);
    Tap("TradeThankYouMsgPopupLayer/yesButton");
    WaitForText("お礼のメッセージを送信しました");
    WaitForGone("TradeConfirmLayer");
    EXPECT_EQ(sandbox.Requests(::trade::Trade::SendThankyouMessage).back().message(), "こうかんありがとう！");
    EXPECT_EQ(closes, std::vector<bool>{true});
}

// The player completes the trade from the gift box and goes to the gifts: Ben's strawberry waits there under his name,
// and taking it puts it into the belongings.
TEST_F(TradeJourney, ACompletedTradeWaitsInTheGiftBoxUnderTheFriendsName)
{
    CompleteATradeFromTheGiftBox();
    EXPECT_EQ(WaitFor<GiftboxListLayer>()->CurrentCategory(), GiftboxCategory::GET);
    EXPECT_TRUE(Find<Q7Toggle>("getTab")->IsOn());
    EXPECT_FALSE(Find<Q7Toggle>("tradeRequestTab")->IsOn()) << "one tab of both rows is lit, the one shown";
    Advance(1);
    Screenshot("in-the-box");
    const int held = MyStock(Strawberry);
    Tap(*FindAll("openButton").at(0));
    WaitForText("受け取りました");
    EXPECT_EQ(MyStock(Strawberry), held + 1);
    EXPECT_EQ(MyBoxed(Strawberry), 0);
    EXPECT_EQ(BensBoxed(Apple), 1);
}

// Once Ben blocks the player, their finished trade still reads in the gift box's log, what changed hands and when, but
// under none of Ben's names or faces: not the new name he takes after the block.
TEST_F(TradeJourney, AFinishedTradeWithAFriendWhoThenBlocksThePlayerStillReadsInTheLog)
{
    CompleteATradeFromTheGiftBox();
    ::common::MycodeRequest blocked;
    blocked.set_mycode(player);
    ben->Send(::block::BlockClient(ben->Invoker()).Block(blocked));
    ben->Edit([](Sandbox::Player blocker) { blocker.State<stored::Profile>().set_hom_name("Benji"); });

    Tap("tradeLogTab");
    WaitForText("交換成立");
    Advance(1);
    Screenshot("log-after-the-block");
    EXPECT_FALSE(ShowsText("Benji"));
    EXPECT_FALSE(ShowsText(BensName));
}

// The player's request waits in the open box while Ben answers it elsewhere: back in the game, the list shows it.
TEST_F(TradeJourney, ATradeListLeftOpenShowsWhatThePartnerDidOnceThePlayerIsBack)
{
    SendOneApple();
    WaitFor<PotMainOperationScene>()->OnMenuButton(Pot::MainMenuType::Trade);
    WaitFor<GiftboxListLayer>();
    Tap("tradeRequestTab");
    WaitFor("confirmationButton");
    EXPECT_FALSE(IsShown("newBadgeIcon")) << "a request waiting for its answer is no news";

    BenAnswers(Listed(GiftboxCategory::TRADE_RECEIVE, false, false).Info->trade_id(), 1);
    Advance(1);
    EXPECT_FALSE(IsShown("newBadgeIcon")) << "nothing told the game yet";

    Application::OnFocus().Emit(false);
    Application::OnFocus().Emit(true);
    WaitFor("newBadgeIcon"); // the answer is news
    EXPECT_EQ(WaitFor<GiftboxListLayer>()->CurrentCategory(), GiftboxCategory::TRADE_REQUEST);
}

// Ben offers strawberries; the player answers with an apple on the trade screen, and sees the finished trade in the
// log once Ben has completed it.
TEST_F(TradeJourney, TheFriendsRequestIsAnsweredFromTheConfirmScreen)
{
    ben->Send(::trade::TradeClient(ben->Invoker()).SendTradeRequest(BensOffer()));
    OpenListed(Listed(GiftboxCategory::TRADE_RECEIVE, false, true));
    EXPECT_EQ(WaitFor<TradeConfirmLayer>()->Layout(), TradeDefine::ConfirmType::Reply);
    WaitForText("senderMessageText", "<b>いちご</b>どう？");
    // The answer's slots, with their buttons, stand taller than the items shown.
    EXPECT_GT(BoundsOf("receiverItemScroll").height, BoundsOf("senderItemScroll").height);
    Screenshot("offered");
    Tap("repCompButton");
    WaitForText("アイテムが\nひとつも選ばれていません");
    TapText("OK");
    AddAPomFruit();
    Screenshot("answer");
    Tap("repCompButton");
    WaitFor("TradeGpPopupLayer");
    Advance(1);
    Tap("okButton");
    WaitForText("ベン<b>!</b>さんの交換リクエストに応じました");
    TapText("OK");
    WaitForGone("TradeConfirmLayer");
    EXPECT_EQ(MyStock(PomFruit), 3);

    const ClientTradeData answered = Listed(GiftboxCategory::TRADE_LOG, false, true);
    ::trade::TradeRequest complete;
    complete.set_trade_id(answered.Info->trade_id());
    complete.set_partner_mycode(player);
    ben->Send(::trade::TradeClient(ben->Invoker()).Trade(complete));
    OpenListed(Listed(GiftboxCategory::TRADE_LOG, true, true));
    EXPECT_EQ(WaitFor<TradeConfirmLayer>()->Layout(), TradeDefine::ConfirmType::CompLog);
    EXPECT_EQ(BoundsOf("receiverItemScroll").height, BoundsOf("senderItemScroll").height);
    Screenshot("log");
    EXPECT_EQ(MyBoxed(Strawberry), 2);
    EXPECT_EQ(BensBoxed(PomFruit), 1);
}

// Ben withdraws his request while the player answers it: the refusal names him as he typed his name, tags and all,
// in each of the game's languages, and the pom fruit stays with the player.
TEST_F(TradeJourney, AnAnswerToARequestWithdrawnMeanwhileIsRefusedNamingTheFriendAsTyped)
{
    const int fruits = MyStock(PomFruit);
    const std::string name = BensName;
    const std::pair<const char*, std::string> refusals[] = {
        {"ja", name + "さんとの交換は既に終了しています"},
        {"en", "The trade with " + name + " is already over."},
        {"zh-TW", "與" + name + "的交換已經結束"},
    };
    for (const auto& [language, refusal] : refusals) {
        SCOPED_TRACE(language);
        if (std::string_view(language) != "ja")
            ChangeLanguage(language);
        ben->Send(::trade::TradeClient(ben->Invoker()).SendTradeRequest(BensOffer()));
        const ClientTradeData offered = Listed(GiftboxCategory::TRADE_RECEIVE, false, true);
        OpenListed(offered);
        WaitFor<TradeConfirmLayer>();
        AddAPomFruit();
        ::trade::CancelTradeRequest withdraw;
        withdraw.set_trade_id(offered.Info->trade_id());
        withdraw.set_partner_mycode(player);
        ben->Send(::trade::TradeClient(ben->Invoker()).CancelTrade(withdraw));
        Tap("repCompButton");
        WaitFor("TradeGpPopupLayer");
        Advance(1);
        Tap("okButton");
        WaitForText(refusal);
        Advance(1);
        Screenshot(std::string("withdrawn-") + language);
        TapText("OK");
        WaitForGone("TradeConfirmLayer");
        EXPECT_EQ(MyStock(PomFruit), fruits);
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// Ben's words, as long as a request's may be, with a line break and a word longer than the screen is wide, show whole
// and as typed on the confirm screen.
TEST_F(TradeJourney, TheFriendsLongWordsShowWholeOnTheConfirmScreen)
{
    ::trade::TradeRequestParam offer = BensOffer();
    const std::string words = "<b>{0}</b> {{a|b|c}}\n" + std::string(60, 'W') + "\n" + std::string(100, 'i');
    offer.set_message(words);
    ben->Send(::trade::TradeClient(ben->Invoker()).SendTradeRequest(offer));
    OpenListed(Listed(GiftboxCategory::TRADE_RECEIVE, false, true));
    WaitForText("senderMessageText", words);
    Advance(1);
    Screenshot("long-words");
    const Ref<Text> shown = Find("senderMessageText")->Get<Text>();
    EXPECT_FALSE(shown->Overflows());
    EXPECT_GE(shown->LineCount(), 4) << "the line breaks stand and the long word wraps";
    const float width = RectTransform::Of(shown->GetNode())->Width();
    for (const TextLayout::Line& line : shown->Layout().Lines())
        EXPECT_LE(line.right, width + 0.5F) << "a line runs out of the screen";
}

// A declined request and a cancelled one: every apple comes back, and the player is told each time.
TEST_F(TradeJourney, ADeclinedAndACancelledRequestGiveTheItemsBack)
{
    // The player's request, sent from the trade screen's flow, is withdrawn from its confirm screen.
    OpenRequestToBen(3);
    WaitForText("cntText", "3");
    SendAtTheFee();
    WaitForText("さんに交換リクエストを送りました");
    TapText("OK");
    WaitForGone("TradeRequestLayer");
    EXPECT_EQ(MyStock(Apple), 2);

    OpenListed(Listed(GiftboxCategory::TRADE_REQUEST, false, false));
    EXPECT_EQ(WaitFor<TradeConfirmLayer>()->Layout(), TradeDefine::ConfirmType::ReplyWait);
    Tap("repWaitCancelButton");
    Confirm("はい");
    WaitForText("交換リクエストをキャンセルしました");
    Screenshot("cancelled");
    TapText("OK");
    WaitForGone("TradeConfirmLayer");
    EXPECT_EQ(MyStock(Apple), 5);

    // Ben turns the next one down in his own game; the log tells the player so.
    OpenRequestToBen(3);
    SendAtTheFee();
    WaitForText("さんに交換リクエストを送りました");
    TapText("OK");
    WaitForGone("TradeRequestLayer");
    const ClientTradeData pending = Listed(GiftboxCategory::TRADE_RECEIVE, false, false);
    ::trade::CancelTradeRequest decline;
    decline.set_trade_id(pending.Info->trade_id());
    decline.set_partner_mycode(player);
    ben->Send(::trade::TradeClient(ben->Invoker()).CancelTrade(decline));
    EXPECT_EQ(MyStock(Apple), 5);
    OpenListed(Listed(GiftboxCategory::TRADE_LOG, true, false));
    EXPECT_EQ(WaitFor<TradeConfirmLayer>()->Layout(), TradeDefine::ConfirmType::CancelLog);
    WaitForText("交換リクエストはキャンセルされました");
    EXPECT_FALSE(ShowsText("自動キャンセルまで")) << "an ended trade waits for nothing";
    Screenshot("declined");
}

// The server tells once that a trade ended, with the list it comes in: a word of it that comes while another call
// holds the connecting mark waits until the mark goes down.
TEST_F(TradeJourney, ATradeThatEndedIsToldAlsoWhileAnotherCallHoldsTheConnectingMark)
{
    SendOneApple();
    ::trade::CancelTradeRequest decline;
    decline.set_trade_id(Listed(GiftboxCategory::TRADE_RECEIVE, false, false).Info->trade_id());
    decline.set_partner_mycode(player);
    ben->Send(::trade::TradeClient(ben->Invoker()).CancelTrade(decline));

    const Ref<PotMainOperationScene> scene = WaitFor<PotMainOperationScene>();
    scene->OnMenuButton(Pot::MainMenuType::Trade);
    WaitFor<GiftboxListLayer>();
    WaitForRest();
    const int lists = sandbox.CallCount(::trade::Trade::TradeList);
    sandbox.Inject(::trade::Trade::TradeList, Sandbox::Fault::Hold());
    Tap("tradeRequestTab");
    RunUntil([&] { return sandbox.CallCount(::trade::Trade::TradeList) == lists + 1; }, "the list asked for");
    Hold connecting = Await(scene->LayerHandler().HoldLoading());
    sandbox.Release();
    Advance(2);
    EXPECT_FALSE(ShowsText("さんとの交換は既に終了しています")) << "no toast under the mark";
    connecting.Release();
    WaitForText(std::string(BensName) + "さんとの交換は既に終了しています");
}

// A block ends the player's request to Ben, and the list that tells of it names Ben by his code alone: no word of a
// trade ended with nobody's name comes, and the apple is back in the belongings, as the game shows them.
TEST_F(TradeJourney, ATradeThatABlockEndedTellsNoWordWithoutAName)
{
    SendOneApple();
    EXPECT_EQ(MyStock(Apple), 4);
    ::common::MycodeRequest blocked;
    blocked.set_mycode(player);
    ben->Send(::block::BlockClient(ben->Invoker()).Block(blocked));

    const Ref<PotMainOperationScene> scene = WaitFor<PotMainOperationScene>();
    scene->OnMenuButton(Pot::MainMenuType::Trade);
    WaitFor<GiftboxListLayer>();
    WaitForRest();
    const int lists = sandbox.CallCount(::trade::Trade::TradeList);
    Tap("tradeRequestTab");
    RunUntil([&] { return sandbox.CallCount(::trade::Trade::TradeList) > lists; }, "the list asked for");
    WaitForRest();
    Advance(2);
    Screenshot("ended-by-the-block");
    EXPECT_FALSE(ShowsText("さんとの交換は既に終了しています"));
    EXPECT_EQ(MyStock(Apple), 5);
    ExpectTheGameShowsTheServer();
}

// The player's own block of Ben, from his profile, ends the request that waits for him: the apple and the fee come back
// on the server, and the belongings and the wallet's header show them without the player having to look elsewhere.
TEST_F(TradeJourney, ARequestThatThePlayersOwnBlockEndsShowsItsAppleAndFeeBack)
{
    SendOneApple();
    ASSERT_EQ(MyStock(Apple), 4);
    ExpectTheGameShowsTheServer();
    Tap("visitToggle");
    WaitFor("friendListButton");
    Advance(0.5);
    Tap("friendListButton");
    RunUntil([&] { return static_cast<bool>(BensRowButton("profileButton")); }, "Ben's row");
    Advance(1);
    Tap(*BensRowButton("profileButton"));
    WaitFor("ProfileLayer");
    Advance(1);
    BlockThroughTheOptions("footer0");
    RunUntil([&] { return MyStock(Apple) == 5; }, "the block's end of the request");
    RunUntil([&] { return WaitFor<PotMainOperationScene>()->UserModel().Own().HavingCount(Apple) == 5; },
             "the apple shown back in the belongings");
    ExpectTheGameShowsTheServer();
}

// A request whose call fails, whose connection drops, or whose answer is lost after the server took it: in every run
// the apples on both sides and in the open trades add up as before, the game shows what the server holds, and a lost
// answer's repeat counts once.
TEST_F(TradeJourney, AFailedOrLostRequestNeitherMakesNorLosesAnApple)
{
    const int everywhere = ApplesEverywhere();
    int sent = 0;
    for (const Sandbox::Fault& fault :
         {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"), Sandbox::Fault::Drop(),
          Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()}) {
        sandbox.Inject(::trade::Trade::SendTradeRequest, fault);
        SendOneApple();
        sandbox.ClearFaults();
        EXPECT_EQ(ApplesEverywhere(), everywhere);
        const int open = BensTrades(false)->trade_list_size();
        EXPECT_LE(open, ++sent);
        EXPECT_EQ(MyStock(Apple), 5 - open);
        EXPECT_EQ(WaitFor<PotMainOperationScene>()->UserModel().Own().HavingCount(Apple), MyStock(Apple))
            << "the game shows what the server holds";
    }
    // The lost answer's repeat was answered from the first: one request, not two.
    const auto open = BensTrades(false);
    ASSERT_EQ(open->trade_list_size(), 1);

    // Ben answers with a strawberry; completing fails, drops, and at last loses its answer after the server acted.
    BenAnswers(open->trade_list(0).trade_id(), 1);
    const auto strawberriesEverywhere = [&] {
        return MyStock(Strawberry) + MyBoxed(Strawberry) + BensStock(Strawberry) + BensBoxed(Strawberry);
    };
    const int strawberries = strawberriesEverywhere() + 1;
    for (const Sandbox::Fault& fault :
         {Sandbox::Fault::Refuse("Busy", "{{いまは交換できません|Not now.|現在無法交換}}"), Sandbox::Fault::Drop(),
          Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()}) {
        OpenListed(Listed(GiftboxCategory::TRADE_REQUEST, false, false));
        sandbox.Inject(::trade::Trade::Trade, fault);
        Tap("tradeCompButton");
        RunUntil(
            [&] {
                if (IsShown("okButton"))
                    Tap("okButton");
                if (IsShown("TradeCompConfirmPopupLayer/yesButton"))
                    Tap("TradeCompConfirmPopupLayer/yesButton");
                return !IsShown("TradeConfirmLayer") && !IsShown("okButton");
            },
            "the completion's end");
        HomeAgainFromTheTitle();
        Advance(1);
        sandbox.ClearFaults();
        EXPECT_EQ(ApplesEverywhere(), everywhere);
        EXPECT_EQ(strawberriesEverywhere(), strawberries - (IsOpen() ? 1 : 0));
        EXPECT_EQ(WaitFor<PotMainOperationScene>()->UserModel().Own().HavingCount(Strawberry), MyStock(Strawberry))
            << "the game shows what the server holds";
        if (!IsOpen())
            break;
    }
    EXPECT_FALSE(IsOpen()) << "the lost answer's repeat completed the trade";
    EXPECT_EQ(BensBoxed(Apple), 1);
    EXPECT_EQ(MyBoxed(Strawberry), 1);
}

// Ben's request answered with a pom fruit, and then withdrawn from, while each call fails, drops its connection, or
// loses its answer after the server acted: in every run the fruit, the strawberries and both currencies over both
// players and the open trade add up as before, the game shows what the server holds, and the lost answer's repeat
// answers once.
TEST_F(TradeJourney, AFailedOrLostAnswerOrCancelNeitherMakesNorLosesAnything)
{
    ben->Send(::trade::TradeClient(ben->Invoker()).SendTradeRequest(BensOffer()));
    const int fruit = PiecesEverywhere(PomFruit);
    const int strawberries = PiecesEverywhere(Strawberry);
    const auto currency = CurrencyEverywhere();
    const auto expectNothingMadeOrLost = [&] {
        EXPECT_EQ(PiecesEverywhere(PomFruit), fruit);
        EXPECT_EQ(PiecesEverywhere(Strawberry), strawberries);
        EXPECT_EQ(CurrencyEverywhere(), currency);
        ExpectTheGameShowsTheServer();
    };
    const Sandbox::Fault faults[] = {Sandbox::Fault::Status(Engine::RpcStatusCode::Unavailable, "out of order"),
                                     Sandbox::Fault::Drop(),
                                     Sandbox::Fault::Status(Engine::RpcStatusCode::Unknown, "lost").AfterHandling()};
    const char* const names[] = {"an error status", "a dropped connection", "a lost answer"};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(names[run]);
        const Sandbox::Fault& fault = faults[run];
        if (BensOfferState() != ::trade_enum::REQUESTED)
            break;
        OpenListed(Listed(GiftboxCategory::TRADE_RECEIVE, false, true));
        AddAPomFruit();
        sandbox.Inject(::trade::Trade::ReplyTradeRequest, fault);
        Tap("repCompButton");
        WaitFor("TradeGpPopupLayer");
        Advance(1);
        Tap("TradeGpPopupLayer/okButton");
        LetTheFailureGo();
        sandbox.ClearFaults();
        expectNothingMadeOrLost();
    }
    EXPECT_EQ(BensOfferState(), ::trade_enum::REPLY) << "the lost answer's repeat answered once";

    // The player withdraws the answer: the fruit and the fee come back once, whatever became of the call.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(names[run]);
        const Sandbox::Fault& fault = faults[run];
        if (BensOfferState() != ::trade_enum::REPLY)
            break;
        OpenListed(Listed(GiftboxCategory::TRADE_RECEIVE, false, true));
        EXPECT_EQ(WaitFor<TradeConfirmLayer>()->Layout(), TradeDefine::ConfirmType::CompWait);
        sandbox.Inject(::trade::Trade::CancelTrade, fault);
        Tap("tradeCompWaitCancelButton");
        Confirm("はい");
        LetTheFailureGo();
        sandbox.ClearFaults();
        expectNothingMadeOrLost();
    }
    EXPECT_EQ(BensOfferState(), ::trade_enum::CANCELED);
    EXPECT_EQ(MyStock(PomFruit), 4) << "the fruit came back to the player";
}

// From an item's detail in the belongings: the trade screen opens with the item and no friend, the friend is chosen
// from the friend list, and the request goes to him.
TEST_F(TradeJourney, AnItemOfTheBelongingsIsOfferedToAFriendChosenFromTheList)
{
    OfferTheFruitFromTheBelongings();
    WaitForText("cntText", "1");
    EXPECT_TRUE(IsShown("noFriendObject"));
    Tap("tradeButton");
    WaitForText("フレンドが選ばれていません");
    TapText("OK");
    Tap("friendSelectButton");
    WaitFor("FriendListLayer");
    RunUntil([&] { return static_cast<bool>(BensSelectButton()); }, "Ben's row");
    Advance(1);
    Screenshot("friends");
    for (const Ref<Node>& face : FindAll("thumbnail1"))
        if (face->IsActiveInHierarchy())
            EXPECT_EQ(face->Get<Q7RawImage>()->GetColor() * ControlsTint(*face), Color::White())
                << "a friend's face is greyed";
    Tap(*BensSelectButton());
    WaitForGone("FriendListLayer");
    WaitForText("selectFriendText", BensName);
    Screenshot("chosen");
    SendAtTheFee();
    WaitForText("ベン<b>!</b>さんに交換リクエストを送りました");
    TapText("OK");
    WaitForGone("TradeRequestLayer");
    EXPECT_EQ(sandbox.Requests(::trade::Trade::SendTradeRequest).back().mycode(), ben->Mycode());
    EXPECT_EQ(MyStock(PomFruit), 3);
    EXPECT_EQ(WaitFor<PotMainOperationScene>()->UserModel().Own().HavingCount(PomFruit), 3);
}

// Ben has sent more requests than one page of the box lists: a further page that fails to come can be asked for again,
// and then comes.
TEST_F(TradeJourney, AFurtherPageOfTradesThatFailsCanBeAskedForAgain)
{
    constexpr int Requests = 55;
    sandbox.Edit([this](Sandbox::Context& context) {
        auto& book = context.Shared<stored::TradeBook>("trades");
        const std::uint64_t mine = context.PlayerByMycode(player).Mid();
        for (int index = 0; index < Requests; ++index) {
            auto& data = *book.add_trades()->mutable_data();
            data.set_trade_id("trade-many-" + std::to_string(index));
            data.set_sender_mid(ben->Mid());
            data.set_receiver_mid(mine);
            data.set_state(::trade_enum::REQUESTED);
            data.mutable_sender_data()->set_mycode(ben->Mycode());
            auto& item = *data.mutable_sender_data()->add_item_list();
            item.set_item_id(Strawberry);
            item.set_qty(1);
            data.mutable_receiver_data()->set_mycode(player);
            data.set_send_time(context.Now() - index);
            data.set_expire_time(context.Now() + std::int64_t{48} * 60 * 60 * 1000);
        }
    });
    WaitFor<PotMainOperationScene>()->OnMenuButton(Pot::MainMenuType::Trade);
    WaitFor<GiftboxListLayer>();
    Tap("tradeReceiveTab");
    const auto listed = [&] { return Find<TradeListLayout>("tradeListLayout")->Source().size(); };
    RunUntil([&] { return listed() == 50 && IsShown("moreButton"); }, "the first page");

    sandbox.Inject(::trade::Trade::TradeList,
                   Sandbox::Fault::Refuse("Busy", "{{いまは読めません|Not now.|現在無法讀取}}"));
    Tap("moreButton");
    WaitFor("okButton");
    Screenshot("failed-page");
    Tap("okButton");
    sandbox.ClearFaults();
    RunUntil([&] { return IsShown("moreButton"); }, "the further page offered again");
    EXPECT_EQ(listed(), 50U);
    Tap("moreButton");
    RunUntil([&] { return listed() == static_cast<std::size_t>(Requests); }, "the further page");
    EXPECT_FALSE(IsShown("moreButton"));
    Advance(1);
    Screenshot("all-listed");
}

// Mimi, a neighbour who lives on her own in the sample world, is offered a trade from the friend list as any friend
// is; she keeps what she has and turns it down at her next look, and the player's fruit comes back.
TEST_F(TradeJourney, ANeighbourOfferedATradeTurnsItDownOnHerOwnAndTheFruitComesBack)
{
    OfferTheFruitFromTheBelongings();
    Tap("friendSelectButton");
    WaitFor("FriendListLayer");
    // A row is the largest part of the list around its button that holds no other button.
    const auto mimisButton = [&]() -> Ref<Node> {
        const auto buttons = FindAll("selectButton");
        for (const Ref<Node>& button : buttons) {
            Ref<Node> row = button;
            while (row->Parent() && std::ranges::count_if(buttons, [&](const Ref<Node>& other) {
                                        return other->IsWithin(*row->Parent());
                                    }) == 1)
                row = row->Parent();
            if (std::ranges::any_of(row->GetAllInChildren<Text>(),
                                    [](const Ref<Text>& text) { return text->GetText() == "ミミ"; }))
                return button;
        }
        return nullptr;
    };
    RunUntil([&] { return static_cast<bool>(mimisButton()); }, "Mimi's row");
    Advance(1);
    Tap(*mimisButton());
    WaitForGone("FriendListLayer");
    WaitForText("selectFriendText", "ミミ");
    Advance(1);
    Screenshot("offer-to-mimi");
    SendAtTheFee();
    WaitForText("ミミさんに交換リクエストを送りました");
    TapText("OK");
    WaitForGone("TradeRequestLayer");
    EXPECT_EQ(MyStock(PomFruit), 3);

    sandbox.AdvanceClock(std::chrono::minutes(3));
    sandbox.StepResidents();
    RunUntil([&] { return MyStock(PomFruit) == 4; }, "the fruit back from Mimi");

    // Once the gift box has told the player, the belongings show the fruit back.
    const Ref<PotMainOperationScene> scene = WaitFor<PotMainOperationScene>();
    EXPECT_EQ(scene->UserModel().Own().HavingCount(PomFruit), 3) << "nothing told the game yet";
    scene->OnMenuButton(Pot::MainMenuType::Trade);
    WaitFor<GiftboxListLayer>();
    Tap("tradeRequestTab");
    WaitForText("ミミさんとの交換は既に終了しています");
    Screenshot("told");
    RunUntil([&] { return scene->UserModel().Own().HavingCount(PomFruit) == 4; }, "the fruit back in the belongings");
}

// The checks before a request goes come in their order, one popup at a time: GP short before the words, the words
// before anything is sent; the screen stays as it was after each.
TEST_F(TradeJourney, AnOfferThatCannotBePaidOrHasNoWordsIsStoppedBeforeItGoes)
{
    sandbox.Edit([this](Sandbox::Context& context) {
        auto& wallet = context.PlayerByMycode(player).State<stored::Wallet>();
        wallet.set_paid_gp(0);
        wallet.set_free_gp(5);
    });
    const auto hub = WaitFor<PotMainOperationScene>();
    Await(hub->UserModel().Operator().LoadBalanceTask());
    hub->OpenTradeRequest(ben->Mycode(), BensName, "", {{Apple, 1}}, {}, {});
    WaitFor("TradeRequestLayer");
    Advance(1);
    TapText("自分で入力する");
    Tap("tradeButton");
    WaitForText("GPが足りません\n購入しますか？");
    Screenshot("short");
    Tap("noButton");
    WaitForGone("PopupLayer");
    Tap("deleteButton");
    WaitForText("totalGpCommissionText", " ");
    Tap("tradeButton");
    WaitForText("アイテムが\nひとつも選ばれていません");
    TapText("OK");
    EXPECT_EQ(sandbox.CallCount(::trade::Trade::SendTradeRequest), 0);
    EXPECT_TRUE(IsShown("TradeRequestLayer"));
}

} // namespace Verant::Pomlet
