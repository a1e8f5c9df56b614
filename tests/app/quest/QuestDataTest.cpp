/*
 * Builds quest records from master data written as protobuf text plus a progress entry, then
 * checks the values worked out from them. The fixture supplies a small item master, which the
 * records use to find the type of their reward. Sorting is checked through the ids alone, and the
 * last test covers the text helpers, which need no fixture: remaining times, quest messages and
 * the stored announcement data.
 */
#include "support/EngineTest.h"

#include "app/core/TimeUtility.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/quest/QuestData.h"
#include "app/quest/QuestHandler.h"
#include "app/quest/QuestRemainingTime.h"

#include "master/beginner_quest_master.pb.h"
#include "master/item_master.pb.h"
#include "master/quest_master.pb.h"

#include <google/protobuf/text_format.h>

using namespace Verant::Pomlet;

namespace {

// A text that does not parse fails the test and is printed, but the check does not stop it, so the
// caller still gets a message back.
template<typename T>
Ref<const T> Parse(const std::string& text)
{
    auto message = MakeShared<T>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get())) << text;
    return message;
}

class QuestDataTest : public EngineTest {
protected:
    QuestDataTest()
    {
        TimeUtility::UpdateServerTime(DateTime(2026, 5, 1, 12, 0).UnixMilliseconds());
        // Reward types are looked up among these two items, so any other id, such as "unknown"
        // below, has no type.
        items->UpdateMaster(Parse<::master::ClientItemMstReply>(
            R"(checksum: "1" item_list { id: "gp" type: ZEVOZUZ } item_list { id: "apple" type: FOOD })"));
    }

    // The id goes into both the master item and the progress entry, so the two halves always
    // agree. The master argument is the rest of the text after the id.
    Ref<QuestData> Quest(const std::string& id, const std::string& master, int progress,
                         ::quest_enum::QuestStatus status = ::quest_enum::PROGRESS, int diff = 0)
    {
        ::quest::QuestProgress entry;
        entry.set_quest_id(id);
        entry.set_progress(progress);
        entry.set_status(status);
        entry.set_diff(diff);
        return Make<QuestData>(Parse<::master::QuestMasterItem>("id: \"" + id + "\" " + master), entry, *items);
    }

    static std::vector<std::string> Ids(const std::vector<Ref<QuestData>>& quests)
    {
        std::vector<std::string> ids;
        ids.reserve(quests.size());
        for (const auto& quest : quests)
            ids.push_back(quest->QuestId());
        return ids;
    }

    // Member initializers run before the constructor's body, so the repository already exists when
    // the body fills it.
    Ref<ItemMasterRepository> items = Make<ItemMasterRepository>();
};

} // namespace

TEST_F(QuestDataTest, ARecordWorksOutItsGaugeRewardAndKindOnce)
{
    // Progress 7 of 10 gives a gauge of 0.7 and the text "7/10". The reward's type comes from the
    // item master, not from the quest.
    const auto daily = Quest("a", R"(task_count: 10 rewards { item_id: "gp" qty: 50 } attr_list: LIMITED_TIME)", 7);
    EXPECT_FLOAT_EQ(daily->GaugeValue, 0.7f);
    EXPECT_EQ(daily->GaugeText, "7/10");
    ASSERT_TRUE(daily->RewardItemWithQty);
    EXPECT_EQ(daily->RewardItemType, 1000);
    EXPECT_TRUE(daily->IsLimitedTime);
    EXPECT_FALSE(daily->Vox);

    // A target of 0 counts as 1 for the gauge and shows as it stands; an unknown reward has no type.
    const auto odd = Quest("b", R"(task_count: 0 rewards { item_id: "unknown" qty: 1 } attr_list: VOX)", 3);
    // The gauge is not held at 1: progress 3 over a target counted as 1 gives 3.
    EXPECT_FLOAT_EQ(odd->GaugeValue, 3.0f);
    EXPECT_EQ(odd->GaugeText, "3/0");
    EXPECT_EQ(odd->RewardItemType, 0);
    EXPECT_TRUE(odd->Vox);
    // A quest without rewards is valid and leaves its reward null.
    EXPECT_FALSE(Quest("c", "task_count: 1", 0)->RewardItemWithQty);

    // A set with no quests has no end to take and reports 0.
    EXPECT_EQ(Make<LimitedTimeQuestData>(std::vector<Ref<QuestData>>{}, "")->EndTime, 0);
}

