/*
 * Tallies, day by day, which login calendars the game opened, and holds that against the sandbox
 * server's record of the account. BeginDay starts a day with the ids hidden on the device,
 * NoteShown samples the scenes while the game runs, and EndDay files the day under each calendar
 * as opened or missed, for Summary to put into words. The running day number ties these lists
 * together, so the calls must come in that order, with the account set before EndDay.
 */
#include "support/game/CalendarDays.h"

#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"
#include "app/loginbonus/LoginBonusV2Scene.h"
#include "app/loginbonus/classic/LoginBonusScene.h"
#include "engine/core/Format.h"
#include "engine/scene/Scenes.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"

#include "loginbonus/loginbonus.pb.h"

#include <algorithm>
#include <optional>

namespace Verant::Pomlet {

namespace {

constexpr const char* CalendarsFolder = "masters/login-bonuses";

/// The calendar that a scene shows now, and whether the settings look back at it.
std::optional<std::pair<std::string, bool>> ShownNow()
{
    // A scene counts only once it has an id, so a newer scene without one lets the search go on to
    // the older kind.
    if (const auto newer = Scenes::FindAll<LoginBonusV2Scene>();
        !newer.empty() && !newer.front()->LoginBonusId().empty())
        return std::pair(newer.front()->LoginBonusId(), newer.front()->IsHistory());
    if (const auto older = Scenes::FindAll<LoginBonusScene>(); !older.empty() && !older.front()->LoginBonusId().empty())
        return std::pair(older.front()->LoginBonusId(), older.front()->IsHistory());
    return std::nullopt;
}

/// Days as ranges: "2-7, 9".
std::string DaysOf(const std::vector<int>& days)
{
    std::string text;
    for (std::size_t first = 0; first < days.size();) {
        std::size_t last = first;
        // For {2, 3, 4, 7} the first range grows to 4 and gives "2-4", then 7 stands alone: "2-4,
        // 7". This needs ascending days, which holds since EndDay appends a counter that only
        // grows.
        while (last + 1 < days.size() && days[last + 1] == days[last] + 1)
            ++last;
        text += (text.empty() ? "" : ", ") +
                (last == first ? Format("{0}", days[first]) : Format("{0}-{1}", days[first], days[last]));
        first = last + 1;
    }
    return text;
}

/// Why a calendar that the account's record lists gave nothing today.
std::string WhyNothing(const ::loginbonus::MasterLogboInfo& calendar, const ::loginbonus::UserLogboInfo& record)
{
    // With 7 cells, a current cell number of 7 means that the calendar is used up, while 6 leaves
    // the vaguer reason below.
    if (record.current_cell_no() >= calendar.cell_infos_size())
        return Format("its {0} days were over", calendar.cell_infos_size());
    return "it gave nothing that day";
}

} // namespace

void CalendarDays::BeginDay(int action, const UserPrefs& prefs)
{
    ++days;
    beganAt = action;
    shownToday.clear();
    const LoginBonusHideStateSaveLoader hidden(const_cast<UserPrefs&>(prefs));
    hiddenToday.clear();
    for (std::string& id : hidden.Entries())
        if (!id.empty())
            hiddenToday.insert(std::move(id));
}

void CalendarDays::NoteShown()
{
    const auto shown = ShownNow();
    if (!shown) {
        // Forgetting the look back here makes the next history view count as a new one.
        lookingBack = false;
        return;
    }
    if (shown->second) {
        // Adds 1 only on the change from false to true, so a history calendar noted on ten calls
        // in a row counts once.
        lookedBack += !std::exchange(lookingBack, true);
        return;
    }
    // Before the first BeginDay there is no day to file a calendar under.
    if (days > 0)
        shownToday.insert(shown->first);
}

std::string CalendarDays::EndDay(Sandbox::Server& server)
{
    if (days == 0 || account == 0)
        return {};
    std::string differences;
    server.Edit([&](Sandbox::Context& context) {
        const auto& records =
            Sandbox::Player(context, account).State<::loginbonus::UserLogboInfoListReply>().user_logbo_info();
        for (const auto& calendar : context.World<::loginbonus::MasterLogboInfoReply>(CalendarsFolder).mst_logbo()) {
            const std::string& id = calendar.mst_logbo_id();
            // A plain search in a vector, not a map, keeps the world's order; a calendar met for
            // the first time goes to the end.
            auto entry = std::ranges::find(calendars, id, &std::pair<std::string, Calendar>::first);
            if (entry == calendars.end())
                entry = calendars.insert(calendars.end(), {id, Calendar{calendar.logbo_name(), {}, {}}});
            Calendar& kept = entry->second;
            const auto record = std::ranges::find(records, id, &::loginbonus::UserLogboInfo::mst_logbo_id);
            // The first reason that applies wins, and an empty one means that the calendar was
            // due. The test for a missing record must precede those that dereference it.
            std::string why;
            // The everyday bonus lands on the island with a mini creature, and opens no calendar of its own.
            if (calendar.sched_type() == ::loginbonus_enum::Repeat)
                why = "it lands on the island with a mini creature instead";
            else if (record == records.end())
                why = "the account took no part in it";
            else if (context.Now() < calendar.start_date() || context.Now() > calendar.end_date())
                why = "it was not running";
            else if (record->cell_item_id_size() == 0)
                why = WhyNothing(calendar, *record);
            else if (hiddenToday.contains(id))
                why = "the player had asked not to see it again";
            const bool opened = shownToday.contains(id);
            if (opened)
                kept.opened.push_back(days);
            else
                kept.missed[why.empty() ? "it was due and did not open" : why].push_back(days);
            // Opening and having a reason not to should exclude each other: opened without a
            // reason or missed with one agrees, and the other two cases are reported.
            if (opened != why.empty())
                differences += Format("{0}{1} {2} on the day that began at action {3}", differences.empty() ? "" : "; ",
                                      id, opened ? "opened though " + why : "was due and did not open", beganAt);
        }
    });
    if (!shownToday.empty())
        daysWithACalendar.insert(days);
    return differences;
}

std::vector<std::string> CalendarDays::Summary() const
{
    std::vector<std::string> lines;
    for (const auto& [id, calendar] : calendars) {
        // Opened on days 2 and 3 of 3, a calendar reads "opened on 2 of 3 days (2-3); not on day
        // (1): " and the reason.
        std::string line = Format("{0} opened on {1} of {2} days", id, calendar.opened.size(), days);
        if (!calendar.opened.empty())
            line += Format(" ({0})", DaysOf(calendar.opened));
        for (const auto& [why, missed] : calendar.missed)
            line += Format("; not on {0} ({1}): {2}", missed.size() == 1 ? "day" : "days", DaysOf(missed), why);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace Verant::Pomlet
