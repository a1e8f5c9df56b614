/*
 * Checks the street calls of the park against a sandbox server: events, stores, drops and treasure
 * hunts. A test edits the world's named documents, such as "street-drops" or "treasure-hunts",
 * then calls the server as a client would and compares the reply with the player's stored
 * inventory, wallet and gift box. Drops and finds also need a seat in the right room, which
 * StandIn takes first. The store tests derive from the same fixture but stop the clock, and they
 * share one stock per store term among all players.
 */
#include "app/network/GrpcClientException.h"
#include "app/network/RequestKey.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/DateTime.h"
#include "engine/net/RpcError.h"
#include "gacha/luckybag.client.h"
#include "giftbox/giftbox.client.h"
#include "luckyjumbo/luckyjumbo.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/street.pb.h"
#include "street/streetdropitem.client.h"
#include "streetstore/streetstore.client.h"
#include "support/game/SecondPlayer.h"
#include "support/game/SignedInTest.h"
#include "treasurehunt/treasurehunt.client.h"
#include "user/user.client.h"

#include <algorithm>
#include <map>
#include <optional>

namespace Verant::Pomlet {
namespace {

constexpr const char* Apple = "8000-1-001-FO";
// As a drop's direct reward this item is paid into the wallet's free GP and not counted in the
// inventory; sent to the present box, it waits there under this id.
constexpr const char* Gp = "9100-0-001-CU";

/// The calls that every room of the park makes as it loads, and the drops and treasure hunts of its streets.
class StreetServicesTest : public SignedInTest {
protected:
    using SignedInTest::SignedInTest;

    int Stock(const std::string& itemId)
    {
        // The inventory is kept in a local because `found` points into it. An item the player has
        // never held counts as 0, so tests can compare before and after without a special case.
        const auto inventory = sandbox.State<stored::Inventory>();
        const auto found =
            std::ranges::find_if(inventory.items(), [&](const auto& item) { return item.id() == itemId; });
        return found == inventory.items().end() ? 0 : found->stock();
    }

    /// A drop in the first area of the street that gives two apples and 30 GP, lying from `start` to `end`.
    void LayDrop(const std::string& id, std::int64_t start, std::int64_t end)
    {
        // The drop is added beside those the world already has, so a test that lists drops has to
        // filter by id. A `start` or `end` of 0 leaves that side of the term open.
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& drop =
                *context.EditWorld<::street::GetStreetDropItemInfoResponse>("street-drops").add_street_drop_item_list();
            drop.set_street_drop_item_event_id(id);
            drop.set_gate_id("GATE_001");
            drop.set_area_id("AREA_001_01");
            drop.set_object_item_id("8512-1-001-P");
            drop.set_start_time(start);
            drop.set_end_time(end);
            for (const auto& [item, count] : {std::pair{Apple, 2}, std::pair{Gp, 30}}) {
                auto& reward = *drop.add_reward_list();
                reward.mutable_reward()->set_item_id(item);
                reward.mutable_reward()->set_quantity(count);
            }
        });
    }

    /// Takes a seat in a room of the area, as the game does on walking in.
    void StandIn(const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        Reply(::roadmap::RoadMapClient(invoker).DirectJoinChatRoom(request));
    }

    /// What waits in the player's gift box, by item.
    std::map<std::string, int> Gifts()
    {
        // Several gifts of one item are summed, so the map tells how much waits but not in how
        // many parcels.
        std::map<std::string, int> gifts;
        const auto box = sandbox.State<stored::Giftbox>();
        for (const auto& gift : box.gifts())
            gifts[gift.item_id()] += gift.qty();
        return gifts;
    }

    static ::street::PickUpStreetDropItemRequest PickUp(const std::string& id)
    {
        ::street::PickUpStreetDropItemRequest request;
        request.set_street_drop_item_event_id(id);
        return request;
    }

    /// The park's islands' items whose ids begin so, each as its island and its id.
    std::vector<std::string> Standing(std::string_view prefix)
    {
        // Entries keep the order of the reply, island by island, so comparing the result with a
        // vector checks the order as well as the items.
        std::vector<std::string> standing;
        const auto islands = Reply(::roadmap::RoadMapClient(invoker).GetChatIslandMasterInfo({}));
        for (const auto& island : islands->iland_list())
            for (const auto& item : island.equip_items())
                if (item.item_id().starts_with(prefix))
                    standing.push_back(island.iland_id() + " " + item.item_id());
        return standing;
    }

    ::street::StreetDropItemClient drops{invoker};
    ::treasurehunt::TreasureHuntClient hunts{invoker};
};

