#include "present/coin_present.client.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/player.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// GP presents between friends. A present waits in the receiver's state until the receiver takes it; the GP is the
// game's, so the sender keeps all of their own. Each side counts people a game day: the sender may send to a few
// friends, the receiver may take from a few more.
namespace Sandbox {

namespace {

/// What one present hands the friend.
constexpr int PresentGp = 10;

/// From how many friends a player may receive presents a game day.
constexpr DailyLimit PresentsReceived{30, "ReceiveLimit",
                                      "{{今日受け取れるGPプレゼントの上限に達しています|You have reached today's limit "
                                      "of GP presents.|已達今天可領取的GP禮物上限}}"};

constexpr const char* GpItemId = "9100-0-001-CU";
constexpr const char* ReceivedNotice = "coin_present_receive";

using Present = stored::CoinPresents::Present;

/// The player's presents with the counts of the game day begun afresh when a new day has come.
stored::CoinPresents& Counts(Call& call, const Player& player)
{
    auto& presents = player.State<stored::CoinPresents>();
    ForToday(call, presents, &stored::CoinPresents::sent_day, &stored::CoinPresents::set_sent_day,
             [](stored::CoinPresents& counts) { counts.clear_sent_to(); });
    return ForToday(call, presents, &stored::CoinPresents::received_day, &stored::CoinPresents::set_received_day,
                    [](stored::CoinPresents& counts) { counts.clear_received_from(); });
}

int ReceivedToday(Call& call, const Player& player)
{
    const auto& presents = player.State<stored::CoinPresents>();
    return IsToday(call, presents, &stored::CoinPresents::received_day) ? presents.received_from_size() : 0;
}

/// Whether the player may send a present back to that sender now, as the send would find.
bool CanReturn(Call& call, const Player& player, const std::string& sender)
{
    return VisitRules::PresentGoes(call, player, FriendRules::ByMycode(call, sender));
}

/// Sends one present from the caller, after the checks that every send shares.
void SendOne(Call& call, const std::string& mycode)
{
    const Player sender = call.Caller();
    const auto receiver = FriendRules::ByMycode(call, mycode);
    if (auto bar = VisitRules::PresentBar(call, sender, receiver))
        throw std::move(*bar);
    Counts(call, sender).add_sent_to(mycode);
    auto& theirs = *receiver->State<stored::CoinPresents>().mutable_presents();
    Present present;
    present.set_id(fmt::format("cp-{}", call.NextNumber("coin-present")));
    present.set_from_mycode(sender.Mycode());
    present.set_coin(PresentGp);
    present.set_sent_at(call.Now());
    *theirs.Add() = std::move(present);
    std::rotate(theirs.rbegin(), theirs.rbegin() + 1, theirs.rend());
    NoticeRules::Raise(*receiver, ReceivedNotice);
}

void FillSendCounts(Call& call, ::present::SendCoinPresentReply& reply)
{
    reply.set_send_total(VisitRules::PresentsSentToday(call, call.Caller()));
    reply.set_send_limit(VisitRules::PresentsSent.most);
}

void FillInfo(Call& call, const Present& present, const Player& sender, ::present::ReceiveCoinPresentInfo& info)
{
    info.set_coin_present_id(present.id());
    UserSummary::Fill(sender, call.Caller(), *info.mutable_user());
    info.set_can_return(CanReturn(call, call.Caller(), present.from_mycode()));
    info.set_received(present.received());
    info.set_receive_coin(present.coin());
    info.set_receive_time(present.received() ? present.received_at() : present.sent_at());
}

/// The presents still to be received and those received today, the newest first, whose senders still play.
std::vector<std::pair<const Present*, Player>> Receivable(Call& call)
{
    std::vector<std::pair<const Present*, Player>> shown;
    const std::int64_t today = Today(call);
    for (const Present& present : call.Caller().State<stored::CoinPresents>().presents()) {
        if (present.received() && GameDay(present.received_at()) != today)
            continue;
        if (const auto sender = FriendRules::ByMycode(call, present.from_mycode()))
            shown.emplace_back(&present, *sender);
    }
    return shown;
}

template<typename T>
std::pair<int, int> Bounds(const std::vector<T>& all, const ::common::ListParam& param)
{
    const int offset = std::clamp(param.offset(), 0, static_cast<int>(all.size()));
    const int limit = param.limit() <= 0 ? 50 : std::min(param.limit(), 200);
    return {offset, std::min(static_cast<int>(all.size()), offset + limit)};
}

void FillReceiveList(Call& call, const ::common::ListParam& param, ::present::ReceiveCoinPresentList& reply)
{
    const auto shown = Receivable(call);
    const auto [begin, end] = Bounds(shown, param);
    for (int index = begin; index < end; ++index)
        FillInfo(call, *shown[index].first, shown[index].second, *reply.add_receive_info_list());
    reply.set_next_offset(end < static_cast<int>(shown.size()) ? end : -1);
    reply.set_receive_total(ReceivedToday(call, call.Caller()));
    reply.set_receive_limit(PresentsReceived.most);
    reply.set_send_total(VisitRules::PresentsSentToday(call, call.Caller()));
    reply.set_send_limit(VisitRules::PresentsSent.most);
    reply.set_send_limit_origin(VisitRules::PresentsSent.most);
}

/// Receives one present into the caller's wallet, within the day's limit of people; tells whether it was received.
bool ReceiveOne(Call& call, Present& present)
{
    auto& mine = Counts(call, call.Caller());
    const bool known = std::ranges::count(mine.received_from(), present.from_mycode()) > 0;
    if (!known && PresentsReceived.Left(mine.received_from_size()) == 0)
        return false;
    if (!known)
        mine.add_received_from(present.from_mycode());
    present.set_received(true);
    present.set_received_at(call.Now());
    GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), GpItemId, present.coin());
    return true;
}

