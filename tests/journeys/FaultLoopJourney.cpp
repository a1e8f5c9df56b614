#include "support/game/FaultLoop.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/FoodListMenuLayer.h"
#include "app/care/feedshop/FeedShopLayer.h"
#include "app/care/feedshop/FeedShopPurchaseDialogLayer.h"
#include "app/creatures/IslandPomlet.h"
#include "app/dressup/DressupScene.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/items/IUserItemModel.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/visit/PotVisitScene.h"
#include "fashion/fashion.pb.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/UiSearch.h"
#include "support/game/IslandTouch.h"

namespace Verant::Pomlet {

namespace {

/// A new player signs up, feeds the main creature an apple, buys an apple in the food shop, sends a friend a GP
/// present and puts a shirt on.
class FaultLoopJourney : public FaultLoop {
protected:
    void ResetRun() override
    {
        fed = bought = presented = dressed = false;
        hungerAtStart = -1;
        friendsGpAtStart = FriendsGp();
    }

    bool AtTheGoal() override { return fed && bought && presented && dressed; }

    const char* NextGoal() const override
    {
        if (!fed)
            return "feeding";
        if (!bought)
            return "the purchase";
        return presented ? "the new outfit" : "the present";
    }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/NoAuthSignUp", "/Feed", "/Buy", "/SendCoinPresent", "/UpdateCoordinate"};
    }

    int SampleShares() const override { return 6; }

    void StepOn() override
    {
        if (!Scenes::FindAll<DressupScene>().empty()) {
            Dress();
        } else if (!Scenes::FindAll<PotVisitScene>().empty()) {
            Visit();
        } else if ((IsShown("reloadButton") || ShowsAnEarlierStep()) && !IsLoading()) {
            // On the island: the reload button steps aside while a creature's record or its foods lie over it.
            if (!fed)
                Feed();
            else if (!bought)
                Buy();
            else if (!presented)
                OpenFriendsIsland();
            else if (!dressed)
                OpenDressup();
        } else {
            Wander();
        }
    }

    /// On the island: the creature's record, then its foods, then an apple, each step once it is there.
    void Feed()
    {
        const std::string uid = MainPomletUid();
        if (hungerAtStart < 0) {
            // Feeding is the first act, so what the new player holds now is what the others start from too.
            hungerAtStart = ServerSatiation(uid);
            ddAtStart = ServerDd();
            applesAtStart = ServerStock(Apple);
        }
        // A feeding that went through, though the game may not have heard, counts too.
        const auto hasEaten = [&] { return ServerSatiation(uid) > hungerAtStart; };
        if (hasEaten()) {
            fed = true;
            return;
        }
        if (const Ref<FoodListMenuLayer> foods = Open<FoodListMenuLayer>()) {
            const auto texts = UiSearch::ShownTexts(foods->GetNode());
            const auto give = std::ranges::find(texts, std::string("あげる"), &UiSearch::ShownText::text);
            if (give == texts.end()) {
                lastTrouble = "the foods showed no food to give";
                Advance(0.5);
            } else if (TapWhenStill(*give->node)) {
                if (!StepUntil([&] { return hasEaten() || PopupShown() || !Open<FoodListMenuLayer>(); }, 15))
                    lastTrouble = "the apple was given, but the server never heard";
            }
            return;
        }
        if (const Ref<BioRecordLayer> record = Open<BioRecordLayer>()) {
            const Ref<Node> button = record->GetNode().FindDescendant("feedButton");
            if (button && TapWhenStill(*button) &&
                !StepUntil([&] { return Open<FoodListMenuLayer>() || PopupShown(); }, 5))
                lastTrouble = "the record's feed button was tapped, but no foods came";
            return;
        }
        for (const Ref<IslandPomlet>& pomlet : IslandPomlets()) {
            if (pomlet->PomletUid() != uid)
                continue;
            // The point is taken on the frame of the tap: creatures wander, and one that walked in front of the main
            // one meanwhile would take the tap, and its record would be fed in place of the main creature's.
            StepUntil([] { return !Q7Button::AnyProcess(); }, 1);
            // Another part of its body each time, in case something stands in front.
            if (const auto point = CreatureTouchPoint(*pomlet, attempt++)) {
                TapAt(*point);
                if (!StepUntil([&] { return Open<BioRecordLayer>() || PopupShown(); }, 4))
                    lastTrouble = "the main creature was tapped, but its record did not open";
                return;
            }
        }
        lastTrouble = "no touch reached the main creature";
        Advance(0.5);
    }

    /// How many screens of the earlier steps stand over the island: the food list stands over the record.
    int EarlierSteps()
    {
        return static_cast<int>(static_cast<bool>(Open<FoodListMenuLayer>())) +
               static_cast<bool>(Open<BioRecordLayer>()) + static_cast<bool>(Open<FeedShopLayer>()) +
               static_cast<bool>(Open<FeedShopPurchaseDialogLayer>());
    }

    bool ShowsAnEarlierStep() { return EarlierSteps() > 0; }

    /// Goes back past the screens of the earlier steps, one a round, and says whether there was one.
    bool LeaveEarlierSteps()
    {
        const int shown = EarlierSteps();
        if (shown == 0)
            return false;
        PressBack();
        StepUntil([&] { return EarlierSteps() < shown || PopupShown(); }, 2);
        return true;
    }

