/*
 * Serves the player's quests: the standing quests, the quiz quests and the stepped beginner
 * course. Progress lives in stored::QuestBook, while what there is to do and what it pays comes
 * from the master data. A count goes from PROGRESS to CLEAR to REWARDED, and the two achievement
 * calls make that last move and pay through the same helper. The standing quests also feed
 * lifetime totals that the report call reads back; the beginner course pays without touching them.
 */
#include "quest/quest.client.h"
#include "quest/quest_survey.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"

namespace Sandbox {

namespace {

using namespace QuestRules;

const ::master::QuestMasterItem& RequireQuest(Call& call, const std::string& questId)
{
    return RequireRow(QuestMaster(call).items(), &::master::QuestMasterItem::id, questId);
}

/// Hands the rewards over and lists them in the reply.
void Pay(Call& call, const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& rewards,
         google::protobuf::RepeatedPtrField<::common::ItemWithQty>& paid)
{
    // GiveItem takes both the inventory and the wallet, so one loop serves items and currencies
    // alike.
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    for (const auto& reward : rewards) {
        GiveItem(call, inventory, wallet, reward.item_id(), static_cast<int>(reward.qty()));
        *paid.Add() = reward;
    }
}

// Refuses REWARDED as well as PROGRESS, so a second claim of the same reward ends here with the
// same refusal as an early one.
void RefuseUnlessCleared(::quest_enum::QuestStatus status)
{
    if (status != ::quest_enum::CLEAR)
        throw Refusal(
            "QuestNotCleared",
            "{{このラボワークはまだ達成していません。|This lab work isn't done yet.|這項實驗工作尚未完成。}}");
}

} // namespace

SANDBOX_NEW_PLAYER(BeginnerCourse)
{
    auto& notices = *player.State<::notice::NoticeList>().mutable_notice_info_list();
    auto& notice = *notices.Add();
    notice.set_key("beginner_quest");
    notice.set_expire_time(context.Now() + BeginnerCourseMilliseconds);
}

SANDBOX_CALL(::quest::Quest::ProgressList)
{
    auto& book = call.State<stored::QuestBook>();
    for (const auto& row : QuestMaster(call).items()) {
        // A quest is listed only if its category was asked for, so a request without categories
        // gets no progress rows, though it still gets the banners.
        if (std::ranges::find(request.categories(), row.category()) == request.categories().end())
            continue;
        FillProgress(call, book, row, *reply.add_progress());
    }
    for (const auto& banner : call.World<::quest::QuestProgressList>("quest-banners").banner_list())
        *reply.add_banner_list() = banner;
}

SANDBOX_CALL(::quest::Quest::Progress)
{
    // Only what has moved since the last report, with how far.
    ReportMoved(call, call.State<stored::QuestBook>(), reply);
}

SANDBOX_CALL(::quest::Quest::Achievement)
{
    const auto& row = RequireQuest(call, request.quest_id());
    auto& book = call.State<stored::QuestBook>();
    // A daily quest done yesterday and not collected has started afresh with the game's day: its reward is gone.
    const auto* kept = FindRow(book.quests(), &stored::QuestCount::quest_id, row.id());
    // The stored row is read as it stands, before CountOf below is asked for the count. Only an
    // uncollected CLEAR from another day gets this refusal; a daily quest left in PROGRESS goes on
    // to the ordinary "not cleared" one.
    if (row.category() == ::quest_enum::DAILY && kept && kept->day() != Today(call) &&
        kept->status() == ::quest_enum::CLEAR)
        throw Refusal("QuestDayOver", "{{このラボワークの日はおわりました。きょうのラボワークがはじまっています。|This "
                                      "lab work's day is over. Today's lab work has begun.|這項實驗工作的日子已經結束"
                                      "，今天的實驗工作已經開始了。}}");
    auto& count = CountOf(call, book, row);
    RefuseUnlessCleared(count.status());
    // The status moves before the payout, and it is what makes a repeated call fail in
    // RefuseUnlessCleared.
    count.set_status(::quest_enum::REWARDED);
    Pay(call, row.rewards(), *reply.mutable_rewards());
    book.set_cleared_count(book.cleared_count() + 1);
    // Only two item types enter the lifetime totals. Rewards of 50 ZEVOZUZ and 3 of some other
    // type raise earned_gp by 50 and leave earned_dd alone.
    for (const auto& reward : row.rewards()) {
        const auto* item = ItemRow(call, reward.item_id());
        if (item != nullptr && item->type() == ::item_type_enum::ZEVOZUZ)
            book.set_earned_gp(book.earned_gp() + reward.qty());
        else if (item != nullptr && item->type() == ::item_type_enum::VERERA)
            book.set_earned_dd(book.earned_dd() + reward.qty());
    }
    // Collecting a reward is itself an act that quests can count, and a daily quest counts as two:
    // the general one and the daily one.
    Count(call, QuestAct::QuestClear);
    if (row.category() == ::quest_enum::DAILY)
        Count(call, QuestAct::DailyQuestClear);
}

SANDBOX_CALL(::quest::Quest::GetQuestReport)
{
    const auto& book = call.State<stored::QuestBook>();
    reply.set_cleared_count(book.cleared_count());
    reply.set_earned_pri(static_cast<int>(book.earned_gp()));
    reply.set_earned_sec(static_cast<int>(book.earned_dd()));
}

SANDBOX_CALL(::quest::QuestSurvey::RespondToSurvey)
{
    const auto& row = RequireQuest(call, request.quest_id());
    Require(row.task() == ::quest_enum::CHOICES);
    // A quiz is an act of its quest, and counts only while the quest does.
    if (!QuestsOpen(call) || !CountsFor(call, row))
        throw Refusal(
            "QuestNotOpen",
            "{{このラボワークはいまは受けられません|This lab work isn't open now.|目前無法進行這項實驗工作。}}");
    // The answer is looked up among this quest's own choices, so an element code from another
    // survey doesn't match.
    const auto& answer =
        RequireRow(row.survey().element_list(), &::master::QuestSurveyElement::element_code, request.element_code());
    if (!answer.correct())
        throw Refusal("QuestSurveyWrongAnswer",
                      "{{ちがう答えのようです。|That doesn't seem to be the answer.|答案好像不對。}}");
    auto& count = CountOf(call, call.State<stored::QuestBook>(), row);
    // A right answer given again, after CLEAR or REWARDED, changes nothing and raises no second
    // notice, but the reaction below is still sent.
    if (count.status() == ::quest_enum::PROGRESS) {
        // At least 1, so a quiz whose task_count is 0 still shows progress 1, while a task_count
        // of 3 jumps straight to 3.
        count.set_progress(std::max(1, row.task_count()));
        count.set_status(::quest_enum::CLEAR);
        NoticeRules::Raise(call, row.category() == ::quest_enum::DAILY ? "quest_clear" : "mission_clear");
    }
    reply.mutable_reaction()->set_response_text(row.survey().response_text());
    reply.mutable_reaction()->set_response_image_url(row.survey().response_image_url());
}

SANDBOX_CALL(::quest::BeginnerQuest::GetBeginnerQuestList)
{
    auto& book = call.State<stored::QuestBook>();
    for (const auto& step : BeginnerMaster(call).quest_list()) {
        auto& info = *reply.add_quest_list();
        info.set_quest_id(step.quest_id());
        info.set_level(step.level());
        *info.mutable_all_clear_bonus_rewards() = step.step_clear_rewards();
        for (const auto& task : step.task_list()) {
            const auto& count = CountOf(book, step.quest_id(), task.task_id());
            auto& entry = *info.add_task_list();
            entry.set_task_id(task.task_id());
            entry.set_progress(count.progress());
            entry.set_status(count.status());
            *entry.mutable_rewards() = task.rewards();
        }
    }
    // The index counts from 0 and the reply from 1: index 2 is told as step 3.
    reply.set_current_step(CurrentStepIndex(call, book) + 1);
}

SANDBOX_CALL(::quest::BeginnerQuest::GetClearedBeginnerQuestList)
{
    // Each clear is told once.
    auto& book = call.State<stored::QuestBook>();
    for (auto& count : *book.mutable_tasks()) {
        // A task collected before this call is already REWARDED and so is never told here.
        if (count.status() != ::quest_enum::CLEAR || count.announced())
            continue;
        count.set_announced(true);
        auto& cleared = *reply.add_cleared_list();
        cleared.set_quest_id(count.quest_id());
        cleared.set_task_id(count.task_id());
        // The count just before the clearing act: progress 3 gives 2, and progress 0 stays at 0
        // rather than going negative.
        cleared.set_prev_count(std::max(0, count.progress() - 1));
    }
}

SANDBOX_CALL(::quest::BeginnerQuest::BeginnerQuestAchievement)
{
    const auto& step =
        RequireRow(BeginnerMaster(call).quest_list(), &::master::BeginnerQuestInfo::quest_id, request.quest_id());
    const auto& task = RequireRow(step.task_list(), &::master::TaskInfo::task_id, request.task_id());
    // Once the course is over, even a cleared task can't be collected any more.
    if (!BeginnerCourseOpen(call))
        throw Refusal("BeginnerCourseOver", "{{ビギナーラボワークの期間はおわりました。|The beginner lab work has "
                                            "ended.|新手實驗工作的期間已經結束了。}}");
    auto& book = call.State<stored::QuestBook>();
    auto& count = CountOf(book, step.quest_id(), task.task_id());
    RefuseUnlessCleared(count.status());
    // Must come before the two checks that follow, as both read the book. Were this task still
    // CLEAR, the search for waiting rewards would find it and the notice would never go.
    count.set_status(::quest_enum::REWARDED);
    Pay(call, task.rewards(), *reply.mutable_rewards());
    // The last task of a step pays the step's bonus, and the next step opens.
    if (StepDone(book, step))
        Pay(call, step.step_clear_rewards(), *reply.mutable_step_clear_rewards());
    // Looks through the tasks of all steps, not just this one, so the notice stays while a reward
    // waits anywhere in the course.
    const bool rewardWaits = std::ranges::any_of(
        book.tasks(), [](const stored::BeginnerCount& other) { return other.status() == ::quest_enum::CLEAR; });
    if (!rewardWaits) {
        auto& notices = *call.State<::notice::NoticeList>().mutable_notice_info_list();
        notices.erase(std::remove_if(notices.begin(), notices.end(),
                                     [](const auto& notice) { return notice.key() == "beginner_quest_exist_reward"; }),
                      notices.end());
    }
}

} // namespace Sandbox
