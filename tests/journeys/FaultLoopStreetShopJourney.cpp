#include "support/game/FaultLoopParkShop.h"

#include "app/derovershop/DeroverShopCartLayer.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopLayer.h"
#include "app/derovershop/DeroverShopPresentLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/derovershop/DeroverShopScene.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "engine/ui/controls/Toggle.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkScene;

/// The street shop: a new player at level 10 with GP follows the link to the pond in the evening, when its stand
/// sells, buys a cardigan through the cart and sends Mimi, a friend, a shirt in a wrap from the shirt's own page.
class FaultLoopStreetShopJourney : public FaultLoopParkShop {
protected:
    static constexpr const char* Stand = "3003-1-011-P";
    static constexpr const char* StandId = "pond-stand";
    static constexpr const char* Cardigan = "pond-cardigan";
    static constexpr const char* CardiganItem = "1001-1-021-F";
    static constexpr const char* Shirt = "pond-shirt";
    static constexpr const char* ShirtItem = "1001-1-023-F";
    static constexpr const char* Ribbon = "pond-wrap-ribbon";
    /// The stand's prices: a cardigan, and a shirt in the ribbon's wrap.
    static constexpr std::int64_t CardiganPrice = 200;
    static constexpr std::int64_t WrappedShirtPrice = 120 + 50;
    /// An evening in Japan, five minutes after the stand has opened: every run begins then, with hours to spare.
    static constexpr DateTime Evening = DateTime::FromUnixMilliseconds(1'778'922'300'000); // 2026-05-16 09:05 UTC

    void BeforeTheGame() override { SetDate(Evening); }

    void Begin() override { SignUpAsMimisFriend("stand"); }

    void ResetRun() override
    {
        // The stand's stock is every player's: each run finds it whole.
        WithTheStoreSales(StandId, [](stored::StreetStoreSales& sales) { sales.Clear(); });
        cardigansAtStart = ServerStock(CardiganItem);
        gpAtStart = ServerGp();
    }

    bool Bought() { return ServerStock(CardiganItem) > cardigansAtStart; }
    bool Given() { return GivenToMimi(ShirtItem) > 0; }

    bool AtTheGoal() override
    {
        return Bought() && Given() && Open<DeroverShopLayer>() && !Open<DeroverShopCartLayer>() &&
               !Open<DeroverShopItemDetailLayer>() && !Open<DeroverShopPresentLayer>() &&
               !Open<DeroverShopThanksCardLayer>() && !Open<DeroverShopPurchaseConfirmPopupLayer>() && !PopupShown();
    }

