/*
 * Follows the shop's link, buys one bag and compares the server's purchase count and the wallet
 * with what one purchase should leave. StepOn tests the screens from the last stage back to the
 * first: the bag's animation, the confirmation, the product, then home. Each step therefore acts
 * on the furthest stage showing, and a run that was thrown back simply takes the link again.
 */
#include "support/game/FaultLoop.h"

#include "app/home/PotMainOperationScene.h"
#include "app/luckybag/LuckyBagScene.h"
#include "app/model/IUserModel.h"
#include "sandbox/state/gacha.pb.h"
#include "sandbox/state/player.pb.h"

namespace Verant::Pomlet {

namespace {

/// A lucky bag: a player follows a link into the summer shop and buys its bag of creatures, which has no limit.
class FaultLoopLuckyBagJourney : public FaultLoop {
protected:
    static constexpr const char* Bag = "SUMMER_POM";
    static constexpr std::int64_t BagPrice = 150;

    void Begin() override
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
    }

    void ResetRun() override
    {
        // Only the GP is kept as a starting value. Bought() is later compared with 1 itself, so a
        // run has to start with no such bag bought.
        const auto wallet = sandbox.State<stored::Wallet>();
        gpAtStart = wallet.paid_gp() + wallet.free_gp();
    }

    int Bought()
    {
        // A local copy of the map, which the iterator below points into. A bag never bought has no
        // entry and counts as 0.
        const auto bought = sandbox.State<stored::LuckyBagRecord>().bought();
        const auto found = bought.find(Bag);
        return found == bought.end() ? 0 : found->second;
    }

    bool AtTheGoal() override { return Bought() > 0 && !IsShown("LuckyBagAnimLayer/skipButton"); }
    const char* NextGoal() const override { return "the lucky bag"; }
    std::vector<std::string_view> KeyCalls() const override { return {"/BuyRequest"}; }

    void StepOn() override
    {
        if (IsShown("LuckyBagAnimLayer/skipButton") || IsShown("LuckyBagAnimLayer/closeButton")) {
            // Close is tried before skip, so skip is tapped only while close cannot be touched.
            // One tap ends the step, and the next looks at the screen afresh.
            for (const char* button : {"LuckyBagAnimLayer/closeButton", "LuckyBagAnimLayer/skipButton"})
                if (TouchPointOf(button)) {
                    TapWhenStill(button);
                    return;
                }
            Advance(0.5);
        } else if (IsShown("ShopConfirmLayer/confirmButton[0]")) {
            // The trouble is noted only if the tap landed and the wait then ran out with neither a
            // purchase nor a popup.
            if (TapWhenStill("ShopConfirmLayer/confirmButton[0]") &&
                !StepUntil([&] { return Bought() > 0 || PopupShown(); }, 15))
                lastTrouble = "the bag was paid for, but the server never heard";
        } else if (!Scenes::FindAll<LuckyBagScene>().empty() && IsShown("LuckyBagLayer/luckyBagProductItem[2]")) {
            // No buy button yet means that the product has to be tapped first.
            if (IsShown("LuckyBagLayer/buyButton")) {
                if (TapWhenStill("LuckyBagLayer/buyButton"))
                    StepUntil([&] { return IsShown("ShopConfirmLayer/confirmButton[0]") || PopupShown(); }, 5);
            } else if (TapWhenStill("LuckyBagLayer/luckyBagProductItem[2]/button")) {
                StepUntil([&] { return IsShown("LuckyBagLayer/buyButton") || PopupShown(); }, 5);
            }
        } else if (IsShown("reloadButton") && !IsLoading()) {
            // The link of the shop's banner.
            WaitFor<PotMainOperationScene>()->OnScheme("jump/LuckyBag/lucky_shop_id=summer");
            StepUntil([&] { return IsShown("LuckyBagLayer/luckyBagProductItem[2]") || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel&) override
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        EXPECT_EQ(Bought(), 1) << run;
        // From 1000 GP, one bag leaves 850; a second payment would leave 700 and fail.
        EXPECT_EQ(wallet.paid_gp() + wallet.free_gp(), gpAtStart - BagPrice) << run;
    }

    std::int64_t gpAtStart = 0;
};

TEST_P(FaultLoopLuckyBagJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopLuckyBagJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
