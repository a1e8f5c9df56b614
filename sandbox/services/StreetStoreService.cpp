#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.client.h"

#include <string>

namespace Sandbox {
namespace {

constexpr std::int64_t MillisecondsPerHour = 60LL * 60 * 1000;

/// A store of every day, with the times of the game day that begins at `dayStart`.
::streetstore::StreetStoreInfo OnDay(const stored::StreetStoreDay& day, std::int64_t dayNumber)
{
    const std::int64_t dayStart = dayNumber * MillisecondsPerDay - JapanOffsetMilliseconds;
    ::streetstore::StreetStoreInfo store = day.store();
    store.set_pre_start_at(dayStart + day.pre_start_hour() * MillisecondsPerHour);
    store.set_start_at(dayStart + day.start_hour() * MillisecondsPerHour);
    store.set_end_at(dayStart + day.end_hour() * MillisecondsPerHour);
    store.set_complete_end_at(dayStart + day.complete_end_hour() * MillisecondsPerHour);
    store.set_term_id(day.store().store_id() + "-" + std::to_string(dayNumber));
    return store;
}

bool Standing(const ::streetstore::StreetStoreInfo& store, std::int64_t now)
{
    return store.pre_start_at() <= now && now < store.complete_end_at();
}

} // namespace

// The stores of the streets that are announced, open or still standing closed now.
SANDBOX_CALL(::streetstore::StreetStore::GetStreetStoreSchedule)
{
    for (const auto& store : call.World<::streetstore::StreetStoreScheduleReply>("street-stores").store_info_list())
        if (Standing(store, call.Now()))
            *reply.add_store_info_list() = store;
    // A store of every day still stands from the day before until it is taken away.
    const std::int64_t today = GameDay(call.Now());
    for (const auto& day : call.World<stored::StreetStoreDays>("street-stores").stores())
        for (const std::int64_t dayNumber : {today - 1, today})
            if (const auto store = OnDay(day, dayNumber); Standing(store, call.Now()))
                *reply.add_store_info_list() = store;
}

} // namespace Sandbox
