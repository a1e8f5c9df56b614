/*
 * Checks how the street's timed stalls, stores and lottery read their schedule at a given moment.
 * The current time is always an argument, so each case puts it just before, on or after a
 * boundary. From the same boundaries come the wait until the next change, whether data loaded
 * earlier must be fetched again, and whether a place is ready or open. The last test follows the
 * data from the server's messages into the temporary store and out again.
 */
#include "app/street/ParkStreetInfo.h"
#include "app/core/TemporaryData.h"
#include "gacha/luckybag.pb.h"
#include "streetstore/streetstore.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

using Store = DeroverShopTemporaryStreetInfo;

/// A stall announced at 100, open at 200, closed at 300 and gone at 400.
LuckyBagTemporaryStreetInfo Stall(std::int64_t loadedAt)
{
    return {.masterLoadTime = loadedAt, .preStartAt = 100, .startAt = 200, .endAt = 300, .completeEndAt = 400};
}

// Shares the four boundaries of Stall, so that one table of times can check both types.
Store StoreAt(std::string id, std::string gate, std::string area)
{
    return {.storeId = std::move(id),
            .gateId = std::move(gate),
            .areaId = std::move(area),
            .preStartAt = 100,
            .startAt = 200,
            .endAt = 300,
            .completeEndAt = 400};
}

TEST(ParkStreetInfo, TheNextChangeIsTheFirstBoundaryStillToCome)
{
    // The second number is the wait, not the boundary itself. A boundary counts as passed at its
    // own instant: at 100 the next one is 200, giving 100, and from 400 on nothing is left, giving
    // -1.
    for (const auto& [now, next] : {std::pair{0, 100}, {100, 100}, {199, 1}, {200, 100}, {399, 1}, {400, -1}}) {
        EXPECT_EQ(Stall(0).NextStateMilliseconds(now), next) << now;
        EXPECT_EQ(StoreAt("a", "g", "a").NextStateMilliseconds(now), next) << now;
    }
}

TEST(ParkStreetInfo, AwayFromItsStandTheLotteryTimesOnlyItsSaleStart)
{
    // At the stand each of the four boundaries is waited for. Elsewhere only startAt is: at 50
    // both wait 50, but at 100 the stand waits 100 for endAt while elsewhere gets -1.
    const LuckyJumboTemporaryStreetInfo lottery{.startAt = 100, .endAt = 200, .exStartAt = 300, .exEndAt = 400};
    for (const auto& [now, atStand, elsewhere] :
         {std::tuple{50, 50, 50}, {100, 100, -1}, {250, 50, -1}, {399, 1, -1}, {400, -1, -1}}) {
        EXPECT_EQ(lottery.NextStateMilliseconds(now, true), atStand) << now;
        EXPECT_EQ(lottery.NextStateMilliseconds(now, false), elsewhere) << now;
    }
}

TEST(ParkStreetInfo, TheDataIsReloadedOnceForEachBoundaryCrossedSinceTheLastLoad)
{
    // Loaded before, between and after the boundaries, entered at later times.
    const struct {
        std::int64_t loadedAt;
        std::int64_t now;
        bool reload;
    } cases[] = {
        {50, 99, false},   {50, 100, true},  {50, 350, true},   {150, 199, false}, {150, 200, true},
        {250, 299, false}, {250, 300, true}, {350, 399, false}, {350, 400, true},  {450, 900, false},
    };
    // A reload is due when some boundary lies after loadedAt and not after now. Loaded at 50, the
    // time 99 crosses none and 100 crosses one; 350 crosses three, which still means a single
    // reload. Loaded at 450, there is none left to cross.
    for (const auto& [loadedAt, now, reload] : cases)
        EXPECT_EQ(Stall(loadedAt).CheckEnterMasterLoadTime(now), reload) << loadedAt << " " << now;

    const LuckyJumboTemporaryStreetInfo lottery{
        .masterLoadTime = 150, .startAt = 100, .endAt = 200, .exStartAt = 300, .exEndAt = 400};
    EXPECT_FALSE(lottery.CheckEnterMasterLoadTime(199));
    // Loaded at 150, the lottery has its start behind it, so endAt at 200 is the first boundary to
    // call for a reload.
    EXPECT_TRUE(lottery.CheckEnterMasterLoadTime(200));
}

