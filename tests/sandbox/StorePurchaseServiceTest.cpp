#include "billing/billing.client.h"
#include "billing/store_purchase.client.h"
#include "engine/core/DateTime.h"
#include "sale/message/commonshop.pb.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/frame/StoreFront.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Verant::Pomlet {
namespace {

constexpr const char* Gp1200 = "island.pomlet.app.gp.a.tier.003"; // ¥1,220: 1,000 paid and 200 free GP, 1,200 points.
constexpr const char* Gp2650 = "island.pomlet.app.gp.a.tier.004"; // ¥2,440.
constexpr const char* Gp100 = "island.pomlet.app.gp.a.tier.001";  // ¥120.
constexpr const char* Plan = "island.pomlet.app.vox.a.tier.002";
constexpr const char* StepUp = "island.pomlet.app.gp.a.stepup.001";      // 1,000 paid and 200 free GP, once a month.
constexpr const char* FirstGarden = "island.pomlet.app.pack.a.tier.001"; // One a player: 500 GP and two goods.

struct Receipt {
    std::string receipt;
    std::string signature;
};

/// Players of the sample world who buy through the stand-in of the device's store.
class StorePurchaseServiceTest : public EngineTest {
protected:
    void SetUp() override { sandbox.SetTime(Engine::DateTime(2026, 5, 16, 1).UnixMilliseconds()); }

    std::string Reserve(SecondPlayer& player, const std::string& productId,
                        ::billing::AgeTier tier = ::billing::OVER_20)
    {
        ::billing::ReservePurchaseRequest request;
        request.set_product_id(productId);
        request.set_age_tier(tier);
        const auto reply = player.Send(::billing::StorePurchaseClient(player.Invoker()).Reserve(request));
        return reply->has_error_info() ? std::string() : reply->order_no();
    }

    /// What the store hands the game after it took the money.
    Receipt Buy(SecondPlayer& player, const std::string& productId, const std::string& orderNo)
    {
        Receipt bought;
        sandbox.Edit([&](Sandbox::Context& context) {
            const auto answer = Sandbox::StoreFront::Purchase(
                context,
                nlohmann::json{{"product", productId}, {"account", player.Mycode()}, {"order", orderNo}}.dump());
            const auto json = nlohmann::json::parse(answer.json);
            bought = {json.value("receipt", ""), json.value("signature", "")};
            context.Commit();
        });
        return bought;
    }

    static ::billing::RedeemReceiptRequest Redeeming(const Receipt& receipt)
    {
        ::billing::RedeemReceiptRequest request;
        request.set_receipt(receipt.receipt);
        request.set_signature(receipt.signature);
        return request;
    }

    std::string RefusalOfRedeem(SecondPlayer& player, const Receipt& receipt)
    {
        return player.RefusalOf(::billing::StorePurchaseClient(player.Invoker()).Redeem(Redeeming(receipt)));
    }