TEST_F(StreetServicesTest, ARoomLoadIsAnsweredEvenWhereTheWorldHasNoEvents)
{
    // The two events share the name "street-events" but are separate messages told apart by type,
    // so each has to be cleared on its own.
    sandbox.Edit([](Sandbox::Context& context) {
        context.EditWorld<::luckybag::StreetInfoReply>("street-events").Clear();
        context.EditWorld<::luckyjumbo::StreetInfoReply>("street-events").Clear();
    });
    // With no event set, the calls answer with default values, a start of 0 and an empty area, and
    // do not fail.
    EXPECT_EQ(Reply(::luckybag::LuckyBagClient(invoker).GetStreetInfoRequest({}))->start_at(), 0);
    EXPECT_TRUE(Reply(::luckyjumbo::LuckyJumboClient(invoker).GetLuckyJumboStreetInfo({}))->area_id().empty());
    EXPECT_NO_THROW(Reply(::streetstore::StreetStoreClient(invoker).GetStreetStoreSchedule({})));
    EXPECT_NO_THROW(Reply(::user::UserClient(invoker).GetNextLevelUpRewardInfo({})));
    EXPECT_NO_THROW(Reply(drops.GetStreetDropItemInfo({})));
    EXPECT_NO_THROW(Reply(hunts.GetTreasureHuntInfo({})));
}

TEST_F(StreetServicesTest, StreetStoresAreListedFromTheirAnnouncementUntilTheyAreTakenAway)
{
    const std::int64_t now = sandbox.Now();
    sandbox.Edit([&](Sandbox::Context& context) {
        auto& schedule = context.EditWorld<::streetstore::StreetStoreScheduleReply>("street-stores");
        // Only these: the sample world's own stores of fixed terms stand all year.
        schedule.clear_store_info_list();
        // Only the announcement and the removal time are set. "soon" lies a minute ahead, far
        // beyond what the running clock covers during the call; "closed" is between its two times;
        // "gone" is removed at `now` itself.
        for (const auto& [id, announced, gone] :
             {std::tuple{"soon", now + 60'000, now + 90'000}, std::tuple{"closed", now - 9000, now + 60'000},
              std::tuple{"gone", now - 9000, now}}) {
            auto& store = *schedule.add_store_info_list();
            store.set_store_id(id);
            store.set_pre_start_at(announced);
            store.set_complete_end_at(gone);
        }
    });
    const auto listed = Reply(::streetstore::StreetStoreClient(invoker).GetStreetStoreSchedule({}));
    std::vector<std::string> ids;
    for (const auto& store : listed->store_info_list())
        if (store.store_id() != "pond-stand")
            ids.push_back(store.store_id());
    EXPECT_EQ(ids, std::vector<std::string>{"closed"});
}

TEST_F(StreetServicesTest, TheStandByThePondGetsReadyEachMorningAndIsTakenAwayAtNight)
{
    // The sample world's stand, on Japan time: ready from 6, open from 18 to 21, gone at 22.
    const auto pond = [&](int hourInJapan) -> std::optional<::streetstore::StreetStoreInfo> {
        // The hour may fall outside the day: 5 gives -4 hours, which is 20:00 UTC on 30 April, and
        // 30 gives 21:00 UTC on 1 May, which is 6:00 on 2 May in Japan.
        SetTime(DateTime(2026, 5, 1, 0, 0, 0) + TimeSpan::FromHours(hourInJapan - 9));
        const auto schedule = Reply(::streetstore::StreetStoreClient(invoker).GetStreetStoreSchedule({}));
        for (const auto& store : schedule->store_info_list())
            if (store.store_id() == "pond-stand")
                return store;
        return std::nullopt;
    };
    EXPECT_FALSE(pond(5));
    const auto morning = pond(10);
    ASSERT_TRUE(morning);
    EXPECT_EQ(morning->area_id(), "AREA_001_03");
    EXPECT_LT(morning->pre_start_at(), sandbox.Now());
    // From 10:00 to 18:00 is 8 hours, or 28,800,000 ms. The clock runs on between the reply and
    // this line, hence the tolerance of a second.
    EXPECT_NEAR(morning->start_at() - sandbox.Now(), 8 * 3600 * 1000, 1000) << "it opens at six in the evening";
    // The term id holds from the morning preparation through the evening sale, so what is stored
    // under it belongs to one day's stand.
    EXPECT_EQ(pond(19)->term_id(), morning->term_id());
    // At 21:00 the sale ends, but the stand is still listed until it is taken away at 22:00.
    EXPECT_TRUE(pond(21));
    EXPECT_FALSE(pond(23));
    EXPECT_NE(pond(30)->term_id(), morning->term_id()) << "the next day's stand is a term of its own";
}

TEST_F(StreetServicesTest, TheHillShowsTheLuckyBagStallWhileItSellsAndItsShutStallAroundThat)
{
    const std::int64_t now = sandbox.Now();
    // The four offsets are milliseconds from one fixed `now`. In the cases below, the offset of 0
    // marks the phase that has just begun, while the later ones stay at least 2000 ms ahead so
    // that the running clock does not reach them.
    const auto onTheHill = [&](std::int64_t preStart, std::int64_t start, std::int64_t end, std::int64_t gone) {
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& stall = context.EditWorld<::luckybag::StreetInfoReply>("street-events");
            stall.set_pre_start_at(now + preStart);
            stall.set_start_at(now + start);
            stall.set_end_at(now + end);
            stall.set_complete_end_at(now + gone);
        });
        // The open stall (003) and the shut one (001) share this prefix, so one call shows which
        // of them stands, that both never stand together, and when neither does.
        return Standing("8511-1-");
    };
    using Stalls = std::vector<std::string>;
    EXPECT_EQ(onTheHill(1000, 2000, 3000, 4000), Stalls{}) << "not yet announced";
    EXPECT_EQ(onTheHill(0, 2000, 3000, 4000), Stalls{"park-hill 8511-1-001-P"}) << "getting ready";
    EXPECT_EQ(onTheHill(-2000, 0, 3000, 4000), Stalls{"park-hill 8511-1-003-P"}) << "selling";
    EXPECT_EQ(onTheHill(-3000, -2000, 0, 4000), Stalls{"park-hill 8511-1-001-P"}) << "closed";
    EXPECT_EQ(onTheHill(-4000, -3000, -2000, 0), Stalls{}) << "taken away";
}