TEST_F(QuestDataTest, NoticesGoByCategoryThenOrderDownAndMissionsByWhatCanBeTaken)
{
    // The mission's order of 3 is higher than that of "daily-1", yet it comes last, since the
    // category is compared first. The two quests of order 5 tie and keep the order they came in.
    std::vector<Ref<QuestData>> notices{
        Quest("mission", "category: MISSION order: 3", 0), Quest("daily-1", "category: DAILY order: 1", 0),
        Quest("daily-5", "category: DAILY order: 5", 0), Quest("daily-5b", "category: DAILY order: 5", 0)};
    SortForNotice(notices);
    EXPECT_EQ(Ids(notices), (std::vector<std::string>{"daily-5", "daily-5b", "daily-1", "mission"}));

    // Missions go cleared, in progress, then rewarded. Within one status the order rises, unlike
    // in notices, so "going-first" with 1 stands before "going" with 2.
    std::vector<Ref<QuestData>> missions{
        Quest("taken", "order: 1", 1, ::quest_enum::REWARDED), Quest("going", "order: 2", 0, ::quest_enum::PROGRESS),
        Quest("done", "order: 3", 1, ::quest_enum::CLEAR), Quest("going-first", "order: 1", 0, ::quest_enum::PROGRESS)};
    QuestHandler::SortMissions(missions);
    EXPECT_EQ(Ids(missions), (std::vector<std::string>{"done", "going-first", "going", "taken"}));
}

TEST_F(QuestDataTest, ABeginnerStepTakesItsRewardFromItsLastTask)
{
    // Two tasks with different rewards tell the two results apart: the types hold one entry for
    // each task in task order, while the single reward is the last task's.
    const auto step = Make<BeginnerQuestData>(
        Parse<::master::BeginnerQuestInfo>(R"(quest_id: "s" task_list { task_id: "t1" rewards { item_id: "gp" qty: 1 } }
                                               task_list { task_id: "t2" rewards { item_id: "apple" qty: 2 } })"),
        *items);
    ASSERT_TRUE(step->RewardItemWithQty);
    EXPECT_EQ(step->RewardItemWithQty->item_id(), "apple");
    EXPECT_EQ(step->RewardItemType, (std::vector<int>{1000, static_cast<int>(::item_type_enum::FOOD)}));
    // A null master is allowed and gives a record without types or reward.
    const auto unknown = Make<BeginnerQuestData>(nullptr, *items);
    EXPECT_TRUE(unknown->RewardItemType.empty());
    EXPECT_FALSE(unknown->RewardItemWithQty);
}

TEST(QuestTexts, RemainingTimesParkMessagesAndTheStoredAnnouncementsRead)
{
    constexpr std::int64_t Second = 1000;
    // The first row is 183,845 seconds: two days take 172,800, and the 11,045 left over read
    // 03:04:05. Under a day no day count is shown, even when it is asked for. Without days, 25
    // hours read 01:00:00, as the full day is dropped and not added to the hours. A time already
    // past reads as zeros.
    const struct {
        std::int64_t left;
        bool withDays;
        std::string shown;
    } times[] = {
        {((2 * 24 + 3) * 3600 + 4 * 60 + 5) * Second, true, "2日03:04:05"},
        {5 * Second, true, "00:00:05"},
        {25 * 3600 * Second, false, "01:00:00"},
        {-Second, true, "00:00:00"},
    };
    // Both arguments are in milliseconds, the end first and the current time second, so the
    // difference is the row's own value.
    for (const auto& time : times)
        EXPECT_EQ(QuestRemainingTimeText(1'000'000 + time.left, 1'000'000, time.withDays), time.shown) << time.shown;

    const auto message = QuestHandler::questDataConvert(R"({"quest_id":"q","task_id":"t","before_count":4})");
    EXPECT_EQ(message.quest_id, "q");
    EXPECT_EQ(message.task_id, "t");
    EXPECT_EQ(message.before_count, 4);
    // Neither text that is not JSON nor a field of the wrong type throws: both come back with an
    // empty task id.
    EXPECT_TRUE(QuestHandler::questDataConvert("not json").task_id.empty());
    EXPECT_TRUE(QuestHandler::questDataConvert(R"({"task_id":7})").task_id.empty());

    // Written out and read back, the end time and the ids stay the same, while broken text reads
    // as an end time of 0.
    const LimitedTimeQuestLocalData stored{.endTime = 99, .questIdList = {"a", "b"}};
    const auto read = LimitedTimeQuestLocalData::Deserialize(stored.Serialize());
    EXPECT_EQ(read.endTime, 99);
    EXPECT_EQ(read.questIdList, stored.questIdList);
    EXPECT_EQ(LimitedTimeQuestLocalData::Deserialize("{broken").endTime, 0);
}
