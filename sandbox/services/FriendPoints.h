#pragma once

#include "friend/friend.pb.h"
#include "master/setting_master.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/visit.pb.h"

#include <algorithm>
#include <string>

// Friend points: what a friend did for the player over the counted days, today included, by kind, and the rank that
// their sum reaches.
namespace Sandbox::FriendPoints {

/// Whether a game day falls within the counted days that end today.
inline bool Counted(std::int64_t day, std::int64_t today, int days)
{
    return day > today - days && day <= today;
}

inline std::int64_t DayOf(const google::protobuf::Map<std::string, std::int64_t>& days, const std::string& mycode)
{
    const auto found = days.find(mycode);
    return found == days.end() ? -1 : found->second;
}

inline const ::master::FriendSetting& Setting(Context& context)
{
    return context.World<::master::ClientSettingMstReply>("masters/settings").friend_setting();
}

/// What `other` did for `player`; the caller has made sure that they are friends.
inline ::friend_::FriendPoint Count(Context& context, const Player& player, const Player& other)
{
    const int days = std::max(1, Setting(context).friend_point_aggregate_days());
    const std::int64_t today = Today(context);
    const auto& visits = player.State<stored::Visits>();
    ::friend_::FriendPoint points;
    points.set_water_harvest(static_cast<int>(Counted(DayOf(visits.watered_day(), other.Mycode()), today, days)) +
                             static_cast<int>(Counted(DayOf(visits.harvested_day(), other.Mycode()), today, days)));
    points.set_gift(static_cast<int>(std::ranges::count_if(
        player.State<stored::CoinPresents>().presents(), [&](const stored::CoinPresents::Present& present) {
            return present.from_mycode() == other.Mycode() && Counted(GameDay(present.sent_at()), today, days);
        })));
    // Nothing is written on the board yet in the sample world.
    points.set_bbs(0);
    return points;
}

/// The rank that a sum of points reaches by the setting master's thresholds.
inline ::friend_enum::FriendPointRank RankOf(Context& context, int total)
{
    const auto& ranks = Setting(context).friend_point_rank();
    if (total >= ranks.min_loyal() && ranks.min_loyal() > 0)
        return ::friend_enum::LOYAL;
    if (total >= ranks.min_regular() && ranks.min_regular() > 0)
        return ::friend_enum::REGULAR;
    if (total >= ranks.min_normal())
        return ::friend_enum::NORMAL;
    return ::friend_enum::NONE_RANK;
}

inline int Total(const ::friend_::FriendPoint& points)
{
    return points.water_harvest() + points.gift() + points.bbs();
}

} // namespace Sandbox::FriendPoints