TEST_F(StreetServicesTest, TheHillShowsTheNumberLotterysBoothWithItsHostAndCreatureWhileTheLotteryRuns)
{
    const std::int64_t now = sandbox.Now();
    // The sale lasts 1000 ms from `start` and the exchange begins 2000 ms after it. With a start
    // of -9000 the sale ended at -8000 and the exchange began at -7000, so that case shows the
    // booth staying for the exchange alone.
    const auto onTheHill = [&](std::int64_t start, std::int64_t exchangeEnd) {
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& booth = context.EditWorld<::luckyjumbo::StreetInfoReply>("street-events");
            booth.set_start_at(now + start);
            booth.set_end_at(now + start + 1000);
            booth.set_ex_start_at(now + start + 2000);
            booth.set_ex_end_at(now + exchangeEnd);
        });
        return Standing("8548-1-");
    };
    // The order is that of the island's own list, not of the numbers, and the comparison depends
    // on it.
    const std::vector<std::string> booth{"park-hill 8548-1-001-P", "park-hill 8548-1-010-P", "park-hill 8548-1-009-P"};
    EXPECT_TRUE(onTheHill(1000, 9000).empty()) << "before the sale";
    EXPECT_EQ(onTheHill(0, 9000), booth);
    EXPECT_EQ(onTheHill(-9000, 1000), booth) << "until the last exchange";
    EXPECT_TRUE(onTheHill(-9000, 0).empty()) << "after it";
}

/// The stand by the pond at seven in the evening, Japan time, with a player who holds 2,000 GP. The clock stands still
/// wherever a test sets it, so that a call can come at the very millisecond a store closes.
class StreetStoreTest : public StreetServicesTest {
protected:
    // The base class inherits the constructors of SignedInTest, which is how the options reach the
    // sandbox from here.
    StreetStoreTest() : StreetServicesTest(Sandbox::Options{.clockRuns = false}) {}

    void SetUp() override
    {
        StreetServicesTest::SetUp();
        // 19:00 in Japan is 10:00 UTC, inside the sale from 18:00 to 21:00, so the store's calls
        // are answered unless a test moves the clock.
        SetTime(DateTime(2026, 5, 1, 0, 0, 0) + TimeSpan::FromHours(19 - 9));
        sandbox.EditPlayer([](Sandbox::Player player) {
            // With no paid GP, the free GP are the whole purse, and reading that one field is
            // enough to see what an order cost.
            player.State<stored::Wallet>().set_paid_gp(0);
            player.State<stored::Wallet>().set_free_gp(2000);
        });
    }

    static ::streetstore::GetDetailRequest Pond()
    {
        ::streetstore::GetDetailRequest request;
        request.set_store_id("pond-stand");
        return request;
    }

