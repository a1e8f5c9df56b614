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

    FillHpInfo(call, profile, *reply.mutable_hp_info());
    reply.set_hp_rec_duration(HpRecoveryMilliseconds(call));
    // A membership that has run out is not told at all.
    if (profile.club_expires_at() > call.Now()) {
        reply.mutable_vox_member_info()->set_vox_member_id("club-" + std::to_string(call.Caller().Mid()));
        reply.mutable_vox_member_info()->set_expire_time(profile.club_expires_at());
    }
}

// What the next level brings besides its Diz Power: in this world a level gives no items, so the list is empty.
SANDBOX_CALL(::user::User::GetNextLevelUpRewardInfo)
{
    reply.clear_reward_item_list();
}

} // namespace Sandbox
