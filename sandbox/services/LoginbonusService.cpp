#include "loginbonus/loginbonus.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/loginbonus.pb.h"

#include <algorithm>

namespace Sandbox {

namespace {

constexpr const char* CalendarsFolder = "masters/login-bonuses";

const ::loginbonus::MasterLogboInfo* FindCalendar(Call& call, const std::string& id)
{
    const auto& rows = call.World<::loginbonus::MasterLogboInfoReply>(CalendarsFolder).mst_logbo();
    const auto found = std::ranges::find(rows, id, &::loginbonus::MasterLogboInfo::mst_logbo_id);
    return found == rows.end() ? nullptr : &*found;
}

const ::loginbonus::CellInfo* FindCell(const ::loginbonus::MasterLogboInfo& calendar, int cellNo)
{
    const auto& cells = calendar.cell_infos();
    const auto found = std::ranges::find(cells, cellNo, &::loginbonus::CellInfo::cell_no);
    return found == cells.end() ? nullptr : &*found;
}

bool IsOpened(const stored::LoginBonusDays& days, const std::string& id, int cellNo)
{
    return std::ranges::any_of(days.opened(), [&](const stored::OpenedCell& cell) {
        return cell.mst_logbo_id() == id && cell.cell_no() == cellNo;
    });
}

/// The cell that today's login reaches: the next of a count calendar (the everyday one starts over after its last,
/// the others stay on it), or the date's own of a calendar of dates. None when the login brings nothing. A count
/// calendar that no login has counted yet, because the last one came before it began, gives the cell it stands on.
const ::loginbonus::CellInfo* TodaysCell(Call& call, const ::loginbonus::MasterLogboInfo& calendar,
                                         ::loginbonus::UserLogboInfo& record, std::int64_t previousDay)
{
    if (calendar.is_date_designated()) {
        const int cellNo = static_cast<int>(Today(call) - GameDay(calendar.start_date())) + 1;
        record.set_current_cell_no(cellNo);
        return FindCell(calendar, cellNo);
    }
    const int count = calendar.cell_infos_size();
    if (count == 0)
        return nullptr;
    if (previousDay < GameDay(calendar.start_date()))
        return FindCell(calendar, record.current_cell_no());
    int next = record.current_cell_no() + 1;
    if (next > count) {
        if (calendar.sched_type() != ::loginbonus_enum::Repeat)
            return nullptr;
        next = 1;
    }
    record.set_current_cell_no(next);
    return FindCell(calendar, next);
}

/// Counts the first login of a game day in every running calendar and gives what its cell holds.
void CountTodaysLogin(Call& call)
{
    auto& days = call.State<stored::LoginBonusDays>();
    const std::int64_t today = Today(call);
    if (days.last_day() == today)
        return;
    const std::int64_t previousDay = days.last_day();
    days.set_last_day(today);

    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    for (auto& record : *call.State<::loginbonus::UserLogboInfoListReply>().mutable_user_logbo_info()) {
        record.clear_cell_item_id();
        const auto* calendar = FindCalendar(call, record.mst_logbo_id());
        if (!calendar || call.Now() < calendar->start_date() || call.Now() > calendar->end_date())
            continue;
        const auto* cell = TodaysCell(call, *calendar, record, previousDay);
        if (!cell)
            continue;
        if (calendar->is_date_designated()) {
            auto& opened = *days.add_opened();
            opened.set_mst_logbo_id(calendar->mst_logbo_id());
            opened.set_cell_no(cell->cell_no());
        }
        for (const auto& item : cell->cel_items()) {
            GiveItem(call, inventory, wallet, item.cell_item_id(), item.cell_item_count());
            record.add_cell_item_id(item.cell_item_id());
        }
    }
}

} // namespace

SANDBOX_CALL(::loginbonus::Loginbonus::GetCommonMasterLogboInfo)
{
    reply = call.World<::loginbonus::MasterLogboInfoReply>(CalendarsFolder);
}

SANDBOX_CALL(::loginbonus::Loginbonus::ProcessingUserLogboInfoList)
{
    // The calendars that the player takes part in, with what this login has brought.
    CountTodaysLogin(call);
    reply = call.State<::loginbonus::UserLogboInfoListReply>();
}

SANDBOX_CALL(::loginbonus::Loginbonus::GetUserDateDesignatedLogboHistory)
{
    const auto* calendar = FindCalendar(call, request.mst_logbo_id());
    Require(calendar != nullptr && calendar->is_date_designated());
    const auto& records = call.State<::loginbonus::UserLogboInfoListReply>().user_logbo_info();
    const auto record = std::ranges::find(records, request.mst_logbo_id(), &::loginbonus::UserLogboInfo::mst_logbo_id);
    Require(record != records.end());
    reply.set_user_logbo_id(record->user_logbo_id());
    const auto& days = call.State<stored::LoginBonusDays>();
    for (const auto& cell : calendar->cell_infos()) {
        auto& status = *reply.add_cell_info_list();
        status.set_cell_no(cell.cell_no());
        status.set_is_opened(IsOpened(days, calendar->mst_logbo_id(), cell.cell_no()));
    }
}

SANDBOX_CALL(::loginbonus::Loginbonus::GetItemHistoryLastMonth)
{
    reply = call.State<::loginbonus::LogboHistoryReply>();
}

} // namespace Sandbox
