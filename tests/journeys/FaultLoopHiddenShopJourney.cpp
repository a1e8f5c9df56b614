/*
 * Plays one purchase through the game's screens and checks it against the sandbox server's own
 * records. StepOn makes one move a call, chosen from the screen in front, and waits for what that
 * move should bring. Progress is read from the server's stock, not from the game, so a purchase
 * counts even if the game never heard its answer. ResetRun takes the wings and dd held at the
 * start, and Bought and ExpectTheWayHeld measure against them, so it has to come before both.
 */
#include "support/game/FaultLoop.h"

#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/yamishop/YamiShopScene.h"
#include "sandbox/frame/Context.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/hiddenshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "store/store.client.h"

namespace Verant::Pomlet {

namespace {

/// The hidden shop: a new player follows the creature side menu's stain, passes the first visit's welcome and buys
/// one pair of wings for dd.
class FaultLoopHiddenShopJourney : public FaultLoop {
protected:
    static constexpr const char* Wings = "1001-1-036-F";
    // The shop's id for the wings, which keys both the order's quantities and the day's sales; the
    // player's stock goes by the item id above.
    static constexpr const char* Product = "hidden-wings";

    void Begin() override
    {
        sandbox.Edit(
            [](Sandbox::Context& context) { context.EditWorld<stored::Wallet>("new-player").set_free_dd(5000); });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
    }

    void ResetRun() override
    {
        // The day's stock is every player's: each run finds it whole.
        sandbox.Edit([](Sandbox::Context& context) {
            // The key carries the sandbox's day. ExpectTheWayHeld reads the same entry and expects
            // exactly 1 sold, which holds only if earlier sales were cleared here.
            context.Shared<stored::HiddenShopSales>(Format("hidden-shop/{0}", Sandbox::Today(context))).Clear();
        });
        wingsAtStart = ServerStock(Wings);
        ddAtStart = ServerDd();
    }

    std::int64_t ServerDd()
    {
        // Free and paid dd are summed, so it makes no difference which of them a price is taken
        // from.
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    // Measured from the run's start: a player who begins with 1 pair has bought once the server
    // holds 2.
    bool Bought() { return ServerStock(Wings) > wingsAtStart; }

    bool AtTheGoal() override { return Bought() && !IsShown("YamiShopPurchaseConfirmPopupLayer"); }

    const char* NextGoal() const override { return "the wings bought"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/Buy"}; }

    bool ShowsOwnDialog() override
    {
        return IsShown("YamiShopWelcomePopupLayer") || IsShown("YamiShopPurchaseConfirmPopupLayer") ||
               IsShown("YamiShopPopupLayer");
    }

    // Popups are tested before the purchase layer, and that before the scene, which is still found
    // while they stand over it. A purchase takes several calls: at count "0" one taps plus, and a
    // later one, finding another count, taps purchase.
    void StepOn() override
    {
        if (IsShown("YamiShopWelcomePopupLayer")) {
            // Its button comes once the pages have turned.
            if (TouchPointOf("YamiShopWelcomePopupLayer/okButton"))
                Close("YamiShopWelcomePopupLayer/okButton", "YamiShopWelcomePopupLayer");
            else
                Advance(1);
        } else if (IsShown("YamiShopPurchaseConfirmPopupLayer")) {
            if (TapWhenStill("YamiShopPurchaseConfirmPopupLayer/yesButton", Popups::Wait))
                StepUntil([&] { return !IsShown("YamiShopPurchaseConfirmPopupLayer") || PopupShown(); }, 10);
        } else if (IsShown("YamiShopPopupLayer")) {
            Close("YamiShopPopupLayer/closeButton", "YamiShopPopupLayer");
        } else if (IsShown("YamiShopPurchaseLayer")) {
            // One pair: the count starts at none.
            if (TextOf("YamiShopPurchaseLayer/purchaseCountText") == "0")
                TapWhenStill("YamiShopPurchaseLayer/plusButton");
            else if (TapWhenStill("YamiShopPurchaseLayer/purchaseButton"))
                StepUntil([&] { return IsShown("YamiShopPurchaseConfirmPopupLayer") || PopupShown(); }, 10);
        } else if (!Scenes::FindAll<YamiShopScene>().empty()) {
            if (TapWhenStill("purchaseButton[0]"))
                StepUntil([&] { return IsShown("YamiShopPurchaseLayer") || PopupShown(); }, 10);
        } else if (IsShown("reloadButton") && !IsLoading()) {
            // The stain is looked for first, so that a menu already open is not toggled again.
            if (TouchPointOf("stainButton")) {
                if (TapWhenStill("stainButton"))
                    StepUntil([&] { return !Scenes::FindAll<YamiShopScene>().empty() || PopupShown(); }, 10);
            } else if (TapWhenStill("menuToggle")) {
                StepUntil([&] { return TouchPointOf("stainButton") || PopupShown(); }, 3);
            }
        } else {
            Wander();
        }
    }

    void Close(const char* button, const char* screen)
    {
        if (TapWhenStill(button, Popups::Wait))
            StepUntil([&] { return !IsShown(screen) || PopupShown(); }, 5);
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One pair, paid once at the price that the server asked.
        const auto buys = sandbox.Requests(::store::Store::Buy);
        // Stops here when no order was sent, as back() below needs at least one.
        ASSERT_FALSE(buys.empty()) << run;
        EXPECT_EQ(buys.back().product_id_to_qty_map().at(Product), 1) << run;
        EXPECT_EQ(ServerStock(Wings), wingsAtStart + 1) << run;
        // At a price of 300, a start of 5000 must end at 4700; a second charge would leave 4400.
        EXPECT_EQ(ServerDd(), ddAtStart - buys.back().total_price()) << run;
        EXPECT_EQ(model.Own().HavingCount(Wings), ServerStock(Wings)) << run;
        int sold = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            const auto& sales =
                context.Shared<stored::HiddenShopSales>(Format("hidden-shop/{0}", Sandbox::Today(context))).sold();
            const auto found = sales.find(Product);
            // A product without an entry counts as 0 sold, so the check below fails plainly
            // instead of reading past the map's end.
            sold = found == sales.end() ? 0 : found->second;
        });
        EXPECT_EQ(sold, 1) << run;
    }

    int wingsAtStart = 0;
    std::int64_t ddAtStart = 0;
};

TEST_P(FaultLoopHiddenShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopHiddenShopJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
