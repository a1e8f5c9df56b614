#include "support/game/FaultLoop.h"

#include "app/gpshop/ZevozuzBonusPopupLayer.h"
#include "app/model/IUserModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

/// The GP shop: a player buys the smallest pack of GP through the device's store and exchanges 100 GP for dd.
class FaultLoopGpShopJourney : public FaultLoop {
protected:
    /// What the smallest pack holds, and what the exchange's first row costs.
    static constexpr std::int64_t PackGp = 100;
    static constexpr std::int64_t ExchangedGp = 100;

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
    }

    void ResetRun() override
    {
        popupsHeard = 0;
        mustReopen = reopened = false;
        const auto wallet = sandbox.State<stored::Wallet>();
        gpAtStart = wallet.paid_gp() + wallet.free_gp();
        ddAtStart = wallet.paid_dd() + wallet.free_dd();
    }

    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.paid_dd() + wallet.free_dd();
    }

    int Redeemed() { return sandbox.State<stored::StorePurchases>().redeemed_transactions_size(); }
    bool Bought() { return Redeemed() > 0; }
    std::int64_t ServerGp()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.paid_gp() + wallet.free_gp();
    }

    /// GP goes only to the pack and the exchange on this way; dd comes from the island's droppings too.
    bool Exchanged() { return Bought() && ServerGp() <= gpAtStart + PackGp - ExchangedGp; }
    bool AtTheGoal() override { return Bought() && Exchanged(); }
    const char* NextGoal() const override { return "the GP bought and exchanged"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/Reserve", "/Redeem", "/Charge"}; }

    bool ShowsOwnDialog() override
    {
        // The exchange's question, and what a purchase brings: the thanks or the tier that it reached. The question
        // and the thanks are popups as a failure's is, which may also stand over the tier.
        if (Open<PopupLayer>())
            return ShowsText("GPを100ddに") || ShowsText("GPのご購入ありがとうございます");
        return static_cast<bool>(Open<ZevozuzBonusPopupLayer>());
    }

    void StepOn() override
    {
        if (ShowsOwnDialog()) {
            for (const char* button : {"PopupLayer/yesButton", "ZevozuzBonusPopupLayer/okButton", "okButton"})
                if (TouchPointOf(button)) {
                    if (TapWhenStill(button, Popups::Wait))
                        StepUntil([&] { return !IsShown(button) || PopupShown(); }, 10);
                    return;
                }
            Advance(0.5);
        } else if (IsShown("AgeVerifyPopup/age3TierButton")) {
            if (TapWhenStill("AgeVerifyPopup/age3TierButton"))
                StepUntil([&] { return Bought() || ShowsOwnDialog() || PopupShown(); }, 15);
        } else if (IsShown("ZevozuzShopLayer/shopItems[0]/buyButton")) {
            // A purchase whose grant was not confirmed is handed over again when the shop opens anew, as its notice
            // says: the player closes the shop and opens it again rather than buy a second time.
            if (std::exchange(popupsHeard, popupsSeen) < popupsSeen &&
                lastPopup.find("ひらきなおすと") != std::string::npos)
                mustReopen = true;
            if (reopened && !Bought()) {
                reopened = false;
                if (!StepUntil([&] { return Bought() || PopupShown(); }, 15))
                    lastTrouble = "the shop opened anew, but the purchase was not handed over";
                return;
            }
            if (Bought() || mustReopen) {
                reopened = std::exchange(mustReopen, false);
                if (TapWhenStill("ZevozuzShopLayer/closeButton"))
                    StepUntil([&] { return !IsShown("ZevozuzShopLayer/closeButton") || PopupShown(); }, 5);
            } else if (!IsShown("Connecting") && TapWhenStill("ZevozuzShopLayer/shopItems[0]/buyButton")) {
                StepUntil([&] { return IsShown("AgeVerifyPopup/age3TierButton") || PopupShown(); }, 5);
            }
        } else if (IsShown("VereraConvertLayer/itemPrefab[0]/convertButton")) {
            if (!Bought() || Exchanged()) {
                if (TapWhenStill("VereraConvertLayer/closeButton"))
                    StepUntil([&] { return !IsShown("VereraConvertLayer/closeButton") || PopupShown(); }, 5);
            } else if (TapWhenStill("VereraConvertLayer/itemPrefab[0]/convertButton")) {
                StepUntil([&] { return ShowsOwnDialog() || PopupShown(); }, 5);
            }
        } else if (IsShown("reloadButton") && !IsLoading()) {
            const char* tab = Bought() ? "vereraTab/button" : "zevozuzTab/button";
            if (TapWhenStill(tab))
                StepUntil(
                    [&] {
                        return IsShown("ZevozuzShopLayer/shopItems[0]/buyButton") ||
                               IsShown("VereraConvertLayer/itemPrefab[0]/convertButton") || PopupShown();
                    },
                    10);
        } else {
            Wander();
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        // One pack granted once, and 100 GP exchanged once.
        EXPECT_EQ(Redeemed(), 1) << run;
        EXPECT_EQ(ServerGp(), gpAtStart + PackGp - ExchangedGp) << run;
        EXPECT_GE(ServerDd(), ddAtStart + ExchangedGp) << run;
        EXPECT_LT(ServerDd(), ddAtStart + 2 * ExchangedGp) << run << ": the exchange was made once";
    }

    std::int64_t gpAtStart = 0;
    std::int64_t ddAtStart = 0;
    int popupsHeard = 0;
    bool mustReopen = false;
    bool reopened = false;
};

TEST_P(FaultLoopGpShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopGpShopJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
