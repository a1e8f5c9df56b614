/*
 * Serves the gacha calls: showing themes and tickets, drawing with coins or tickets, drawing
 * again, and the guaranteed pick. A paid draw checks its request, hands over any result still
 * held, takes the payment and draws; SettleDraw then gives the rewards or keeps them in the
 * player's GachaRecord. A held result leaves the record when a retry replaces it, or when the next
 * paid draw or TurnDefinition hands it over. CountDraws raises the counts that the guaranteed pick
 * later uses up. Themes are only read here, while record, wallet and inventory are the state that
 * the calls change.
 */
#include "gacha/gacha.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GuaranteeRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/TutorialRules.h"

#include "enum/tutorial_enum.pb.h"

namespace Sandbox {

namespace {

/// How long a ticket of the sample world lasts.
constexpr std::int64_t TicketLifetime = 30 * MillisecondsPerDay;
/// Where the tutorial stands once its free draw is done.
constexpr int TutorialStepAfterDraw = 80;

/// Whether a new result is held for the player to confirm or redraw: only while the player holds a retry ticket.
bool HoldsResult(Call& call)
{
    // This looks without spending. Redraw takes its ticket before it settles, so a player with two
    // retry tickets has the first draw held, the first redraw held as well with one ticket left,
    // and the second redraw handed over.
    return UsableTicket(call.State<stored::Wallet>(), ::item_enum::RETRY, call.Now()) != nullptr;
}

/// A result the player never confirmed is theirs once they draw again.
void ConfirmHeld(Call& call, stored::GachaRecord& record)
{
    // With nothing held this does nothing, so the paid draws and TurnDefinition can call it
    // without checking first.
    if (!record.has_held())
        return;
    // Held rewards have not reached the inventory yet, so this is where they are given. Clearing
    // the record afterwards keeps the next call from giving them a second time.
    GrantRewards(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), record.held().rewards());
    record.clear_held();
}

/// Holds the rewards for the player to confirm, or hands them over, and tells which in `pool`.
void SettleDraw(Call& call, stored::GachaRecord& record, const stored::GachaWorld::Theme& theme,
                const stored::GachaWorld::Gacha& gacha, const std::vector<::gacha::GachaReward>& rewards,
                ::gacha::PoolDetailInfo& pool)
{
    // One check decides for the whole draw, so its rewards are either all held or all given. The
    // held field must be empty before this runs: an older result would be overwritten here, or the
    // caller would take it for the new one.
    if (HoldsResult(call)) {
        // Theme, gacha and rewards are kept here; the caller adds the coin or ticket request
        // afterwards, because only it knows how the draw was paid.
        auto& held = *record.mutable_held();
        held.set_theme_id(theme.theme_id());
        held.set_gacha_id(gacha.detail().gacha_id());
        held.clear_rewards();
        for (const auto& reward : rewards)
            *held.add_rewards() = reward;
        // The flag tells the caller that the pool is filled; where it stays unset, the caller
        // drops the pool from its reply.
        pool.set_is_pool(true);
        *pool.mutable_detail_info() = DetailFor(theme, gacha, record);
        return;
    }
    for (const auto& reward : rewards)
        for (const auto& item : reward.item_list())
            GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), item.item_id(), item.qty());
}

/// Counts the draws towards the guaranteed pick and notes when the player last drew from the theme.
void CountDraws(Call& call, stored::GachaRecord& record, int themeId, int gachaId, int draws)
{
    auto& count = CountOf(record, themeId, gachaId);
    // The draws are added to what is already there, which may include a remainder from an earlier
    // pick.
    count.set_count(count.count() + draws);
    // A theme has one row for its last draw: the first draw adds it and later ones overwrite the
    // time. ThemeInfoList reads it back.
    auto* use = FindRow(*record.mutable_uses(), &stored::GachaRecord::Use::theme_id, themeId);
    if (!use) {
        use = record.add_uses();
        use->set_theme_id(themeId);
    }
    use->set_at(call.Now());
}

/// A gacha's lot ticket comes with each of its coin draws: the player holds it at once, as the receipt shows it.
void GiveLot(Call& call, const stored::GachaWorld::Gacha& gacha, ::gacha::TurnCoinReply& reply)
{
    if (gacha.lot_item_id().empty())
        return;
    GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), gacha.lot_item_id(), 1);
    auto& lot = *reply.add_lot_list();
    lot.set_item_id(gacha.lot_item_id());
    lot.set_qty(1);
    // The days are widened to 64 bits before multiplying, because 30 days are 2,592,000,000
    // milliseconds, more than a 32-bit int holds.
    lot.set_expires_at(call.Now() + std::int64_t{gacha.lot_days()} * 24 * 60 * 60 * 1000);
}

