#include "present/coin_present.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/VisitRules.h"

namespace Sandbox {

namespace {

/// What one present hands the friend. The GP is the game's: the sender keeps all of their own.
constexpr int PresentGp = 10;

} // namespace

SANDBOX_CALL(::present::CoinPresent::SendCoinPresent)
{
    const Player receiver = call.PlayerByMycode(request.mycode());
    if (!VisitRules::AreFriends(receiver, call.Caller()))
        throw Refusal("NotFriend", "{{フレンドにだけ送れます|You can only send GP to friends.|只能送給好友}}");
    if (VisitRules::PresentSentToday(call, receiver, call.Caller().Mycode()))
        throw Refusal("AlreadySent", "{{今日はもう送りました|You have already sent GP today.|今天已經送過了}}");
    if (VisitRules::PresentsSentToday(call, call.Caller()) >= VisitRules::PresentDailyLimit)
        throw Refusal("SendLimit", "{{今日はもう送れません|You cannot send any more GP today.|今天不能再送了}}");
    auto& received = receiver.State<stored::Wallet>();
    received.set_free_gp(received.free_gp() + PresentGp);
    (*receiver.State<stored::Visits>().mutable_coin_present_day())[call.Caller().Mycode()] = GameDay(call.Now());
    reply.set_send_total(VisitRules::PresentsSentToday(call, call.Caller()));
    reply.set_send_limit(VisitRules::PresentDailyLimit);
}

} // namespace Sandbox
