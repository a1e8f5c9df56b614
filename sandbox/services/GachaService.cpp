#include "gacha/gacha.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"

namespace Sandbox {

namespace {

/// How long a ticket of the sample world lasts.
constexpr std::int64_t TicketLifetime = 30 * MillisecondsPerDay;

} // namespace

SANDBOX_NEW_PLAYER(Wallet)
{
    for (::gacha::TicketExpire& ticket : *player.State<stored::Wallet>().mutable_tickets()) {
        if (ticket.exp_dt() == 0)
            ticket.set_exp_dt(context.Now() + TicketLifetime);
    }
}

SANDBOX_CALL(::gacha::Gacha::GetUserGachaTicketInfo)
{
    auto& tickets = *call.State<stored::Wallet>().mutable_tickets();
    // Tickets that have run out are gone for good.
    tickets.erase(std::remove_if(tickets.begin(), tickets.end(),
                                 [&](const ::gacha::TicketExpire& ticket) {
                                     return ticket.exp_dt() <= call.Now() || ticket.ticket_count() <= 0;
                                 }),
                  tickets.end());
    for (const ::gacha::TicketExpire& ticket : tickets) {
        *reply.add_expire_info() = ticket;
        switch (ticket.ticket_rarity()) {
        case ::item_enum::NORMAL:
            reply.set_normal(reply.normal() + ticket.ticket_count());
            break;
        case ::item_enum::RARE:
            reply.set_rare(reply.rare() + ticket.ticket_count());
            break;
        case ::item_enum::SUPER_RARE:
            reply.set_super_rare(reply.super_rare() + ticket.ticket_count());
            break;
        case ::item_enum::RETRY:
            reply.set_retry(reply.retry() + ticket.ticket_count());
            break;
        default:
            break;
        }
    }
}

} // namespace Sandbox
