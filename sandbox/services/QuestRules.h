#pragma once

// The quests count what the player does. A service that carries out a counted act calls `QuestRules::Count`; the
// reply then tells the client, by its headers, that the quests have moved.

#include "master/beginner_quest_master.pb.h"
#include "master/quest_master.pb.h"
#include "master/setting_master.pb.h"
#include "notice/notice.pb.h"
#include "quest/quest.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/HotelRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/quest.pb.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Sandbox {

/// The acts that quests count.
enum class QuestAct {
    Feed,
    Toilet,
    Shower,
    Water,
    WaterOther,
    Harvest,
    Dressup,
    DressupPomlet,
    SaveOutfit,
    IslandLayout,
    BuyFood,
    VisitPark,
    TakePhoto,
    BoardPost,
    QuestClear,
    DailyQuestClear,
    Transform,
    PickUpStreetDrop,
};

namespace QuestRules {

inline constexpr const char* QuestHeader = "q7-quest";
inline constexpr const char* BeginnerHeader = "qz-beginner-quest";
inline constexpr const char* NoticeHeader = "q7-notice";
/// How long a new player's beginner course stays open.
inline constexpr std::int64_t BeginnerCourseMilliseconds = 14 * MillisecondsPerDay;

/// The quest tasks that an act moves.
inline std::vector<::quest_enum::QuestTask> QuestTasksOf(QuestAct act)
{
    using namespace ::quest_enum;
    switch (act) {
    case QuestAct::Feed:
        return {CARE, CARE_FEED, MISSION_CARE_COUNT_TOTAL};
    case QuestAct::Toilet:
        return {CARE, CARE_TOILET, MISSION_CARE_COUNT_TOTAL};
    case QuestAct::Shower:
        return {CARE, CARE_SHOWER, MISSION_CARE_COUNT_TOTAL};
    case QuestAct::Water:
        return {WATERING};
    case QuestAct::WaterOther:
        return {WATERING, WATERING_COUNT_OTHER};
    case QuestAct::Harvest:
        return {HARVEST};
    case QuestAct::Dressup:
        return {DRESSUP};
    case QuestAct::DressupPomlet:
        return {DRESSUP_POMLET};
    case QuestAct::SaveOutfit:
        return {COORDINATE_SAVE_FASHION};
    case QuestAct::IslandLayout:
        return {ISLAND_LAYOUT};
    case QuestAct::BuyFood:
        return {ITEM_COUNT_FOOD};
    case QuestAct::VisitPark:
        return {VISIT_CHAT_AREA};
    case QuestAct::TakePhoto:
        return {ACTION_COUNT_PHOTO};
    case QuestAct::BoardPost:
        return {BBS_COMMENT_POST};
    case QuestAct::QuestClear:
        return {QUEST_CLEAR};
    case QuestAct::DailyQuestClear:
        return {DAILY_QUEST_CLEAR};
    case QuestAct::Transform:
        return {TRANSFORM};
    case QuestAct::PickUpStreetDrop:
        return {PICK_UP_STREET_DROP_ITEM};
    }
    return {};
}

/// The beginner task that an act moves, or the unknown task.
inline ::quest_enum::BeginnerQuestTask BeginnerTaskOf(QuestAct act)
{
    using namespace ::quest_enum;
    switch (act) {
    case QuestAct::Feed:
    case QuestAct::Toilet:
    case QuestAct::Shower:
        return BQ_CARE_COUNT;
    case QuestAct::WaterOther:
        return BQ_WATER_OTHER_USER;
    case QuestAct::Harvest:
        return BQ_HARVEST;
    case QuestAct::Dressup:
    case QuestAct::SaveOutfit:
        return BQ_DRESSUP;
    case QuestAct::DressupPomlet:
        return BQ_POMLET_DRESSUP;
    case QuestAct::IslandLayout:
        return BQ_ISLAND_LAYOUT;
    case QuestAct::BuyFood:
        return BQ_BUY_POMLET_FEED;
    case QuestAct::VisitPark:
        return BQ_OSANPO;
    default:
        return BQ_TASK_UNKNOWN;
    }
}

inline const ::master::QuestMstReply& QuestMaster(Context& context)
{
    return context.World<::master::QuestMstReply>("masters/quests");
}

inline const ::master::BeginnerQuestMstReply& BeginnerMaster(Context& context)
{
    return context.World<::master::BeginnerQuestMstReply>("masters/beginner-quests");
}

inline bool HasAttribute(const ::master::QuestMasterItem& row, ::quest_enum::QuestAttribute attribute)
{
    return std::ranges::find(row.attr_list(), attribute) != row.attr_list().end();
}

/// The banner of the limited-time missions that shows now, or null.
inline const ::quest::QuestBanner* CurrentBanner(Context& context)
{
    for (const auto& banner : context.World<::quest::QuestProgressList>("quest-banners").banner_list())
        if (banner.start_time() <= context.Now() && context.Now() <= banner.end_time())
            return &banner;
    return nullptr;
}

/// Whether a quest may count now: a limited-time mission only while its banner shows.
inline bool IsOpen(Context& context, const ::master::QuestMasterItem& row)
{
    return !HasAttribute(row, ::quest_enum::LIMITED_TIME) || CurrentBanner(context) != nullptr;
}

/// Whether a quest counts the caller's acts now: while it is open, and a quest of the members' club for its members
/// alone.
inline bool CountsFor(Call& call, const ::master::QuestMasterItem& row)
{
    return IsOpen(call, row) && (!HasAttribute(row, ::quest_enum::VOX) || HotelRules::IsMember(call, call.Caller()));
}

/// When the quest's count ends: a daily's at the end of the game day, a limited-time one's with its banner.
inline std::int64_t EndTime(Context& context, const ::master::QuestMasterItem& row)
{
    if (row.category() == ::quest_enum::DAILY)
        return (Today(context) + 1) * MillisecondsPerDay - JapanOffsetMilliseconds;
    if (HasAttribute(row, ::quest_enum::LIMITED_TIME))
        if (const auto* banner = CurrentBanner(context))
            return banner->end_time();
    return 0;
}

/// The player's count of a quest, made or restarted as its day asks: a daily starts afresh each game day.
inline stored::QuestCount& CountOf(Context& context, stored::QuestBook& book, const ::master::QuestMasterItem& row)
{
    auto* count = FindRow(*book.mutable_quests(), &stored::QuestCount::quest_id, row.id());
    if (count == nullptr) {
        count = book.add_quests();
        count->set_quest_id(row.id());
        count->set_day(Today(context));
    }
    if (row.category() != ::quest_enum::DAILY)
        return *count;
    return ForToday(context, *count, &stored::QuestCount::day, &stored::QuestCount::set_day,
                    [](stored::QuestCount& yesterdays) {
                        yesterdays.set_progress(0);
                        yesterdays.set_reported(0);
                        yesterdays.set_status(::quest_enum::PROGRESS);
                    });
}

/// The player's count of a beginner task, made when first asked for.
inline stored::BeginnerCount& CountOf(stored::QuestBook& book, const std::string& questId, const std::string& taskId)
{
    for (auto& count : *book.mutable_tasks())
        if (count.quest_id() == questId && count.task_id() == taskId)
            return count;
    auto& count = *book.add_tasks();
    count.set_quest_id(questId);
    count.set_task_id(taskId);
    return count;
}

/// Whether every task of a step has paid its reward.
inline bool StepDone(stored::QuestBook& book, const ::master::BeginnerQuestInfo& step)
{
    return std::ranges::all_of(step.task_list(), [&](const ::master::TaskInfo& task) {
        return CountOf(book, step.quest_id(), task.task_id()).status() == ::quest_enum::REWARDED;
    });
}

/// The index of the step the player is on: the first not done, or the last when all are.
inline int CurrentStepIndex(Context& context, stored::QuestBook& book)
{
    const auto& steps = BeginnerMaster(context).quest_list();
    for (int index = 0; index < steps.size(); ++index)
        if (!StepDone(book, steps[index]))
            return index;
    return std::max(0, steps.size() - 1);
}

/// Whether a beginner task counts the act: its tags name the kinds of act it counts, and a tag that names a quest's
/// task as well, such as "CARE_FEED" beside "BQ_CARE_COUNT", narrows it to the acts of that task, so that a task of
/// a meal is cleared by a meal and not by a bath.
inline bool TaskCounts(const ::master::TaskInfo& task, QuestAct act)
{
    const auto kind = BeginnerTaskOf(act);
    const auto acts = QuestTasksOf(act);
    bool counted = false;
    bool narrowed = false;
    bool within = false;
    for (const std::string& tag : task.tags()) {
        ::quest_enum::BeginnerQuestTask tagged{};
        ::quest_enum::QuestTask narrowing{};
        if (::quest_enum::BeginnerQuestTask_Parse(tag, &tagged))
            counted = counted || tagged == kind;
        else if (::quest_enum::QuestTask_Parse(tag, &narrowing)) {
            narrowed = true;
            within = within || std::ranges::find(acts, narrowing) != acts.end();
        }
    }
    return counted && (!narrowed || within);
}

/// Whether the caller's beginner course still runs: its notice lasts as long as the course.
inline bool BeginnerCourseOpen(Call& call)
{
    return std::ranges::any_of(NoticeRules::Live(call).notice_info_list(),
                               [](const ::notice::NoticeInfo& notice) { return notice.key() == "beginner_quest"; });
}

/// Moves the beginner course's tasks, up to the current step, that count the act, while the course runs.
inline void CountBeginner(Call& call, stored::QuestBook& book, QuestAct act, int times)
{
    const auto kind = BeginnerTaskOf(act);
    if (kind == ::quest_enum::BQ_TASK_UNKNOWN || !BeginnerCourseOpen(call))
        return;
    const auto& steps = BeginnerMaster(call).quest_list();
    const int current = CurrentStepIndex(call, book);
    bool cleared = false;
    for (int index = 0; index <= current && index < steps.size(); ++index) {
        for (const auto& task : steps[index].task_list()) {
            if (!TaskCounts(task, act))
                continue;
            auto& count = CountOf(book, steps[index].quest_id(), task.task_id());
            if (count.status() != ::quest_enum::PROGRESS)
                continue;
            count.set_progress(std::min(task.count(), count.progress() + times));
            if (count.progress() >= task.count()) {
                count.set_status(::quest_enum::CLEAR);
                cleared = true;
            }
        }
    }
    if (cleared) {
        NoticeRules::Raise(call, "beginner_quest_exist_reward");
        call.SetHeader(BeginnerHeader, "true");
    }
}

/// Whether the caller's level has opened the quests. Below it the game's quest menu stays shut, so the daily quests
/// and missions neither count nor tell anything; the beginner course counts from the first day.
inline bool QuestsOpen(Call& call)
{
    const int startLevel = call.World<::master::ClientSettingMstReply>("masters/settings").quest_setting().start_lv();
    return call.State<stored::Profile>().level().level() >= startLevel;
}

/// Counts an act of the caller's towards every open quest and beginner task that counts it. A quest that reaches its
/// target is cleared and raises its notice; the reply's headers tell the client what to look at again.
inline void Count(Call& call, QuestAct act, int times = 1)
{
    if (times <= 0)
        return;
    auto& book = call.State<stored::QuestBook>();
    const auto tasks = QuestTasksOf(act);
    bool moved = false;
    bool cleared = false;
    const bool questsOpen = QuestsOpen(call);
    for (const auto& row : QuestMaster(call).items()) {
        if (!questsOpen || std::ranges::find(tasks, row.task()) == tasks.end() || !CountsFor(call, row))
            continue;
        auto& count = CountOf(call, book, row);
        if (count.status() != ::quest_enum::PROGRESS)
            continue;
        count.set_progress(std::min(std::max(1, row.task_count()), count.progress() + times));
        moved = true;
        if (count.progress() >= row.task_count()) {
            count.set_status(::quest_enum::CLEAR);
            NoticeRules::Raise(call, row.category() == ::quest_enum::DAILY ? "quest_clear" : "mission_clear");
            cleared = true;
        }
    }
    CountBeginner(call, book, act, times);
    if (moved)
        call.SetHeader(QuestHeader, "true");
    if (cleared)
        call.SetHeader(NoticeHeader, "true");
}

/// The player's progress of a quest as the client sees it.
inline void FillProgress(Context& context, stored::QuestBook& book, const ::master::QuestMasterItem& row,
                         ::quest::QuestProgress& progress)
{
    const auto& count = CountOf(context, book, row);
    progress.set_quest_id(row.id());
    progress.set_uid(row.id());
    progress.set_progress(count.progress());
    progress.set_status(count.status());
    progress.set_end_time(EndTime(context, row));
}

/// Lists every quest that has moved since the player was last told, with how far, and counts it as told.
inline void ReportMoved(Context& context, stored::QuestBook& book, ::quest::QuestProgressList& report)
{
    for (const auto& row : QuestMaster(context).items()) {
        auto& count = CountOf(context, book, row);
        if (count.progress() == count.reported())
            continue;
        auto& progress = *report.add_progress();
        FillProgress(context, book, row, progress);
        progress.set_diff(count.progress() - count.reported());
        count.set_reported(count.progress());
    }
}

} // namespace QuestRules

} // namespace Sandbox
