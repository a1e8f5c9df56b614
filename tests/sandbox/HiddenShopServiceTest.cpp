/*
 * Plays a player's visits to the sandbox's hidden shop through the store and storage clients, and
 * checks what the shop shows, sells and refuses. The tests set wallets and storage straight in the
 * sandbox, send their requests as a client would, then read the sandbox's state back to see what
 * was paid and received. The stain's place is worked out from the sandbox's clock rather than
 * written down. Purchases leave traces, such as the amount bought, the shared stock and a spent
 * receive id, so the order of the steps within a test matters.
 */
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "master/all_master.client.h"
#include "pomlet/storage.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/HiddenShopRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/storage.pb.h"
#include "store/store.client.h"
#include "support/game/SecondPlayer.h"
#include "support/game/SignedInTest.h"

namespace Verant::Pomlet {
namespace {

constexpr const char* Store = "hidden-shop";

/// A player with 5,000 dd who came by the day's stain.
class HiddenShopServiceTest : public SignedInTest {
protected:
    HiddenShopServiceTest()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            // Paid dd is zeroed as well, so that Dd(), which adds both kinds, starts at exactly
            // 5000.
            player.State<stored::Wallet>().set_free_dd(5000);
            player.State<stored::Wallet>().set_paid_dd(0);
        });
    }

    ::store_enum::StainLocation Today() const
    {
        // Worked out anew at each call from the sandbox's present day, so it follows the sandbox's
        // clock.
        return Sandbox::HiddenShopRules::StainOn(Sandbox::GameDay(sandbox.Now()));
    }

    Ref<const ::store::StoreDetailReply> Detail(::store_enum::StainLocation location,
                                                ::store_enum::FixedStainLocation fixed = {})
    {
        ::store::StoreGetRequest request;
        request.set_store_id(Store);
        request.set_stain_location(location);
        request.set_fixed_stain_location(fixed);
        return Reply(store.GetDetail(request));
    }

    // The total is the price that the buyer expects to pay for the whole order, not for one piece;
    // a test can pass a wrong one to be refused.
    static ::store::StoreBuyRequest Order(const std::string& productId, int count, int total)
    {
        ::store::StoreBuyRequest order;
        (*order.mutable_product_id_to_qty_map())[productId] = count;
        order.set_total_price(total);
        return order;
    }

    // Free and paid dd together, so the checks hold whichever of the two a purchase draws on.
    std::int64_t Dd()
    {
        const auto wallet = sandbox.State<stored::Wallet>();
        return wallet.free_dd() + wallet.paid_dd();
    }

    ::store::StoreClient store{invoker};
    ::pomlet::StorageClient storage{invoker};
};

TEST_F(HiddenShopServiceTest, TheShopSellsOnlyThroughTheStainInForce)
{
    const auto open = Detail(Today());
    EXPECT_EQ(open->product_info_list_size(), 4);
    EXPECT_EQ(open->product_pomlet_list_size(), 2);
    const std::int64_t tomorrow = Sandbox::HiddenShopRules::DayStart(Sandbox::GameDay(sandbox.Now()) + 1);
    EXPECT_EQ(open->yamishop_info().close_date(), tomorrow);
    // The term's end is inclusive, one unit before the next day starts, while the close date is
    // that start itself.
    EXPECT_EQ(open->product_info_list(0).term().end_time(), tomorrow - 1);

    EXPECT_EQ(Detail(::store_enum::STAIN_LOCATION_NONE, ::store_enum::SUB_MENU_LIST)->product_info_list_size(), 4)
        << "the side menu's stain is always there";
    // Picks a place that is surely not today's: SETTING, or ETC on a day when SETTING is in force.
    const auto elsewhere = Detail(Today() == ::store_enum::SETTING ? ::store_enum::ETC : ::store_enum::SETTING);
    EXPECT_EQ(elsewhere->product_info_list_size(), 0);
    EXPECT_EQ(elsewhere->product_pomlet_list_size(), 0);
    EXPECT_FALSE(elsewhere->yamishop_info().not_found_text().empty());
}

TEST_F(HiddenShopServiceTest, ThePlayersSettingsCarryTheMovingScheduleAndTheFixedStain)
{
    const auto masters = Reply(::master::AllMasterClient(invoker).GetAllMasterData({}));
    const auto& setting = masters->client_setting().yami_shop_setting();
    ASSERT_FALSE(setting.stain_schedule_list().empty());
    int inForce = 0;
    for (const auto& entry : setting.stain_schedule_list())
        if (entry.start_time() <= sandbox.Now() && sandbox.Now() <= entry.end_time()) {
            // Both ends of an entry count as within it, so a count of exactly one shows that
            // entries neither overlap nor leave a gap at this moment.
            ++inForce;
            EXPECT_EQ(entry.location(), Today());
        }
    EXPECT_EQ(inForce, 1);
    ASSERT_EQ(setting.fixed_stain_list_size(), 1);
    EXPECT_EQ(setting.fixed_stain_list(0).location(), ::store_enum::SUB_MENU_LIST);
}

