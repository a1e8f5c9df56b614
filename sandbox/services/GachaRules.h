#pragma once

// The rules of the gachas, which the draws, the shop list, the odds and the revivals share.

#include "engine/core/Random.h"
#include "gacha/gacha.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/gacha.pb.h"

#include "enum/billing_enum.pb.h"
#include "enum/gacha_enum.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

/// How many single draws a turn makes.
inline constexpr int MultiDrawCount = 10;

inline const stored::GachaWorld& GachaThemes(Context& context)
{
    return context.World<stored::GachaWorld>("gacha");
}

inline const stored::GachaWorld::Theme* FindTheme(Context& context, int themeId)
{
    return FindRow(GachaThemes(context).themes(), &stored::GachaWorld::Theme::theme_id, themeId);
}

inline const stored::GachaWorld::Gacha* FindGacha(const stored::GachaWorld::Theme& theme, int gachaId)
{
    for (const auto& gacha : theme.gachas())
        if (gacha.detail().gacha_id() == gachaId)
            return &gacha;
    return nullptr;
}

/// The revival of a theme that the player's ticket opened, or null.
inline const stored::GachaRecord::Revival* FindRevival(const stored::GachaRecord& record, int themeId)
{
    return FindRow(record.revivals(), &stored::GachaRecord::Revival::theme_id, themeId);
}

inline bool InItsTerm(const stored::GachaWorld::Theme& theme, std::int64_t now)
{
    return theme.start_at() <= now && (theme.end_at() < 1 || now < theme.end_at());
}

/// Whether the operators have the theme back on sale now, after its first sale ended.
inline bool BroughtBackNow(const stored::GachaWorld::Theme& theme, std::int64_t now)
{
    return theme.original_end_at() > 0 && InItsTerm(theme, now);
}

inline bool RevivedNow(const stored::GachaRecord& record, int themeId, std::int64_t now)
{
    const auto* revival = FindRevival(record, themeId);
    return revival && revival->start_at() <= now && now < revival->end_at();
}

/// Whether the player may draw from the theme now: in its term, or brought back by the player's ticket.
inline bool OnSale(const stored::GachaWorld::Theme& theme, const stored::GachaRecord& record, std::int64_t now)
{
    return InItsTerm(theme, now) || RevivedNow(record, theme.theme_id(), now);
}

/// The theme, refused when the world has none of that id.
inline const stored::GachaWorld::Theme& RequireTheme(Context& context, int themeId)
{
    const auto* theme = FindTheme(context, themeId);
    if (!theme)
        throw Refusal("GachaThemeNotFound", "{{ガチャがみつかりません|That gacha can't be found.|找不到這個轉蛋}}");
    return *theme;
}

/// The theme, refused when it is not on sale for the player.
inline const stored::GachaWorld::Theme& RequireOpenTheme(Context& context, const stored::GachaRecord& record,
                                                         int themeId)
{
    const auto& theme = RequireTheme(context, themeId);
    if (!OnSale(theme, record, context.Now()))
        throw Refusal("GachaThemeEnded", "{{開催期間が過ぎています。|This gacha has ended.|活動期間已結束。}}");
    return theme;
}

/// The next number of the player's generator (splitmix64), which lives in the player's record so that the draws go
/// on where they were after a restart. A record without a state starts from the world's seed and the player.
inline std::uint64_t NextRandom(Context& context, stored::GachaRecord& record, std::uint64_t mid)
{
    if (record.generator() == 0)
        record.set_generator((Engine::Random::SaltedSeed(GachaThemes(context).seed()) ^ (mid * 0x9E3779B97F4A7C15ULL)) |
                             1);
    std::uint64_t state = record.generator() + 0x9E3779B97F4A7C15ULL;
    record.set_generator(state);
    state = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9ULL;
    state = (state ^ (state >> 27)) * 0x94D049BB133111EBULL;
    return state ^ (state >> 31);
}

/// The place in `weights` that a number of the generator falls on: each place is as likely as its weight out of
/// their sum. -1 when no weight is positive.
inline int PickByWeight(const std::vector<std::int64_t>& weights, std::uint64_t number)
{
    std::int64_t total = 0;
    for (const std::int64_t weight : weights)
        total += std::max<std::int64_t>(0, weight);
    if (total <= 0)
        return -1;
    // The high bits scaled to the sum: no bias worth the name for sums far below 2^64.
    auto point = static_cast<std::int64_t>((static_cast<unsigned __int128>(number) * total) >> 64);
    for (std::size_t place = 0; place < weights.size(); ++place) {
        point -= std::max<std::int64_t>(0, weights[place]);
        if (point < 0)
            return static_cast<int>(place);
    }
    return static_cast<int>(weights.size()) - 1;
}

/// The rarity of a reward, which its first item gives.
inline ::item_enum::ItemRarity RewardRarity(Context& context, const ::gacha::GachaReward& reward)
{
    if (reward.item_list().empty())
        return ::item_enum::ITEM_RARITY_NONE;
    const auto* row = ItemRow(context, reward.item_list(0).item_id());
    return row ? row->rarity() : ::item_enum::ITEM_RARITY_NONE;
}

