#include "master/setting_master.pb.h"
#include "profile/profile.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/VisitRules.h"

#include <algorithm>

// Friend points: what a friend did for the player over the counted days, today included, by kind.
namespace Sandbox {

namespace {

/// Whether a game day falls within the counted days that end today.
bool Counted(std::int64_t day, std::int64_t today, int days)
{
    return day > today - days && day <= today;
}

std::int64_t DayOf(const google::protobuf::Map<std::string, std::int64_t>& days, const std::string& mycode)
{
    const auto found = days.find(mycode);
    return found == days.end() ? -1 : found->second;
}

} // namespace

SANDBOX_CALL(::profile::Profile::GetFriendPoint)
{
    const auto other = FriendRules::ByMycode(call, request.mycode());
    if (!other)
        throw Refusal("UserNotFound",
                      "{{このユーザーは見つかりません|This player could not be found.|找不到這位玩家}}");
    reply.set_mycode(other->Mycode());
    auto& points = *reply.mutable_friend_point();
    if (!VisitRules::AreFriends(call.Caller(), *other))
        return;
    const int days = std::max(
        1,
        call.World<::master::ClientSettingMstReply>("masters/settings").friend_setting().friend_point_aggregate_days());
    const std::int64_t today = GameDay(call.Now());
    const auto& visits = call.Caller().State<stored::Visits>();
    points.set_water_harvest(static_cast<int>(Counted(DayOf(visits.watered_day(), other->Mycode()), today, days)) +
                             static_cast<int>(Counted(DayOf(visits.harvested_day(), other->Mycode()), today, days)));
    points.set_gift(static_cast<int>(std::ranges::count_if(
        call.Caller().State<stored::CoinPresents>().presents(), [&](const stored::CoinPresents::Present& present) {
            return present.from_mycode() == other->Mycode() && Counted(GameDay(present.sent_at()), today, days);
        })));
    // Nothing is written on the board yet in the sample world.
    points.set_bbs(0);
}

} // namespace Sandbox