TEST(ParkStreetInfo, AStoreIsReadyUpToItsOpeningAndOpenToItsClosingInclusive)
{
    const Store store = StoreAt("a", "g", "a");
    // Ready and open never overlap: at 200 a store stops being ready and is open, and at 300 it is
    // open for the last time.
    for (const auto& [now, ready, open] : {std::tuple{99, false, false},
                                           {100, true, false},
                                           {199, true, false},
                                           {200, false, true},
                                           {300, false, true},
                                           {301, false, false}}) {
        EXPECT_EQ(Store::IsReady(store, now), ready) << now;
        EXPECT_EQ(Store::IsOpen(store, now), open) << now;
    }
    // The stalls sell strictly inside their terms.
    EXPECT_FALSE(Stall(0).IsSelling(200));
    EXPECT_TRUE(Stall(0).IsSelling(201));
    EXPECT_FALSE(Stall(0).IsSelling(300));
}

TEST(ParkStreetInfo, AStoreIsFoundOnlyInItsOwnGateAndAreaFirstInScheduleOrder)
{
    const std::vector<Store> list{
        StoreAt("other-area", "GATE_001", "AREA_001_02"), StoreAt("other-gate", "GATE_002", "AREA_001_01"),
        StoreAt("first", "GATE_001", "AREA_001_01"), StoreAt("second", "GATE_001", "AREA_001_01")};
    // Both "first" and "second" match and are open at 250, so the position in the list decides.
    EXPECT_EQ(Store::Find(list, "GATE_001", "AREA_001_01", &Store::IsOpen, 250)->storeId, "first");
    // The stores are there, but at 250 they are past being ready. The condition is part of the
    // search, and the result is empty, as for an empty list.
    EXPECT_FALSE(Store::Find(list, "GATE_001", "AREA_001_01", &Store::IsReady, 250));
    EXPECT_FALSE(Store::Find({}, "GATE_001", "AREA_001_01", &Store::IsOpen, 250));
}

TEST(ParkStreetInfo, TheScheduleKeepsWhenAClosedStandIsTakenAwayAndReadsBackAsACopy)
{
    ::streetstore::StreetStoreInfo info;
    info.set_store_id("s1");
    info.set_term_id("t1");
    info.set_complete_end_at(400);
    const auto list = Store::ListFrom(std::vector{info});
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].completeEndAt, 400);

    TemporaryData data;
    data.Add(TemporaryKey::DeroverShopStreetInfoList, list);
    // Find hands out its own list: the change made to this one must not reach the stored one,
    // which is read again below.
    auto copy = data.Find<std::vector<Store>>(TemporaryKey::DeroverShopStreetInfoList);
    ASSERT_TRUE(copy);
    (*copy)[0].termId = "changed";
    EXPECT_EQ(data.Find<std::vector<Store>>(TemporaryKey::DeroverShopStreetInfoList)->at(0).termId, "t1");

    ::luckybag::StreetInfoReply reply;
    reply.set_area_id("AREA_001_01");
    // The load time comes from the caller and not from the reply. Later reload checks compare the
    // boundaries with it.
    const auto stall = LuckyBagTemporaryStreetInfo::From(reply, 77);
    EXPECT_EQ(stall.masterLoadTime, 77);
    EXPECT_EQ(stall.streetPopupText, "") << "an absent notice is no notice";
    data.Add(TemporaryKey::LuckyBagStreetInfo, stall);
    EXPECT_EQ(data.Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo)->areaId, "AREA_001_01");
}

} // namespace
} // namespace Verant::Pomlet::Park
