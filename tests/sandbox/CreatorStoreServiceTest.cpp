/*
 * Calls a creator's street store through its RPC client and checks both the replies and the player
 * state the sandbox stores. Small builders make the requests, Reply awaits an answer that should
 * succeed, and RefusalOf gives the error name of a call that should fail. Frequent-buyer standing
 * comes from a bundle purchase written straight into the stored state, so each test can check the
 * same call before and after it.
 */
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/billing.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "streetstore/streetstore.client.h"
#include "support/game/SignedInTest.h"

namespace Verant::Pomlet {
namespace {

/// Kurumi's atelier, a guest creator's store, with a player who holds 1,000 GP.
class CreatorStoreServiceTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        sandbox.EditPlayer([](Sandbox::Player player) {
            // With no paid GP, a purchase can only draw on the free balance, which is the one Gp()
            // reads.
            player.State<stored::Wallet>().set_paid_gp(0);
            player.State<stored::Wallet>().set_free_gp(1000);
        });
    }

    auto Reply(const auto& call) { return Await(call.Response()); }

    static ::streetstore::GetDetailRequest Atelier()
    {
        ::streetstore::GetDetailRequest request;
        request.set_store_id("CREATOR_SHOP_01");
        return request;
    }

    // The caller names the total, so a test can offer a price the store should refuse.
    static ::streetstore::BuyRequest Wings(int total)
    {
        ::streetstore::BuyRequest request;
        request.set_store_id("CREATOR_SHOP_01");
        request.set_term_id("CT1");
        (*request.mutable_product_id_to_qty_map())["kurumi-wings"] = 1;
        request.set_total_price(total);
        return request;
    }

    static ::streetstore::ReceiveNoveltyRequest Souvenir()
    {
        ::streetstore::ReceiveNoveltyRequest request;
        request.set_term_id("CT1");
        request.set_novelty_id("kurumi-souvenir");
        return request;
    }

    void BuyTheEnjoyPack()
    {
        // Writing the purchase into the state spends no GP, so the balance is still 1000
        // afterwards.
        sandbox.EditPlayer([](Sandbox::Player player) {
            (*player.State<stored::StorePurchases>().mutable_bundles_bought())["pack-creators-enjoy"] = 1;
        });
    }

    std::int64_t Gp() { return sandbox.State<stored::Wallet>().free_gp(); }

    ::streetstore::StreetStoreClient store{invoker};
};

TEST_F(CreatorStoreServiceTest, TheFirstDetailOfATermIsTheFirstVisitAndCarriesTheCreator)
{
    const auto first = Reply(store.GetDetail(Atelier()));
    EXPECT_TRUE(first->is_first_visit());
    EXPECT_EQ(first->term_id(), "CT1");
    EXPECT_FALSE(first->vip_info().is_vip());
    EXPECT_EQ(first->vip_info().product_discount(), 35);
    EXPECT_EQ(first->header_info().hom_object_id(), "3003-1-013-P");
    EXPECT_EQ(first->welcome_tsushin_asset_name(), "kurumi");
    EXPECT_FALSE(first->owner_info().name().empty());
    // The same request again: the first call has already used up the first visit.
    EXPECT_FALSE(Reply(store.GetDetail(Atelier()))->is_first_visit());
}

TEST_F(CreatorStoreServiceTest, AFrequentBuyerPaysTheLoweredPriceAndNoOtherTotalPasses)
{
    // Not yet a frequent buyer, so the lowered price is refused.
    EXPECT_EQ(RefusalOf(store.Buy(Wings(130))), "StreetStorePriceChanged");
    BuyTheEnjoyPack();
    ::streetstore::GetVipStatusRequest status;
    status.set_term_id("CT1");
    EXPECT_TRUE(Reply(store.GetVipStatus(status))->vip_info().is_vip());
    // 200 less 35 percent is 130, so the full price no longer matches once the discount applies.
    EXPECT_EQ(RefusalOf(store.Buy(Wings(200))), "StreetStorePriceChanged");
    // Neither refused purchase took anything; the accepted one then leaves 1000 - 130 = 870.
    EXPECT_EQ(Gp(), 1000);
    EXPECT_TRUE(Reply(store.Buy(Wings(130)))->diff_list().empty());
    EXPECT_EQ(Gp(), 870);
}

TEST_F(CreatorStoreServiceTest, TheSouvenirGoesOnceToAFrequentBuyerIntoThePresentBox)
{
    EXPECT_EQ(RefusalOf(store.ReceiveNovelty(Souvenir())), "StreetStoreNotVip");
    BuyTheEnjoyPack();
    // The box may already hold gifts, so the souvenir is looked for at the old count, the index
    // just past them.
    const int before = sandbox.State<stored::Giftbox>().gifts_size();
    EXPECT_TRUE(Reply(store.ReceiveNovelty(Souvenir()))->success());
    EXPECT_EQ(RefusalOf(store.ReceiveNovelty(Souvenir())), "StreetStoreNoveltyReceived");
    const auto box = sandbox.State<stored::Giftbox>();
    // Exactly one more gift shows that the refused second claim added nothing, and the assertion
    // stops the test before an index out of range is read.
    ASSERT_EQ(box.gifts_size(), before + 1);
    EXPECT_EQ(box.gifts(before).item_id(), "1002-1-030-F");
    EXPECT_TRUE(Reply(store.GetDetail(Atelier()))->vip_info().vip_novelty_info().is_received());
}

} // namespace
} // namespace Verant::Pomlet