    std::int64_t Gp(SecondPlayer& player)
    {
        const auto wallet = player.State<stored::Wallet>();
        return wallet.paid_gp() + wallet.free_gp();
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
};

// A receipt of an order that the player reserved grants the product's GP and points once, from the server's list.
TEST_F(StorePurchaseServiceTest, AReceiptGrantsItsProductOnceAndIsRefusedWhenReplayed)
{
    const std::int64_t before = Gp(ann);
    const Receipt receipt = Buy(ann, Gp1200, Reserve(ann, Gp1200));
    const auto redeemed = ann.Send(::billing::StorePurchaseClient(ann.Invoker()).Redeem(Redeeming(receipt)));
    EXPECT_EQ(redeemed->product_id(), Gp1200);
    EXPECT_EQ(Gp(ann), before + 1200);
    EXPECT_EQ(redeemed->coin_info().zevozuz_amount().paid_amount() +
                  redeemed->coin_info().zevozuz_amount().free_amount(),
              before + 1200);
    EXPECT_EQ(ann.State<stored::StorePurchases>().gp_points(), 1200);

    EXPECT_EQ(RefusalOfRedeem(ann, receipt), "ReceiptUsed");
    EXPECT_EQ(Gp(ann), before + 1200);
}

// Nothing is granted for a receipt that the store did not sign as it stands, that another account bought, or that
// names no order the player reserved.
TEST_F(StorePurchaseServiceTest, ForgedOtherPlayersAndUnreservedReceiptsAreRefused)
{
    const std::int64_t annGp = Gp(ann);
    const std::int64_t benGp = Gp(ben);
    const Receipt honest = Buy(ann, Gp100, Reserve(ann, Gp100));
    Receipt forged = honest;
    nlohmann::json words = nlohmann::json::parse(honest.receipt);
    words["product"] = Gp2650;
    forged.receipt = words.dump();
    struct Case {
        const char* what;
        SecondPlayer& player;
        Receipt receipt;
        const char* refusal;
    };
    for (const Case& refused : {Case{"another product under the same signature", ann, forged, "ReceiptInvalid"},
                                Case{"another player's receipt", ben, honest, "ReceiptOfAnother"},
                                Case{"no order", ann, Buy(ann, Gp100, "order-0-0"), "ReceiptInvalid"}}) {
        EXPECT_EQ(RefusalOfRedeem(refused.player, refused.receipt), refused.refusal) << refused.what;
    }
    EXPECT_EQ(Gp(ann), annGp);
    EXPECT_EQ(Gp(ben), benGp);
    EXPECT_EQ(RefusalOfRedeem(ann, honest), "none");
    EXPECT_EQ(Gp(ann), annGp + 100);
}

// The server keeps what an age tier may spend in a Japanese calendar month; the next month starts afresh.
TEST_F(StorePurchaseServiceTest, AnAgeTiersMonthlyLimitIsKeptByTheServer)
{
    for (const char* product : {Gp2650, Gp2650}) // ¥4,880 of the ¥5,000 of the youngest.
        RefusalOfRedeem(ann, Buy(ann, product, Reserve(ann, product, ::billing::UNDER_15)));
    EXPECT_TRUE(Reserve(ann, Gp1200, ::billing::UNDER_15).empty());
    EXPECT_FALSE(Reserve(ann, Gp1200, ::billing::FROM_16_TO_19).empty());
    const std::string last = Reserve(ann, Gp100, ::billing::UNDER_15); // Exactly ¥5,000.
    ASSERT_FALSE(last.empty());
    RefusalOfRedeem(ann, Buy(ann, Gp100, last));
    EXPECT_TRUE(Reserve(ann, Gp100, ::billing::UNDER_15).empty());
    EXPECT_FALSE(Reserve(ann, Gp100, ::billing::OVER_20).empty());

    sandbox.SetTime(Engine::DateTime(2026, 5, 31, 15).UnixMilliseconds()); // June the 1st in Japan.
    EXPECT_FALSE(Reserve(ann, Gp2650, ::billing::UNDER_15).empty());
}

// The club's plan makes the player a member for a month, which every product list then tells; a member is not sold
// the plan again.
TEST_F(StorePurchaseServiceTest, ThePlanMakesTheBuyerAMember)
{
    EXPECT_EQ(RefusalOfRedeem(ann, Buy(ann, Plan, Reserve(ann, Plan))), "none");
    ::billing::ProductListRequest list;
    list.set_coin_no(1);
    const auto shop = ann.Send(::billing::BillingClient(ann.Invoker()).ProductList(list));
    EXPECT_TRUE(shop->has_vox_member_info());
    ASSERT_EQ(shop->subscription_product_list_size(), 1);
    EXPECT_TRUE(shop->subscription_product_list(0).active());
    EXPECT_TRUE(Reserve(ann, Plan).empty());
    EXPECT_FALSE(ben.Send(::billing::BillingClient(ben.Invoker()).ProductList(list))->has_vox_member_info());
}

// The step-up offer is sold once a month, however a client names it, and counts the months in a row.
TEST_F(StorePurchaseServiceTest, TheStepUpOfferIsSoldOnceAMonth)
{
    const std::int64_t gp = Gp(ann);
    ann.Send(::billing::StorePurchaseClient(ann.Invoker()).Redeem(Redeeming(Buy(ann, StepUp, Reserve(ann, StepUp)))));
    EXPECT_EQ(Gp(ann), gp + 1200);
    EXPECT_TRUE(Reserve(ann, StepUp).empty()) << "bought this month";
    EXPECT_FALSE(Reserve(ben, StepUp).empty()) << "another player's month is their own";
    sandbox.SetTime(Engine::DateTime(2026, 6, 16, 1).UnixMilliseconds());
    ann.Send(::billing::StorePurchaseClient(ann.Invoker()).Redeem(Redeeming(Buy(ann, StepUp, Reserve(ann, StepUp)))));
    EXPECT_EQ(ann.State<stored::StorePurchases>().step_up_months(), 2);
}

// A bundle's items go to the present box, its GP among them, and a bundle limited to one a player is not reserved
// again once bought.
TEST_F(StorePurchaseServiceTest, ABundleGoesToThePresentBoxWithinItsLimit)
{
    const std::int64_t gp = Gp(ann);
    const auto redeemed = ann.Send(::billing::StorePurchaseClient(ann.Invoker())
                                       .Redeem(Redeeming(Buy(ann, FirstGarden, Reserve(ann, FirstGarden)))));
    ASSERT_EQ(redeemed->add_items_size(), 3);
    EXPECT_EQ(redeemed->add_items(0).item_count(), 500);
    EXPECT_EQ(Gp(ann), gp);
    const auto box = ann.State<stored::Giftbox>();
    ASSERT_GE(box.gifts_size(), 3);
    EXPECT_EQ(box.gifts(box.gifts_size() - 3).qty(), 500);
    EXPECT_TRUE(Reserve(ann, FirstGarden).empty());
    EXPECT_FALSE(Reserve(ben, FirstGarden).empty());

    // Once the bundle shop has closed, none of its bundles is sold, however a client names it.
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& shops = context.EditWorld<::message::OpenCommonShopInfoReply>("masters/package-shops");
        for (auto& shop : *shops.mutable_open_shops())
            shop.set_close_at(context.Now() - 1);
    });
    EXPECT_TRUE(Reserve(ben, FirstGarden).empty());
    EXPECT_FALSE(Reserve(ben, Gp100).empty()) << "GP is sold all the same";
}

} // namespace
} // namespace Verant::Pomlet