TEST_F(HiddenShopServiceTest, AnOrderIsSoldWholeAtTheDaysPriceOrRefusedWhole)
{
    Detail(Today());
    // The wings sell at their discount, three at most to one player, from a stock of five that all players share.
    const struct {
        int count, total;
        // One wing costs 500. Two for 2000 is the wrong total, as they cost 1000; four for 2000 is
        // priced rightly, so what stops it is the limit of three.
        const char* refusal;
    } refused[] = {{2, 2000, "PriceChanged"}, {4, 2000, "BuyLimitOver"}, {0, 0, "BADREQUEST"}};
    for (const auto& row : refused) {
        const std::string code = RefusalOf(store.Buy(Order("hidden-wings", row.count, row.total)));
        // An order of nothing may be refused with any code, so this row checks just that it was
        // refused.
        if (std::string(row.refusal) == "BADREQUEST")
            EXPECT_NE(code, "none");
        else
            EXPECT_EQ(code, row.refusal) << row.count;
    }
    EXPECT_EQ(Dd(), 5000) << "a refused order takes nothing";

    Reply(store.Buy(Order("hidden-wings", 2, 1000)));
    EXPECT_EQ(Dd(), 4000);
    // Two already bought and two more make four, over the limit of three, though three are still
    // in stock.
    EXPECT_EQ(RefusalOf(store.Buy(Order("hidden-wings", 2, 1000))), "BuyLimitOver");

    // Another player takes what is left but one; the stock is theirs too.
    SecondPlayer mimi(*this, sandbox, SecondPlayer::NewAccount);
    mimi.Edit([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(5000); });
    mimi.Send(::store::StoreClient(mimi.Invoker()).Buy(Order("hidden-wings", 2, 1000)));
    const auto stock = Reply(store.GetStockedInfo([] {
        ::store::StoreGetRequest request;
        request.set_store_id(Store);
        return request;
    }()));
    // Five in stock, less two for each of the two players, leaves one.
    EXPECT_EQ(stock->stock_list().at("hidden-wings").stock_count(), 1);
    EXPECT_EQ(stock->stock_list().at("hidden-dress").stock_status(), ::store_enum::INFINITE_STOCK);
    // This order breaks the player's limit too, but with one left in stock the answer is now
    // SoldOut: the stock's refusal goes before the limit's.
    EXPECT_EQ(RefusalOf(store.Buy(Order("hidden-wings", 2, 1000))), "SoldOut");
    // Seven dresses at 800 come to 5600, more than the 4000 left; their stock is endless, so it
    // cannot be what refuses them.
    EXPECT_EQ(RefusalOf(store.Buy(Order("hidden-dress", 7, 5600))), "VereraShortage");
    EXPECT_EQ(Dd(), 4000);
}

TEST_F(HiddenShopServiceTest, ACreatureIsBoughtOnlyAsOneOfThoseOfferedAndComesIntoStorage)
{
    Detail(Today());
    ::pomlet::GetReceivablePomletListRequestParam ask;
    ask.set_pomlet_id("006-y-000");
    ask.set_receive_type(::pomlet_enum::RtBuyYamiShop);
    // The offers must be asked for first, since a purchase names one of them by its receive id.
    const auto offered = Reply(storage.GetReceivablePomletList(ask));
    ASSERT_EQ(offered->list_size(), 3);
    const int before = sandbox.State<stored::Creatures>().pomlets_size();

    ::store::BuyPomletRequest buy;
    buy.set_product_id("hidden-shade-pom");
    // The price is right here and the receive id is not; below it is the other way round, so each
    // refusal has one cause.
    buy.set_receive_id("receive-of-another-shop");
    buy.set_price(2400);
    EXPECT_EQ(RefusalOf(store.BuyPomlet(buy)), "ReceiveNotFound");
    buy.set_receive_id(offered->list(0).receive_id());
    buy.set_price(3000);
    EXPECT_EQ(RefusalOf(store.BuyPomlet(buy)), "PriceChanged");

    // Full cages and a short wallet are answers, not refusals, and take nothing.
    sandbox.EditPlayer([before](Sandbox::Player player) { player.State<stored::Creatures>().set_slot_count(before); });
    buy.set_price(2400);
    EXPECT_EQ(Reply(store.BuyPomlet(buy))->error_code(), ::store_enum::EmptySlotNotExist);
    sandbox.EditPlayer([before](Sandbox::Player player) {
        // Room is made before the wallet is cut to 100, so that the price of 2400 is what stops
        // the purchase now.
        player.State<stored::Creatures>().set_slot_count(before + 5);
        player.State<stored::Wallet>().set_free_dd(100);
    });
    EXPECT_EQ(Reply(store.BuyPomlet(buy))->error_code(), ::store_enum::CoinNotEnough);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), before);

    sandbox.EditPlayer([](Sandbox::Player player) { player.State<stored::Wallet>().set_free_dd(5000); });
    EXPECT_EQ(Reply(store.BuyPomlet(buy))->error_code(), ::store_enum::StoreBuyPomletError_None);
    // 5000 less the one price of 2400: the failed attempts before it cost nothing.
    EXPECT_EQ(Dd(), 2600);
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets_size(), before + 1);
    // The newborn is added at the end, so the old count is its index.
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(before).pomlet_id(), "006-y-000");
    // The same request again, with 2600 dd and free slots still there, fails on its spent receive
    // id alone.
    EXPECT_EQ(RefusalOf(store.BuyPomlet(buy)), "ReceiveNotFound") << "the one bought waits no more";
}

} // namespace
} // namespace Verant::Pomlet
