#include "support/game/FaultLoopWithAFriend.h"

#include "app/giftbox/GiftboxListLayer.h"
#include "app/model/IUserModel.h"
#include "app/trade/TradeConfirmLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "trade/trade.client.h"

namespace Verant::Pomlet {

namespace {

/// A trade that the player answers: Ben's request of a strawberry waits in the gift box, the player answers it with a
/// pom fruit from the trade's confirmation at its fee, Ben completes it in his own game, and the player takes the
/// strawberry out of the gift box.
class FaultLoopTradeReplyJourney : public FaultLoopWithAFriend {
protected:
    void Begin() override
    {
        FaultLoopWithAFriend::Begin();
        // What both hold before Ben's strawberry goes into the trade.
        start = Holdings();
        ::trade::TradeRequestParam offer;
        offer.set_mycode(mycode);
        offer.set_message("いちごどう？");
        auto& item = *offer.add_item_list();
        item.set_item_id(Strawberry);
        item.set_qty(1);
        offer.set_commission_total(10);
        AsAnother([&] { ben->Send(::trade::TradeClient(ben->Invoker()).SendTradeRequest(offer)); });
    }

    void ResetRun() override { completed = false; }

    bool Answered() { return !IsInState(::trade_enum::REQUESTED); }

    bool AtTheGoal() override { return Taken() && !Open<TradeConfirmLayer>() && !PopupShown() && !ShowsOwnDialog(); }

    const char* NextGoal() const override
    {
        return "Ben's request answered, the trade completed and the strawberry taken";
    }

    std::vector<std::string_view> KeyCalls() const override { return {"/TradeList", "/ReplyTradeRequest", "/Open"}; }

    bool ShowsOwnDialog() override
    {
        if (Open<PopupLayer>())
            return ShowsText("交換リクエストに応じました") || ShowsText("受け取りました") || ShowsText("内容を破棄") ||
                   ShowsText("ひとつも選ばれていません");
        return IsShown("TradeGpPopupLayer") || IsShown("TradeThankYouMsgPopupLayer") ||
               IsShown("InventoryPresentNotifyPopupLayer");
    }

    void StepOn() override
    {
        BenCompletes();
        if (ShowsOwnDialog()) {
            AnswerDialog(
                {"TradeThankYouMsgPopupLayer/noButton", "TradeGpPopupLayer/okButton", "okButton", "yesButton"});
        } else if (IsShown("InventoryLayer")) {
            InTheBelongings();
        } else if (Open<TradeConfirmLayer>()) {
            InTheConfirmation();
        } else if (Open<GiftboxListLayer>()) {
            // Ben's request, opened from the received ones until it is answered.
            InTheGiftBox("tradeReceiveTab", ::trade_enum::REQUESTED);
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (TapWhenStill("menuColumn/giftboxButton"))
                StepUntil([&] { return Open<GiftboxListLayer>() || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    /// Ben completes the answered trade once, in his own game.
    void BenCompletes()
    {
        const auto trade = TheTrade();
        if (completed || !trade || trade->data().state() != ::trade_enum::REPLY)
            return;
        ::trade::TradeRequest complete;
        complete.set_trade_id(trade->data().trade_id());
        complete.set_partner_mycode(mycode);
        AsAnother([&] { ben->Send(::trade::TradeClient(ben->Invoker()).Trade(complete)); });
        completed = true;
    }

    /// On the request's confirmation: a pom fruit chosen for the answer, and the answer sent at its fee; closed once
    /// answered.
    void InTheConfirmation()
    {
        if (Answered()) {
            Close("TradeConfirmLayer/backButton", "TradeConfirmLayer");
        } else if (!IsShown("TradeConfirmLayer/deleteButton")) {
            if (TapWhenStill("TradeConfirmLayer/plusButton"))
                StepUntil([&] { return IsShown("InventoryLayer") || PopupShown(); }, 10);
        } else if (TapWhenStill("repCompButton")) {
            StepUntil([&] { return IsShown("TradeGpPopupLayer") || Answered() || PopupShown(); }, 10);
        }
    }

    /// In the belongings that the answer opened: the pom fruit, at the tab of fruit, chosen.
    void InTheBelongings()
    {
        const std::string fruit = std::string("InventoryLayer/") + PomFruit;
        if (Answered()) {
            PressBack();
        } else if (TouchPointOf("presentOkButton") && ShowsText("選択中:1/8")) {
            Close("presentOkButton", "InventoryLayer");
        } else if (TouchPointOf(fruit)) {
            // A second tap would let it go again.
            if (TapWhenStill(fruit))
                StepUntil([&] { return ShowsText("選択中:1/8") || PopupShown(); }, 3);
        } else {
            TapWhenStill("mainFRUIT");
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        ExpectOneTradeCompleted(run, model, Requester::Ben);
    }

    bool completed = false;
};

TEST_P(FaultLoopTradeReplyJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopTradeReplyJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