    ::streetstore::BuyRequest Order(std::initializer_list<std::pair<const char*, int>> lines, int total)
    {
        ::streetstore::BuyRequest request;
        request.set_store_id("pond-stand");
        // The term id is asked of the server while the order is built, so the stand must be open
        // at that moment. The total is not worked out here but handed in, which lets a test send a
        // wrong price.
        request.set_term_id(Reply(store.GetDetail(Pond()))->term_id());
        for (const auto& [product, quantity] : lines)
            (*request.mutable_product_id_to_qty_map())[product] = quantity;
        request.set_total_price(total);
        return request;
    }

    // Asks for the stock of the whole store, not for what this player may still buy: a player at
    // their own limit still sees what is left for others. The product must be one that the store
    // lists.
    int Left(const std::string& product)
    {
        ::streetstore::GetStockedInfoRequest request;
        request.set_store_id("pond-stand");
        return Reply(store.GetStockedInfo(request))->stock_list().at(product).stock_count();
    }

    // Inside this class the name hides the item id `Gp` declared at the top.
    std::int64_t Gp() { return sandbox.State<stored::Wallet>().free_gp(); }

    ::streetstore::StreetStoreClient store{invoker};
};

TEST_F(StreetStoreTest, TheOpenStandShowsItsGoodsWithTheStockThatEveryPlayerShares)
{
    const auto detail = Reply(store.GetDetail(Pond()));
    ASSERT_EQ(detail->product_info_list_size(), 6);
    EXPECT_FALSE(detail->term_id().empty());
    EXPECT_EQ(detail->stock_update_interval_msec(), 30000);
    // These are the stocks of an untouched term: the first product has 20 pieces, and the third
    // has no limit at all.
    EXPECT_EQ(detail->product_info_list(0).stock_item_info().base_info().stock_count(), 20);
    EXPECT_TRUE(detail->product_info_list(2).stock_item_info().base_info().unlimited());

    // Another player's purchase is this player's stock too.
    sandbox.Edit([&](Sandbox::Context& context) {
        (*context.Shared<stored::StreetStoreSales>("street-store/" + detail->term_id())
              .mutable_sold())["pond-cardigan"] = 4;
    });
    // The cardigan starts with 5, so 4 sold elsewhere leave 1. Sales are stored under the term id
    // and not with a player, and the detail and the stock call both have to reflect them.
    EXPECT_EQ(Left("pond-cardigan"), 1);
    EXPECT_EQ(Reply(store.GetDetail(Pond()))->product_info_list(1).stock_item_info().base_info().stock_count(), 1);
}

TEST_F(StreetStoreTest, AnOrderIsSoldWholeOnceOrRefusedWholeTakingNothing)
{
    // The count is taken first because the check below is for one more pom, whatever the player
    // already holds.
    const int poms = Stock("3002-1-140-P");
    const std::string key = NewRequestKey();
    // One pom at 500 and two cardigans at 200 make 900. The order is built once, outside the loop,
    // so both attempts send the same content under the same key.
    const auto order = Order({{"pond-banana-pom", 1}, {"pond-cardigan", 2}}, 500 + 2 * 200);
    for (int attempt = 0; attempt < 2; ++attempt) {
        RequestKeyStamp stamp(invoker, key);
        const auto bought = Await(::streetstore::StreetStoreClient(stamp).Buy(order).Response());
        // The repeat gets the answer of a completed sale, although a new order for the pom would
        // by then hit the limit of one a player.
        EXPECT_TRUE(bought->diff_list().empty());
        EXPECT_EQ(bought->item_list_size(), 2);
    }
    EXPECT_EQ(Gp(), 2000 - 900) << "the repeat under its key was not sold again";
    // The pom goes from 3 to 2 and the cardigan from 5 to 3; had the repeat been sold again, the
    // cardigan would stand at 1.
    EXPECT_EQ(Left("pond-banana-pom"), 2);
    EXPECT_EQ(Left("pond-cardigan"), 3);
    EXPECT_EQ(Stock("3002-1-140-P"), poms + 1);

    // The pom's limit of one a player is reached: the dress in the same order is not sold either.
    const auto refused = Reply(store.Buy(Order({{"pond-banana-pom", 1}, {"pond-dress", 1}}, 800)));
    // A shortage of goods comes back as a normal reply that lists the products at fault, not as an
    // error. The 0 available is this player's share, since the store still has 2 poms.
    ASSERT_EQ(refused->diff_list_size(), 1);
    EXPECT_EQ(refused->diff_list(0).product_id(), "pond-banana-pom");
    EXPECT_EQ(refused->diff_list(0).available(), 0);
    EXPECT_EQ(Left("pond-dress"), 20);
    EXPECT_EQ(Gp(), 1100);

    struct Case {
        ::streetstore::BuyRequest order;
        std::string error;
    };
    // The first order is 1 GP under the dress's price of 300. The second has the right price for
    // ten shirts, 1200, but only 1100 GP are left. Both of these are refused with an error code,
    // unlike a lack of goods.
    for (const auto& [bad, error] : {Case{Order({{"pond-dress", 1}}, 299), "StreetStorePriceChanged"},
                                     Case{Order({{"pond-shirt", 10}}, 1200), "ZevozuzShortage"}}) {
        EXPECT_EQ(RefusalOf(store.Buy(bad)), error);
        EXPECT_EQ(Gp(), 1100);
        EXPECT_EQ(Left("pond-dress"), 20);
    }
}

