#include "gacha/revival.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/giftbox.pb.h"

namespace Sandbox {

namespace {

/// Where the revival ticket of that key waits in the player's gift box, or -1. A gift whose time ran out has gone.
int TicketInBox(Call& call, const std::string& giftKey)
{
    auto& box = call.State<stored::Giftbox>();
    GiftboxRules::DropExpired(call, box);
    const int index = GiftboxRules::IndexOf(box, giftKey);
    if (index < 0)
        return -1;
    const auto* row = ItemRow(call, box.gifts(index).item_id());
    return row && row->type() == ::item_type_enum::FUNCTION_REVIVAL_GACHA_TICKET ? index : -1;
}

bool HoldsTicket(Call& call, const stored::GachaRecord& record, const std::string& giftKey)
{
    if (giftKey.empty())
        return false;
    return std::find(record.revival_gift_keys().begin(), record.revival_gift_keys().end(), giftKey) !=
               record.revival_gift_keys().end() ||
           TicketInBox(call, giftKey) >= 0;
}

void RequireTicket(Call& call, const stored::GachaRecord& record, const std::string& giftKey)
{
    if (!HoldsTicket(call, record, giftKey))
        throw Refusal("RevivalTicketNotFound",
                      "{{復刻チケットがみつかりません|That revival ticket can't be found.|找不到這張復刻券}}");
}

/// The ticket is used up: it leaves the gift box for its history, or the keys kept for it.
void SpendTicket(Call& call, stored::GachaRecord& record, const std::string& giftKey)
{
    auto& keys = *record.mutable_revival_gift_keys();
    if (const auto kept = std::find(keys.begin(), keys.end(), giftKey); kept != keys.end()) {
        keys.erase(kept);
        return;
    }
    if (const int index = TicketInBox(call, giftKey); index >= 0) {
        auto& box = call.State<stored::Giftbox>();
        ::giftbox::GiftboxItem used = box.gifts(index);
        used.set_open_time(call.Now());
        *box.add_received() = used;
        box.mutable_gifts()->DeleteSubrange(index, 1);
    }
}

/// When a revival that a ticket opens now would end: a week, or the theme's days, after the end of one under way.
std::int64_t NewEnd(const stored::GachaWorld::Theme& theme, const stored::GachaRecord& record, std::int64_t now)
{
    const std::int64_t span = std::max(1, theme.revival_days()) * MillisecondsPerDay;
    const auto* revival = FindRevival(record, theme.theme_id());
    const std::int64_t from = revival && revival->end_at() > now ? revival->end_at() : now;
    return from + span;
}

} // namespace

// The ended themes that a revival ticket can bring back.
SANDBOX_CALL(::gacha::Revival::GetRevivalGachaList)
{
    const auto& record = call.State<stored::GachaRecord>();
    RequireTicket(call, record, request.gift_key());
    for (const auto& theme : GachaThemes(call).themes()) {
        if (!theme.revivable() || InItsTerm(theme, call.Now()))
            continue;
        auto& summary = *reply.add_revival_theme_list();
        summary.set_gacha_theme_id(theme.theme_id());
        summary.set_title(theme.name());
        summary.set_text(theme.text());
        summary.set_image_url(theme.image_url());
        summary.set_pop_image_url(theme.pop_image_url());
        summary.set_start_date(theme.start_at());
        summary.set_end_date(theme.end_at());
        summary.set_new_end_date(NewEnd(theme, record, call.Now()));
        if (const auto* revival = FindRevival(record, theme.theme_id())) {
            summary.set_repub_start_date(revival->start_at());
            summary.set_repub_end_date(revival->end_at());
            summary.set_ticket_repub_end_date(revival->end_at());
        }
    }
}

// Spends the ticket and brings the theme back for the player, or makes a revival under way last longer.
SANDBOX_CALL(::gacha::Revival::OpenRevivalGacha)
{
    auto& record = call.State<stored::GachaRecord>();
    RequireTicket(call, record, request.gift_key());
    const auto& theme = RequireTheme(call, request.gacha_theme_id());
    Require(theme.revivable() && !InItsTerm(theme, call.Now()));
    const std::int64_t end = NewEnd(theme, record, call.Now());
    auto* revival = FindRow(*record.mutable_revivals(), &stored::GachaRecord::Revival::theme_id, theme.theme_id());
    if (!revival || revival->end_at() <= call.Now()) {
        if (!revival) {
            revival = record.add_revivals();
            revival->set_theme_id(theme.theme_id());
        }
        revival->set_start_at(call.Now());
    }
    revival->set_end_at(end);
    SpendTicket(call, record, request.gift_key());
}

} // namespace Sandbox
