#include "sale/shop/shop.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"

#include "enum/shop_enum.pb.h"

#include <algorithm>

namespace Sandbox {

namespace {

std::string ThemeLink(int themeId)
{
    return "/gacha?theme_id=" + std::to_string(themeId);
}

/// The end that the player sees: the theme's own, or the end of the player's revival of it.
std::int64_t EndFor(const stored::GachaWorld::Theme& theme, const stored::GachaRecord& record, std::int64_t now)
{
    if (InItsTerm(theme, now))
        return theme.end_at();
    const auto* revival = FindRevival(record, theme.theme_id());
    return revival ? revival->end_at() : theme.end_at();
}

bool FreebieWaiting(const stored::GachaWorld::Theme& theme, const stored::GachaRecord& record)
{
    return theme.has_freebie() &&
           std::find(record.freebies().begin(), record.freebies().end(), theme.theme_id()) == record.freebies().end();
}

/// The rarest item of the theme's first gacha, which the shop shows off.
const ::common::ItemWithQty* ShowPiece(Context& context, const stored::GachaWorld::Theme& theme)
{
    const ::common::ItemWithQty* best = nullptr;
    int rarest = -1;
    for (const auto& gacha : theme.gachas())
        for (const auto& reward : gacha.detail().item_list())
            if (!reward.item_list().empty() && RewardRarity(context, reward) > rarest) {
                rarest = RewardRarity(context, reward);
                best = &reward.item_list(0);
            }
    return best;
}

void FillStatus(Call& call, const stored::GachaWorld::Theme& theme, std::int64_t endAt, ::shop::ShopStatusData& status)
{
    status.set_is_new(theme.is_new());
    status.set_is_last_day(IsLastDay(endAt, call.Now()));
}

} // namespace

// The shop's front: each theme on sale for the player, with a pickup and its news, the player's counts towards the
// guaranteed picks, and a held result that the player never saw, to be shown again.
SANDBOX_CALL(::shop::Shop::GetList)
{
    auto& record = call.State<stored::GachaRecord>();
    for (const auto& theme : GachaThemes(call).themes()) {
        if (!OnSale(theme, record, call.Now()) || theme.gachas().empty())
            continue;
        const auto& first = theme.gachas(0).detail();
        const std::int64_t endAt = EndFor(theme, record, call.Now());
        const bool revived = !InItsTerm(theme, call.Now());

        auto& entry = *reply.add_shop_list();
        entry.set_title(theme.name());
        entry.set_image_url(theme.image_url());
        entry.set_link(ThemeLink(theme.theme_id()));
        entry.set_currency_type(theme.currency_type());
        entry.set_origin_price(first.origin_price());
        entry.set_price(first.price());
        entry.set_first_discount_rate(first.discount_rate());
        entry.set_discount_label(first.discount_label());
        entry.set_start_date(theme.start_at());
        entry.set_end_date(endAt);
        FillStatus(call, theme, endAt, *entry.mutable_status());
        entry.set_enable_tutorial(theme.enable_tutorial());
        // A theme that the operators brought back shows the end of its return as its revival's.
        const bool broughtBack = BroughtBackNow(theme, call.Now());
        if (revived || broughtBack)
            entry.set_revival_gacha_end_date(endAt);
        entry.set_has_freebie(FreebieWaiting(theme, record));
        entry.set_prioritized(theme.prioritized());
        entry.set_sale_type(::shop_enum::GACHA);
        entry.set_sale_id(std::to_string(theme.theme_id()));

        auto& news = *reply.add_release_list();
        news.set_title(theme.name());
        news.set_text(theme.text());
        news.set_org_text(theme.text());
        news.set_image_url(theme.image_url());
        news.set_link(ThemeLink(theme.theme_id()));
        news.set_end_date(endAt);
        FillStatus(call, theme, endAt, *news.mutable_status());
        if (revived)
            news.set_ticket_revival_gacha_end_date(endAt);
        if (broughtBack)
            news.set_revival_gacha_end_date(endAt);
        news.set_sale_type(::shop_enum::GACHA);
        news.set_sale_id(std::to_string(theme.theme_id()));
        news.set_prioritized(theme.prioritized());
        news.set_has_freebie(FreebieWaiting(theme, record));

        if (const auto* piece = ShowPiece(call, theme)) {
            auto& pickup = *reply.add_pickup_list();
            pickup.set_item_id(piece->item_id());
            pickup.set_mark_text("{{注目|Pick|焦點}}");
            pickup.mutable_mark_color()->set_red(0xE0);
            pickup.mutable_mark_color()->set_green(0x70);
            pickup.mutable_mark_color()->set_blue(0x7A);
            pickup.mutable_mark_color()->set_alpha(0xFF);
            pickup.set_image_url(theme.image_url());
            pickup.set_title(theme.name());
            pickup.set_text(theme.text());
            pickup.set_button_text("{{ガチャをみる|See the gacha|查看轉蛋}}");
            pickup.set_link(ThemeLink(theme.theme_id()));
        }

        // The front page offers a guaranteed pick only once it waits, so that a player is never called to a choice
        // that cannot be made yet.
        for (const auto& gacha : theme.gachas()) {
            const auto& count = CountOf(record, theme.theme_id(), gacha.detail().gacha_id());
            if (!PickWaiting(gacha, count))
                continue;
            auto& event = *reply.add_gacha_event_list();
            event.set_theme_id(theme.theme_id());
            event.set_gacha_id(gacha.detail().gacha_id());
            event.set_chat_event_flag(PickWaiting(gacha, count));
            event.set_event_used_count(count.event_used_count());
            event.set_last_pick_item_id(count.last_pick_item_id());
        }
    }
    reply.set_stamp_gacha_used_total_count(record.stamp_gacha_used_total_count());

    // While the operators have a theme back, the news's events lead to the list of the themes brought back.
    const auto& themes = GachaThemes(call).themes();
    if (std::any_of(themes.begin(), themes.end(),
                    [&](const auto& theme) { return BroughtBackNow(theme, call.Now()); })) {
        auto& event = *reply.add_release_list();
        event.set_title("{{復刻ガチャ開催中|Classic gachas are back|復刻轉蛋登場中}}");
        event.set_text("{{なつかしいテーマが もう一度あそべます。|Themes of the past can be played again.|"
                       "懷念的主題可以再玩一次。}}");
        event.set_org_text(event.text());
        event.set_image_url("sandbox://images/revival-gacha.png");
        event.set_sale_type(::shop_enum::REVIVAL_LIST);
        event.set_sale_id("revival-list");
    }

    // A result still held when the list is asked for is one the player has not confirmed: the shop left before the
    // receipt closed, or with a confirmation that failed. The list offers to show it again, rather than the next draw
    // handing it over unseen.
    if (record.has_held()) {
        const auto& held = record.held();
        auto& back = *reply.mutable_return_action();
        if (held.has_ticket_request()) {
            back.set_return_type(::gacha_enum::TURN_TICKET);
            auto& param = *back.mutable_turn_ticket_param();
            *param.mutable_turn_ticket_request() = held.ticket_request();
            *param.mutable_turn_ticket_reply()->mutable_item_list() = held.rewards();
            param.mutable_turn_ticket_reply()->mutable_pool_detail_info()->set_is_pool(true);
        } else {
            back.set_return_type(::gacha_enum::TURN_COIN);
            auto& param = *back.mutable_turn_coin_param();
            *param.mutable_turn_coin_request() = held.coin_request();
            *param.mutable_turn_coin_reply()->mutable_item_list() = held.rewards();
            param.mutable_turn_coin_reply()->mutable_pool_detail_info()->set_is_pool(true);
        }
    }
}

} // namespace Sandbox
