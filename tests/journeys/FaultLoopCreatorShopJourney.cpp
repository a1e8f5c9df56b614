#include "support/game/FaultLoopParkShop.h"

#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopPresentLayer.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The creator shop: a new player at level 10 with GP walks from the island into the park's square and into Kurumi's
/// atelier, passes her first talk, buys butterfly wings and gives Mimi, a friend, another pair as a present.
class FaultLoopCreatorShopJourney : public FaultLoopParkShop {
protected:
    static constexpr const char* Atelier = "3003-1-012-P";
    static constexpr const char* AtelierId = "CREATOR_SHOP_01";
    static constexpr const char* Wings = "1001-1-036-F";
    static constexpr const char* WingsProduct = "kurumi-wings";

    void Begin() override { SignUpAsMimisFriend("giver"); }

    void ResetRun() override
    {
        // The atelier's stock is every player's: each run finds it whole.
        WithTheStoreSales(AtelierId, [](stored::StreetStoreSales& sales) { sales.Clear(); });
        wingsAtStart = ServerStock(Wings);
        gpAtStart = ServerGp();
    }

    bool Bought() { return ServerStock(Wings) > wingsAtStart; }
    bool Given() { return GivenToMimi(Wings) > 0; }

    bool AtTheGoal() override
    {
        return Bought() && Given() && Open<CreatorShopLayer>() && !Open<CreatorShopThanksCardLayer>() &&
               !Open<CreatorShopItemDetailLayer>() && !Open<CreatorShopPresentLayer>() && !PopupShown();
    }

    const char* NextGoal() const override { return "the wings bought in the atelier and a pair given to Mimi"; }

    std::vector<std::string_view> KeyCalls() const override { return {"/Buy", "/BuyForGift"}; }

    bool ShowsOwnDialog() override
    {
        // The talk's question is a popup as a failure's is.
        if (Open<PopupLayer>())
            return ShowsText("ショップ内の商品を見ますか");
        return IsShown("confirmButton") || IsShown("skipButton") ||
               static_cast<bool>(Open<CreatorShopThanksCardLayer>());
    }

    void StepOn() override
    {
        if (const Ref<CreatorShopThanksCardLayer> card = Open<CreatorShopThanksCardLayer>()) {
            if (card->IsEndAnimation())
                Answer("closeButton");
            else
                Advance(0.5);
        } else if (IsShown("confirmButton")) {
            Answer("confirmButton");
        } else if (Open<PopupLayer>() && ShowsText("ショップ内の商品を見ますか")) {
            Answer("yesButton");
        } else if (IsShown("skipButton")) {
            Answer("skipButton");
        } else if (IsShown("FriendListLayer")) {
            ChooseFriend("ミミ");
        } else if (Open<CreatorShopPresentLayer>()) {
            InThePresent();
        } else if (Open<CreatorShopItemDetailLayer>()) {
            if (Bought() && Given()) {
                PressBack();
            } else if (!Bought()) {
                if (TapWhenStill("purchaseButton"))
                    StepUntil([&] { return ShowsOwnDialog() || Bought() || PopupShown(); }, 10);
            } else if (TapWhenStill("CreatorShopItemDetailLayer/presentButton")) {
                StepUntil([&] { return Open<CreatorShopPresentLayer>() || PopupShown(); }, 10);
            }
        } else if (Open<CreatorShopLayer>()) {
            if (!(Bought() && Given()) && ShowsText("ちょうのはね"))
                TapTheWings();
            else
                Advance(0.5);
        } else if (const Ref<ParkHandlerBase> room = Room()) {
            TapTheShop(*room, Atelier, "the atelier", [] { return !Scenes::FindAll<CreatorShopScene>().empty(); });
        } else if (Scenes::FindAll<ParkScene>().empty() && IsShown("reloadButton") && !IsLoading()) {
            // The square.
            IntoTheArea("AREA_001_01");
        } else {
            Wander();
        }
    }

    /// On the present's screen: Mimi chosen, and the present bought for her; once given, out again.
    void InThePresent()
    {
        if (Given()) {
            PressBack();
        } else if (!ShowsText("ミミ")) {
            if (TapWhenStill("friendSelectButton"))
                StepUntil([&] { return IsShown("FriendListLayer") || PopupShown(); }, 10);
        } else if (TapWhenStill("CreatorShopPresentLayer/presentButton")) {
            StepUntil([&] { return ShowsOwnDialog() || Given() || PopupShown(); }, 10);
        }
    }

    /// The button of the screen in front: the shop has buttons of the same names behind, and the skip asks its
    /// question in a popup over the talk.
    void Answer(const char* button) { TapAndWaitGone(button, 5, Popups::Stop); }

    void TapTheWings()
    {
        try {
            TapText("ちょうのはね");
        } catch (const std::exception& error) {
            lastTrouble = error.what();
            return;
        }
        StepUntil([&] { return Open<CreatorShopItemDetailLayer>() || PopupShown(); }, 5);
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One pair bought and one given, each paid once at the price that the server asked.
        const auto orders = sandbox.Requests(::streetstore::StreetStore::Buy);
        const auto gifts = sandbox.Requests(::streetstore::StreetStore::BuyForGift);
        ASSERT_FALSE(orders.empty()) << run;
        ASSERT_FALSE(gifts.empty()) << run;
        EXPECT_EQ(ServerStock(Wings), wingsAtStart + 1) << run;
        EXPECT_EQ(GivenToMimi(Wings), 1) << run;
        EXPECT_EQ(SoldAt(AtelierId, WingsProduct), 2) << run;
        EXPECT_EQ(ServerGp(), gpAtStart - orders.back().total_price() - gifts.back().total_price()) << run;
        EXPECT_EQ(model.Own().HavingCount(Wings), ServerStock(Wings)) << run;
    }

    int wingsAtStart = 0;
    std::int64_t gpAtStart = 0;
};

TEST_P(FaultLoopCreatorShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopCreatorShopJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