// Fills a coin draw's reply from the counts as they stand now. TurnCoin must therefore call
// CountDraws first, or the flag for a waiting pick would miss the draws just made.
void FillCoinReply(const stored::GachaWorld::Gacha& gacha, stored::GachaRecord& record, int themeId,
                   const std::vector<::gacha::GachaReward>& rewards, ::gacha::TurnCoinReply& reply)
{
    for (const auto& reward : rewards)
        *reply.add_item_list() = reward;
    reply.set_origin_price(gacha.detail().origin_price());
    reply.set_price(gacha.detail().price());
    reply.set_price_multi(gacha.detail().price_multi());
    const auto& count = CountOf(record, themeId, gacha.detail().gacha_id());
    reply.set_chat_event_flag(PickWaiting(gacha, count));
    reply.set_event_used_count(count.event_used_count());
    reply.set_last_pick_item_id(count.last_pick_item_id());
    reply.set_stamp_gacha_used_total_count(record.stamp_gacha_used_total_count());
}

// A gacha that lists no turn types offers the single draw alone; once it lists some, even the
// single draw must be among them.
bool Offers(const ::gacha::DetailInfo& detail, ::gacha_enum::TurnType turn)
{
    if (detail.turn_types().empty())
        return turn == ::gacha_enum::SINGLE;
    return std::find(detail.turn_types().begin(), detail.turn_types().end(), turn) != detail.turn_types().end();
}

/// The rarities of the tickets that pay for a draw.
bool IsDrawTicket(::item_enum::ItemRarity rarity)
{
    return rarity == ::item_enum::NORMAL || rarity == ::item_enum::RARE || rarity == ::item_enum::SUPER_RARE;
}

// The gacha returned is a part of the theme passed in, so it is valid as long as that theme is. An
// id that the theme lacks ends the call.
const stored::GachaWorld::Gacha& RequireGacha(const stored::GachaWorld::Theme& theme, int gachaId)
{
    const auto* gacha = FindGacha(theme, gachaId);
    Require(gacha != nullptr);
    return *gacha;
}

/// Takes a retry ticket, refused when the player has none left that is still good.
void SpendRetryTicket(Call& call)
{
    if (!SpendTicket(call.State<stored::Wallet>(), ::item_enum::RETRY, call.Now()))
        throw Refusal("RetryTicketExpired",
                      "{{ガチャ引き直しチケットの使用期限は\n既に過ぎています|Your gacha retry ticket has already "
                      "expired.|轉蛋重抽券已經過期了}}");
}

/// The held result that a retry draws again, refused when there is none of that kind.
const stored::GachaRecord::Held& RequireHeld(stored::GachaRecord& record, bool byTicket)
{
    // A held result counts as a ticket draw when it carries a ticket request, and as a coin draw
    // otherwise. A result from coins is thus refused to RetryTurnTicket, and one from a ticket to
    // RetryTurnCoin.
    if (!record.has_held() || record.held().has_ticket_request() != byTicket)
        throw Refusal("NoHeldResult",
                      "{{引き直せる結果がありません|There is no result to draw again.|沒有可以重抽的結果}}");
    return record.held();
}

} // namespace

SANDBOX_NEW_PLAYER(Wallet)
{
    for (::gacha::TicketExpire& ticket : *player.State<stored::Wallet>().mutable_tickets()) {
        // A sample ticket with no expiry gets one counted from the player's creation. Left at 0 it
        // would count as run out, and GetUserGachaTicketInfo would erase it; a ticket with a date
        // of its own keeps it.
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
                                     // A ticket whose expiry equals the present moment is already
                                     // gone, and so is a row with no tickets left.
                                     return ticket.exp_dt() <= call.Now() || ticket.ticket_count() <= 0;
                                 }),
                  tickets.end());
    // Each remaining row is listed with its own expiry, while the totals add up the rows of a
    // rarity: NORMAL rows of 2 and 3 tickets give 5.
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
        // Tickets of other rarities appear in the list but enter no total.
        default:
            break;
        }
    }
}

} // namespace Sandbox

