#include "app/park/room/ParkRoomPlayers.h"
#include "support/game/FaultLoop.h"
#include "support/game/ParkGameJourney.h"

#include "app/creatorshop/CreatorShopItemDetailLayer.h"
#include "app/creatorshop/CreatorShopLayer.h"
#include "app/creatorshop/CreatorShopPresentLayer.h"
#include "app/creatorshop/CreatorShopScene.h"
#include "app/creatorshop/CreatorShopThanksCardLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "sandbox/services/FriendRules.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The creator shop: a new player at level 10 with GP walks from the island into the park's square and into Kurumi's
/// atelier, passes her first talk, buys butterfly wings and gives Mimi, a friend, another pair as a present.
class FaultLoopCreatorShopJourney : public FaultLoop {
protected:
    static constexpr const char* Atelier = "3003-1-012-P";
    static constexpr const char* AtelierId = "CREATOR_SHOP_01";
    static constexpr const char* Wings = "1001-1-036-F";
    static constexpr const char* WingsProduct = "kurumi-wings";
    static constexpr const char* Mimi = "MIMI0001";

    void Begin() override
    {
        sandbox.Edit([](Sandbox::Context& context) {
            auto& wallet = context.EditWorld<stored::Wallet>("new-player");
            wallet.set_paid_gp(0);
            wallet.set_free_gp(1000);
            context.EditWorld<stored::Profile>("new-player").mutable_level()->set_level(10);
        });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        // A present asks for a transfer ID and a friend.
        sandbox.EditPlayer([&](Sandbox::Player self) {
            mycode = self.Mycode();
            self.Account().set_login_id(Format("giver-{0}", mycode));
        });
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(mycode), context.PlayerByMycode(Mimi), context.Now());
        });
    }

    /// The pairs of wings that wait in Mimi's gift box from the player.
    int GivenToMimi()
    {
        int pairs = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& gift : context.PlayerByMycode(Mimi).State<stored::Giftbox>().gifts())
                pairs += gift.mycode() == mycode && gift.item_id() == Wings ? static_cast<int>(gift.qty()) : 0;
        });
        return pairs;
    }

    void ResetRun() override
    {
        // The atelier's stock is every player's: each run finds it whole.
        WithTheStoreSales(AtelierId, [](stored::StreetStoreSales& sales) { sales.Clear(); });
        wingsAtStart = ServerStock(Wings);
        const auto wallet = sandbox.State<stored::Wallet>();
        gpAtStart = wallet.free_gp() + wallet.paid_gp();
    }

    bool Bought() { return ServerStock(Wings) > wingsAtStart; }
    bool Given() { return GivenToMimi() > 0; }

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

    static Ref<ParkHandlerBase> Room()
    {
        const auto parks = Scenes::FindAll<ParkScene>();
        const Ref<ParkHandlerBase> room = parks.empty() ? nullptr : parks.front()->Handler();
        return room && room->Players().IsSelfReady() && room->GetChatRoomHandler()->IsJoined() ? room : nullptr;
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
            TapTheAtelier(*room);
        } else if (Scenes::FindAll<ParkScene>().empty() && IsShown("reloadButton") && !IsLoading()) {
            // The square, by the link that the park's map follows.
            WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_01");
            StepUntil([&] { return Room() || PopupShown(); }, 20);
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

    /// In the square: the atelier, where a player sees it, with the room's figures stood still.
    void TapTheAtelier(const ParkHandlerBase& room)
    {
        StandStill(room);
        const auto point = []() -> std::optional<Vec2> {
            const Ref<ParkHandlerBase> shown = Room();
            const auto at = shown ? ObjectPoint(*shown, Atelier) : std::nullopt;
            return at && ReachesTheRoom(*at) ? at : std::nullopt;
        };
        if (TapWhenStill(point, "the atelier", Popups::Stop) &&
            !StepUntil([&] { return !Scenes::FindAll<CreatorShopScene>().empty() || PopupShown(); }, 15))
            lastTrouble = "the atelier was tapped, but its shop did not open";
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One pair bought and one given, each paid once at the price that the server asked.
        const auto orders = sandbox.Requests(::streetstore::StreetStore::Buy);
        const auto gifts = sandbox.Requests(::streetstore::StreetStore::BuyForGift);
        ASSERT_FALSE(orders.empty()) << run;
        ASSERT_FALSE(gifts.empty()) << run;
        EXPECT_EQ(ServerStock(Wings), wingsAtStart + 1) << run;
        EXPECT_EQ(GivenToMimi(), 1) << run;
        EXPECT_EQ(SoldAt(AtelierId, WingsProduct), 2) << run;
        const auto wallet = sandbox.State<stored::Wallet>();
        EXPECT_EQ(wallet.free_gp() + wallet.paid_gp(),
                  gpAtStart - orders.back().total_price() - gifts.back().total_price())
            << run;
        EXPECT_EQ(model.Own().HavingCount(Wings), ServerStock(Wings)) << run;
    }

    std::string mycode;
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