// A present is sold as an order is, wrap and all, and waits in the friend's box; the buyer keeps nothing of it.
TEST_F(StreetStoreTest, APresentIsSoldWholeToAFriendAndWaitsInTheirBox)
{
    // Three accounts of their own are used, so the purse and box checked here are not those of the
    // fixture's player, who serves only to read the shared stock.
    SecondPlayer ann(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
    SecondPlayer stranger(*this, sandbox, SecondPlayer::NewAccount);
    ann.Edit([](Sandbox::Player player) {
        player.State<stored::Wallet>().set_paid_gp(0);
        player.State<stored::Wallet>().set_free_gp(1000);
    });
    ann.Befriend(ben);

    ::streetstore::StreetStoreClient annStore(ann.Invoker());
    // Builds a present of two cardigans, 400 without wrap. The term id is fetched with the buyer's
    // own client, and the total is handed in so that a wrong one can be tried.
    const auto gift = [&](const std::string& to, const std::string& wrap, int total) {
        ::streetstore::BuyForGiftRequest request;
        request.set_store_id("pond-stand");
        request.set_term_id(ann.Send(annStore.GetDetail(Pond()))->term_id());
        (*request.mutable_product_id_to_qty_map())["pond-cardigan"] = 2;
        request.set_receiver_mycode(to);
        request.set_wrap_id(wrap);
        request.set_total_price(total);
        request.mutable_message_info()->set_message_type(::streetstore_enum::FREE_MESSAGE);
        // The markup is part of the test: the text must reach the friend exactly as written,
        // neither stripped nor escaped.
        request.mutable_message_info()->set_message_text("いつも<b>ありがとう</b>");
        return request;
    };
    // Counts what the friend's own client lists. A new account may already have gifts, so the
    // tests look at the change from `before`.
    const auto gifts = [&] { return ben.Send(::giftbox::GiftboxClient(ben.Invoker()).List({}))->giftboxes_size(); };
    const int before = gifts();

    // Refused whole: a stranger, a price without the wrap, oneself.
    for (const auto& [request, error] :
         {std::pair{gift(stranger.Mycode(), "", 400), "NotFriend"}, std::pair{gift(ann.Mycode(), "", 400), "NotFriend"},
          std::pair{gift(ben.Mycode(), "pond-wrap-ribbon", 400), "StreetStorePriceChanged"}}) {
        // All three requests are built before the first is sent. A sale that goes through is
        // recorded as a failure and the loop carries on, so one wrong case does not hide the
        // others.
        try {
            ann.Send(annStore.BuyForGift(request));
            ADD_FAILURE() << "sold against " << error;
        } catch (const RpcError& refused) {
            EXPECT_EQ(GrpcClientException(refused).StatusMessage(), error);
        }
    }
    // None of the refusals held back stock or took GP, so the sale below starts from 5 cardigans
    // and 1000 GP.
    EXPECT_EQ(Left("pond-cardigan"), 5);
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp(), 1000);

    // The ribbon wrap adds 50 to the 400 for the cardigans, which is why 400 was refused above.
    // The purse goes from 1000 to 550 and the stock from 5 to 3.
    const auto sold = ann.Send(annStore.BuyForGift(gift(ben.Mycode(), "pond-wrap-ribbon", 450)));
    EXPECT_TRUE(sold->diff_list().empty());
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp(), 550);
    EXPECT_EQ(Left("pond-cardigan"), 3);
    ASSERT_EQ(gifts(), before + 1);
    const auto box = ben.Send(::giftbox::GiftboxClient(ben.Invoker()).List({}));
    // The gift is found by the sender's code, as the box may hold others. Both cardigans arrive as
    // one gift with a quantity of 2, so the count rises by one.
    const auto arrived = std::ranges::find(box->giftboxes(), ann.Mycode(), &::giftbox::GiftboxItem::mycode);
    ASSERT_NE(arrived, box->giftboxes().end());
    EXPECT_EQ(arrived->item_id(), "1001-1-021-F");
    EXPECT_EQ(arrived->qty(), 2);
    EXPECT_EQ(arrived->text(), "いつも<b>ありがとう</b>");

    // More than is left refuses the whole present, taking nothing.
    auto tooMany = gift(ben.Mycode(), "", 800);
    (*tooMany.mutable_product_id_to_qty_map())["pond-cardigan"] = 4;
    // The total of 800 is right for four cardigans, so the price is not what stops it. The buyer's
    // 550 GP would not be enough either, yet the reply reports the 3 left in stock: goods are
    // checked before the purse.
    const auto refused = ann.Send(annStore.BuyForGift(tooMany));
    ASSERT_EQ(refused->diff_list_size(), 1);
    EXPECT_EQ(refused->diff_list(0).available(), 3);
    EXPECT_EQ(ann.State<stored::Wallet>().free_gp(), 550);
    EXPECT_EQ(gifts(), before + 1);
}

