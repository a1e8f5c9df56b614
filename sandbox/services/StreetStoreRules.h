#pragma once

#include "sandbox/frame/Context.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/street.pb.h"
#include "streetstore/streetstore.pb.h"

#include <string>
#include <vector>

// When the stores of the park's streets stand, and how a store's area shows it.
namespace Sandbox::StreetStoreRules {

inline constexpr std::int64_t MillisecondsPerHour = 60LL * 60 * 1000;

/// A store of every day, with the times of the game day that begins at `dayStart`.
inline ::streetstore::StreetStoreInfo OnDay(const stored::StreetStoreDay& day, std::int64_t dayNumber)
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

inline bool Standing(const ::streetstore::StreetStoreInfo& store, std::int64_t now)
{
    return store.pre_start_at() <= now && now < store.complete_end_at();
}

/// A store sells from its opening up to and including its closing millisecond, as the park shows it.
inline bool Selling(const ::streetstore::StreetStoreInfo& store, std::int64_t now)
{
    return store.start_at() <= now && now <= store.end_at();
}

/// The stores that stand now: those the world lists, and those of every day, yesterday's and today's.
inline std::vector<::streetstore::StreetStoreInfo> StandingStores(Context& call)
{
    std::vector<::streetstore::StreetStoreInfo> stores;
    for (const auto& store : call.World<::streetstore::StreetStoreScheduleReply>("street-stores").store_info_list())
        if (Standing(store, call.Now()))
            stores.push_back(store);
    // A store of every day still stands from the day before until it is taken away.
    const std::int64_t today = Today(call);
    for (const auto& day : call.World<stored::StreetStoreDays>("street-stores").stores())
        for (const std::int64_t dayNumber : {today - 1, today})
            if (auto store = OnDay(day, dayNumber); Standing(store, call.Now()))
                stores.push_back(std::move(store));
    return stores;
}

/// The sign of a store that gets ready, and the stall that it becomes while the store sells.
inline constexpr const char* ReadySign = "3003-1-002-P";
inline constexpr const char* OpenStall = "3003-1-011-P";
/// The stall's keeper, who stands beside it while it sells.
inline constexpr const char* StallKeeper = "4003-1-001-P";

/// Whether a store stands open in the area now.
inline bool SellsIn(Context& context, const std::string& areaId)
{
    for (const auto& store : StandingStores(context))
        if (store.area_id() == areaId && Selling(store, context.Now()))
            return true;
    return false;
}

} // namespace Sandbox::StreetStoreRules
