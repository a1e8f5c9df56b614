/*
 * Drives the sandbox's quest services through their clients and checks what the player is told,
 * what is counted and what is paid. A test usually prepares stored state with an edit, performs an
 * act such as feeding, washing, dressing or answering, and then reads the outcome from response
 * headers, the progress report, the beginner course or the stock. Asking for progress is itself a
 * step: it hands over what has moved and marks it as told, so the order of those calls matters.
 * The fixture's helpers keep the tests short by feeding, looking up a quest or task and reading
 * the stock.
 */
#include "app/network/GrpcClientException.h"
#include "care/care.client.h"
#include "engine/net/RpcError.h"
#include "fashion/fashion.client.h"
#include "island/coordination.client.h"
#include "master/quest_master.pb.h"
#include "notice/notice.pb.h"
#include "pomlet/fashion.client.h"
#include "quest/quest.client.h"
#include "quest/quest_survey.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/quest.pb.h"
#include "support/game/SignedInTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

namespace Verant::Pomlet {
namespace {

/// A player's quests, moved by feeding a creature: at the level where the quests open, unless a test says otherwise.
class QuestServiceTest : public SignedInTest {
protected:
    void SetUp() override
    {
        SignedInTest::SetUp();
        // SetLevel edits the stored profile, so it comes after the base fixture's set-up. Level 3
        // is where the sample world's quests begin to count; at 2 a meal leaves the daily care
        // unreported.
        SetLevel(3);
    }

    // Writes the level straight into the stored profile, with no experience earned, so a test can
    // cross the quests' threshold in either direction between two acts.
    void SetLevel(int level)
    {
        sandbox.EditPlayer(
            [level](Sandbox::Player player) { player.State<stored::Profile>().mutable_level()->set_level(level); });
    }

    /// Feeds the first creature, hungry again, and gives the reply's headers.
    RpcHeaders Feed()
    {
        // Emptying the satiation first makes the calls alike: three in a row give three counts of
        // care, however full the meal before left the creature.
        sandbox.EditPlayer([](Sandbox::Player player) {
            player.State<stored::Creatures>().mutable_pomlets(0)->mutable_feed_info()->set_satiation(0);
        });
        ::care::FeedRequestParam request;
        request.set_pomlet_uid(sandbox.State<stored::Creatures>().pomlets(0).pomlet_uid());
        request.add_feed_item_id_list("8000-1-001-FO");
        // The call is kept in a variable because two things are taken from it: Reply handles the
        // answer, and the headers are then read from the call itself.
        const auto call = care.Feed(request);
        Reply(call);
        return call.call->ResponseHeaders();
    }

    /// The quest's entry in the list, if it has one.
    static std::optional<::quest::QuestProgress> Find(const ::quest::QuestProgressList& list,
                                                      const std::string& questId)
    {
        // The entry is copied into the optional, so the result outlives the list and a caller may
        // pass in a reply it does not keep.
        const auto found = std::ranges::find(list.progress(), questId, &::quest::QuestProgress::quest_id);
        return found == list.progress().end() ? std::nullopt : std::optional(*found);
    }

    // An item with no entry counts as 0, so a stock can be compared before and after a reward even
    // when the player did not hold the item at first.
    int Stock(const std::string& itemId)
    {
        const auto items = sandbox.State<stored::Inventory>().items();
        const auto found = std::ranges::find(items, itemId, &::item::UserItem::id);
        return found == items.end() ? 0 : found->stock();
    }

    ::quest::BeginnerTaskInfo Task(const std::string& taskId)
    {
        // Asks the service anew at each call, so the result shows the state after the latest act.
        // The task is looked for in every step the reply lists, not just the current one.
        const auto list = Reply(beginner.GetBeginnerQuestList({}));
        for (const auto& step : list->quest_list())
            for (const auto& task : step.task_list())
                if (task.task_id() == taskId)
                    return task;
        // An id that is not listed gives an empty task, whose progress reads 0. A check for
        // progress 0 therefore tells something only when the id is really in the list.
        return {};
    }

