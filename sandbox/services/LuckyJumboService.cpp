#include "luckyjumbo/luckyjumbo.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/LuckyJumboRules.h"

namespace Sandbox {

namespace {

using Term = stored::LuckyJumboWorld::Term;

const auto& Terms(Context& context)
{
    return context.World<stored::LuckyJumboWorld>("lucky-jumbos").terms();
}

bool InWindow(const Term& term, std::int64_t now)
{
    return term.shop().start_at() <= now && now < term.shop().ex_end_at();
}

bool OnSale(const Term& term, std::int64_t now)
{
    return term.shop().start_at() <= now && now < term.shop().end_at();
}

bool InExchange(const Term& term, std::int64_t now)
{
    return term.shop().ex_start_at() <= now && now < term.shop().ex_end_at();
}

stored::LuckyJumboRecord& RecordOf(Call& call, const Term& term)
{
    return (*call.State<stored::LuckyJumboTickets>().mutable_terms())[term.shop().shop_id()];
}

stored::LuckyJumboSales& SalesOf(Call& call, const Term& term)
{
    return call.Shared<stored::LuckyJumboSales>("lucky-jumbo/" + term.shop().shop_id());
}

/// The term the player is shown: one whose prizes wait for the player, else the one on sale, else any that runs.
const Term* CurrentTerm(Call& call)
{
    const std::int64_t now = call.Now();
    const Term* running = nullptr;
    const Term* selling = nullptr;
    for (const auto& term : Terms(call)) {
        if (!InWindow(term, now))
            continue;
        const auto& record = RecordOf(call, term);
        if (InExchange(term, now) && !record.received() && !record.tickets().empty())
            return &term;
        if (!selling && OnSale(term, now))
            selling = &term;
        if (!running)
            running = &term;
    }
    return selling ? selling : running;
}

const Term& RequireTerm(Call& call, const std::string& shopId)
{
    for (const auto& term : Terms(call))
        if (term.shop().shop_id() == shopId)
            return term;
    throw Refusal("LuckyJumboNotFound", "{{くじが見つかりません|This lottery was not found.|找不到這個彩券}}");
}

::luckyjumbo::LotteryInfo LotteryInfoOf(Call& call, const Term& term)
{
    const auto& record = RecordOf(call, term);
    ::luckyjumbo::LotteryInfo info;
    info.set_buy_max_count(term.buy_max_count());
    info.set_buy_count(record.tickets_size());
    info.set_isreceived(record.received());
    return info;
}

::luckyjumbo::StockInfo StockOf(Call& call, const Term& term)
{
    ::luckyjumbo::StockInfo info;
    info.set_stock(LuckyJumboRules::Remaining(term, SalesOf(call, term)));
    return info;
}

/// The player's tickets, with the prize each won once the results are out.
void AddTickets(Call& call, const Term& term, google::protobuf::RepeatedPtrField<::luckyjumbo::TicketInfo>& tickets)
{
    const bool drawn = term.shop().ex_start_at() <= call.Now();
    for (auto ticket : RecordOf(call, term).tickets()) {
        ticket.set_prize_number(drawn ? LuckyJumboRules::PrizeOf(term, ticket.ticket_number()) : 0);
        *tickets.Add() = std::move(ticket);
    }
}

void RequireExchange(Call& call, const Term& term)
{
    if (!InExchange(term, call.Now()))
        throw Refusal("LuckyJumboOutOfExchange",
                      "{{景品交換期間が終了しました|The prize exchange is over.|獎品兌換期間已結束}}");
}

bool IsClubMember(Call& call)
{
    return call.State<stored::Profile>().club_expires_at() > call.Now();
}

} // namespace

// The term to show, with the player's part in it; a world without a running term answers an empty reply.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::GetLuckyJumboShopInfo)
{
    const Term* term = request.shop_id().empty() ? CurrentTerm(call) : &RequireTerm(call, request.shop_id());
    if (!term)
        return;
    reply = term->shop();
    *reply.mutable_lottery_info() = LotteryInfoOf(call, *term);
}

SANDBOX_CALL(::luckyjumbo::LuckyJumbo::GetLuckyJumboTicketInfo)
{
    const auto& term = RequireTerm(call, request.shop_id());
    *reply.mutable_lottery_info() = LotteryInfoOf(call, term);
    AddTickets(call, term, *reply.mutable_ticket_info_list());
}

// No shop id, as a client asks when no term runs: none are left.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::GetLuckyJumboStockInfo)
{
    if (request.shop_id().empty()) {
        reply.mutable_stockinfo()->set_stock(0);
        return;
    }
    *reply.mutable_stockinfo() = StockOf(call, RequireTerm(call, request.shop_id()));
}

// Sells tickets at the term's own price from the numbers that all players share: a consecutive run from the bottom,
// or single numbers scattered over the top. A purchase that cannot go through as asked answers why and takes nothing.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::BuyLuckyJumbo)
{
    const auto& term = RequireTerm(call, request.shop_id());
    if (!OnSale(term, call.Now()))
        throw Refusal("LuckyJumboSaleEnded", "{{販売期間が終了しました|Ticket sales are over.|販售期間已結束}}");
    const int count = request.buy_cnt();
    Require(count >= 1 && count <= LuckyJumboRules::MaxTicketsPerPurchase);
    auto& record = RecordOf(call, term);
    if (term.buy_max_count() > 0 && record.tickets_size() + count > term.buy_max_count())
        throw Refusal("LuckyJumboLimit", "{{購入上限を超えています|That is more than you may hold.|超過購買上限}}");

    auto& sales = SalesOf(call, term);
    auto type = LuckyJumboRules::CheckPurchase(term, sales, count, request.is_buy_single());
    if (type == ::luckyjumbo::NONE && term.members_only() && !IsClubMember(call))
        type = ::luckyjumbo::VOX_EXPIRED;
    if (type == ::luckyjumbo::NONE) {
        auto& wallet = call.State<stored::Wallet>();
        if (!SpendGp(wallet, static_cast<std::int64_t>(count) * term.shop().price()))
            throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
        for (auto& number : LuckyJumboRules::TakeNumbers(term, sales, count, request.is_buy_single())) {
            auto& ticket = *record.add_tickets();
            ticket.set_ticket_number(std::move(number));
            ticket.set_buy_date(call.Now());
        }
        reply.set_consecutive_purchase_cnt(request.is_buy_single() ? 0 : count);
    }
    reply.set_buy_reply_type(type);
    *reply.mutable_stockinfo() = StockOf(call, term);
    *reply.mutable_lottery_info() = LotteryInfoOf(call, term);
    AddTickets(call, term, *reply.mutable_ticket_info_list());
}

// The drawn digits of each prize and the player's tickets with what each won; only while prizes can be received.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::GetLuckyJumboWinningResult)
{
    const auto& term = RequireTerm(call, request.shop_id());
    RequireExchange(call, term);
    for (const auto* prize : LuckyJumboRules::RankedPrizes(term)) {
        auto& info = *reply.add_winning_info_list();
        info.set_prize_number(prize->prize_number());
        info.set_winning_number(LuckyJumboRules::WinningDigits(term.seed(), *prize));
        info.set_stock(static_cast<int>(LuckyJumboRules::WinningLots(term, *prize)));
    }
    AddTickets(call, term, *reply.mutable_ticket_info_list());
}

// Puts what the player's tickets won into the gift box, once a term; every ticket holder also gets the prize for
// taking part.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::RedeemLuckyJumboPrize)
{
    const auto& term = RequireTerm(call, request.shop_id());
    RequireExchange(call, term);
    auto& record = RecordOf(call, term);
    if (record.received())
        throw Refusal("LuckyJumboReceived",
                      "{{景品は受け取り済みです|You have already received the prizes.|已領取獎品}}");
    if (record.tickets().empty())
        throw Refusal("LuckyJumboNoTickets", "{{くじを持っていません|You have no tickets.|你沒有彩券}}");

    std::map<int, int> wins;
    for (const auto& ticket : record.tickets())
        if (const int prize = LuckyJumboRules::PrizeOf(term, ticket.ticket_number()); prize > 0)
            ++wins[prize];
    const auto give = [&](const stored::LuckyJumboWorld::Prize& prize, int times) {
        auto& info = *reply.add_get_prize_info_list();
        info.set_prize_number(prize.prize_number());
        info.set_item_name(prize.item_name());
        *info.mutable_item_info() = prize.item();
        info.set_get_cnt(times);
        ::giftbox::GiftboxItem gift;
        gift.set_title("{{ナンバーくじ|Number Lottery|號碼彩券}}");
        gift.set_text(prize.item_name());
        gift.set_item_id(prize.item().item_id());
        gift.set_qty(prize.item().qty() * times);
        GiftboxRules::Deliver(call, call.Caller(), std::move(gift));
    };
    for (const auto* prize : LuckyJumboRules::RankedPrizes(term))
        if (const auto won = wins.find(prize->prize_number()); won != wins.end())
            give(*prize, won->second);
    if (const auto* taking = LuckyJumboRules::TakingPartPrize(term))
        give(*taking, 1);
    record.set_received(true);
}

// Where the numbered lottery's booth and its sign are and when it sells; a world without one answers no times.
SANDBOX_CALL(::luckyjumbo::LuckyJumbo::GetLuckyJumboStreetInfo)
{
    reply = call.World<::luckyjumbo::StreetInfoReply>("street-events");
}

} // namespace Sandbox
