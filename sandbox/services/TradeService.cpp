#include "engine/core/Unicode.h"
#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/BoardRules.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/ItemUse.h"
#include "sandbox/services/Paging.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/TradeRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/park.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/trade.pb.h"
#include "trade/trade.client.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Trades between friends. A request takes its items and fee from the sender at once and holds them; the answer does
// the same for the receiver; completing puts each side's items into the other's gift box, and a cancel, by either side
// or by the clock, gives every item and every fee back to whoever paid it. The server reckons the fees and the holdings
// itself and moves a trade on only for the player whose turn it is.
namespace Sandbox {

using namespace TradeRules;

namespace {

/// From which level a player may trade.
constexpr int TradeLevel = 10;
/// The most pieces of one item in one side of a trade.
constexpr int MostPieces = 99;
constexpr int FruitItemType = 600;

using State = ::trade_enum::State;

const stored::TradeWorld& World(Context& context)
{
    return context.World<stored::TradeWorld>("trade");
}

bool IsSender(const stored::Trade& trade, const Player& player)
{
    return trade.data().sender_mid() == player.Mid();
}

bool Takes(const stored::Trade& trade, const Player& player)
{
    return trade.data().sender_mid() == player.Mid() || trade.data().receiver_mid() == player.Mid();
}

Player OtherSide(Context& context, const stored::Trade& trade, const Player& player)
{
    return Player(context, IsSender(trade, player) ? trade.data().receiver_mid() : trade.data().sender_mid());
}

/// Marks the trade unseen by the side that did not act, and seen by the one that did.
void ActedBy(stored::Trade& trade, const Player& actor)
{
    const bool sender = IsSender(trade, actor);
    trade.set_sender_browsed(sender);
    trade.set_receiver_browsed(!sender);
}

/// Puts what one side of a completed trade gave into the other's gift box, a gift an item, from the giver.
void DeliverTraded(Context& context, Player giver, Player receiver, const ItemList& items)
{
    ::giftbox::GiftboxItem gift = GiftboxRules::FromPlayer(giver, receiver);
    gift.set_text("{{交換で届きました|It came from a trade.|透過交換送達}}");
    for (const auto& item : items) {
        gift.set_item_id(item.item_id());
        gift.set_qty(item.qty());
        GiftboxRules::Deliver(context, receiver, gift);
    }
}

/// Cancels every open trade whose time ran out.
void ExpireTrades(Context& context)
{
    for (auto& trade : *Book(context).mutable_trades())
        if (IsOpen(trade) && trade.data().expire_time() > 0 && trade.data().expire_time() <= context.Now()) {
            Cancel(context, trade);
            trade.set_sender_browsed(false);
            trade.set_receiver_browsed(false);
        }
}

stored::Trade& RequireTrade(Context& context, const std::string& tradeId)
{
    auto* trade = FindRow(
        *Book(context).mutable_trades(),
        [](const stored::Trade& row) -> const std::string& { return row.data().trade_id(); }, tradeId);
    if (!trade)
        throw Refusal("TradeNotFound", "{{交換が見つかりません|This trade could not be found.|找不到這筆交換}}");
    return *trade;
}

/// Refuses a step of a trade that has moved on or ended, naming the other side.
void RequireState(Context& context, const stored::Trade& trade, const Player& caller, State state)
{
    if (trade.data().state() == state)
        return;
    const Player other = OtherSide(context, trade, caller);
    // To a player whom the partner has since blocked, the partner is nobody to be found, as every refusal says.
    if (BlockRules::Blocks(other, caller.Mycode()))
        throw BlockRules::Unreachable("TradeAlreadyEnded");
    const std::string name = other.State<stored::Profile>().hom_name();
    // The name stands between the texts of each language, as a player's words never stand inside one, and is written
    // for the game's markup, in which the game shows a refusal's words.
    throw Refusal("TradeAlreadyEnded", "{{|The trade with |與}}" + EmbeddedInMarkup(name) +
                                           "{{さんとの交換は既に終了しています| is already over.|的交換已經結束}}");
}

void RequireTrader(const Player& player)
{
    if (player.State<stored::Profile>().level().level() < TradeLevel)
        throw Refusal("TradeLevel", "{{この機能はホムLv10でつかえるようになります|Trades open at Diz level 10.|"
                                    "交換功能在Lv10開放}}");
    if (player.Account().login_id().empty())
        throw Refusal("TradeLoginId", "{{引き継ぎIDの設定をお願いします|Please set a transfer ID first.|"
                                      "請先設定移轉ID}}");
}

Player RequireFriend(Context& context, const Player& caller, const std::string& mycode)
{
    const auto other = FriendRules::ByMycode(context, mycode);
    if (!other || *other == caller || !VisitRules::AreFriends(caller, *other) || BlockRules::Apart(caller, *other))
        throw Refusal("NotFriend", "{{フレンドとだけ交換できます|You can only trade with friends.|只能和好友交換}}");
    return *other;
}

std::string Lowered(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The words as kept: one of the game's own trade messages, chosen rather than typed, is kept as that message in all
/// its languages, so that each reader reads it in theirs; anything typed stays as typed, also words that are a fixed
/// message's own. `chosen` is the id of the message that the request says was chosen, empty for the player's own
/// words; where a request says nothing of it (the thanks), the words alone tell.
std::string KeptMessage(Context& context, const std::string& message,
                        std::optional<std::string_view> chosen = std::nullopt)
{
    if (chosen && chosen->empty())
        return message;
    const auto& pickups = context.World<::master::ClientSettingMstReply>("masters/settings").trade_setting();
    for (const auto& pickup : pickups.send_messages()) {
        if (chosen && pickup.ap_message_id() != *chosen)
            continue;
        for (const char* language : {"ja", "en", "zh-TW"})
            if (message == KeptAsTyped(InLanguage(pickup.message(), language)))
                return pickup.message();
    }
    return message;
}

/// Whether a message may go out; fills the reply's refusal when its words may not.
bool MessagePasses(Context& context, const std::string& message, ::trade::ProcessResultReply& reply)
{
    if (Engine::Utf16Length(message) > World(context).message_max_length())
        throw Refusal::BadRequest();
    const std::string lowered = Lowered(message);
    for (const std::string& word : context.World<stored::ParkForbiddenWords>("park-words").words())
        if (!word.empty() && lowered.find(Lowered(word)) != std::string::npos) {
            reply.set_process_result(::trade_enum::NGWORD);
            reply.set_error_message("{{使えない言葉が含まれています|The message contains a word that can't be sent.|"
                                    "訊息中含有無法使用的詞語}}");
            return false;
        }
    return true;
}

/// The items of one side, each id once with its pieces summed, in the order first named.
ItemList Merged(const ItemList& items)
{
    ItemList merged;
    for (const auto& item : items) {
        Require(!item.item_id().empty() && item.qty() > 0);
        auto* row = FindRow(merged, &::common::ItemWithQty::item_id, item.item_id());
        if (!row) {
            row = merged.Add();
            row->set_item_id(item.item_id());
        }
        // Compared before adding, so that no count named can wrap the sum.
        Require(item.qty() <= MostPieces - row->qty());
        row->set_qty(row->qty() + item.qty());
    }
    return merged;
}

struct Fees {
    std::int64_t gp = 0;
    std::int64_t dd = 0;
};

/// The fee of a side by the server's own figures. Every item must be one that may be given, and held with a piece
/// to spare: the last piece is never given away, nor one that is worn or placed.
Fees CheckedFees(Context& context, const Player& giver, const ItemList& items)
{
    const auto& setting = World(context).setting();
    Require(!items.empty() && items.size() <= setting.max_item_count());
    Fees fees;
    for (const auto& item : items) {
        const auto* row = ItemRow(context, item.item_id());
        Require(row && row->is_present() && row->category() != ::item_enum::currency);
        const auto* held = FindRow(giver.State<stored::Inventory>().items(), &::item::UserItem::id, item.item_id());
        if (!held || held->stock() <= item.qty())
            throw Refusal("TradeItemShortage", "{{アイテムが足りません|You don't have enough of an item.|道具不足}}");
        if (ItemUse::Spare(context, giver, *held) < item.qty())
            throw ItemUse::InUseRefusal();
        (row->type() == FruitItemType ? fees.dd : fees.gp) += item.qty();
    }
    fees.gp *= setting.commission();
    fees.dd *= setting.setting_info_dd().commission();
    return fees;
}

/// Takes the items and the fee from the giver; the fee's kinds are noted for a refund.
stored::Paid TakeSide(Context& context, Player giver, const ItemList& items, const Fees& fees)
{
    auto& wallet = giver.State<stored::Wallet>();
    stored::Paid paid;
    const std::int64_t paidGp = wallet.paid_gp(), freeGp = wallet.free_gp();
    if (!SpendGp(wallet, fees.gp))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    paid.set_paid_gp(paidGp - wallet.paid_gp());
    paid.set_free_gp(freeGp - wallet.free_gp());
    const std::int64_t paidDd = wallet.paid_dd(), freeDd = wallet.free_dd();
    if (!SpendDd(wallet, fees.dd))
        throw Refusal("VereraShortage", "{{vereraが足りません|You don't have enough dd.|dd不足}}");
    paid.set_paid_dd(paidDd - wallet.paid_dd());
    paid.set_free_dd(freeDd - wallet.free_dd());
    for (const auto& item : items)
        GiveItem(context, giver.State<stored::Inventory>(), wallet, item.item_id(), -item.qty());
    return paid;
}

/// Checks a side and its fee against the client's figures; false with `BADREQUEST` when they differ.
bool FeesMatch(const Fees& fees, std::int32_t gp, std::int32_t dd, ::trade::ProcessResultReply& reply)
{
    if (fees.gp == gp && fees.dd == dd)
        return true;
    reply.set_process_result(::trade_enum::BADREQUEST);
    return false;
}

/// The trade as the viewer sees it: the other side's summary and whether the viewer has looked at it.
::trade::TradeData Viewed(Context& context, const stored::Trade& trade, const Player& viewer)
{
    ::trade::TradeData data = trade.data();
    const Player other = OtherSide(context, trade, viewer);
    UserSummary::Fill(other, viewer, *data.mutable_user_info());
    data.set_is_browsed(IsSender(trade, viewer) ? trade.sender_browsed() : trade.receiver_browsed());
    return data;
}

/// Which list of the gift box a trade belongs to for the viewer.
bool InList(const stored::Trade& trade, const Player& viewer, bool completed, bool sender)
{
    if (!Takes(trade, viewer))
        return false;
    if (completed)
        return !IsOpen(trade);
    return IsOpen(trade) && IsSender(trade, viewer) == sender;
}

bool Browsed(const stored::Trade& trade, const Player& viewer)
{
    return IsSender(trade, viewer) ? trade.sender_browsed() : trade.receiver_browsed();
}

bool Told(const stored::Trade& trade, const Player& viewer)
{
    return IsSender(trade, viewer) ? trade.sender_told() : trade.receiver_told();
}

void SetTold(stored::Trade& trade, const Player& viewer, bool told)
{
    if (IsSender(trade, viewer))
        trade.set_sender_told(told);
    else
        trade.set_receiver_told(told);
}

} // namespace

SANDBOX_CALL(::trade::Trade::Setting)
{
    reply = World(call).setting();
}

SANDBOX_CALL(::trade::Trade::CheckHaveNeedRespond)
{
    ExpireTrades(call);
    const Player caller = call.Caller();
    reply.set_is_sender_browsed(true);
    reply.set_is_receiver_browsed(true);
    reply.set_is_log_browsed(true);
    for (const auto& trade : Book(call).trades()) {
        if (!Takes(trade, caller) || Browsed(trade, caller))
            continue;
        if (!IsOpen(trade))
            reply.set_is_log_browsed(false);
        else if (IsSender(trade, caller))
            reply.set_is_sender_browsed(false);
        else
            reply.set_is_receiver_browsed(false);
    }
}

SANDBOX_CALL(::trade::Trade::CheckTradingData)
{
    ExpireTrades(call);
    const Player caller = call.Caller();
    const auto other = FriendRules::ByMycode(call, request.mycode());
    reply.set_is_trading(other && std::ranges::any_of(Book(call).trades(), [&](const stored::Trade& trade) {
                             return IsOpen(trade) && Takes(trade, caller) && Takes(trade, *other);
                         }));
}

SANDBOX_CALL(::trade::Trade::SendTradeRequest)
{
    ExpireTrades(call);
    const Player sender = call.Caller();
    RequireTrader(sender);
    const Player receiver = RequireFriend(call, sender, request.mycode());
    const ItemList items = Merged(request.item_list());
    const Fees fees = CheckedFees(call, sender, items);
    if (!FeesMatch(fees, request.commission_total(), request.commission_total_dd(), reply) ||
        !MessagePasses(call, request.message(), reply))
        return;

    stored::Trade trade;
    auto& data = *trade.mutable_data();
    data.set_trade_id(fmt::format("trade-{}", call.NextNumber("trade")));
    data.set_sender_mid(sender.Mid());
    data.set_receiver_mid(receiver.Mid());
    auto& side = *data.mutable_sender_data();
    side.set_mycode(sender.Mycode());
    side.set_message(KeptMessage(call, request.message(), request.ap_message_id()));
    *side.mutable_item_list() = items;
    side.set_commission_total(static_cast<std::int32_t>(fees.gp));
    side.set_commission_total_dd(static_cast<std::int32_t>(fees.dd));
    data.mutable_receiver_data()->set_mycode(receiver.Mycode());
    data.set_state(::trade_enum::REQUESTED);
    data.set_send_time(call.Now());
    data.set_expire_time(call.Now() + World(call).expire_hours() * 60 * 60 * 1000);
    *trade.mutable_sender_paid() = TakeSide(call, sender, items, fees);
    ActedBy(trade, sender);
    *Book(call).add_trades() = std::move(trade);
    reply.set_process_result(::trade_enum::SUCCESS);
}

SANDBOX_CALL(::trade::Trade::ReplyTradeRequest)
{
    ExpireTrades(call);
    const Player receiver = call.Caller();
    auto& trade = RequireTrade(call, request.trade_id());
    Require(trade.data().receiver_mid() == receiver.Mid() &&
            trade.data().sender_data().mycode() == request.partner_mycode());
    RequireState(call, trade, receiver, ::trade_enum::REQUESTED);
    RequireTrader(receiver);
    RequireFriend(call, receiver, request.partner_mycode());
    const ItemList items = Merged(request.item_list());
    const Fees fees = CheckedFees(call, receiver, items);
    if (!FeesMatch(fees, request.commission_total(), request.commission_total_dd(), reply) ||
        !MessagePasses(call, request.message(), reply))
        return;

    auto& data = *trade.mutable_data();
    auto& side = *data.mutable_receiver_data();
    side.set_message(KeptMessage(call, request.message(), request.ap_message_id()));
    *side.mutable_item_list() = items;
    side.set_commission_total(static_cast<std::int32_t>(fees.gp));
    side.set_commission_total_dd(static_cast<std::int32_t>(fees.dd));
    data.set_state(::trade_enum::REPLY);
    data.set_reply_time(call.Now());
    data.set_expire_time(call.Now() + World(call).expire_hours() * 60 * 60 * 1000);
    *trade.mutable_receiver_paid() = TakeSide(call, receiver, items, fees);
    ActedBy(trade, receiver);
    reply.set_process_result(::trade_enum::SUCCESS);
}

SANDBOX_CALL(::trade::Trade::Trade)
{
    ExpireTrades(call);
    const Player sender = call.Caller();
    auto& trade = RequireTrade(call, request.trade_id());
    Require(IsSender(trade, sender) && trade.data().receiver_data().mycode() == request.partner_mycode());
    RequireState(call, trade, sender, ::trade_enum::REPLY);

    auto& data = *trade.mutable_data();
    // Each side's items go into the other's gift box: the fees stay paid.
    const Player receiver(call, data.receiver_mid());
    DeliverTraded(call, receiver, sender, data.receiver_data().item_list());
    DeliverTraded(call, sender, receiver, data.sender_data().item_list());
    data.set_state(::trade_enum::COMPLETE);
    data.set_trade_end_time(call.Now());
    data.set_expire_time(0);
    ActedBy(trade, sender);
    reply.set_log_id(data.trade_id());
}

SANDBOX_CALL(::trade::Trade::CancelTrade)
{
    ExpireTrades(call);
    const Player caller = call.Caller();
    auto& trade = RequireTrade(call, request.trade_id());
    Require(Takes(trade, caller));
    const Player other = OtherSide(call, trade, caller);
    Require(other.Mycode() == request.partner_mycode());
    if (!IsOpen(trade))
        RequireState(call, trade, caller, ::trade_enum::REQUESTED);
    Cancel(call, trade);
    ActedBy(trade, caller);
    // The one who cancelled knows; the other hears of it once.
    SetTold(trade, caller, true);
}

SANDBOX_CALL(::trade::Trade::TradeList)
{
    ExpireTrades(call);
    const Player caller = call.Caller();
    std::vector<stored::Trade*> listed;
    for (auto& trade : *Book(call).mutable_trades()) {
        if (InList(trade, caller, request.is_completed(), request.is_sender()))
            listed.push_back(&trade);
        else if (!request.is_completed() && Takes(trade, caller) && trade.data().state() == ::trade_enum::CANCELED &&
                 IsSender(trade, caller) == request.is_sender()) {
            if (!Told(trade, caller))
                *reply.add_canceled_list() = Viewed(call, trade, caller);
            SetTold(trade, caller, true);
        }
    }
    // The latest first: by when the trade last moved.
    const auto moved = [](const stored::Trade* trade) {
        const auto& data = trade->data();
        return std::max({data.send_time(), data.reply_time(), data.trade_end_time()});
    };
    std::ranges::stable_sort(listed, [&](auto* one, auto* other) { return moved(one) > moved(other); });
    reply.set_total_cnt(static_cast<std::int32_t>(listed.size()));
    const auto& param = request.list_param();
    const int offset = std::clamp(param.offset(), 0, static_cast<int>(listed.size()));
    const int limit = param.limit() > 0 ? param.limit() : static_cast<int>(listed.size());
    for (int index = offset; index < PageEnd(static_cast<int>(listed.size()), offset, limit); ++index)
        *reply.add_trade_list() = Viewed(call, *listed[index], caller);
}

SANDBOX_CALL(::trade::Trade::TradeDetail)
{
    ExpireTrades(call);
    const Player caller = call.Caller();
    auto& trade = RequireTrade(call, request.trade_id());
    Require(Takes(trade, caller));
    *reply.mutable_data() = Viewed(call, trade, caller);
    if (IsSender(trade, caller))
        trade.set_sender_browsed(true);
    else
        trade.set_receiver_browsed(true);
}

SANDBOX_CALL(::trade::Trade::SendThankyouMessage)
{
    const Player caller = call.Caller();
    auto& trade = RequireTrade(call, request.log_id());
    Require(Takes(trade, caller));
    RequireState(call, trade, caller, ::trade_enum::COMPLETE);
    if (!trade.data().thank_you_msg().empty())
        throw Refusal("ThankYouSent", "{{お礼はもう送りました|You have already sent your thanks.|已經道過謝了}}");
    Require(!request.message().empty());
    // Thanks are a message to the partner, which no block lets through, either way: the chance to thank stays unused.
    const Player partner = OtherSide(call, trade, caller);
    BlockRules::RequireNotApart(caller, partner);
    if (!MessagePasses(call, request.message(), reply))
        return;
    const std::string thanks = KeptMessage(call, request.message());
    trade.mutable_data()->set_thank_you_msg(thanks);
    // The thanks are written on the partner's own board, where the game tells the player they will be read.
    BoardRules::Write(call, BoardRules::OwnBoard(call, partner), caller.Mycode(), thanks);
    reply.set_process_result(::trade_enum::SUCCESS);
}

} // namespace Sandbox
