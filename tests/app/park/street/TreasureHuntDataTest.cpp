/*
 * Checks which treasure hunt counts as current, which riddle it offers and which boards have a
 * notice. Hunts are built as protobuf messages and handed over as one list; later status updates
 * find their hunt by its id. The server time has to be set before the current hunt is asked for,
 * since the hunts' terms are measured against it.
 */
#include "app/park/treasure/TreasureHuntData.h"
#include "app/core/TimeUtility.h"
#include "treasurehunt/treasurehunt.pb.h"

#include <gtest/gtest.h>

namespace Verant::Pomlet::Park {
namespace {

using ::treasurehunt_enum::TreasureHuntStatus;

::treasurehunt::TreasureHuntInfo Hunt(std::string id, std::int64_t start, std::int64_t end,
                                      TreasureHuntStatus status = TreasureHuntStatus::IN_PROGRESS, int questionNo = 1)
{
    ::treasurehunt::TreasureHuntInfo hunt;
    hunt.mutable_setting()->set_treasure_hunt_id(std::move(id));
    hunt.mutable_setting()->set_start_time(start);
    hunt.mutable_setting()->set_end_time(end);
    // Riddles 1 and 2 exist in each hunt, so a status that points at either finds one, while
    // number 3 finds none.
    for (int number = 1; number <= 2; ++number)
        hunt.mutable_setting()->add_question_list()->set_question_no(number);
    hunt.mutable_status()->set_status(status);
    hunt.mutable_status()->set_question_no(questionNo);
    return hunt;
}

TEST(TreasureHuntData, AHuntRunsStrictlyBetweenItsStartAndItsEndAndZeroLeavesASideOpen)
{
    // Both ends are exclusive: for 100..200, the times 100 and 200 are out while 101 and 199 are
    // in. A zero is no time to compare with, so 100..0 still runs at 1,000,000.
    for (const auto& [start, end, now, inTerm] :
         {std::tuple<std::int64_t, std::int64_t, std::int64_t, bool>{100, 200, 100, false},
          {100, 200, 101, true},
          {100, 200, 199, true},
          {100, 200, 200, false},
          {0, 0, 5, true},
          {0, 200, 199, true},
          {100, 0, 1'000'000, true}}) {
        ::treasurehunt::TreasureHuntSetting setting;
        setting.set_start_time(start);
        setting.set_end_time(end);
        EXPECT_EQ(TreasureHuntData::IsInTerm(setting, now), inTerm) << start << ".." << end << " at " << now;
    }
}

TEST(TreasureHuntData, TheCurrentHuntIsTheFirstThatRunsAndOnlyAHuntUnderWayHasACurrentRiddle)
{
    TimeUtility::UpdateServerTime(1'000);
    TreasureHuntData data(nullptr);
    EXPECT_EQ(data.GetCurrentTreasureHuntSetting(), nullptr) << "nothing before the first answer";
    // At time 1,000 "over" has ended at 500 and is passed by. "first" and "second" are both open
    // on either side, so their order in the list decides.
    data.SetTreasureHuntInfos(
        {Hunt("over", 0, 500), Hunt("first", 0, 0, TreasureHuntStatus::IN_PROGRESS, 2), Hunt("second", 0, 0)},
        "thread");
    ASSERT_NE(data.GetCurrentTreasureHuntSetting(), nullptr);
    EXPECT_EQ(data.GetCurrentTreasureHuntSetting()->treasure_hunt_id(), "first");
    ASSERT_NE(data.GetCurrentQuestionInfo(), nullptr);
    EXPECT_EQ(data.GetCurrentQuestionInfo()->question_no(), 2);
    EXPECT_EQ(data.GetQuestionInfo(3), nullptr);

    ::treasurehunt::TreasureHuntUserStatusInfo cleared;
    cleared.set_status(TreasureHuntStatus::CLEARED);
    cleared.set_question_no(2);
    data.UpdateUserStatus("elsewhere", cleared);
    EXPECT_NE(data.GetCurrentQuestionInfo(), nullptr) << "a status of an unknown hunt changes nothing";
    data.UpdateUserStatus("first", cleared);
    // Riddle 2 still exists in the hunt, so the null comes from the cleared status and not from a
    // failed search by number.
    EXPECT_EQ(data.GetCurrentQuestionInfo(), nullptr) << "a cleared hunt has no riddle to answer";
    // Clearing does not end the hunt's term: it stays the current one, and its status can still be
    // read.
    EXPECT_EQ(data.GetCurrentTreasureHuntUserStatusInfo()->status(), TreasureHuntStatus::CLEARED);
}

TEST(TreasureHuntData, OnlyTheHuntsOwnBoardsHaveANotice)
{
    TreasureHuntData data(nullptr);
    EXPECT_NE(data.GetBbsSentence("8503-1-002-P").find("ボロドウからのナゾカード"), std::string::npos);
    EXPECT_EQ(data.GetBbsSentence("3003-1-001-P"), "");
}

} // namespace
} // namespace Verant::Pomlet::Park