TEST_F(StreetStoreTest, AStoreThatIsNotOpenIsClosedByItsCode)
{
    // At 10:00 the stand is already listed in the park, but its detail is refused until the sale
    // opens at 18:00.
    SetTime(DateTime(2026, 5, 1, 0, 0, 0) + TimeSpan::FromHours(10 - 9));
    EXPECT_EQ(RefusalOf(store.GetDetail(Pond())), "StreetStoreClosed") << "only ready in the morning";
    // Its closing millisecond still sells, as the park shows the stand open then; the next one does not.
    const DateTime closing = DateTime(2026, 5, 1, 0, 0, 0) + TimeSpan::FromHours(21 - 9);
    SetTime(closing);
    EXPECT_EQ(Reply(store.GetDetail(Pond()))->product_info_list_size(), 6) << "at its closing";
    // Order() asks for the detail and Buy follows; with the clock stopped, both calls fall in the
    // same closing millisecond. On a running clock the purchase could come too late.
    EXPECT_TRUE(Reply(store.Buy(Order({{"pond-dress", 1}}, 300)))->diff_list().empty()) << "at its closing";
    SetTime(closing.AddMilliseconds(1));
    EXPECT_EQ(RefusalOf(store.GetDetail(Pond())), "StreetStoreClosed");
    // At 21:30 the stand is still shown in the park, since it is taken away at 22:00, but it no
    // longer sells.
    SetTime(closing + TimeSpan::FromMinutes(30));
    EXPECT_EQ(RefusalOf(store.GetDetail(Pond())), "StreetStoreClosed");
}

TEST_F(StreetServicesTest, EachDropIsPickedUpOnceWhileItLiesAndGivesItsRewards)
{
    const std::int64_t now = sandbox.Now();
    // The three drops differ only in their terms: no limits, a start a minute ahead, and an end at
    // `now`. They lie in the same area, so where the player stands cannot explain the different
    // answers below.
    LayDrop("open", 0, 0);
    LayDrop("later", now + 60'000, 0);
    LayDrop("over", 0, now);
    const int apples = Stock(Apple);
    const auto gp = sandbox.State<stored::Wallet>().free_gp();

    // Beside the sample world's own drops, which are left out.
    const auto ids = [](const auto& reply) {
        std::vector<std::string> found;
        for (const auto& drop : reply->street_drop_item_list())
            if (const std::string& id = drop.street_drop_item_event_id(); id == "open" || id == "later" || id == "over")
                found.push_back(id);
        return found;
    };
    EXPECT_EQ(ids(Reply(drops.GetStreetDropItemInfo({}))), std::vector<std::string>{"open"});
    // The second call lists drops whatever their term. The order is the one they were laid in,
    // since the filter keeps the order of the reply.
    EXPECT_EQ(ids(Reply(drops.GetStreetDropItemInfoAll({}))), (std::vector<std::string>{"open", "later", "over"}));

    // A drop is picked up where it lies: neither from outside the park nor from another of its rooms.
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("open"))), "NotInPlace");
    StandIn("AREA_001_02");
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("open"))), "NotInPlace");
    EXPECT_EQ(Stock(Apple), apples);
    StandIn("AREA_001_01");
    // Now that the player sits in the drop's area, the same request succeeds, so the two earlier
    // refusals had not used the drop up.
    const auto picked = Reply(drops.PickUpStreetDropItem(PickUp("open")));
    EXPECT_EQ(picked->street_drop_item_event_id(), "open");
    EXPECT_EQ(picked->reward_list_size(), 2);
    EXPECT_EQ(Stock(Apple), apples + 2);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), gp + 30);
    // The ids already picked up come back with the drop list, so a client can tell them apart
    // after loading a room again.
    const auto acquired = Reply(drops.GetStreetDropItemInfo({}))->acquired_street_drop_item_id_list();
    EXPECT_EQ(std::vector<std::string>(acquired.begin(), acquired.end()), std::vector<std::string>{"open"});

    // The player still sits in the right area, so the refusals show the drop's own state: a second
    // pick-up has a different code from one outside the term.
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("open"))), "StreetDropItemAlreadyAcquired");
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("later"))), "StreetDropItemOutOfTerm");
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("over"))), "StreetDropItemOutOfTerm");
    // For an unknown drop only the refusal is checked, not its code.
    EXPECT_NE(RefusalOf(drops.PickUpStreetDropItem(PickUp("nowhere"))), "none");
    EXPECT_EQ(Stock(Apple), apples + 2) << "a refused pick-up gives nothing";
}

