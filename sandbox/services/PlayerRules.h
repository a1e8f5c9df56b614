#pragma once

// Rules that several of the player's services share.

#include "engine/core/Unicode.h"
#include "master/item_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Sandbox {

inline constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;
/// The game's days turn at midnight in Japan.
inline constexpr std::int64_t JapanOffsetMilliseconds = 9LL * 60 * 60 * 1000;
/// How long one point of Diz Power takes to come back when the settings do not say.
inline constexpr std::int64_t DefaultHpRecoveryMilliseconds = 60LL * 1000;

/// The experience that the first level takes, and how much more each level after it takes than the one before.
inline constexpr int FirstLevelExp = 100;
inline constexpr int LevelExpStep = 50;

/// The experience that a player of `level` needs to reach the next one.
inline constexpr int ExpForNextLevel(int level)
{
    return FirstLevelExp + LevelExpStep * (std::max(level, 1) - 1);
}

/// The day of a moment, counted from 1970 in Japan time.
inline std::int64_t GameDay(std::int64_t time)
{
    return (time + JapanOffsetMilliseconds) / MillisecondsPerDay;
}

/// The game day of the server's clock: what "today" means to every rule.
inline std::int64_t Today(const Context& context)
{
    return GameDay(context.Now());
}

/// The item's row in the sample world's masters, or null.
inline const ::master::ClientItemMst* ItemRow(Context& context, const std::string& itemId)
{
    const auto& rows = context.World<::master::ClientItemMstReply>("masters/items").item_list();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const ::master::ClientItemMst& row) { return row.id() == itemId; });
    return found == rows.end() ? nullptr : &*found;
}

/// Recovery potions expire the days their kind says after they were obtained. A new copy renews the whole stock of its
/// kind.
inline std::int64_t ItemLifetime(const ::master::ClientItemMst& row)
{
    switch (row.type()) {
    case ::item_type_enum::HP_RECOVERY_1_DAY:
        return MillisecondsPerDay;
    case ::item_type_enum::HP_RECOVERY_3_DAY:
        return 3 * MillisecondsPerDay;
    case ::item_type_enum::HP_RECOVERY_7_DAY:
        return 7 * MillisecondsPerDay;
    default:
        return 0;
    }
}

/// Adds to the player's stock of an item, or takes from it down to 0; a used-up item keeps its row. A first copy of
/// clothes, island goods or creature clothes is marked new. Currencies go to the wallet instead.
inline void GiveItem(Context& context, stored::Inventory& inventory, stored::Wallet& wallet, const std::string& itemId,
                     int count)
{
    const auto* row = ItemRow(context, itemId);
    Require(row != nullptr);
    if (row->category() == ::item_enum::currency) {
        if (row->type() == ::item_type_enum::ZEVOZUZ)
            wallet.set_free_gp(std::max<std::int64_t>(0, wallet.free_gp() + count));
        else if (row->type() == ::item_type_enum::VERERA)
            wallet.set_free_dd(std::max<std::int64_t>(0, wallet.free_dd() + count));
        return;
    }
    auto& items = *inventory.mutable_items();
    auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.id() == itemId; });
    if (found == items.end()) {
        if (count <= 0)
            return;
        auto& item = *inventory.add_items();
        item.set_id(itemId);
        item.set_create_time(context.Now());
        const auto category = row->category();
        if (category == ::item_enum::fashion || category == ::item_enum::island ||
            category == ::item_enum::pomlet_fashion)
            inventory.add_new_item_ids(itemId);
        found = items.end() - 1;
    }
    found->set_stock(std::max(0, found->stock() + count));
    found->set_update_time(context.Now());
    if (const std::int64_t lifetime = ItemLifetime(*row); lifetime > 0 && count > 0)
        (*inventory.mutable_expire_at())[itemId] = context.Now() + lifetime;
}

/// Takes the new mark off every item of a category, as the player has now seen them.
inline void ForgetNewItems(Context& context, stored::Inventory& inventory, ::item_enum::ItemCategory category)
{
    auto& fresh = *inventory.mutable_new_item_ids();
    fresh.erase(std::remove_if(fresh.begin(), fresh.end(),
                               [&](const std::string& id) {
                                   const auto* row = ItemRow(context, id);
                                   return row && row->category() == category;
                               }),
                fresh.end());
}