namespace Sandbox {

namespace {

// Builds the theme page for both the normal and the tutorial call, so a change here reaches both.
void FillThemeDetail(Call& call, const ::gacha::ThemeIdRequest& request, ::gacha::ThemeDetailReply& reply)
{
    auto& record = call.State<stored::GachaRecord>();
    const auto& theme = RequireTheme(call, request.theme_id());
    const auto* revival = FindRevival(record, theme.theme_id());
    // A theme that is off sale can still be looked at when the request asks for the revival gacha
    // and the theme allows revival. The draw calls have their own check in RequireOpenTheme.
    if (!OnSale(theme, record, call.Now()) && !(request.is_revival_gacha() && theme.revivable()))
        throw Refusal("GachaThemeEnded", "{{開催期間が過ぎています。|This gacha has ended.|活動期間已結束。}}");
    for (const auto& gacha : theme.gachas())
        *reply.add_detail_info_list() = DetailFor(theme, gacha, record);
    reply.set_name(theme.name());
    reply.set_currency_type(theme.currency_type());
    *reply.mutable_coorde_info() = theme.coorde_info();
    // A theme without outfits of its own has the player try its clothes on over what the player wears.
    if (reply.coorde_info().coordinate_list().empty())
        if (const auto& outfit = call.State<::fashion::CoordinateBundle>(); outfit.has_hom())
            *reply.mutable_coorde_info()->add_coordinate_list() = outfit.hom();
    for (const auto& banner : theme.banners())
        *reply.add_banner_list() = banner;
    reply.set_concepts(theme.concepts());
    reply.set_stamp_gacha_used_total_count(record.stamp_gacha_used_total_count());
    // The record lists the themes whose freebie was claimed, written by ReceiveDeedReward, so the
    // popup stays away after the claim.
    const bool received =
        std::find(record.freebies().begin(), record.freebies().end(), theme.theme_id()) != record.freebies().end();
    if (theme.has_freebie() && !received)
        *reply.mutable_freebie_popup() = theme.freebie();
    // A revival that has already ended is not announced.
    if (revival && call.Now() < revival->end_at())
        reply.set_revival_gacha_end_date(revival->end_at());
}

} // namespace

SANDBOX_CALL(::gacha::Gacha::ThemeDetail)
{
    FillThemeDetail(call, request, reply);
}

// The tutorial reads the same detail as everyone.
SANDBOX_CALL(::gacha::Gacha::TutorialThemeDetail)
{
    FillThemeDetail(call, request, reply);
}

SANDBOX_CALL(::gacha::Gacha::TurnCoin)
{
    auto& record = call.State<stored::GachaRecord>();
    const auto& theme = RequireOpenTheme(call, record, request.theme_id());
    const auto& gacha = RequireGacha(theme, request.gacha_id());
    // The turn type is checked before the price is chosen, so a multi draw cannot be asked of a
    // gacha that does not offer it.
    Require(Offers(gacha.detail(), request.turn_type()));
    const bool multi = request.turn_type() == ::gacha_enum::MULTI;
    const int price = multi ? gacha.detail().price_multi() : gacha.detail().price();
    // The price is the server's; a client that shows another one has an old list.
    if (request.price() != price)
        throw Refusal("PriceChanged", "{{ねだんがかわりました|The price has changed.|價格已變更}}");
    // This comes after the checks, so a refused request leaves the held result alone, and before
    // SettleDraw, which would otherwise overwrite rewards that the player still has coming.
    ConfirmHeld(call, record);
    ChargeDraw(call.State<stored::Wallet>(), theme.currency_type(), price);
    const int draws = multi ? MultiDrawCount : 1;
    const auto rewards = DrawRewards(call, record, call.Caller().Mid(), gacha, draws, ::item_enum::ITEM_RARITY_NONE);
    SettleDraw(call, record, theme, gacha, rewards, *reply.mutable_pool_detail_info());
    // ConfirmHeld emptied the field above, so a held result here can only be this draw's. The
    // request is stored with it for a later retry.
    if (record.has_held())
        *record.mutable_held()->mutable_coin_request() = request;
    // Passing the pool to SettleDraw already created it in the reply, so it is removed again when
    // the result was handed over.
    if (!reply.pool_detail_info().is_pool())
        reply.clear_pool_detail_info();
    // The draws count now, whether or not the result is held, and a retry does not count them
    // again.
    CountDraws(call, record, theme.theme_id(), gacha.detail().gacha_id(), draws);
    FillCoinReply(gacha, record, theme.theme_id(), rewards, reply);
    // The lot ticket is given even when the rewards are held, and Redraw gives no further one.
    GiveLot(call, gacha, reply);
}

SANDBOX_CALL(::gacha::Gacha::TutorialTurnCoin)
{
    auto& record = call.State<stored::GachaRecord>();
    const auto& theme = RequireOpenTheme(call, record, request.theme_id());
    // The theme must be marked for the tutorial as well as open.
    Require(theme.enable_tutorial());
    // The lesson's draw is on the house once, and never held: it draws as many as the button the player tapped.
    Require(TutorialRules::Before(call.Caller(), ::tutorial_enum::TUTORIAL_GACHA));
    const auto& gacha = RequireGacha(theme, request.gacha_id());
    Require(Offers(gacha.detail(), request.turn_type()));
    // The turn type sets the number of draws and nothing else: no price is compared and nothing is
    // charged.
    const int draws = request.turn_type() == ::gacha_enum::MULTI ? MultiDrawCount : 1;
    const auto rewards = DrawRewards(call, record, call.Caller().Mid(), gacha, draws, ::item_enum::ITEM_RARITY_NONE);
    // The rewards are given directly rather than through SettleDraw, so a retry ticket in the
    // wallet does not hold them. CountDraws is not called either, so these draws do not move the
    // player towards a guaranteed pick.
    for (const auto& reward : rewards)
        for (const auto& item : reward.item_list())
            GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), item.item_id(), item.qty());
    auto& profile = call.State<stored::Profile>();
    // The step only moves forward: 40 becomes 80, while 90 stays 90.
    profile.set_tutorial_step(std::max(profile.tutorial_step(), TutorialStepAfterDraw));
    FillCoinReply(gacha, record, theme.theme_id(), rewards, reply);
}