    const char* NextGoal() const override
    {
        return "a cardigan bought at the pond's stand and a shirt given to Mimi from it";
    }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/GetStreetStoreSchedule", "/GetDetail", "/Buy", "/BuyForGift"};
    }

    void StepOn() override
    {
        if (const Ref<DeroverShopThanksCardLayer> card = Open<DeroverShopThanksCardLayer>()) {
            if (card->IsEndAnimation())
                Answer("closeButton");
            else
                Advance(0.5);
        } else if (Open<DeroverShopPurchaseConfirmPopupLayer>()) {
            Answer("confirmButton");
        } else if (IsShown("FriendListLayer")) {
            ChooseFriend("ミミ");
        } else if (Open<DeroverShopPresentLayer>()) {
            InThePresent();
        } else if (Open<DeroverShopItemDetailLayer>()) {
            OnTheShirtsPage();
        } else if (Open<DeroverShopCartLayer>()) {
            InTheCart();
        } else if (const Ref<DeroverShopLayer> shop = Open<DeroverShopLayer>()) {
            AtTheStand(*shop);
        } else if (const Ref<ParkHandlerBase> room = Room()) {
            TapTheShop(*room, Stand, "the stand", [] { return static_cast<bool>(Open<DeroverShopLayer>()); });
        } else if (Scenes::FindAll<ParkScene>().empty() && Scenes::FindAll<DeroverShopScene>().empty() &&
                   IsShown("reloadButton") && !IsLoading()) {
            // The pond.
            IntoTheArea("AREA_001_03");
        } else {
            Wander();
        }
    }

    /// The stand's goods: a cardigan into the cart and the cart opened, then the shirt's page for the present.
    void AtTheStand(DeroverShopLayer& shop)
    {
        if (Bought() && Given()) {
            Advance(0.5);
        } else if (!Bought()) {
            if (IsShown("badgeObject")) {
                if (TapWhenStill("cartButton/button"))
                    StepUntil([&] { return Open<DeroverShopCartLayer>() || PopupShown(); }, 5);
            } else if (ShowGood(shop, Cardigan)) {
                TapWhenStill(TextOf(std::string(Cardigan) + "/count") == "0"
                                 ? std::string(Cardigan) + "/addButton"
                                 : std::string(Cardigan) + "/addCartButton");
            }
        } else if (ShowGood(shop, Shirt) && TapWhenStill(std::string(Shirt) + "/purchaseButton")) {
            StepUntil([&] { return Open<DeroverShopItemDetailLayer>() || PopupShown(); }, 10);
        }
    }

    /// Brings a good's cell into sight, its buttons where a touch reaches them: the goods grid keeps cells only for the
    /// goods near the sight.
    bool ShowGood(DeroverShopLayer& shop, const std::string& product)
    {
        if (TouchPointOf(product + "/purchaseButton") && TouchPointOf(product + "/addCartButton"))
            return true;
        if (!shop.ListController().ScrollTo(product))
            lastTrouble = Format("the stand lists no {0}", product);
        return false;
    }

    /// In the cart: one cardigan, bought.
    void InTheCart()
    {
        const std::string row = std::string("cart-") + Cardigan;
        if (Bought() || !IsShown(row)) {
            if (TapWhenStill("DeroverShopCartLayer/closeButton"))
                StepUntil([&] { return !Open<DeroverShopCartLayer>() || PopupShown(); }, 5);
        } else if (const std::string count = TextOf(row + "/count"); count != "1") {
            TapWhenStill(row + (count == "0" ? "/addButton" : "/subButton"));
        } else if (TapWhenStill("DeroverShopCartLayer/purchaseButton")) {
            StepUntil([&] { return Open<DeroverShopPurchaseConfirmPopupLayer>() || PopupShown(); }, 5);
        }
    }

    /// On the shirt's page: one shirt, as a present.
    void OnTheShirtsPage()
    {
        if (Given() || !Bought()) {
            if (TapWhenStill("DeroverShopItemDetailLayer/closeButton"))
                StepUntil([&] { return !Open<DeroverShopItemDetailLayer>() || PopupShown(); }, 5);
        } else if (TextOf("DeroverShopItemDetailLayer/counter/count") == "0") {
            TapWhenStill("DeroverShopItemDetailLayer/addButton");
        } else if (TapWhenStill("DeroverShopItemDetailLayer/presentButton")) {
            StepUntil([&] { return Open<DeroverShopPresentLayer>() || PopupShown(); }, 10);
        }
    }

    /// On the present's screen: Mimi chosen, the ribbon's wrap, and the shirt bought for her; once given, or with
    /// nothing to give, out.
    void InThePresent()
    {
        if (Given() || IsShown("DeroverShopPresentLayer/emptyMarker")) {
            if (TapWhenStill("DeroverShopPresentLayer/closeButton"))
                StepUntil([&] { return !Open<DeroverShopPresentLayer>() || PopupShown(); }, 5);
        } else if (!ShowsText("ミミ")) {
            if (TapWhenStill("friendSelectButton"))
                StepUntil([&] { return IsShown("FriendListLayer") || PopupShown(); }, 10);
        } else if (!Find<Engine::Toggle>(std::string(Ribbon) + "/toggle")->IsOn()) {
            TapWhenStill(std::string(Ribbon) + "/toggle");
        } else if (TapWhenStill("DeroverShopPresentLayer/presentButton")) {
            StepUntil([&] { return Open<DeroverShopPurchaseConfirmPopupLayer>() || PopupShown(); }, 10);
        }
    }

    void Answer(const char* button) { TapAndWaitGone(button, 10); }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // One cardigan bought and one shirt given, each paid once at the price that the server asked, and each
        // counted once against the stand's stock.
        const auto orders = sandbox.Requests(::streetstore::StreetStore::Buy);
        const auto gifts = sandbox.Requests(::streetstore::StreetStore::BuyForGift);
        ASSERT_FALSE(orders.empty()) << run;
        ASSERT_FALSE(gifts.empty()) << run;
        EXPECT_EQ(orders.back().total_price(), CardiganPrice) << run;
        EXPECT_EQ(gifts.back().total_price(), WrappedShirtPrice) << run;
        EXPECT_EQ(gifts.back().wrap_id(), Ribbon) << run;
        EXPECT_EQ(ServerStock(CardiganItem), cardigansAtStart + 1) << run;
        EXPECT_EQ(GivenToMimi(ShirtItem), 1) << run;
        EXPECT_EQ(SoldAt(StandId, Cardigan), 1) << run;
        EXPECT_EQ(SoldAt(StandId, Shirt), 1) << run;
        EXPECT_EQ(ServerGp(), gpAtStart - CardiganPrice - WrappedShirtPrice) << run;
        EXPECT_EQ(model.Own().HavingCount(CardiganItem), ServerStock(CardiganItem)) << run;
        EXPECT_EQ(model.Own().HavingCount(ShirtItem), ServerStock(ShirtItem)) << run;
    }

    int cardigansAtStart = 0;
    std::int64_t gpAtStart = 0;
};

TEST_P(FaultLoopStreetShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopStreetShopJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
