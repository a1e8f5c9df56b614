#pragma once

#include "pomlet/pomlet.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/island.pb.h"

#include <algorithm>

// The visiting researcher's calls at a player's island, which the island load and the care calls share. The sample
// world's schedule brings the first call a little after the player first comes home, and the next ones after a
// pause. The researcher fills every hungry creature on arrival: the island is told beforehand which ones, so that it
// can play the feeding when its own clock reaches the arrival, and the first call after it fills them here.
namespace Sandbox::ResearcherRules {

inline constexpr int FullBelly = 100;
/// The folder of the researcher's looks and of the schedule of calls.
inline constexpr const char* Folder = "researcher";

inline bool IsHungry(const ::pomlet::PomletInfo& pomlet)
{
    return pomlet.member_status() != ::pomlet_enum::IN_STORAGE && pomlet.feed_info().satiation() < FullBelly;
}

/// Starts the first call on the player's first sight of the island, and the next one once a call has ended. A player
/// who stayed away past the next call's start meets the researcher at once.
inline void Schedule(Call& call, stored::ResearcherVisit& visit)
{
    const auto& schedule = call.World<stored::ResearcherSchedule>(Folder);
    std::int64_t start = 0;
    if (visit.start_time() == 0 && schedule.first_call_after() > 0)
        start = call.Now() + schedule.first_call_after();
    else if (visit.start_time() != 0 && visit.end_time() <= call.Now() && schedule.next_call_after() > 0)
        start = std::max(visit.end_time() + schedule.next_call_after(), call.Now());
    if (start == 0 || schedule.stay() <= 0)
        return;
    visit.Clear();
    visit.set_start_time(start);
    visit.set_end_time(start + schedule.stay());
}

/// Names the creatures that the researcher will fill on arrival: those hungry now.
inline void Plan(Call& call, stored::ResearcherVisit& visit)
{
    visit.clear_fed_pomlets();
    for (const ::pomlet::PomletInfo& pomlet : call.State<stored::Creatures>().pomlets()) {
        if (!IsHungry(pomlet))
            continue;
        auto& target = *visit.add_fed_pomlets();
        target.set_pomlet_uid(pomlet.pomlet_uid());
        *target.mutable_feed_info() = pomlet.feed_info();
        target.mutable_feed_info()->set_satiation(FullBelly);
    }
    visit.set_planned(true);
}

/// Fills the creatures named beforehand, or, when the island was never told, those hungry now; once a call.
inline void FeedOnArrival(Call& call, stored::ResearcherVisit& visit)
{
    visit.set_fed(true);
    auto& pomlets = *call.State<stored::Creatures>().mutable_pomlets();
    for (::pomlet::PomletInfo& pomlet : pomlets)
        AgeCreature(pomlet, call.Now());
    if (!visit.planned()) {
        for (::pomlet::PomletInfo& pomlet : pomlets) {
            if (!IsHungry(pomlet))
                continue;
            pomlet.mutable_feed_info()->set_next_update_time(call.Now() + CreatureStateInterval);
            visit.add_fed_pomlets()->set_pomlet_uid(pomlet.pomlet_uid());
        }
    }
    for (auto& target : *visit.mutable_fed_pomlets()) {
        auto* pomlet = FindRow(pomlets, &::pomlet::PomletInfo::pomlet_uid, target.pomlet_uid());
        if (!pomlet)
            continue;
        auto& feed = *pomlet->mutable_feed_info();
        feed.set_satiation(std::max(feed.satiation(), FullBelly));
        *target.mutable_feed_info() = feed;
    }
}

/// Leaves word of a call that has ended among the player's visitors' marks, once a call, until the player looks.
inline void TellEnded(Call& call, stored::ResearcherVisit& visit)
{
    if (visit.start_time() == 0 || call.Now() < visit.end_time() || visit.told())
        return;
    visit.set_told(true);
    NoticeRules::Raise(call, "visitor");
}

/// Brings the researcher's call up to the clock: schedules it, tells whom it will feed, or feeds them once it has
/// come. Gives the call while it lasts, or none.
inline const stored::ResearcherVisit* Current(Call& call)
{
    auto& visit = call.State<stored::ResearcherVisit>();
    TellEnded(call, visit);
    Schedule(call, visit);
    if (visit.end_time() <= call.Now())
        return nullptr;
    if (call.Now() < visit.start_time())
        Plan(call, visit);
    else if (!visit.fed())
        FeedOnArrival(call, visit);
    return &visit;
}

/// Fills the hungry creatures when the researcher has come since the island last looked; for the care calls, so that
/// they start from the belly that the island shows.
inline void FeedIfArrived(Call& call)
{
    auto& visit = call.State<stored::ResearcherVisit>();
    if (!visit.fed() && visit.start_time() <= call.Now() && call.Now() < visit.end_time())
        FeedOnArrival(call, visit);
}

} // namespace Sandbox::ResearcherRules