    ::care::CareClient care{invoker};
    ::quest::QuestClient quests{invoker};
    ::quest::BeginnerQuestClient beginner{invoker};
};

// Follows one daily quest through its whole life: three meals clear it, and a claim is refused
// before that, paid once, and refused again afterwards.
TEST_F(QuestServiceTest, CareIsCountedReportedOnceAndPaidOnceCleared)
{
    EXPECT_THAT(Feed(), testing::Contains(testing::Pair("q7-quest", "true")));
    // The report tells what moved since the last one, and only once.
    const auto first = Reply(quests.Progress({}));
    const auto care = Find(*first, "daily-care");
    ASSERT_TRUE(care);
    EXPECT_EQ(care->progress(), 1);
    EXPECT_EQ(care->diff(), 1);
    EXPECT_EQ(care->status(), ::quest_enum::PROGRESS);
    EXPECT_FALSE(Find(*Reply(quests.Progress({})), "daily-care"));

    ::quest::QuestAchievementRequest claim;
    claim.set_quest_id("daily-care");
    // One meal of the three is counted, so the claim comes too early.
    EXPECT_EQ(RefusalOf(quests.Achievement(claim)), "QuestNotCleared");

    Feed();
    // The third meal is the one that clears the quest, and its reply carries the notice header.
    EXPECT_THAT(Feed(), testing::Contains(testing::Pair("q7-notice", "true")));
    const auto third = Find(*Reply(quests.Progress({})), "daily-care");
    ASSERT_TRUE(third);
    // The difference runs from the last report, not from zero: 3 meals counted less the 1 already
    // told gives 2.
    EXPECT_EQ(third->diff(), 2);
    EXPECT_EQ(third->status(), ::quest_enum::CLEAR);

    // Read after the last meal, so that the reward alone accounts for the difference, whatever the
    // meals did to the stock of the same item.
    const int apples = Stock("8000-1-001-FO");
    const auto paid = Reply(quests.Achievement(claim));
    ASSERT_EQ(paid->rewards_size(), 1);
    EXPECT_EQ(Stock("8000-1-001-FO"), apples + 1);
    // Once paid, the quest no longer stands as cleared, so a second claim gets the same refusal as
    // one made too early.
    EXPECT_EQ(RefusalOf(quests.Achievement(claim)), "QuestNotCleared");
    EXPECT_EQ(Reply(quests.GetQuestReport({}))->cleared_count(), 1);
}

TEST_F(QuestServiceTest, BelowTheQuestsLevelOnlyTheBeginnerCourseCounts)
{
    // Level 2 of the sample world's 3: the menu cannot open the quests, so nothing is told of them.
    SetLevel(2);
    const auto headers = Feed();
    EXPECT_THAT(headers, testing::Not(testing::Contains(testing::Key("q7-quest"))));
    EXPECT_THAT(headers, testing::Contains(testing::Pair("qz-beginner-quest", "true")));
    EXPECT_FALSE(Find(*Reply(quests.Progress({})), "daily-care"));
    // The same meal that the quests pass over still clears the beginner course's task.
    EXPECT_EQ(Task("beginner-1-feed").status(), ::quest_enum::CLEAR);

    SetLevel(3);
    Feed();
    const auto care = Find(*Reply(quests.Progress({})), "daily-care");
    ASSERT_TRUE(care);
    EXPECT_EQ(care->progress(), 1) << "counted from the level on, not for the meal before it";
}

TEST_F(QuestServiceTest, ADailyQuestStartsAfreshOnTheNextGameDay)
{
    Feed();
    // Moves the stored counts back a day instead of moving the clock forward; to the service they
    // are then yesterday's.
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& quest : *player.State<stored::QuestBook>().mutable_quests())
            quest.set_day(quest.day() - 1);
    });
    ::quest::QuestListRequest request;
    request.add_categories(::quest_enum::DAILY);
    const auto list = Reply(quests.ProgressList(request));
    const auto care = Find(*list, "daily-care");
    ASSERT_TRUE(care);
    // The meal counted before the shift is gone from the daily's progress, while the entry itself
    // is still listed with an end that lies ahead.
    EXPECT_EQ(care->progress(), 0);
    EXPECT_GT(care->end_time(), sandbox.Now());
    // The request asks for the daily category alone, so a quest outside it stays off the list.
    EXPECT_FALSE(Find(*list, "mission-care-10"));
}