/// The weights of a gacha's lineup; a ticket of a rarity draws only among the rewards at least that rare.
inline std::vector<std::int64_t> DrawWeights(Context& context, const stored::GachaWorld::Gacha& gacha,
                                             ::item_enum::ItemRarity leastRarity = ::item_enum::ITEM_RARITY_NONE)
{
    std::vector<std::int64_t> weights;
    const auto& lineup = gacha.detail().item_list();
    for (int place = 0; place < lineup.size(); ++place) {
        const std::int64_t weight = place < gacha.weights_size() ? gacha.weights(place) : 0;
        weights.push_back(RewardRarity(context, lineup[place]) >= leastRarity ? weight : 0);
    }
    return weights;
}

/// `count` rewards drawn from the gacha's lineup by its weights.
inline std::vector<::gacha::GachaReward> DrawRewards(Context& context, stored::GachaRecord& record, std::uint64_t mid,
                                                     const stored::GachaWorld::Gacha& gacha, int count,
                                                     ::item_enum::ItemRarity leastRarity)
{
    const auto weights = DrawWeights(context, gacha, leastRarity);
    std::vector<::gacha::GachaReward> rewards;
    for (int draw = 0; draw < count; ++draw) {
        const int place = PickByWeight(weights, NextRandom(context, record, mid));
        if (place < 0)
            throw Refusal::SystemError("A gacha of the sample world has no odds.");
        rewards.push_back(gacha.detail().item_list(place));
    }
    return rewards;
}

/// Takes GP, the paid first; false when there is not enough.
inline bool SpendGp(stored::Wallet& wallet, std::int64_t amount)
{
    if (wallet.paid_gp() + wallet.free_gp() < amount)
        return false;
    const std::int64_t fromPaid = std::min(wallet.paid_gp(), amount);
    wallet.set_paid_gp(wallet.paid_gp() - fromPaid);
    wallet.set_free_gp(wallet.free_gp() - (amount - fromPaid));
    return true;
}

/// Charges a draw in the theme's currency, refused when the player lacks it.
inline void ChargeDraw(stored::Wallet& wallet, ::billing_enum::CurrencyType currency, std::int64_t price)
{
    if (currency == ::billing_enum::primary_coin) {
        if (!SpendGp(wallet, price))
            throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    } else if (currency == ::billing_enum::secondary_coin) {
        if (!SpendDd(wallet, price))
            throw Refusal("VereraShortage", "{{ddが足りません|You don't have enough dd.|dd不足}}");
    } else {
        throw Refusal::BadRequest();
    }
}

/// The ticket of that rarity that runs out first among those still good, or null.
inline ::gacha::TicketExpire* UsableTicket(stored::Wallet& wallet, ::item_enum::ItemRarity rarity, std::int64_t now)
{
    ::gacha::TicketExpire* soonest = nullptr;
    for (auto& ticket : *wallet.mutable_tickets())
        if (ticket.ticket_rarity() == rarity && ticket.ticket_count() > 0 && ticket.exp_dt() > now &&
            (!soonest || ticket.exp_dt() < soonest->exp_dt()))
            soonest = &ticket;
    return soonest;
}

/// Uses up one ticket of the rarity; false when the player holds none that is still good.
inline bool SpendTicket(stored::Wallet& wallet, ::item_enum::ItemRarity rarity, std::int64_t now)
{
    auto* ticket = UsableTicket(wallet, rarity, now);
    if (!ticket)
        return false;
    ticket->set_ticket_count(ticket->ticket_count() - 1);
    return true;
}

/// Hands the items of the rewards to the player.
inline void GrantRewards(Context& context, stored::Inventory& inventory, stored::Wallet& wallet,
                         const google::protobuf::RepeatedPtrField<::gacha::GachaReward>& rewards)
{
    for (const auto& reward : rewards)
        for (const auto& item : reward.item_list())
            GiveItem(context, inventory, wallet, item.item_id(), item.qty());
}

/// The player's count towards the gacha's guaranteed pick, made when missing.
inline stored::GachaRecord::Count& CountOf(stored::GachaRecord& record, int themeId, int gachaId)
{
    for (auto& count : *record.mutable_counts())
        if (count.theme_id() == themeId && count.gacha_id() == gachaId)
            return count;
    auto& count = *record.add_counts();
    count.set_theme_id(themeId);
    count.set_gacha_id(gachaId);
    return count;
}

/// A guaranteed pick waits once the draws since the last reach the gacha's interval.
inline bool PickWaiting(const stored::GachaWorld::Gacha& gacha, const stored::GachaRecord::Count& count)
{
    return gacha.tenjou_interval() > 0 && count.count() >= gacha.tenjou_interval();
}

/// A gacha as the theme detail and the pool send it, with the player's progress towards its guaranteed pick.
inline ::gacha::DetailInfo DetailFor(const stored::GachaWorld::Theme& theme, const stored::GachaWorld::Gacha& gacha,
                                     stored::GachaRecord& record)
{
    ::gacha::DetailInfo detail = gacha.detail();
    const auto& count = CountOf(record, theme.theme_id(), gacha.detail().gacha_id());
    detail.set_chat_event_flag(PickWaiting(gacha, count));
    detail.set_event_used_count(count.event_used_count());
    detail.set_last_pick_item_id(count.last_pick_item_id());
    return detail;
}

/// The theme's last day has begun, in Japan's days.
inline bool IsLastDay(std::int64_t endAt, std::int64_t now)
{
    return endAt >= 1 && now < endAt && GameDay(now) == GameDay(endAt - 1);
}

} // namespace Sandbox