/// Hands over a product's items `quantity` times over, and adds each to `given` as the reply lists it.
template<typename Items, typename Given>
void GiveProduct(Context& context, stored::Inventory& inventory, stored::Wallet& wallet, const Items& items,
                 int quantity, Given& given)
{
    for (const auto& item : items) {
        GiveItem(context, inventory, wallet, item.item_id(), item.qty() * quantity);
        auto& listed = *given.Add();
        listed.set_item_id(item.item_id());
        listed.set_qty(item.qty() * quantity);
    }
}

/// What reaching a level gives; none past the levels the world names.
inline const stored::LevelReward* LevelRewardOf(Context& context, int level)
{
    const auto& levels = context.World<stored::LevelRewards>("level-rewards").levels();
    const auto found = std::ranges::find(levels, level, &stored::LevelReward::level);
    return found == levels.end() ? nullptr : &*found;
}

/// Takes away the goods that went off, so that no stock outlives its expiry.
inline void DropExpiredItems(Context& context, stored::Inventory& inventory)
{
    for (::item::UserItem& item : *inventory.mutable_items()) {
        const auto expiry = inventory.expire_at().find(item.id());
        if (expiry != inventory.expire_at().end() && expiry->second <= context.Now() && item.stock() > 0) {
            item.set_stock(0);
            item.set_update_time(context.Now());
        }
    }
}

/// Takes dd, the free first; false when there is not enough.
inline bool SpendDd(stored::Wallet& wallet, std::int64_t amount)
{
    if (wallet.free_dd() + wallet.paid_dd() < amount)
        return false;
    const std::int64_t fromFree = std::min(wallet.free_dd(), amount);
    wallet.set_free_dd(wallet.free_dd() - fromFree);
    wallet.set_paid_dd(wallet.paid_dd() - (amount - fromFree));
    return true;
}

/// The level that a creature's lifetime experience reaches in the level table.
int CreatureLevel(Context& context, std::int64_t lifetime);

/// How long one point of Diz Power takes to come back.
std::int64_t HpRecoveryMilliseconds(Context& context);

/// The Diz Power now: what was counted, and a point for every interval since, up to the most.
inline int CurrentHp(Context& context, const stored::Profile& profile)
{
    if (profile.hp() >= profile.max_hp())
        return profile.hp();
    const std::int64_t elapsed = std::max<std::int64_t>(0, context.Now() - profile.hp_counted_at());
    const std::int64_t regained = elapsed / HpRecoveryMilliseconds(context);
    return static_cast<int>(std::min<std::int64_t>(profile.max_hp(), profile.hp() + regained));
}

/// The Diz Power now, with when the next point and the last point come back.
inline void FillHpInfo(Context& context, const stored::Profile& profile, ::common::HpInfo& hpInfo)
{
    const int hp = CurrentHp(context, profile);
    const std::int64_t interval = HpRecoveryMilliseconds(context);
    hpInfo.set_hp(hp);
    hpInfo.set_max_hp(profile.max_hp());
    if (hp < profile.max_hp()) {
        // The clock of recovery runs from the last count.
        const std::int64_t intoInterval = std::max<std::int64_t>(0, context.Now() - profile.hp_counted_at()) % interval;
        const std::int64_t untilNext = interval - intoInterval;
        hpInfo.set_recovery_time(untilNext);
        hpInfo.set_max_recovery_time(untilNext + (profile.max_hp() - hp - 1) * interval);
    }
}

/// Takes Diz Power, counting from now on; false when there is not enough.
inline bool SpendHp(Context& context, stored::Profile& profile, int cost)
{
    const int hp = CurrentHp(context, profile);
    if (hp < cost)
        return false;
    // A full gauge starts its recovery clock with this spending.
    const std::int64_t interval = HpRecoveryMilliseconds(context);
    const std::int64_t intoInterval =
        hp >= profile.max_hp() ? 0 : std::max<std::int64_t>(0, context.Now() - profile.hp_counted_at()) % interval;
    profile.set_hp(hp - cost);
    profile.set_hp_counted_at(context.Now() - intoInterval);
    return true;
}