TEST_F(StreetServicesTest, ADropWhoseRewardsGoToThePresentBoxPutsThemThere)
{
    LayDrop("boxed", 0, 0);
    // LayDrop sets no receive type, so the drop is changed afterwards; the world's other drops
    // keep theirs.
    sandbox.Edit([](Sandbox::Context& context) {
        for (auto& drop : *context.EditWorld<::street::GetStreetDropItemInfoResponse>("street-drops")
                               .mutable_street_drop_item_list())
            if (drop.street_drop_item_event_id() == "boxed")
                drop.set_receive_type(::streetdropitem_enum::PRESENT_BOX);
    });
    const int apples = Stock(Apple);
    const auto gp = sandbox.State<stored::Wallet>().free_gp();
    auto gifts = Gifts();
    StandIn("AREA_001_01");
    Reply(drops.PickUpStreetDropItem(PickUp("boxed")));
    EXPECT_EQ(Stock(Apple), apples);
    EXPECT_EQ(sandbox.State<stored::Wallet>().free_gp(), gp);
    // The expected rewards are added to the earlier contents and the whole map is compared, so an
    // extra gift or a missing one would show. The GP too must wait as a gift: the purse is checked
    // to be unchanged.
    gifts[Apple] += 2;
    gifts[Gp] += 30;
    EXPECT_EQ(Gifts(), gifts);
}

TEST_F(StreetServicesTest, WhatLiesInTheClubsRoomsIsPickedUpByMembersOnly)
{
    const std::string ribbon = "2001-1-001-PF";
    const int ribbons = Stock(ribbon);
    // The player has no seat in the park yet, but the answer is about the membership and not the
    // place, so the membership is checked first.
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("club-colour-ribbon"))), "VoxMembershipExpired");
    EXPECT_EQ(RefusalOf(drops.PickUpStreetDropItem(PickUp("club-garden-tuft"))), "VoxMembershipExpired");
    EXPECT_EQ(Stock(ribbon), ribbons);

    // The LL is needed because a year in milliseconds, 31,536,000,000, does not fit in 32 bits.
    const std::int64_t inAYear = sandbox.Now() + 365LL * 24 * 60 * 60 * 1000;
    sandbox.EditPlayer([&](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(inAYear); });
    // Membership alone is not enough to pick up the ribbon: as with other drops, the player first
    // takes a seat in the room where it lies.
    StandIn("VOX_003");
    EXPECT_EQ(Reply(drops.PickUpStreetDropItem(PickUp("club-colour-ribbon")))->popup_type(),
              ::streetdropitem_enum::VOX_PRECEDE_GP);
    EXPECT_EQ(Stock(ribbon), ribbons + 1);
}

// A hunt's term as the game reads it: only 0 leaves a side open, so a negative end lies before any time at all.
TEST_F(StreetServicesTest, AHuntIsListedOnlyWithinItsTerm)
{
    const std::int64_t now = sandbox.Now();
    const struct {
        std::int64_t start, end;
        bool listed;
    } cases[] = {{0, 0, true},   {-1000, 0, true},        {0, now + 60000, true},
                 {0, -1, false}, {now + 60000, 0, false}, {0, now - 60000, false}};
    for (const auto& [start, end, listed] : cases) {
        // Each case replaces the hunts with a single one, so the list holds either 1 or 0. Margins
        // of a minute keep the running clock from crossing a limit during the calls.
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& world = context.EditWorld<stored::TreasureHuntWorld>("treasure-hunts");
            world.clear_hunts();
            auto& setting = *world.add_hunts()->mutable_setting();
            setting.set_treasure_hunt_id("term");
            setting.set_start_time(start);
            setting.set_end_time(end);
        });
        ::treasurehunt::StartTreasureHuntRequest begin;
        begin.set_treasure_hunt_id("term");
        EXPECT_EQ(Reply(hunts.GetTreasureHuntInfo({}))->treasure_hunt_list_size(), listed ? 1 : 0)
            << start << " to " << end;
        // The list and the start have to agree on the term. The id stays the same from case to
        // case, so this also shows that starting a hunt already begun is not refused.
        EXPECT_EQ(RefusalOf(hunts.StartTreasureHunt(begin)), listed ? "none" : "TreasureHuntOutOfTerm")
            << start << " to " << end;
    }
}

