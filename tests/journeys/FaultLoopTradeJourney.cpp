#include "support/game/FaultLoopWithAFriend.h"

#include "app/giftbox/GiftboxListLayer.h"
#include "app/model/IUserModel.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/ui/popup/PopupLayer.h"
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

    bool Offered() { return TheTrade().has_value(); }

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
        } else if (Open<GiftboxListLayer>()) {
            // Ben's answer, opened from the requests until the trade is done.
            InTheGiftBox("tradeRequestTab", ::trade_enum::REPLY);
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
        } else if (IsShown("ItemDetailLayer")) {
            // The fruit's detail, whose trade button a touch reaches a moment after it opens; one that never offers it
            // is closed.
            if (!StepUntil([&] { return TouchPointOf("ItemDetailLayer/tradeButton") || PopupShown(); }, 5))
                PressBack();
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
        ExpectOneTradeCompleted(run, model, Requester::Player);
    }

    bool answered = false;
};

TEST_P(FaultLoopTradeJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopTradeJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