SANDBOX_CALL(::gacha::Gacha::TurnTicket)
{
    auto& record = call.State<stored::GachaRecord>();
    const auto& theme = RequireOpenTheme(call, record, request.theme_id());
    const auto& gacha = RequireGacha(theme, request.gacha_id());
    // The rarity comes from the client, so it is checked here; otherwise a retry ticket could be
    // named as payment for a draw.
    Require(gacha.detail().use_ticket() && IsDrawTicket(request.ticket_rarity()));
    ConfirmHeld(call, record);
    if (!SpendTicket(call.State<stored::Wallet>(), request.ticket_rarity(), call.Now()))
        throw Refusal("TicketShortage",
                      "{{ガチャチケットを所持していません|You have no gacha ticket of that kind.|沒有這種轉蛋券}}");
    // A ticket pays for one draw, and its rarity goes along as the least rarity, where a coin draw
    // passes ITEM_RARITY_NONE.
    const auto rewards = DrawRewards(call, record, call.Caller().Mid(), gacha, 1, request.ticket_rarity());
    SettleDraw(call, record, theme, gacha, rewards, *reply.mutable_pool_detail_info());
    if (record.has_held())
        *record.mutable_held()->mutable_ticket_request() = request;
    if (!reply.pool_detail_info().is_pool())
        reply.clear_pool_detail_info();
    CountDraws(call, record, theme.theme_id(), gacha.detail().gacha_id(), 1);
    for (const auto& reward : rewards)
        *reply.add_item_list() = reward;
}

namespace {

/// Draws a held result again with a retry ticket: the new result replaces it, and is held again while the player
/// has another retry ticket, or else handed over.
template<typename Reply>
const stored::GachaWorld::Gacha& Redraw(Call& call, bool byTicket, Reply& reply,
                                        std::vector<::gacha::GachaReward>& rewards)
{
    auto& record = call.State<stored::GachaRecord>();
    // This must be a copy: RequireHeld returns a reference into the record, whose held field is
    // cleared below while the old request and ids are still needed.
    const auto held = RequireHeld(record, byTicket);
    const auto& theme = RequireOpenTheme(call, record, held.theme_id());
    const auto& gacha = RequireGacha(theme, held.gacha_id());
    // The ticket is spent after the checks on the held result, its theme and its gacha, so a theme
    // that has closed does not cost the player one.
    SpendRetryTicket(call);
    const auto leastRarity = byTicket ? held.ticket_request().ticket_rarity() : ::item_enum::ITEM_RARITY_NONE;
    // The number of draws follows the held result: ten held rewards are drawn again as ten.
    rewards = DrawRewards(call, record, call.Caller().Mid(), gacha, held.rewards_size(), leastRarity);
    // The old rewards are dropped without being given. Clearing them also makes the check after
    // SettleDraw speak of the new result alone.
    record.clear_held();
    SettleDraw(call, record, theme, gacha, rewards, *reply.mutable_pool_detail_info());
    // The original request moves on to the new held result, so that a further retry finds the same
    // kind of draw and, for a ticket, the same rarity.
    if (record.has_held()) {
        if (byTicket)
            *record.mutable_held()->mutable_ticket_request() = held.ticket_request();
        else
            *record.mutable_held()->mutable_coin_request() = held.coin_request();
    }
    if (!reply.pool_detail_info().is_pool())
        reply.clear_pool_detail_info();
    for (const auto& reward : rewards)
        *reply.add_item_list() = reward;
    return gacha;
}

} // namespace

