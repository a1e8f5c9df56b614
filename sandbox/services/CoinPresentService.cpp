#include "present/coin_present.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/VisitRules.h"

namespace Sandbox {

namespace {

/// What one present hands the friend, and to how many friends a player may send one a day. The GP is the game's: the
/// sender keeps all of their own.
constexpr int PresentGp = 10;
constexpr int DailyLimit = 5;

int SentToday(Call& call)
{
    int total = 0;
    const std::string& sender = call.Caller().Mycode();
    for (const Player& player : call.Players()) {
        const auto& days = player.State<stored::Visits>().coin_present_day();
        if (const auto found = days.find(sender); found != days.end() && found->second == GameDay(call.Now()))
            ++total;
    }
    return total;
}

} // namespace

SANDBOX_CALL(::present::CoinPresent::SendCoinPresent)
{
    const Player receiver = call.PlayerByMycode(request.mycode());
    if (!VisitRules::AreFriends(receiver, call.Caller()))
        throw Refusal("NotFriend", "{{フレンドにだけ送れます|You can only send GP to friends.|只能送給好友}}");
    auto& days = *receiver.State<stored::Visits>().mutable_coin_present_day();
    const std::int64_t today = GameDay(call.Now());
    if (days.contains(call.Caller().Mycode()) && days.at(call.Caller().Mycode()) == today)
        throw Refusal("AlreadySent", "{{今日はもう送りました|You have already sent GP today.|今天已經送過了}}");
    if (SentToday(call) >= DailyLimit)
        throw Refusal("SendLimit", "{{今日はもう送れません|You cannot send any more GP today.|今天不能再送了}}");
    auto& received = receiver.State<stored::Wallet>();
    received.set_free_gp(received.free_gp() + PresentGp);
    days[call.Caller().Mycode()] = today;
    reply.set_send_total(SentToday(call));
    reply.set_send_limit(DailyLimit);
}

} // namespace Sandbox
