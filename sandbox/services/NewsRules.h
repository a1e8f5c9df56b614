#pragma once

#include "announcement/announcement.pb.h"
#include "sandbox/Service.h"
#include "sandbox/state/news.pb.h"

#include <algorithm>
#include <vector>

namespace Sandbox::NewsRules {

/// The sample world's folder of the news, of the campaigns that its buttons claim, of the alerts and of the portals.
inline constexpr const char* Folder = "news";

/// The announcements whose period holds now, the latest first. An announcement always has an end: the client
/// forgets what it read 30 days after it.
inline std::vector<::announcement::AnnouncementDetailReply> Running(Call& call)
{
    std::vector<::announcement::AnnouncementDetailReply> running;
    for (const auto& each : call.World<stored::News>(Folder).announcements())
        if (each.start_date() <= call.Now() && call.Now() < each.end_date())
            running.push_back(each);
    std::ranges::stable_sort(running, std::ranges::greater{}, &::announcement::AnnouncementDetailReply::start_date);
    return running;
}

/// The alerts that the player has not confirmed yet, in the world's order.
inline std::vector<::myisland::Alert> PendingAlerts(Call& call)
{
    const auto& confirmed = call.State<stored::ConfirmedAlerts>().tokens();
    std::vector<::myisland::Alert> pending;
    for (const auto& alert : call.World<stored::Alerts>(Folder).alerts())
        if (std::ranges::find(confirmed, alert.token()) == confirmed.end())
            pending.push_back(alert);
    return pending;
}

} // namespace Sandbox::NewsRules