SANDBOX_CALL(::gacha::Gacha::RetryTurnCoin)
{
    std::vector<::gacha::GachaReward> rewards;
    auto& record = call.State<stored::GachaRecord>();
    // The theme id is read before Redraw, which may leave nothing held. The 0 never reaches
    // CountOf, because Redraw refuses when there is no held result.
    const int themeId = record.has_held() ? record.held().theme_id() : 0;
    const auto& gacha = Redraw(call, false, reply, rewards);
    const auto& count = CountOf(record, themeId, gacha.detail().gacha_id());
    reply.set_origin_price(gacha.detail().origin_price());
    reply.set_price(gacha.detail().price());
    reply.set_price_multi(gacha.detail().price_multi());
    reply.set_chat_event_flag(PickWaiting(gacha, count));
    reply.set_event_used_count(count.event_used_count());
    reply.set_last_pick_item_id(count.last_pick_item_id());
    reply.set_stamp_gacha_used_total_count(record.stamp_gacha_used_total_count());
}

SANDBOX_CALL(::gacha::Gacha::RetryTurnTicket)
{
    std::vector<::gacha::GachaReward> rewards;
    Redraw(call, true, reply, rewards);
}

// Hands over the held result; with none held there is nothing to do, and that is no error.
SANDBOX_CALL(::gacha::Gacha::TurnDefinition)
{
    ConfirmHeld(call, call.State<stored::GachaRecord>());
}

// Lists every theme, on sale or not, with its dates and what this player has done with it.
SANDBOX_CALL(::gacha::Gacha::ThemeInfoList)
{
    auto& record = call.State<stored::GachaRecord>();
    for (const auto& theme : GachaThemes(call).themes()) {
        auto& info = *reply.add_theme_info_list();
        info.set_theme_id(theme.theme_id());
        info.set_theme_name(theme.name());
        info.set_theme_text(theme.text());
        info.set_img_url(theme.image_url());
        info.set_start_at(theme.start_at());
        info.set_end_at(theme.end_at());
        // A theme brought back first went on sale long before its present term.
        const bool broughtBack = theme.original_end_at() > 0;
        info.set_original_start_at(broughtBack ? theme.original_start_at() : theme.start_at());
        info.set_original_end_at(broughtBack ? theme.original_end_at() : theme.end_at());
        info.set_link("/gacha?theme_id=" + std::to_string(theme.theme_id()));
        const auto* revival = FindRevival(record, theme.theme_id());
        // A theme counts as revived either through the player's own revival row or because it is
        // brought back for everyone. The two cases report their end dates in separate fields.
        info.set_is_revival(revival != nullptr || BroughtBackNow(theme, call.Now()));
        if (revival)
            info.set_ticket_repub_end_at(revival->end_at());
        if (BroughtBackNow(theme, call.Now()))
            info.set_operation_repub_end_at(theme.end_at());
        info.mutable_status()->set_is_new(theme.is_new());
        info.mutable_status()->set_is_last_day(IsLastDay(theme.end_at(), call.Now()));
        for (const auto& gacha : theme.gachas())
            info.add_category_list(gacha.detail().type());
        // The flag is filled in only on request, and is true until the player has claimed the
        // theme's freebie.
        if (request.need_has_freebie())
            info.set_has_freebie(theme.has_freebie() && std::find(record.freebies().begin(), record.freebies().end(),
                                                                  theme.theme_id()) == record.freebies().end());
        // A theme the player has not drawn from has no row, and the time then stays unset.
        if (request.need_last_use_at())
            if (const auto* use = FindRow(record.uses(), &stored::GachaRecord::Use::theme_id, theme.theme_id()))
                info.set_last_use_at(use->at());
    }
}

