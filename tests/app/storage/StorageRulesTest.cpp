/*
 * Checks the storage's rules by handing fixed values to its functions and comparing what comes
 * back. Sorts are followed from their enum to the order asked of the server and from their stored
 * name back to the enum, party statuses are turned into slots and slots into statuses, and ages,
 * level gauges and sleep are worked out from given times and totals. Every clock and table the
 * rules need is passed in, so no test waits, opens a screen or depends on another.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/storage/IndividualListLayer.h"
#include "app/storage/StorageDefine.h"
#include "app/storage/StoragePomletLayer.h"
#include "app/storage/special/SpecialStorageDefines.h"
#include "engine/core/Shared.h"
#include "enum/common_enum.pb.h"
#include "enum/pomlet_enum.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "pomlet/storage.pb.h"

using namespace Verant::Pomlet;

namespace {

using StorageDefine::SortType;

TEST(StorageRules, EachSortAsksTheServerForItsOrderAndTheAcquisitionPairIsReversed)
{
    struct Case {
        SortType sort;
        ::pomlet_enum::PomletListSortType wire;
        ::common_enum::OrderType order;
        // Follows the name of the sort and not the order sent: GET_ASC asks for DESCENDING but
        // expects no descending arrow, and GET_DESC is the other way round.
        bool descendingArrow;
    };
    using enum SortType;
    // NONE and the last row, a number none of the named sorts here is listed for, both expect the
    // request of NO_ASC, so an unknown sort still yields a valid order.
    const Case cases[] = {
        {NONE, ::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, false},
        {NO_ASC, ::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, false},
        {NO_DESC, ::pomlet_enum::POMLET_NO, ::common_enum::DESCENDING, true},
        {NAME_ASC, ::pomlet_enum::SCIENTIFIC_NAME, ::common_enum::ASCENDING, false},
        {NAME_DESC, ::pomlet_enum::SCIENTIFIC_NAME, ::common_enum::DESCENDING, true},
        {GET_ASC, ::pomlet_enum::RECEIVE, ::common_enum::DESCENDING, false},
        {GET_DESC, ::pomlet_enum::RECEIVE, ::common_enum::ASCENDING, true},
        {RELEASE_ASC, ::pomlet_enum::RELEASE, ::common_enum::ASCENDING, false},
        {RELEASE_DESC, ::pomlet_enum::RELEASE, ::common_enum::DESCENDING, true},
        {LEVEL_ASC, ::pomlet_enum::POMLET_LEVEL, ::common_enum::ASCENDING, false},
        {LEVEL_DESC, ::pomlet_enum::POMLET_LEVEL, ::common_enum::DESCENDING, true},
        {static_cast<SortType>(42), ::pomlet_enum::POMLET_NO, ::common_enum::ASCENDING, false},
    };
    for (const Case& each : cases) {
        const auto info = StorageDefine::GetProtoSortType(each.sort);
        EXPECT_EQ(info.sort_type(), each.wire) << static_cast<int>(each.sort);
        EXPECT_EQ(info.order_type(), each.order) << static_cast<int>(each.sort);
        EXPECT_EQ(StorageDefine::Define::IsDescending(each.sort), each.descendingArrow) << static_cast<int>(each.sort);
    }
}

TEST(StorageRules, AStoredSortIsReadByItsExactName)
{
    EXPECT_EQ(StorageDefine::ParseSortType("GET_DESC"), SortType::GET_DESC);
    // The match is case-sensitive, and a name that is not recognised gives NONE instead of an
    // error, as does an empty one.
    EXPECT_EQ(StorageDefine::ParseSortType("get_desc"), SortType::NONE);
    EXPECT_EQ(StorageDefine::ParseSortType(""), SortType::NONE);
    EXPECT_EQ(SpecialStorageDefines::ParseSortType("NAME_DESC"), SpecialStorageDefines::SortType::NAME_DESC);
    // The special storage has its own SortType. GET_ASC, which the ordinary storage sorts by, is
    // unknown to it and falls back to NONE.
    EXPECT_EQ(SpecialStorageDefines::ParseSortType("GET_ASC"), SpecialStorageDefines::SortType::NONE);
}

TEST(StorageRules, PartyStatusesAndIslandSlotsMapBothWays)
{
    for (const auto& [status, slot] : {std::pair{::pomlet_enum::IN_STORAGE, 0},
                                       {::pomlet_enum::MAIN_POMLET, 1},
                                       {::pomlet_enum::SUB_POMLET_1, 2},
                                       {::pomlet_enum::SUB_POMLET_2, 3}})
        EXPECT_EQ(StorageDefine::MemberStatusToSlotNumber(status), slot);
    // This direction is not the inverse of the one above. Statuses map to 0 for storage and 1 to 3
    // for the party, while slots count the party from 0: SUB_POMLET_2 gives 3, but it is slot 2
    // that gives SUB_POMLET_2 back. Passing one function's result to the other shifts the member
    // by one.
    EXPECT_EQ(StorageDefine::SlotNumberToMemberStatus(0), ::pomlet_enum::MAIN_POMLET);
    EXPECT_EQ(StorageDefine::SlotNumberToMemberStatus(2), ::pomlet_enum::SUB_POMLET_2);
    // Slots outside 0 to 2, on either side, mean that the creature is in storage.
    EXPECT_EQ(StorageDefine::SlotNumberToMemberStatus(3), ::pomlet_enum::IN_STORAGE);
    EXPECT_EQ(StorageDefine::SlotNumberToMemberStatus(-1), ::pomlet_enum::IN_STORAGE);
}

TEST(StorageRules, AnAgeCountsABirthdayStillToComeThisYearAsAYearLess)
{
    const auto at = [](int year, int month, int day, int hour) { return DateTime(year, month, day, hour); };
    // The time of day counts too: born at 10 o'clock, one is still 3 at 9 o'clock on the fourth
    // birthday and 4 at 11.
    EXPECT_EQ(TimeUtility::AgeOn(at(2020, 6, 15, 10), at(2024, 6, 15, 9)), 3);
    EXPECT_EQ(TimeUtility::AgeOn(at(2020, 6, 15, 10), at(2024, 6, 15, 11)), 4);
    // The years differ by one, but the birthday in 2021 is still to come, so 1 - 1 = 0 after a
    // single day.
    EXPECT_EQ(TimeUtility::AgeOn(at(2020, 12, 31, 0), at(2021, 1, 1, 0)), 0);
    // One born on 29 February is a year older from 1 March in common years.
    EXPECT_EQ(TimeUtility::AgeOn(at(2020, 2, 29, 12), at(2023, 2, 28, 12)), 2);
    EXPECT_EQ(TimeUtility::AgeOn(at(2020, 2, 29, 12), at(2023, 3, 1, 12)), 3);
}

TEST(StorageRules, TheSpecialFilterNeverHidesBothFamilies)
{
    using SpecialStorageDefines::SpecialStorageFilterSetting;
    const SpecialStorageFilterSetting neither(SpecialStorageDefines::SortType::NO_ASC, false, false);
    // With both flags off, both families are shown and the filter counts as off, the same as no
    // choice at all.
    EXPECT_TRUE(neither.RadidivivOnly() && neither.DozodozazOnly());
    EXPECT_FALSE(neither.IsFilterOn());
    const SpecialStorageFilterSetting dozodozaz(SpecialStorageDefines::SortType::NO_ASC, false, true);
    EXPECT_FALSE(dozodozaz.RadidivivOnly());
    EXPECT_TRUE(dozodozaz.DozodozazOnly());
    EXPECT_TRUE(dozodozaz.IsFilterOn());
    const auto byName = SpecialStorageDefines::GetProtoSortType(SpecialStorageDefines::SortType::NAME_DESC);
    EXPECT_EQ(byName.sort_type(), ::pomlet_enum::SCIENTIFIC_NAME);
    EXPECT_EQ(byName.order_type(), ::common_enum::DESCENDING);
}

TEST(StorageRules, TheDetailGaugeRunsFromALevelToTheNextAndIsFullAtTheTop)
{
    // Stands in for the level table. A level without a row gives null, which the gauge meets for
    // level 4, the one after the top, and for level 9.
    const StoragePomletLayer::LevelLookup levels{[](int level) -> Ref<const ::master::MstPomletLevel> {
        static const std::map<int, std::int64_t> thresholds{{1, 0}, {2, 100}, {3, 300}};
        const auto found = thresholds.find(level);
        if (found == thresholds.end())
            return nullptr;
        ::master::MstPomletLevel row;
        row.set_pomlet_level(level);
        row.set_exp(found->second);
        return Share(row);
    }};
    const auto rate = [&](int level, std::int64_t total, bool hasExp = true) {
        ::pomlet::PomletInfo pomlet;
        // Leaves the exp message unset, which is a different input from one that holds zeros.
        if (hasExp) {
            pomlet.mutable_exp()->set_level(level);
            pomlet.mutable_exp()->set_lifetime_total(total);
        }
        return StoragePomletLayer::GainRate(pomlet, levels);
    };
    // Level 2 begins at 100 and level 3 at 300, so a total of 200 gives (200 - 100) / (300 - 100)
    // = 0.5.
    EXPECT_FLOAT_EQ(rate(2, 200), 0.5f);
    EXPECT_FLOAT_EQ(rate(3, 350), 1) << "no next level";
    // The plain fraction would be 100 / 100 = 1, but a total that has reached the next threshold
    // while the level still reads 1 shows an empty gauge.
    EXPECT_FLOAT_EQ(rate(1, 100), 0) << "a total at the next threshold";
    EXPECT_FLOAT_EQ(rate(9, 5), 0) << "an unknown level";
    EXPECT_FLOAT_EQ(rate(1, 0, false), 0) << "no experience";
}

TEST(StorageRules, OnlyAStoredCreatureCountsItsSleep)
{
    constexpr std::int64_t Hour = 60LL * 60 * 1000;
    ::pomlet::PomletInfo pomlet;
    pomlet.set_member_status(::pomlet_enum::IN_STORAGE);
    pomlet.set_sleep_start_time(1000);
    // The pair is days and hours: 27 hours make one day and three hours, and the 5 milliseconds
    // left over are dropped.
    EXPECT_EQ(StoragePomletLayer::SleepTime(pomlet, 1000 + 27 * Hour + 5), (std::pair{1, 3}));
    EXPECT_EQ(StoragePomletLayer::SleepTime(pomlet, 10), (std::pair{0, 0})) << "a clock behind the start";
    // The start time stays set, so the zeros below come from the status alone.
    pomlet.set_member_status(::pomlet_enum::SUB_POMLET_1);
    EXPECT_EQ(StoragePomletLayer::SleepTime(pomlet, 1000 + 27 * Hour), (std::pair{0, 0}));
}

} // namespace