/// Tops up the free food once a game day, to what the master gives each day.
inline void RefillFreeFeed(Context& call, stored::Inventory& inventory)
{
    const std::int64_t today = Today(call);
    if (inventory.free_feed_day() == today)
        return;
    inventory.set_free_feed_day(today);
    for (const ::master::ClientItemMst& row : call.World<::master::ClientItemMstReply>("masters/items").item_list()) {
        if (row.free_count() <= 0)
            continue;
        auto* held = FindRow(*inventory.mutable_free_feed(), &::common::ItemWithQty::item_id, row.id());
        if (!held) {
            held = inventory.add_free_feed();
            held->set_item_id(row.id());
        }
        held->set_qty(row.free_count());
    }
}

/// A creature's day moves on by quarters: each one makes it hungrier and smellier, and brings its potty time round.
inline constexpr std::int64_t CreatureStateInterval = MillisecondsPerDay / 4;
inline constexpr int HungerPerInterval = 20;
inline constexpr int SmellPerInterval = 15;
/// Each of these points of satiation gives one dd when the belly is emptied.
inline constexpr int SatiationPerDd = 5;

/// How many whole quarters have passed since `next`, counting the one that ends there; 0 before it. A state that has
/// no time yet starts its clock now.
inline int ElapsedSteps(std::int64_t& next, std::int64_t now)
{
    if (next <= 0) {
        next = now + CreatureStateInterval;
        return 0;
    }
    if (now < next)
        return 0;
    const auto steps = 1 + (now - next) / CreatureStateInterval;
    next += steps * CreatureStateInterval;
    return static_cast<int>(std::min<std::int64_t>(steps, 100));
}

/// Brings a creature's belly and smell up to the clock.
inline void AgeCreature(::pomlet::PomletInfo& pomlet, std::int64_t now)
{
    auto& feed = *pomlet.mutable_feed_info();
    std::int64_t next = feed.next_update_time();
    const int hungry = ElapsedSteps(next, now);
    feed.set_next_update_time(next);
    feed.set_satiation(std::max(0, feed.satiation() - hungry * HungerPerInterval));
    auto& smell = *pomlet.mutable_smell_info();
    next = smell.next_update_time();
    const int smelly = ElapsedSteps(next, now);
    smell.set_next_update_time(next);
    smell.set_smell(std::min(100, smell.smell() + smelly * SmellPerInterval));
}

/// Whether the creature's potty time has come.
inline bool PottyDue(const ::pomlet::PomletInfo& pomlet, std::int64_t now)
{
    return pomlet.toilet_info().next_update_time() <= now;
}

/// The one rule for droppings: once a quarter of a day a creature's potty time comes, and it then leaves a fifth of
/// its belly as dd, on the potty when the player takes it there, or on the island by itself when the player next
/// comes home. Before its time it leaves nothing, so each quarter pays once.
inline int Excrete(::pomlet::PomletInfo& pomlet, std::int64_t now)
{
    if (!PottyDue(pomlet, now))
        return 0;
    pomlet.mutable_toilet_info()->set_next_update_time(now + CreatureStateInterval);
    return pomlet.feed_info().satiation() / SatiationPerDd;
}

/// Whether a name (an avatar's, an island's, a creature's, a shop's) holds no line break and no other control
/// character. On other players' screens a name stands inside a line of the game's own text (a greeting, a header, a
/// question), and a name that broke that line could pass for the game's words. The game's name fields take no break.
inline bool IsOneLineName(std::string_view name)
{
    for (std::size_t offset = 0; offset < name.size();) {
        const char32_t character = Engine::NextCodePoint(name, offset);
        const bool isControl = character < 0x20 || (character >= 0x7F && character <= 0x9F);
        if (isControl || character == 0x2028 || character == 0x2029)
            return false;
    }
    return true;
}

} // namespace Sandbox
