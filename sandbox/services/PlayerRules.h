#pragma once

// Rules that several of the player's services share.

#include "master/item_master.pb.h"
#include "master/setting_master.pb.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <cstdint>

namespace Sandbox {

inline constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;
/// The game's days turn at midnight in Japan.
inline constexpr std::int64_t JapanOffsetMilliseconds = 9LL * 60 * 60 * 1000;
/// How long one point of Diz Power takes to come back when the settings do not say.
inline constexpr std::int64_t DefaultHpRecoveryMilliseconds = 60LL * 1000;

/// The day of a moment, counted from 1970 in Japan time.
inline std::int64_t GameDay(std::int64_t time)
{
    return (time + JapanOffsetMilliseconds) / MillisecondsPerDay;
}

/// The item's row in the sample world's masters, or null.
inline const ::master::ClientItemMst* ItemRow(Context& context, const std::string& itemId)
{
    const auto& rows = context.World<::master::ClientItemMstReply>("masters/items").item_list();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const ::master::ClientItemMst& row) { return row.id() == itemId; });
    return found == rows.end() ? nullptr : &*found;
}

/// How long one point of Diz Power takes to come back.
inline std::int64_t HpRecoveryMilliseconds(Context& context)
{
    const int seconds = context.World<::master::ClientSettingMstReply>("masters/settings").hp_setting().recovery_sec();
    return seconds > 0 ? seconds * 1000LL : DefaultHpRecoveryMilliseconds;
}

/// The Diz Power now: what was counted, and a point for every interval since, up to the most.
inline int CurrentHp(Context& context, const stored::Profile& profile)
{
    if (profile.hp() >= profile.max_hp())
        return profile.hp();
    const std::int64_t elapsed = std::max<std::int64_t>(0, context.Now() - profile.hp_counted_at());
    const std::int64_t regained = elapsed / HpRecoveryMilliseconds(context);
    return static_cast<int>(std::min<std::int64_t>(profile.max_hp(), profile.hp() + regained));
}

} // namespace Sandbox