    /// From the island, fed: back past the care screens, then the shop's foods, an apple and its purchase.
    void Buy()
    {
        // A purchase that went through, though the game may not have heard, counts too.
        if (ServerDd() < ddAtStart) {
            bought = true;
            return;
        }
        if (Open<FoodListMenuLayer>() || Open<BioRecordLayer>()) {
            LeaveEarlierSteps();
            return;
        }
        if (Open<FeedShopPurchaseDialogLayer>()) {
            if (TapWhenStill("FeedShopPurchaseDialogLayer/purchaseButton") &&
                !StepUntil([&] { return ServerDd() < ddAtStart || PopupShown(); }, 15))
                lastTrouble = "the apple was bought, but the server never heard";
            return;
        }
        if (Open<FeedShopLayer>()) {
            if (TapWhenStill("cell[0]/purchaseButton") &&
                !StepUntil([&] { return Open<FeedShopPurchaseDialogLayer>() || PopupShown(); }, 5))
                lastTrouble = "the apple's button was tapped, but no purchase came";
            return;
        }
        if (TouchPointOf("foodShopButton")) {
            if (TapWhenStill("foodShopButton") && !StepUntil([&] { return Open<FeedShopLayer>() || PopupShown(); }, 10))
                lastTrouble = "the food shop's button was tapped, but no shop came";
            return;
        }
        if (TapWhenStill("shopToggle"))
            StepUntil([&] { return TouchPointOf("foodShopButton") || PopupShown(); }, 2);
    }

    /// From the island, with the apple bought: through the visit menu to a friend's island.
    void OpenFriendsIsland()
    {
        if (!LeaveEarlierSteps())
            VisitAFriend();
    }

    /// On the friend's island: the GP present once it may be sent; or, sent, home again.
    void Visit()
    {
        // A present that went through, though the game may not have heard, counts too.
        if (FriendsGp() > friendsGpAtStart)
            presented = true;
        if (presented || !fed || !bought) {
            if (TapWhenStill("backButton"))
                StepUntil([&] { return Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 10);
            return;
        }
        if (!IsShown("profileButton")) {
            lastTrouble = "the friend's island has not opened yet";
            Advance(0.5);
            return;
        }
        if (TapWhenStill("gpButton") && !StepUntil([&] { return FriendsGp() > friendsGpAtStart || PopupShown(); }, 15))
            lastTrouble = "the present was sent, but the server never heard";
    }

    /// From the island, with all else done: through the outfits menu to the dress-up.
    void OpenDressup()
    {
        if (LeaveEarlierSteps())
            return;
        if (TouchPointOf("fashionButton")) {
            if (TapWhenStill("fashionButton") &&
                !StepUntil([&] { return !Scenes::FindAll<DressupScene>().empty() || PopupShown(); }, 10))
                lastTrouble = "the dress-up button was tapped, but no dress-up came";
            return;
        }
        if (TapWhenStill("coordToggle"))
            StepUntil([&] { return TouchPointOf("fashionButton") || PopupShown(); }, 2);
    }

    /// In the dress-up: the shirt from the tops, applied; or, dressed, home again.
    void Dress()
    {
        if (ServerTops() == BasicShirt) {
            dressed = true;
            if (!(fed && bought && presented) && TapWhenStill("toHomeButton"))
                WaitForHome();
            return;
        }
        for (const std::string& target : {std::string("CLOTHES"), std::string("Tops"), Format("grid/{0}", BasicShirt),
                                          std::string("applyButton")}) {
            if (!TapWhenStill(target))
                return;
        }
        if (!StepUntil([&] { return ServerTops() == BasicShirt || PopupShown(); }, 15))
            lastTrouble = "the outfit was applied, but the server never heard";
    }

    int ServerSatiation(const std::string& uid)
    {
        const auto creatures = sandbox.State<stored::Creatures>();
        for (const auto& pomlet : creatures.pomlets())
            if (pomlet.pomlet_uid() == uid)
                return pomlet.feed_info().satiation();
        return -1;
    }

    std::string ServerTops() { return sandbox.State<::fashion::CoordinateBundle>().hom().wearing().tops().id(); }

    std::int64_t ServerDd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    /// The GP of the sample players, whom presents go to, with what waits for them to receive. Zero before anyone has
    /// signed up.
    std::int64_t FriendsGp()
    {
        std::int64_t gp = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players())
                if (player.IsNeighbour()) {
                    gp += player.State<stored::Wallet>().free_gp();
                    for (const auto& present : player.State<stored::CoinPresents>().presents())
                        gp += present.received() ? 0 : present.coin();
                }
        });
        return gp;
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // Each act once: one apple bought and one eaten, one apple's price paid, one present given.
        EXPECT_EQ(ServerDd(), ddAtStart - ApplePrice) << run;
        EXPECT_EQ(ServerStock(Apple), applesAtStart) << run;
        EXPECT_EQ(FriendsGp(), friendsGpAtStart + PresentGp) << run;
        EXPECT_EQ(model.Own().HavingCount(Apple), ServerStock(Apple)) << run;
        const std::string uid = MainPomletUid();
        for (const Ref<PomletProperty>& property : model.Account().IslandPomletPropertyList())
            if (property->PomletUid() == uid)
                EXPECT_EQ(property->FeedInfo().satiation(), ServerSatiation(uid)) << run;
        const auto coordinates = model.Fashions().Coordinates();
        ASSERT_FALSE(coordinates.empty()) << run;
        EXPECT_EQ(coordinates.front()->wearing().tops().id(), ServerTops()) << run;
    }

    bool fed = false;
    bool bought = false;
    bool presented = false;
    bool dressed = false;
    std::int64_t ddAtStart = 0;
    std::int64_t friendsGpAtStart = 0;
    /// As many as at the goal: one eaten, one bought.
    int applesAtStart = 0;
    int hungerAtStart = -1;
};

TEST_P(FaultLoopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopJourney, ::testing::Range(0, 6));

} // namespace

} // namespace Verant::Pomlet
