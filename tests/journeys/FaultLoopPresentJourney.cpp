#include "support/game/FaultLoopWithAFriend.h"

#include "app/giftbox/GiftboxListLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "present/present.client.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/Presents.h"

namespace Verant::Pomlet {

namespace {

/// An item present with the gift box: the player sends Ben a pom fruit from the gift box's present screen, Ben sends a
/// strawberry back in his own game once the fruit has reached him, and the player takes it out of the gift box.
class FaultLoopPresentJourney : public FaultLoopWithAFriend {
protected:
    /// What a present of one pom fruit costs in dd.
    static constexpr std::int64_t FruitPresentDd = 5;

    void ResetRun() override
    {
        start = Holdings();
        bensFee = {};
        answered = false;
    }

    /// The pom fruit from the player that waits in Ben's gift box.
    int FruitSentToBen()
    {
        int qty = 0;
        const auto box = ben->State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            qty += gift.mycode() == mycode && gift.item_id() == PomFruit ? static_cast<int>(gift.qty()) : 0;
        return qty;
    }

    bool Sent() { return FruitSentToBen() > 0; }
    bool Taken() { return answered && BoxedFromBen() == 0; }

    bool AtTheGoal() override { return Sent() && Taken(); }

    const char* NextGoal() const override
    {
        return answered ? "Ben's strawberry taken from the gift box" : "the pom fruit sent to Ben";
    }

    std::vector<std::string_view> KeyCalls() const override { return {"/SendPresent", "/Open"}; }

    bool ShowsOwnDialog() override
    {
        if (Open<PopupLayer>())
            return ShowsText("プレゼントを贈りました") || ShowsText("受け取りました") || ShowsText("内容を破棄");
        return IsShown("PresentCommissionPopupLayer") || IsShown("InventoryPresentNotifyPopupLayer") ||
               IsShown("ItemPopupLayer");
    }

    void StepOn() override
    {
        BenSendsAStrawberry();
        if (ShowsOwnDialog()) {
            AnswerDialog({"PresentCommissionPopupLayer/okButton", "ItemPopupLayer/closeButton", "okButton"});
        } else if (IsShown("FriendListLayer")) {
            ChooseBen();
        } else if (IsShown("InventoryLayer")) {
            PickTheFruit();
        } else if (IsShown("PresentLayer")) {
            InThePresent();
        } else if (Open<GiftboxListLayer>()) {
            InTheGiftBox();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (TapWhenStill("menuColumn/giftboxButton"))
                StepUntil([&] { return Open<GiftboxListLayer>() || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    /// Ben sends the player one strawberry, once the fruit is in his box; the fee that he paid is noted.
    void BenSendsAStrawberry()
    {
        if (answered || !Sent())
            return;
        const auto wallet = [&] {
            const auto held = ben->State<stored::Wallet>();
            return std::pair(held.paid_gp() + held.free_gp(), held.paid_dd() + held.free_dd());
        };
        const auto before = wallet();
        auto present = PresentOfOne(mycode, Strawberry, 1, 10);
        present.set_ap_message_id("0");
        AsAnother([&] { ben->Send(::present::PresentClient(ben->Invoker()).SendPresent(present)); });
        const auto after = wallet();
        bensFee = {before.first - after.first, before.second - after.second};
        answered = true;
    }

    /// The picker that the present screen's plus slot opens: the pom fruit ticked and taken.
    void PickTheFruit()
    {
        if (Sent()) {
            Close("InventoryLayer/closeButton", "InventoryLayer");
        } else if (!TouchPointOf(std::string("InventoryLayer/") + PomFruit)) {
            TapWhenStill("mainFRUIT");
        } else if (TapWhenStill(std::string("InventoryLayer/") + PomFruit) && TapWhenStill("presentOkButton")) {
            StepUntil([&] { return !IsShown("InventoryLayer") || PopupShown(); }, 5);
        }
    }

    /// On the present screen: Ben chosen, the fruit picked and the present sent at its fee; then out again.
    void InThePresent()
    {
        if (Sent()) {
            Close("PresentLayer/backButton", "PresentLayer");
        } else if (IsShown("noFriendObject")) {
            if (TapWhenStill("friendSelectButton"))
                StepUntil([&] { return IsShown("FriendListLayer") || PopupShown(); }, 10);
        } else if (IsShown("plusButton") && !IsShown("cntText")) {
            if (TapWhenStill("plusButton"))
                StepUntil([&] { return IsShown("InventoryLayer") || PopupShown(); }, 10);
        } else if (TapWhenStill("PresentLayer/presentButton")) {
            StepUntil([&] { return IsShown("PresentCommissionPopupLayer") || Sent() || PopupShown(); }, 10);
        }
    }

    /// In the gift box: the present screen until the fruit went; then Ben's strawberry taken out.
    void InTheGiftBox()
    {
        if (!Sent()) {
            if (TapWhenStill("GiftboxList/presentButton"))
                StepUntil([&] { return IsShown("PresentLayer") || PopupShown(); }, 10);
        } else if (answered && !Taken() && !Find<Q7Toggle>("getTab")->IsOn()) {
            TapWhenStill("getTab");
        } else if (!answered || Taken() || !OpenTheGiftOf("いちご")) {
            // Nothing is left to take here, or the box was opened before Ben's present came and lists it once it
            // opens again.
            Close("GiftboxList/closeButton", "GiftboxList");
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One present each way: the fruit went to Ben and the strawberry to the player, and each paid one fee.
        EXPECT_EQ(FruitSentToBen(), 1) << run;
        auto end = Holdings();
        EXPECT_EQ(end[mycode], (Holding{start[mycode].fruit - 1, start[mycode].strawberries + 1, start[mycode].gp,
                                        start[mycode].dd - FruitPresentDd}))
            << run;
        const std::string& bens = ben->Mycode();
        EXPECT_EQ(end[bens], (Holding{start[bens].fruit + 1, start[bens].strawberries - 1,
                                      start[bens].gp - bensFee.first, start[bens].dd - bensFee.second}))
            << run;
        EXPECT_EQ(model.Own().HavingCount(PomFruit), ServerStock(PomFruit)) << run;
        EXPECT_EQ(model.Own().HavingCount(Strawberry), ServerStock(Strawberry)) << run;
    }

    std::map<std::string, Holding> start;
    std::pair<std::int64_t, std::int64_t> bensFee;
    bool answered = false;
};

TEST_P(FaultLoopPresentJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopPresentJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