TEST_F(StreetServicesTest, AHuntGoesRiddleByRiddleAndItsLastFindGivesTheRewardsOnce)
{
    sandbox.Edit([&](Sandbox::Context& context) {
        // In place of the sample world's hunt.
        auto& world = context.EditWorld<stored::TreasureHuntWorld>("treasure-hunts");
        world.clear_hunts();
        auto& hunt = *world.add_hunts();
        hunt.mutable_setting()->set_treasure_hunt_id("spring");
        // The riddles lie in two different areas, so being in the right place for one means being
        // in the wrong place for the other.
        for (int question = 1; question <= 2; ++question) {
            auto& riddle = *hunt.mutable_setting()->add_question_list();
            riddle.set_question_no(question);
            riddle.mutable_walking()->set_gt_id("GATE_001");
            riddle.mutable_walking()->set_ar_id(question == 1 ? "AREA_001_01" : "AREA_001_02");
        }
        auto& reward = *hunt.add_rewards();
        reward.set_item_id(Apple);
        reward.set_quantity(3);
    });
    const int apples = Stock(Apple);
    const int giftedApples = Gifts()[Apple];
    // Returns the call without waiting for it, so that the same helper serves RefusalOf when a
    // refusal is expected and Reply when the find should count.
    auto report = [&](int question) {
        ::treasurehunt::ReportDiscoveringTreasureRequest request;
        request.set_treasure_hunt_id("spring");
        request.set_question_no(question);
        return hunts.ReportDiscoveringTreasure(request);
    };
    ::treasurehunt::StartTreasureHuntRequest start;
    start.set_treasure_hunt_id("spring");

    const auto before = Reply(hunts.GetTreasureHuntInfo({}));
    ASSERT_EQ(before->treasure_hunt_list_size(), 1);
    EXPECT_EQ(before->treasure_hunt_list(0).status().status(), ::treasurehunt_enum::TREASURE_HUNT_STATUS_NONE);
    EXPECT_TRUE(before->treasure_hunt_list(0).status().disp_icon());
    // The player is also outside the park here, yet the question is what gets refused: the hunt's
    // progress is checked before the place.
    EXPECT_EQ(RefusalOf(report(1)), "TreasureHuntWrongQuestion") << "a hunt not begun takes no finds";

    EXPECT_EQ(Reply(hunts.StartTreasureHunt(start))->status().status(), ::treasurehunt_enum::IN_PROGRESS);
    // A treasure is found where it lies: neither from outside the park nor from another of its rooms.
    EXPECT_EQ(RefusalOf(report(1)), "NotInPlace");
    StandIn("AREA_001_02");
    EXPECT_EQ(RefusalOf(report(1)), "NotInPlace");
    StandIn("AREA_001_01");
    const auto first = Reply(report(1));
    EXPECT_FALSE(first->cleared());
    // The status names the next riddle to solve, not the one just found.
    EXPECT_EQ(first->status().question_no(), 2);
    // The same spot now gives two different refusals: riddle 1 is no longer the current one, while
    // riddle 2 is current but lies in another area.
    EXPECT_EQ(RefusalOf(report(1)), "TreasureHuntWrongQuestion");
    EXPECT_EQ(RefusalOf(report(2)), "NotInPlace");

    StandIn("AREA_001_02");
    const auto last = Reply(report(2));
    // The find for the last riddle clears the hunt, and its reply is the one that carries the
    // rewards.
    EXPECT_TRUE(last->cleared());
    EXPECT_EQ(last->reward_list_size(), 1);
    EXPECT_EQ(Gifts()[Apple], giftedApples + 3) << "the game says the reward waits in the present box";
    EXPECT_EQ(RefusalOf(report(2)), "TreasureHuntWrongQuestion");
    // Starting a cleared hunt again reports it as cleared and does not reset it, so its riddles
    // cannot be solved a second time for another reward.
    EXPECT_EQ(Reply(hunts.StartTreasureHunt(start))->status().status(), ::treasurehunt_enum::CLEARED);
    EXPECT_EQ(Gifts()[Apple], giftedApples + 3);
    // The inventory has not changed all along: the three apples went to the present box alone.
    EXPECT_EQ(Stock(Apple), apples);
}

} // namespace
} // namespace Verant::Pomlet
