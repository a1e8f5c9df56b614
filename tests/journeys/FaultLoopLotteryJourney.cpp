/*
 * Buys one lottery ticket through the app's screens, then checks the sandbox server's records for
 * one ticket and one payment. StepOn keeps no note of how far it came: it looks at what is open
 * and at the server's ticket count and makes the next move from there, so a run can go on from
 * whatever screen a failure leaves. ResetRun has to note the GP before the purchase, as
 * ExpectTheWayHeld measures the spending against it.
 */
#include "support/game/FaultLoop.h"

#include "app/home/PotMainOperationScene.h"
#include "app/luckyjumbo/LuckyJumboMainLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseCompleteLayer.h"
#include "app/model/IUserModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "sandbox/state/luckyjumbo.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

/// The number lottery: a player who holds no tickets yet follows its link and buys one ticket of the term on sale.
class FaultLoopLotteryJourney : public FaultLoop {
protected:
    /// What one ticket costs.
    static constexpr std::int64_t TicketGp = 10;

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        // Without the drawn term's tickets, whose prizes would be told first.
        sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::LuckyJumboTickets>().Clear(); });
    }

    void ResetRun() override
    {
        // Paid and free GP are summed, so the check holds whichever of the two pays: 40 paid and
        // 60 free make 100, and 90 must be left.
        const auto wallet = sandbox.State<stored::Wallet>();
        gpAtStart = wallet.paid_gp() + wallet.free_gp();
    }

    int Tickets()
    {
        // The count runs over the tickets of every term, so one left from an earlier term would
        // pass for the purchase; Begin's clearing prevents that too.
        int tickets = 0;
        const auto held = sandbox.State<stored::LuckyJumboTickets>();
        for (const auto& [term, record] : held.terms())
            tickets += record.tickets_size();
        return tickets;
    }

    bool AtTheGoal() override { return Tickets() > 0 && !Open<LuckyJumboPurchaseCompleteLayer>(); }
    const char* NextGoal() const override { return "the lottery ticket"; }
    std::vector<std::string_view> KeyCalls() const override { return {"/BuyLuckyJumbo"}; }

    bool ShowsOwnDialog() override
    {
        // The purchase's question is a popup as a failure's is; a failure's popup may stand over the purchase's end.
        if (Open<PopupLayer>())
            return ShowsText("枚を購入しますか");
        return static_cast<bool>(Open<LuckyJumboPurchaseCompleteLayer>());
    }

    void StepOn() override
    {
        // The dialogs are handled before the layers, since the buying layer may still be open
        // beneath them.
        if (ShowsOwnDialog()) {
            for (const char* button : {"LuckyJumboPurchaseCompleteLayer/okButton", "yesButton"})
                if (TouchPointOf(button)) {
                    if (TapWhenStill(button, Popups::Wait))
                        StepUntil([&] { return !IsShown(button) || PopupShown(); }, 10);
                    return;
                }
            Advance(0.5);
        } else if (Open<LuckyJumboBuyTicketsLayer>()) {
            // A ticket on the server means that the purchase went through, even if its answer was
            // lost. The layer is then closed, as another tap on its buy button would start a
            // second purchase.
            if (Tickets() > 0) {
                if (TapWhenStill("LuckyJumboBuyTicketsLayer/closeButton"))
                    StepUntil([&] { return !Open<LuckyJumboBuyTicketsLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("LuckyJumboBuyTicketsLayer/buyButton")) {
                StepUntil([&] { return ShowsOwnDialog() || PopupShown(); }, 5);
            }
        } else if (Open<LuckyJumboMainLayer>()) {
            if (TapWhenStill("buyButton"))
                StepUntil([&] { return Open<LuckyJumboBuyTicketsLayer>() || PopupShown(); }, 5);
        } else if (IsShown("reloadButton") && !IsLoading()) {
            // The link of the lottery's banner.
            WaitFor<PotMainOperationScene>()->OnScheme("jump/LuckyJumbo");
            StepUntil([&] { return Open<LuckyJumboMainLayer>() || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        // Exactly one, so a purchase repeated after a lost answer fails here.
        EXPECT_EQ(Tickets(), 1) << run;
        EXPECT_EQ(wallet.paid_gp() + wallet.free_gp(), gpAtStart - TicketGp) << run;
    }

    std::int64_t gpAtStart = 0;
};

TEST_P(FaultLoopLotteryJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopLotteryJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