SANDBOX_CALL(::gacha::Gacha::GetTenjouCountList)
{
    auto& record = call.State<stored::GachaRecord>();
    for (const auto& theme : GachaThemes(call).themes()) {
        if (!OnSale(theme, record, call.Now()))
            continue;
        for (const auto& gacha : theme.gachas()) {
            // An interval of zero or less means that the gacha has no guaranteed pick, so there is
            // no count to show.
            if (gacha.tenjou_interval() <= 0)
                continue;
            auto& info = *reply.add_tenjou_count_list();
            info.set_theme_id(theme.theme_id());
            info.set_theme_name(theme.name());
            info.set_gacha_id(gacha.detail().gacha_id());
            info.set_gacha_type(gacha.detail().type());
            info.set_cur_tenjou_count(CountOf(record, theme.theme_id(), gacha.detail().gacha_id()).count());
            info.set_tenjou_gacha_interval(gacha.tenjou_interval());
        }
    }
}

namespace {

/// The gacha of that id and its theme, refused when no theme on sale for the player has it.
std::pair<const stored::GachaWorld::Theme*, const stored::GachaWorld::Gacha*> RequireGachaOnSale(Call& call,
                                                                                                 int gachaId)
{
    const auto& record = call.State<stored::GachaRecord>();
    // The search goes by gacha id alone and the first theme that has it decides, so ids must be
    // unique across themes. A known gacha off sale and an unknown id get different refusals.
    for (const auto& theme : GachaThemes(call).themes())
        if (const auto* gacha = FindGacha(theme, gachaId)) {
            if (!OnSale(theme, record, call.Now()))
                throw Refusal("GachaThemeEnded", "{{開催期間が過ぎています。|This gacha has ended.|活動期間已結束。}}");
            return {&theme, gacha};
        }
    throw Refusal::BadRequest();
}

} // namespace

// The guaranteed pick of a gacha: one item of its lineup, once the draws since the last pick reach its interval. The
// item waits in the present box, and the count starts again.
SANDBOX_CALL(::gacha::Gacha::PickItemStampGacha)
{
    const auto [theme, gacha] = RequireGachaOnSale(call, request.gacha_id());
    auto& record = call.State<stored::GachaRecord>();
    auto& count = CountOf(record, theme->theme_id(), gacha->detail().gacha_id());
    // The refusal names the draws still needed: with an interval of 100 and a count of 93 it says
    // 7, and never less than 1.
    if (!PickWaiting(*gacha, count)) {
        throw Refusal::With(
            "StampGachaNotAvailable",
            "{{まだアイテムをえらべません。\nあと{0}回ひくとえらべます|You can choose an item after {0} "
            "more draws.|還不能選擇道具。\n再抽{0}次就能選擇道具}}",
            std::max(1, gacha->tenjou_interval() - count.count()));
    }
    // The first item in the lineup with the requested id is taken, along with its quantity. An id
    // outside the lineup is refused before the counts change, so a wrong choice does not use up
    // the pick.
    const ::common::ItemWithQty* picked = nullptr;
    for (const auto& reward : gacha->detail().item_list())
        for (const auto& item : reward.item_list())
            if (!picked && item.item_id() == request.item_id())
                picked = &item;
    if (!picked)
        throw Refusal::BadRequest();
    // The interval is subtracted rather than the count set to zero, so surplus draws carry over:
    // 105 draws at an interval of 100 leave 5 towards the next pick.
    count.set_count(count.count() - gacha->tenjou_interval());
    count.set_event_used_count(count.event_used_count() + 1);
    count.set_last_pick_item_id(picked->item_id());
    // This total runs across all gachas, while the two fields above belong to the one picked from.
    record.set_stamp_gacha_used_total_count(record.stamp_gacha_used_total_count() + 1);
    GuaranteeRules::DeliverPick(call, call.Caller(), theme->name(), picked->item_id(), picked->qty());
    reply.set_item_id(picked->item_id());
    reply.set_qty(picked->qty());
}

// The words the player leaves on a pick of that gacha; without a pick there is nothing to leave them on.
SANDBOX_CALL(::gacha::Gacha::PutStampGachaMessage)
{
    const auto [theme, gacha] = RequireGachaOnSale(call, request.gacha_id());
    auto& record = call.State<stored::GachaRecord>();
    // The last picked item, set by PickItemStampGacha, serves as proof that the player has made a
    // pick here.
    Require(!CountOf(record, theme->theme_id(), gacha->detail().gacha_id()).last_pick_item_id().empty());
    GuaranteeRules::RequireComment(request.message());
    GuaranteeRules::KeepComment(call, call.State<stored::GuaranteeComments>(),
                                "gacha:" + std::to_string(request.gacha_id()), request.message());
}

} // namespace Sandbox