// The day turns while the game shows a daily quest done and not collected: its claim is refused in words that say why.
TEST_F(QuestServiceTest, ADailyQuestDoneYesterdayIsNotPaidOnceTheDayHasTurned)
{
    // Three meals clear the daily quest. It has to be cleared before the day is shifted, so that
    // the refusal can come from the day and not from a missing meal.
    for (int meal = 0; meal < 3; ++meal)
        Feed();
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& quest : *player.State<stored::QuestBook>().mutable_quests())
            quest.set_day(quest.day() - 1);
    });
    ::quest::QuestAchievementRequest claim;
    claim.set_quest_id("daily-care");
    const int apples = Stock("8000-1-001-FO");
    // The code differs from the QuestNotCleared given for an unfinished quest, which lets the
    // player be told the real reason.
    EXPECT_EQ(RefusalOf(quests.Achievement(claim)), "QuestDayOver");
    EXPECT_EQ(Stock("8000-1-001-FO"), apples);
}

TEST_F(QuestServiceTest, ABeginnerTaskIsToldOnceAndItsStepPaysItsBonusWhenAllAreTaken)
{
    // One meal moves two tasks of the first step: it clears the feeding task and adds 1 to the
    // count of care.
    EXPECT_THAT(Feed(), testing::Contains(testing::Pair("qz-beginner-quest", "true")));
    const auto cleared = Reply(beginner.GetClearedBeginnerQuestList({}));
    ASSERT_EQ(cleared->cleared_list_size(), 1);
    EXPECT_EQ(cleared->cleared_list(0).task_id(), "beginner-1-feed");
    EXPECT_EQ(Reply(beginner.GetClearedBeginnerQuestList({}))->cleared_list_size(), 0);
    EXPECT_EQ(Task("beginner-1-care").progress(), 1);

    ::quest::BeginnerQuestAchievementRequest claim;
    claim.set_quest_id("beginner-1");
    claim.set_task_id("beginner-1-dressup");
    EXPECT_EQ(RefusalOf(beginner.BeginnerQuestAchievement(claim)), "QuestNotCleared");
    claim.set_task_id("beginner-1-feed");
    const int strawberries = Stock("8000-1-002-FO");
    // The task pays its own two strawberries at once, but the step's bonus stays empty while other
    // tasks of the step are untaken.
    EXPECT_TRUE(Reply(beginner.BeginnerQuestAchievement(claim))->step_clear_rewards().empty());
    EXPECT_EQ(Stock("8000-1-002-FO"), strawberries + 2);
    EXPECT_EQ(Task("beginner-1-feed").status(), ::quest_enum::REWARDED);

    // The rest of the step, done by hand, then the bonus and the next step.
    sandbox.EditPlayer([](Sandbox::Player player) {
        // Only tasks still in progress are set to cleared. The feeding task is already rewarded
        // and must stay so, since the step's bonus depends on each task being taken.
        for (auto& task : *player.State<stored::QuestBook>().mutable_tasks())
            if (task.status() == ::quest_enum::PROGRESS)
                task.set_status(::quest_enum::CLEAR);
    });
    claim.set_task_id("beginner-1-dressup");
    Reply(beginner.BeginnerQuestAchievement(claim));
    claim.set_task_id("beginner-1-care");
    const int ribbons = Stock("2001-1-001-PF");
    // The third and last claim of the step brings the bonus in the same reply, and the course
    // moves on to step 2.
    const auto last = Reply(beginner.BeginnerQuestAchievement(claim));
    ASSERT_EQ(last->step_clear_rewards_size(), 1);
    EXPECT_EQ(Stock("2001-1-001-PF"), ribbons + 1);
    EXPECT_EQ(Reply(beginner.GetBeginnerQuestList({}))->current_step(), 2);
}

// The beginner course lasts as long as its notice: afterwards it counts nothing and pays nothing.
TEST_F(QuestServiceTest, TheBeginnerCourseCountsAndPaysWhileItRunsAlone)
{
    Feed();
    // The task is cleared while the course still runs, so the later refusal is owed to the end of
    // the course and not to an unfinished task.
    EXPECT_EQ(Task("beginner-1-feed").status(), ::quest_enum::CLEAR);
    sandbox.EditPlayer([this](Sandbox::Player player) {
        // The course has no end of its own to edit here: putting its notice's expiry just behind
        // the clock ends it.
        for (auto& notice : *player.State<::notice::NoticeList>().mutable_notice_info_list())
            if (notice.key() == "beginner_quest")
                notice.set_expire_time(sandbox.Now() - 1);
    });
    Feed();
    // Still 1 after two meals, since the second came after the end.
    EXPECT_EQ(Task("beginner-1-care").progress(), 1);
    ::quest::BeginnerQuestAchievementRequest claim;
    claim.set_quest_id("beginner-1");
    claim.set_task_id("beginner-1-feed");
    const int strawberries = Stock("8000-1-002-FO");
    EXPECT_EQ(RefusalOf(beginner.BeginnerQuestAchievement(claim)), "BeginnerCourseOver");
    EXPECT_EQ(Stock("8000-1-002-FO"), strawberries);
}

