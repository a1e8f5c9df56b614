#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "user/user.client.h"

namespace Sandbox {

SANDBOX_NEW_PLAYER(Profile)
{
    player.State<stored::Profile>().set_hp_counted_at(context.Now());
}

SANDBOX_CALL(::user::User::GetUserInfo)
{
    const auto& profile = call.State<stored::Profile>();
    *reply.mutable_level_info() = profile.level();

    const int hp = CurrentHp(call, profile);
    const std::int64_t interval = HpRecoveryMilliseconds(call);
    auto& hpInfo = *reply.mutable_hp_info();
    hpInfo.set_hp(hp);
    hpInfo.set_max_hp(profile.max_hp());
    if (hp < profile.max_hp()) {
        // The clock of recovery runs from the last count.
        const std::int64_t intoInterval = std::max<std::int64_t>(0, call.Now() - profile.hp_counted_at()) % interval;
        const std::int64_t untilNext = interval - intoInterval;
        hpInfo.set_recovery_time(untilNext);
        hpInfo.set_max_recovery_time(untilNext + (profile.max_hp() - hp - 1) * interval);
    }
    reply.set_hp_rec_duration(interval);
    // A membership that has run out is not told at all.
    if (profile.club_expires_at() > call.Now()) {
        reply.mutable_vox_member_info()->set_vox_member_id("club-" + std::to_string(call.Caller().Mid()));
        reply.mutable_vox_member_info()->set_expire_time(profile.club_expires_at());
    }
}

} // namespace Sandbox
