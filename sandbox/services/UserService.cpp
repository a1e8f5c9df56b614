#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/services/PlayerRules.h"
#include "user/user.client.h"

#include <limits>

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
    const int next = call.State<stored::Profile>().level().level() + 1;
    if (const stored::LevelReward* reward = LevelRewardOf(call, next)) {
        for (const ::common::ItemWithQty& item : reward->items()) {
            auto& shown = *reply.add_reward_item_list();
            shown.set_item_id(item.item_id());
            shown.set_qty(item.qty());
        }
    }
}

namespace {

/// The ceiling that a recovery fills Diz Power up to; a player at it or above it has nothing to recover.
constexpr int MaxHpAfterRecovery = 999;

/// Takes GP, the free first; false when there is not enough.
bool SpendRecoveryGp(stored::Wallet& wallet, std::int64_t amount)
{
    if (wallet.free_gp() + wallet.paid_gp() < amount)
        return false;
    const std::int64_t fromFree = std::min(wallet.free_gp(), amount);
    wallet.set_free_gp(wallet.free_gp() - fromFree);
    wallet.set_paid_gp(wallet.paid_gp() - (amount - fromFree));
    return true;
}

} // namespace

// Diz Power at once, for the master's price in GP or for one recovery item. The price the client names is its own
// guess: the server charges what its master says.
SANDBOX_CALL(::user::User::RecoverHp)
{
    auto& profile = call.State<stored::Profile>();
    const int hp = CurrentHp(call, profile);
    // At the ceiling a recovery would fill nothing: it takes neither GP nor an item.
    if (hp >= MaxHpAfterRecovery)
        throw Refusal("HpFull",
                      "{{HPwrが上限に達しているため回復できません|Your HPwr is already full.|HPwr已達上限，無法回復}}");
    if (request.recover_with() == ::user_enum::ITEM) {
        auto& inventory = call.State<stored::Inventory>();
        DropExpiredItems(call, inventory);
        // The potion that expires first is the one used.
        const auto expiry = [&](const ::item::UserItem& held) {
            const auto found = inventory.expire_at().find(held.id());
            return found == inventory.expire_at().end() ? std::numeric_limits<std::int64_t>::max() : found->second;
        };
        auto& items = *inventory.mutable_items();
        auto item = items.end();
        for (auto held = items.begin(); held != items.end(); ++held) {
            const auto* row = ItemRow(call, held->id());
            if (held->stock() > 0 && row && row->category() == ::item_enum::recovery &&
                (item == items.end() || expiry(*held) < expiry(*item)))
                item = held;
        }
        if (item == items.end())
            throw Refusal("NoRecoveryItem", "{{回復薬がありません|You have no recovery items.|沒有回復藥}}");
        item->set_stock(item->stock() - 1);
        item->set_update_time(call.Now());
    } else {
        const int price =
            call.World<::master::ClientSettingMstReply>("masters/settings").hp_setting().paid_full_recovery_price();
        if (!SpendRecoveryGp(call.State<stored::Wallet>(), price))
            throw Refusal("NotEnoughGp",
                          "{{GPが不足しているため回復できません|You do not have enough GP.|GP不足，無法回復}}");
    }
    const int recovered = std::min(MaxHpAfterRecovery, hp + profile.max_hp());
    profile.set_hp(recovered);
    profile.set_hp_counted_at(call.Now());
    FillHpInfo(call, profile, reply);
}

} // namespace Sandbox