void AddReward(google::protobuf::RepeatedPtrField<::common::ItemWithQty>& rewards, int coin)
{
    if (rewards.empty()) {
        auto& gp = *rewards.Add();
        gp.set_item_id(GpItemId);
    }
    rewards[0].set_qty(rewards[0].qty() + coin);
}

} // namespace

SANDBOX_CALL(::present::CoinPresent::SendCoinPresent)
{
    SendOne(call, request.mycode());
    PairworkRules::Count(call, call.Caller(), ::pairwork_enum::GP_PRESENT_SEND);
    FillSendCounts(call, reply);
}

SANDBOX_CALL(::present::CoinPresent::SendCoinPresentList)
{
    // All or none: a refusal of one undoes the others, since the call is one transaction.
    std::set<std::string> seen;
    for (const std::string& mycode : request.mycode_list())
        if (seen.insert(mycode).second)
            SendOne(call, mycode);
    if (seen.empty())
        throw Refusal::BadRequest();
    PairworkRules::Count(call, call.Caller(), ::pairwork_enum::GP_PRESENT_SEND);
    FillSendCounts(call, reply);
}

SANDBOX_CALL(::present::CoinPresent::GetReceiveCoinPresentList)
{
    FillReceiveList(call, request, reply);
}

SANDBOX_CALL(::present::CoinPresent::ReceiveCoinPresent)
{
    auto& presents = *call.State<stored::CoinPresents>().mutable_presents();
    const auto found = std::ranges::find(presents, request.coin_present_id(), &Present::id);
    if (found == presents.end())
        throw Refusal::BadRequest();
    if (found->received())
        throw Refusal("AlreadyReceived", "{{もう受け取りました|You have received it already.|已經領取了}}");
    if (!ReceiveOne(call, *found))
        PresentsReceived.Refuse();
    AddReward(*reply.mutable_rewards(), found->coin());
    reply.set_can_return(CanReturn(call, call.Caller(), found->from_mycode()));
    reply.set_receive_total(ReceivedToday(call, call.Caller()));
    reply.set_receive_limit(PresentsReceived.most);
}

SANDBOX_CALL(::present::CoinPresent::ReceiveCoinPresentBulk)
{
    auto& presents = *call.State<stored::CoinPresents>().mutable_presents();
    const int limit = request.limit() <= 0 ? PresentsReceived.most : request.limit();
    int count = 0;
    int coin = 0;
    std::vector<std::string> senders;
    // The oldest first, so that the limit leaves the latest waiting.
    for (auto present = presents.rbegin(); present != presents.rend() && count < limit; ++present) {
        if (present->received() || !FriendRules::ByMycode(call, present->from_mycode()) || !ReceiveOne(call, *present))
            continue;
        ++count;
        coin += present->coin();
        if (std::ranges::count(senders, present->from_mycode()) == 0)
            senders.push_back(present->from_mycode());
    }
    if (coin > 0)
        AddReward(*reply.mutable_rewards(), coin);
    // The message tells what came, so that the question about returns that follows it says what is being repaid.
    reply.set_message(FillIn("{{{0}件のGPプレゼントで{1}GPを受け取りました|You received {1} GP in {0} GP presents.|"
                             "從{0}份GP禮物領取了{1}GP}}",
                             {std::to_string(count), std::to_string(coin)}));
    ::common::ListParam first;
    first.set_limit(50);
    FillReceiveList(call, first, *reply.mutable_receive_coin_present_list());
    for (const std::string& mycode : senders)
        if (CanReturn(call, call.Caller(), mycode))
            if (const auto sender = FriendRules::ByMycode(call, mycode))
                UserSummary::Fill(*sender, call.Caller(), *reply.add_user_list());
}

SANDBOX_CALL(::present::CoinPresent::GetReceiveCoinPresentHistory)
{
    std::vector<std::pair<const Present*, Player>> received;
    for (const Present& present : call.State<stored::CoinPresents>().presents())
        if (present.received())
            if (const auto sender = FriendRules::ByMycode(call, present.from_mycode()))
                received.emplace_back(&present, *sender);
    std::ranges::stable_sort(received, std::greater{}, [](const auto& entry) { return entry.first->received_at(); });
    const auto [begin, end] = Bounds(received, request);
    for (int index = begin; index < end; ++index)
        FillInfo(call, *received[index].first, received[index].second, *reply.add_receive_history_list());
    reply.set_next_offset(end < static_cast<int>(received.size()) ? end : -1);
}

SANDBOX_CALL(::present::CoinPresent::GetReturnableList)
{
    std::vector<std::string> senders;
    for (const auto& [present, sender] : Receivable(call))
        if (present->received() && std::ranges::count(senders, sender.Mycode()) == 0 &&
            CanReturn(call, call.Caller(), sender.Mycode())) {
            senders.push_back(sender.Mycode());
            UserSummary::Fill(sender, call.Caller(), *reply.add_returnable_user_list());
        }
}

} // namespace Sandbox
