#include "support/game/FaultLoop.h"

#include "app/giftbox/GiftboxBulkPopup.h"
#include "app/giftbox/GiftboxListLayer.h"
#include "app/model/IUserModel.h"
#include "app/model/items/IUserItemModel.h"
#include "app/myshop/screens/MyShopLayer.h"
#include "app/myshop/screens/MyShopPopups.h"
#include "app/myshop/screens/MyShopReceiptLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/visit/PotVisitScene.h"
#include "engine/device/Input.h"
#include "myshop/myshop.client.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/game/SecondPlayer.h"

namespace Verant::Pomlet {

namespace {

/// A player's shop: the player buys a cardigan in Mimi's shop, lists a balloon in the own shop, which Kumo buys,
/// is shown the sale and takes the cardigan and the takings out of the gift box.
class FaultLoopShopJourney : public FaultLoop {
protected:
    static constexpr const char* Cardigan = "1001-1-021-F";
    /// Sold in no shop, so always listable; the player holds two, since the shop lists only what can be spared.
    static constexpr const char* Balloon = "1001-1-034-F";
    static constexpr const char* GpItem = "9100-0-001-CU";
    static constexpr int BalloonPrice = 1000;

    void Begin() override
    {
        sandbox.Edit([](Sandbox::Context& context) {
            for (auto& item : *context.EditWorld<stored::Inventory>("new-player").mutable_items())
                if (item.id() == Balloon)
                    item.set_stock(2);
        });
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        // Mimi's cardigan is for sale again whoever bought it before, and Kumo has GP to spend.
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& shop = context.PlayerByMycode("MIMI0001").State<stored::MyShop>();
            shop.set_sold_count_today(0);
            for (auto& product : *shop.mutable_products())
                if (product.item_id() == Cardigan) {
                    product.set_is_sold(false);
                    product.set_sold_at(0);
                    cardiganPrice = product.price();
                }
            context.PlayerByMycode("KUMO0003").State<stored::Wallet>().set_free_gp(5000);
        });
        AsAnother([&] { buyer = std::make_unique<SecondPlayer>(*this, sandbox, "kumo"); });
    }

    void ResetRun() override
    {
        sold = false;
        start = Holdings();
    }

    /// What each of the three holds of the cardigan, the balloon and GP: in the belongings, the wallet, the gift box
    /// and unsold in a shop.
    struct Holding {
        int cardigans = 0;
        int balloon = 0;
        std::int64_t gp = 0;
    };

