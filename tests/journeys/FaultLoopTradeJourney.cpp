#include "support/game/FaultLoopWithAFriend.h"

#include "app/trade/TradeConfirmLayer.h"
#include "trade/trade.client.h"

namespace Verant::Pomlet {

namespace {

/// A trade between two players: the player offers Ben a pom fruit from the belongings, Ben answers with a strawberry
/// in his own game, the player completes the trade from the gift box and takes the strawberry out of it.
class FaultLoopTradeJourney : public FaultLoopWithAFriend {
protected:
    void ResetRun() override
    {
        start = Holdings();
        answered = false;
    }

    std::optional<stored::Trade> TheTrade()
    {
        const auto trades = Trades();
        return trades.empty() ? std::nullopt : std::optional(trades.back());
    }

    bool Offered() { return TheTrade().has_value(); }
    bool IsInState(::trade_enum::State state)
    {
        const auto trade = TheTrade();
        return trade && trade->data().state() == state;
    }
    bool Completed() { return IsInState(::trade_enum::COMPLETE); }
    bool Taken() { return Completed() && BoxedFromBen() == 0; }

    bool AtTheGoal() override { return Taken(); }

    const char* NextGoal() const override { return "the trade completed and the strawberry taken"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/SendTradeRequest", "/Trade", "/Open"}; }

    bool ShowsOwnDialog() override
    {
        if (Open<PopupLayer>())
            return ShowsText("交換リクエストを送りました") || ShowsText("受け取りました") || ShowsText("内容を破棄");
        return IsShown("TradeGpPopupLayer") || IsShown("TradeCompConfirmPopupLayer") ||
               IsShown("TradeThankYouMsgPopupLayer") || IsShown("InventoryPresentNotifyPopupLayer");
    }

    void StepOn() override
    {
        BenAnswers();
        if (ShowsOwnDialog()) {
            AnswerDialog({"TradeCompConfirmPopupLayer/yesButton", "TradeThankYouMsgPopupLayer/noButton",
                          "TradeGpPopupLayer/okButton", "okButton", "yesButton"});
        } else if (Open<TradeConfirmLayer>()) {
            InTheConfirmation();
        } else if (IsShown("FriendListLayer")) {
            ChooseBen();
        } else if (IsShown("TradeRequestLayer")) {
            InTheRequest();
        } else if (const Ref<GiftboxListLayer> box = Open<GiftboxListLayer>()) {
            InTheGiftBox();
        } else if (IsShown("InventoryLayer")) {
            InTheBelongings();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (!Offered())
                OpenTheFruit();
            else if (TapWhenStill("menuColumn/giftboxButton"))
                StepUntil([&] { return Open<GiftboxListLayer>() || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    /// Ben answers the open request once, in his own game, with a strawberry at its fee.
    void BenAnswers()
    {
        const auto trade = TheTrade();
        if (answered || !trade || trade->data().state() != ::trade_enum::REQUESTED)
            return;
        ::trade::ReplyTradeRequestParam answer;
        answer.set_trade_id(trade->data().trade_id());
        answer.set_mycode(mycode);
        answer.set_partner_mycode(mycode);
        auto& item = *answer.add_item_list();
        item.set_item_id(Strawberry);
        item.set_qty(1);
        answer.set_commission_total(10);
        AsAnother([&] { ben->Send(::trade::TradeClient(ben->Invoker()).ReplyTradeRequest(answer)); });
        answered = true;
    }

    /// In the belongings: the pom fruit's trade, until it is offered; then out again.
    void InTheBelongings()
    {
        if (Offered()) {
            if (IsShown("ItemDetailLayer"))
                PressBack();
            else
                Close("InventoryLayer/closeButton", "InventoryLayer");
        } else if (TouchPointOf("ItemDetailLayer/tradeButton")) {
            if (TapWhenStill("ItemDetailLayer/tradeButton"))
                StepUntil([&] { return IsShown("TradeRequestLayer") || PopupShown(); }, 10);
        } else {
            OpenTheFruit();
        }
    }

    /// On the trade screen with the fruit: Ben chosen from the friend list, and the request sent at its fee.
    void InTheRequest()
    {
        if (Offered()) {
            Close("TradeRequestLayer/backButton", "TradeRequestLayer");
        } else if (IsShown("noFriendObject")) {
            if (TapWhenStill("friendSelectButton"))
                StepUntil([&] { return IsShown("FriendListLayer") || PopupShown(); }, 10);
        } else if (TapWhenStill("TradeRequestLayer/tradeButton")) {
            StepUntil([&] { return IsShown("TradeGpPopupLayer") || Offered() || PopupShown(); }, 10);
        }
    }

    /// In the gift box: Ben's answer, opened from the requests until the trade is done; then the strawberry taken.
    void InTheGiftBox()
    {
        if (Taken() || (Offered() && !Completed() && !IsInState(::trade_enum::REPLY))) {
            Close("GiftboxList/closeButton", "GiftboxList");
        } else if (Completed()) {
            if (!Find<Q7Toggle>("getTab")->IsOn())
                TapWhenStill("getTab");
            else if (!OpenTheGiftOf("いちご"))
                Close("GiftboxList/closeButton", "GiftboxList");
        } else if (!Find<Q7Toggle>("tradeRequestTab")->IsOn()) {
            TapWhenStill("tradeRequestTab");
        } else if (TapWhenStill("confirmationButton")) {
            StepUntil([&] { return Open<TradeConfirmLayer>() || PopupShown(); }, 10);
        }
    }

    /// On the trade's confirmation: completed once Ben has answered; closed otherwise.
    void InTheConfirmation()
    {
        if (!IsInState(::trade_enum::REPLY)) {
            Close("TradeConfirmLayer/backButton", "TradeConfirmLayer");
        } else if (TapWhenStill("tradeCompButton")) {
            StepUntil([&] { return IsShown("TradeCompConfirmPopupLayer") || Completed() || PopupShown(); }, 10);
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One trade, completed once: the fruit went to Ben and the strawberry to the player, and each paid the fee
        // of their side once.
        const auto trades = Trades();
        ASSERT_EQ(trades.size(), 1u) << run;
        const stored::Trade& trade = trades.front();
        EXPECT_EQ(trade.data().state(), ::trade_enum::COMPLETE) << run;
        auto end = Holdings();
        const auto paid = [](const stored::Paid& paid) {
            return std::pair(paid.paid_gp() + paid.free_gp(), paid.paid_dd() + paid.free_dd());
        };
        const auto [playersGp, playersDd] = paid(trade.sender_paid());
        const auto [bensGp, bensDd] = paid(trade.receiver_paid());
        EXPECT_EQ(end[mycode], (Holding{start[mycode].fruit - 1, start[mycode].strawberries + 1,
                                        start[mycode].gp - playersGp, start[mycode].dd - playersDd}))
            << run;
        const std::string& bens = ben->Mycode();
        EXPECT_EQ(end[bens], (Holding{start[bens].fruit + 1, start[bens].strawberries - 1, start[bens].gp - bensGp,
                                      start[bens].dd - bensDd}))
            << run;
        EXPECT_EQ(model.Own().HavingCount(PomFruit), ServerStock(PomFruit)) << run;
        EXPECT_EQ(model.Own().HavingCount(Strawberry), ServerStock(Strawberry)) << run;
    }

    std::map<std::string, Holding> start;
    bool answered = false;
};

TEST_P(FaultLoopTradeJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopTradeJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