// The first task asks for a meal: a bath moves the step's count of care, never the meal's task.
TEST_F(QuestServiceTest, ABeginnerTaskOfAMealIsClearedByAMealAlone)
{
    ::care::ShowerRequestParam shower;
    shower.set_pomlet_uid(sandbox.State<stored::Creatures>().pomlets(0).pomlet_uid());
    // A wash that cleans nothing moves no count, so this relies on the sample creature starting
    // out with something to wash off.
    Reply(care.Shower(shower));
    EXPECT_EQ(Task("beginner-1-care").progress(), 1);
    EXPECT_EQ(Task("beginner-1-feed").progress(), 0);
    EXPECT_EQ(Task("beginner-1-feed").status(), ::quest_enum::PROGRESS);

    Feed();
    EXPECT_EQ(Task("beginner-1-care").progress(), 2);
    EXPECT_EQ(Task("beginner-1-feed").status(), ::quest_enum::CLEAR);
}

// A wash of a clean creature and a potty before its time clean nothing: they earn no experience and move no count of
// care, however often they are tapped, where a wash and a potty that clean something do.
TEST_F(QuestServiceTest, ACareWithNothingToCleanEarnsNothingAndCountsForNoQuest)
{
    const std::string uid = sandbox.State<stored::Creatures>().pomlets(0).pomlet_uid();
    // Sets up what there is to clean. The next updates of smell and satiation lie a minute ahead,
    // so the values set here hold while the test runs; a potty time ahead of the clock means not
    // yet due, and 0 means due.
    const auto dirty = [&](int smell, std::int64_t pottyTime) {
        sandbox.EditPlayer([&](Sandbox::Player player) {
            auto& pomlet = *player.State<stored::Creatures>().mutable_pomlets(0);
            pomlet.mutable_smell_info()->set_smell(smell);
            pomlet.mutable_smell_info()->set_next_update_time(sandbox.Now() + 60'000);
            pomlet.mutable_feed_info()->set_satiation(50);
            pomlet.mutable_feed_info()->set_next_update_time(sandbox.Now() + 60'000);
            pomlet.mutable_toilet_info()->set_next_update_time(pottyTime);
        });
    };
    // Gives the beginner course's count of care and the daily's. The progress report leaves out a
    // quest that has not moved, so a missing daily is read as 0.
    const auto careCount = [&] {
        const auto daily = Find(*Reply(quests.Progress({})), "daily-care");
        return std::pair(Task("beginner-1-care").progress(), daily ? daily->progress() : 0);
    };
    ::care::ShowerRequestParam wash;
    wash.set_pomlet_uid(uid);
    ::care::ToiletRequestParam potty;
    potty.set_pomlet_uid(uid);

    dirty(0, sandbox.Now() + 60'000);
    const auto exp = sandbox.State<stored::Creatures>().pomlets(0).exp().lifetime_total();
    // Repeated taps show that nothing adds up slowly, as a single try could not.
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_FALSE(Reply(care.Shower(wash))->has_exp_change_desc());
        const auto nothing = Reply(care.Toilet(potty));
        EXPECT_EQ(nothing->toilet_info().excreted_dd(), 0);
        EXPECT_FALSE(nothing->has_exp_change_desc());
    }
    EXPECT_EQ(sandbox.State<stored::Creatures>().pomlets(0).exp().lifetime_total(), exp);
    EXPECT_EQ(careCount(), std::pair(0, 0));

    dirty(30, 0);
    // Both acts now clean something and earn 10 each. The replies give the running total, hence 10
    // over the start and then 20.
    EXPECT_EQ(Reply(care.Shower(wash))->exp_change_desc().new_exp().lifetime_total(), exp + 10);
    EXPECT_EQ(Reply(care.Toilet(potty))->exp_change_desc().new_exp().lifetime_total(), exp + 20);
    EXPECT_EQ(careCount(), std::pair(2, 2));
}

TEST_F(QuestServiceTest, OnlyTheRightAnswerClearsAQuiz)
{
    ::quest::QuestSurveyClient survey(invoker);
    ::quest::RespondToSurveyRequest answer;
    answer.set_quest_id("mission-survey");
    answer.set_element_code("banana");
    // A wrong answer does not use up the quiz: the right one is accepted for the same quest
    // straight afterwards.
    EXPECT_EQ(RefusalOf(survey.RespondToSurvey(answer)), "QuestSurveyWrongAnswer");
    answer.set_element_code("apple");
    EXPECT_FALSE(Reply(survey.RespondToSurvey(answer))->reaction().response_text().empty());
    ::quest::QuestListRequest request;
    request.add_categories(::quest_enum::MISSION);
    EXPECT_EQ(Find(*Reply(quests.ProgressList(request)), "mission-survey")->status(), ::quest_enum::CLEAR);
}

// A quiz clears its quest only while the quest counts, as every other quest's act does: not below the quests' level,
// whose menu is shut, and not for a limited-time quest once its banner has gone. Nothing is then paid for it.
TEST_F(QuestServiceTest, AQuizIsAnsweredOnlyWhileItsQuestCounts)
{
    ::quest::QuestSurveyClient survey(invoker);
    ::quest::RespondToSurveyRequest answer;
    answer.set_quest_id("mission-survey");
    answer.set_element_code("apple");
    ::quest::QuestAchievementRequest claim;
    claim.set_quest_id("mission-survey");
    const int rewards = Stock("8000-1-004-FO");

    SetLevel(2);
    EXPECT_EQ(RefusalOf(survey.RespondToSurvey(answer)), "QuestNotOpen");
    // Back at the level where quests count, so the next refusal can only come from the missing
    // banner.
    SetLevel(3);
    sandbox.Edit([](Sandbox::Context& context) {
        // Both halves are needed: the row must be marked as limited in time, and no banner may be
        // left to keep it open.
        for (auto& row : *context.EditWorld<::master::QuestMstReply>("masters/quests").mutable_items())
            if (row.id() == "mission-survey")
                row.add_attr_list(::quest_enum::LIMITED_TIME);
        context.EditWorld<::quest::QuestProgressList>("quest-banners").clear_banner_list();
    });
    EXPECT_EQ(RefusalOf(survey.RespondToSurvey(answer)), "QuestNotOpen");
    // The right answer was given twice and refused twice, so it left nothing behind to claim.
    EXPECT_EQ(RefusalOf(quests.Achievement(claim)), "QuestNotCleared");
    EXPECT_EQ(Stock("8000-1-004-FO"), rewards);
}

// A save of what is kept already is no act of the player's: the quests count the save that changes something.
TEST_F(QuestServiceTest, AnOutfitALayoutOrACreaturesClothesSavedAsTheyWereCountForNothing)
{
    // The beginner course's second step, whose special task dresses a creature, is the current one.
    sandbox.EditPlayer([](Sandbox::Player player) {
        // A step is over once its tasks are rewarded, not merely cleared, so all three are stored
        // as rewarded.
        auto& book = player.State<stored::QuestBook>();
        for (const char* task : {"beginner-1-feed", "beginner-1-dressup", "beginner-1-care"}) {
            auto& count = *book.add_tasks();
            count.set_quest_id("beginner-1");
            count.set_task_id(task);
            count.set_status(::quest_enum::REWARDED);
        }
    });
    ::fashion::FashionClient outfits(invoker);
    ::island::CoordinationClient layouts(invoker);
    ::pomlet::FashionClient clothes(invoker);
    ::fashion::CoordinateParameter outfit;
    *outfit.mutable_hom_coordinate() = Reply(outfits.GetCoordinate({}))->hom();
    // The layout and the clothes are copied as they stand before any save, to be sent back
    // unchanged and later altered from the same starting point.
    const auto layout = *Reply(layouts.GetIslandEquipItemList({}));
    const auto creature = sandbox.State<stored::Creatures>().pomlets(0);
    ::pomlet::PomletCoordinateParameter worn;
    worn.set_pomlet_uid(creature.pomlet_uid());
    *worn.mutable_wearing_items() = creature.wearing_items();

    const auto save = [&] {
        const auto call = outfits.UpdateCoordinate(outfit);
        Reply(call);
        return call.call->ResponseHeaders();
    };
    // The second round shows that repeating an unchanged save does not count either.
    for (int again = 0; again < 2; ++again) {
        EXPECT_THAT(save(), testing::Not(testing::Contains(testing::Key("q7-quest"))));
        Reply(layouts.SaveIslandEquipItem(layout));
        Reply(clothes.UpdateCoordinate(worn));
    }
    const auto unchanged = Reply(quests.Progress({}));
    // The report lists what has moved, so a missing entry means no count was made.
    EXPECT_FALSE(Find(*unchanged, "daily-dressup"));
    EXPECT_FALSE(Find(*unchanged, "mission-first-layout"));
    EXPECT_EQ(Task("beginner-2-pomlet-dressup").progress(), 0);

    // One changed value in the face is enough to make the outfit differ from the stored one.
    outfit.mutable_hom_coordinate()->mutable_face_adjust()->mutable_eye()->set_scale(0.5f);
    EXPECT_THAT(save(), testing::Contains(testing::Pair("q7-quest", "true")));
    auto moved = layout;
    // Removing the last item needs a layout that holds at least one, so the sample island must
    // start with something placed.
    moved.mutable_equip_items()->RemoveLast();
    Reply(layouts.SaveIslandEquipItem(moved));
    // Undressing counts as a change only if the creature was wearing something, which the sample
    // creature has to be.
    worn.clear_wearing_items();
    Reply(clothes.UpdateCoordinate(worn));
    const auto changed = Reply(quests.Progress({}));
    EXPECT_EQ(Find(*changed, "daily-dressup")->progress(), 1);
    EXPECT_EQ(Find(*changed, "mission-first-layout")->progress(), 1);
    EXPECT_EQ(Task("beginner-2-pomlet-dressup").status(), ::quest_enum::CLEAR);
}

// A quest of the members' club counts a member's acts alone: another player's meals move the daily care, not it.
TEST_F(QuestServiceTest, AClubQuestCountsForMembersAlone)
{
    // Membership is nothing but an expiry time in the profile, so moving it behind or ahead of the
    // clock takes the player out of the club or in.
    const auto clubUntil = [this](std::int64_t expires) {
        sandbox.EditPlayer(
            [expires](Sandbox::Player player) { player.State<stored::Profile>().set_club_expires_at(expires); });
    };
    clubUntil(sandbox.Now() - 1);
    Feed();
    const auto outside = Reply(quests.Progress({}));
    EXPECT_TRUE(Find(*outside, "daily-care"));
    EXPECT_FALSE(Find(*outside, "mission-club-feed"));

    // A full day ahead in milliseconds, 86,400,000, so that the membership cannot run out during
    // the test.
    clubUntil(sandbox.Now() + 24LL * 60 * 60 * 1000);
    Feed();
    const auto club = Find(*Reply(quests.Progress({})), "mission-club-feed");
    ASSERT_TRUE(club);
    // The count is 1 and not 2: the meal eaten before joining is not made up for.
    EXPECT_EQ(club->progress(), 1);
}

// The day's all-clear is paid for every other daily of the sample world, and its words say how many: a daily added
// to the world asks for both to grow with it.
TEST_F(QuestServiceTest, TheAllClearTakesEveryOtherDailyOfTheWorld)
{
    sandbox.Edit([](Sandbox::Context& context) {
        int dailies = 0;
        const ::master::QuestMasterItem* allClear = nullptr;
        for (const auto& row : Sandbox::QuestRules::QuestMaster(context).items()) {
            if (row.category() != ::quest_enum::DAILY)
                continue;
            // The all-clear is itself a daily, so it is kept out of the count. With four other
            // dailies, its task count must be 4 and its Japanese description must contain the
            // digit 4.
            if (row.task() == ::quest_enum::DAILY_QUEST_CLEAR)
                allClear = &row;
            else
                ++dailies;
        }
        // Stops the lambda before the pointer is used below if the world has no all-clear row.
        ASSERT_NE(allClear, nullptr);
        EXPECT_EQ(allClear->task_count(), dailies);
        EXPECT_THAT(Sandbox::InLanguage(allClear->description(), "ja"), testing::HasSubstr(std::to_string(dailies)));
    });
}

} // namespace
} // namespace Verant::Pomlet