    std::map<std::string, Holding> Holdings()
    {
        std::map<std::string, Holding> holdings;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const std::string& code : {mycode, std::string("MIMI0001"), std::string("KUMO0003")}) {
                const Sandbox::Player player = context.PlayerByMycode(code);
                Holding& holding = holdings[code];
                const auto count = [&](const std::string& id, std::int64_t quantity) {
                    if (id == Cardigan)
                        holding.cardigans += static_cast<int>(quantity);
                    else if (id == Balloon)
                        holding.balloon += static_cast<int>(quantity);
                    else if (id == GpItem)
                        holding.gp += quantity;
                };
                for (const auto& item : player.State<stored::Inventory>().items())
                    count(item.id(), item.stock());
                for (const auto& gift : player.State<stored::Giftbox>().gifts())
                    count(gift.item_id(), gift.qty());
                for (const auto& product : player.State<stored::MyShop>().products())
                    count(product.item_id(), product.is_sold() ? 0 : product.qty());
                holding.gp += player.State<stored::Wallet>().free_gp() + player.State<stored::Wallet>().paid_gp();
            }
        });
        return holdings;
    }

    stored::MyShop OwnShop() { return sandbox.State<stored::MyShop>(); }

    std::optional<::myshop::ProductInfo> ListedBalloon()
    {
        const stored::MyShop shop = OwnShop();
        for (const auto& product : shop.products())
            if (product.item_id() == Balloon)
                return product;
        return std::nullopt;
    }

    bool Bought() { return Holdings()[mycode].cardigans > start[mycode].cardigans; }
    bool Listed() { return ListedBalloon().has_value(); }
    bool Told()
    {
        const auto balloon = ListedBalloon();
        return balloon && balloon->is_sold() && !balloon->need_sold_effect();
    }
    /// The cardigan and the takings out of the gift box.
    bool Taken()
    {
        const auto gifts = sandbox.State<stored::Giftbox>().gifts();
        return std::ranges::none_of(
            gifts, [](const auto& gift) { return gift.item_id() == Cardigan || gift.item_id() == GpItem; });
    }

    bool AtTheGoal() override { return Bought() && Told() && Taken(); }

    const char* NextGoal() const override { return "the cardigan, the sale and the takings"; }

    std::vector<std::string_view> KeyCalls() const override
    {
        return {"/BuyItem", "/UpsertProduct", "/MyShopInfo", "/BulkOpen"};
    }

    bool ShowsOwnDialog() override
    {
        // The first listing of an event tells once which items may be listed.
        if (ShowsText("マイショップで販売するアイテムを選んでください"))
            return true;
        // A failure's popup and the takings' notice are popups of the same kind.
        if (Open<PopupLayer>())
            return ShowsText("プレゼントボックスに格納しました");
        return Open<MyShopItemConfirmLayer>() || Open<MyShopReceiptLayer>() || Open<GiftboxBulkPopup>();
    }

    void StepOn() override
    {
        // Kumo buys the balloon as soon as they stand in the shop.
        if (!sold) {
            if (const auto balloon = ListedBalloon(); balloon && !balloon->is_sold()) {
                ::myshop::BuyItemParam buy;
                buy.set_mycode(mycode);
                buy.set_product_idx(balloon->product_idx());
                buy.set_item_id(Balloon);
                buy.set_price(balloon->price());
                AsAnother([&] { buyer->Send(::myshop::MyShopClient(buyer->Invoker()).BuyItem(buy)); });
                sold = true;
            }
        }
        if (ShowsOwnDialog()) {
            AnswerDialog();
        } else if (const Ref<GiftboxListLayer> box = Open<GiftboxListLayer>()) {
            if (Taken() || !Told()) {
                if (TapWhenStill("GiftboxListLayer/closeButton"))
                    StepUntil([&] { return !Open<GiftboxListLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("bulkButton") && !StepUntil([&] { return Taken() || PopupShown(); }, 15)) {
                lastTrouble = "the gifts were asked for, but the server never gave them";
            }
        } else if (!Scenes::FindAll<PotVisitScene>().empty()) {
            InMimisShop();
        } else if (Open<MyShopLayer>()) {
            InOwnShop();
        } else if (IsShown("reloadButton") && !IsLoading()) {
            if (!Bought())
                VisitAFriend();
            else if (!Told())
                OpenShop("myShopButton");
            else if (TapWhenStill("menuColumn/giftboxButton"))
                StepUntil([&] { return Open<GiftboxListLayer>() || PopupShown(); }, 10);
        } else {
            Wander();
        }
    }

    /// The way's own confirmations and notices: yes to a purchase or a listing, past a receipt, OK to a notice.
    void AnswerDialog()
    {
        for (const char* button : {"okButton", "yesButton", "skipButton"}) {
            if (IsShown(button)) {
                if (TapWhenStill(button, Popups::Wait))
                    StepUntil([&] { return !IsShown(button) || PopupShown(); }, 5);
                return;
            }
        }
        Advance(0.5);
    }

    void OpenShop(const char* button)
    {
        if (TapWhenStill(button) && !StepUntil([&] { return Open<MyShopLayer>() || PopupShown(); }, 10))
            lastTrouble = "the shop's button was tapped, but no shop came";
    }

    /// On Mimi's island: her shop, the cardigan and its purchase; or, bought, home again.
    void InMimisShop()
    {
        const bool shopOpen = static_cast<bool>(Open<MyShopLayer>());
        if (Bought()) {
            if (shopOpen) {
                if (TapWhenStill("MyShopLayer/closeButton"))
                    StepUntil([&] { return !Open<MyShopLayer>() || PopupShown(); }, 5);
            } else if (TapWhenStill("backButton")) {
                StepUntil([&] { return Scenes::FindAll<PotVisitScene>().empty() || PopupShown(); }, 10);
            }
            return;
        }
        if (!shopOpen) {
            if (!IsShown("myShopButton")) {
                lastTrouble = "Mimi's island has not opened yet";
                Advance(0.5);
                return;
            }
            OpenShop("myShopButton");
            return;
        }
        if (IsShown("buyButton")) {
            if (TapWhenStill("buyButton") &&
                !StepUntil([&] { return Open<MyShopItemConfirmLayer>() || Bought() || PopupShown(); }, 10))
                lastTrouble = "the cardigan's purchase was tapped, but nothing came";
            return;
        }
        if (TapWhenStill(Cardigan))
            StepUntil([&] { return IsShown("buyButton") || PopupShown(); }, 5);
    }

    /// In the own shop: the balloon listed at their price; or, listed and sold, the receipt; then out again.
    void InOwnShop()
    {
        if (Told()) {
            if (TapWhenStill("MyShopLayer/closeButton"))
                StepUntil([&] { return !Open<MyShopLayer>() || PopupShown(); }, 5);
            return;
        }
        if (Listed()) {
            // The sale shows at the shop's next look. A tap on the reload while the listing's detail and its toast
            // still come and go sends none, so the tap waits for them; one that still sends none is made again.
            if (!StepUntil([&] { return StillPending().empty() || PopupShown(); }, 10)) {
                lastTrouble = "the listing's screens never came to rest";
                return;
            }
            const std::size_t looks = sandbox.Requests(::myshop::MyShop::MyShopInfo).size();
            if (!PopupShown() && TapWhenStill("reloadButton") &&
                StepUntil([&] { return sandbox.Requests(::myshop::MyShop::MyShopInfo).size() > looks || PopupShown(); },
                          1))
                StepUntil([&] { return Told() || ShowsOwnDialog() || PopupShown(); }, 10);
            return;
        }
        // A detail left half done by a failure is closed, and the listing starts again from the belongings.
        if (IsShown("confirmSellButton")) {
            PressBack();
            return;
        }
        if (TouchPointOf(Balloon)) {
            // Its detail asks the server, which may fail. The price is typed as the player types it, once the
            // keyboard's cover is tapped away.
            Tap(Balloon);
            if (!StepUntil([&] { return IsShown("hideButton") || PopupShown(); }, 10)) {
                lastTrouble = "the balloon was tapped, but its detail never came";
                return;
            }
            if (PopupShown())
                return;
            Advance(0.5);
            if (!TapWhenStill("hideButton") || !TypeWhenStill("priceInput/field", Format("{0}", BalloonPrice)))
                return;
            Input::Send(KeyInput{Key::Enter});
            Advance(0.5);
            if (TapWhenStill("confirmSellButton"))
                StepUntil([&] { return Open<MyShopItemConfirmLayer>() || Listed() || PopupShown(); }, 10);
            return;
        }
        if (TapWhenStill("sellButton"))
            StepUntil([&] { return TouchPointOf(Balloon) || ShowsOwnDialog() || PopupShown(); }, 10);
    }

    void ExpectTheWayHeld(std::string_view run, const IUserModel& model) override
    {
        // The cardigan goes from Mimi to the player and the balloon from the player to Kumo, each paid for once, less
        // the shop's tenth that is gone.
        auto end = Holdings();
        const auto takings = [](std::int64_t price) { return price - price / 10; };
        EXPECT_EQ(end[mycode].cardigans, start[mycode].cardigans + 1) << run;
        EXPECT_EQ(end["MIMI0001"].cardigans, start["MIMI0001"].cardigans - 1) << run;
        EXPECT_EQ(end[mycode].balloon, start[mycode].balloon - 1) << run;
        EXPECT_EQ(end["KUMO0003"].balloon, start["KUMO0003"].balloon + 1) << run;
        EXPECT_EQ(end[mycode].gp, start[mycode].gp - cardiganPrice + takings(BalloonPrice)) << run;
        EXPECT_EQ(end["MIMI0001"].gp, start["MIMI0001"].gp + takings(cardiganPrice)) << run;
        EXPECT_EQ(end["KUMO0003"].gp, start["KUMO0003"].gp - BalloonPrice) << run;
        EXPECT_EQ(model.Own().HavingCount(Cardigan), ServerStock(Cardigan)) << run;
        EXPECT_EQ(model.Own().HavingCount(Balloon), ServerStock(Balloon)) << run;
    }

    std::string mycode;
    std::int64_t cardiganPrice = 0;
    std::unique_ptr<SecondPlayer> buyer;
    bool sold = false;
    std::map<std::string, Holding> start;
};

TEST_P(FaultLoopShopJourney, EachCallOnTheWayMayFailOrLoseItsAnswerAndEachActIsDoneOnce)
{
    RunTheLoop();
}

INSTANTIATE_TEST_SUITE_P(Shares, FaultLoopShopJourney, ::testing::Range(0, 2));

} // namespace

} // namespace Verant::Pomlet
