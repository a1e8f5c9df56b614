/*
 * Holds the trade state that belongs to the run rather than to one trade: three flags for unseen
 * news and a queue of pushed notices. All of it sits in one `TradeNews` object reached through
 * `News()`, so the static methods share it without a handler. The flags change when a badge reply
 * comes in, while notices enter the queue only after `SetPushReceiveOn` and leave it as toasts
 * through `CreatePush` or unseen through `ClearPush`. The text for a trade's automatic cancel is
 * built here too.
 */
#include "app/trade/TradeHandler.h"
#include "app/core/TimeExtention.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/OthersText.h"
#include "common/common.pb.h"
#include "engine/core/Global.h"
#include "trade/trade.client.h"

#include <vector>

// The class-wide part of the trades: the news flags and the queue of pushed notices, which live for the run.
namespace Verant::Pomlet {

namespace {

struct TradeNews {
    bool isNewSender = false;
    bool isNewReceiver = false;
    bool isNewLog = false;
    bool isPushReceive = false;
    /// Oldest first.
    std::vector<std::string> pushList;
};

TradeNews& News()
{
    return Global<TradeNews>();
}

} // namespace

bool TradeHandler::IsNewBadge()
{
    return IsNewSender() || IsNewReceiver() || IsNewLog();
}

bool TradeHandler::IsNewSender()
{
    return News().isNewSender;
}

bool TradeHandler::IsNewReceiver()
{
    return News().isNewReceiver;
}

bool TradeHandler::IsNewLog()
{
    return News().isNewLog;
}

void TradeHandler::SetPushReceiveOn()
{
    News().isPushReceive = true;
}

void TradeHandler::ClearPush()
{
    News().pushList.clear();
    News().isPushReceive = false;
}

void TradeHandler::AddPush(std::string message)
{
    if (News().isPushReceive)
        News().pushList.push_back(std::move(message));
}

void TradeHandler::CreatePush(ILayerHandler& layerHandler)
{
    // Taken first: a toast that leads back here finds the queue empty.
    const std::vector<std::string> pushed = std::exchange(News().pushList, {});
    for (const std::string& message : pushed)
        layerHandler.AddNewsToast(ToastType::Trade, OthersText(message));
}

bool TradeHandler::IsPushReceiving()
{
    return News().isPushReceive;
}

Task<Ref<const ::trade::CheckHaveNeedRespondReply>> TradeHandler::FetchNewBadgeListTask(Ref<INetworkHandler> network)
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::trade::TradeClient(invoker).CheckHaveNeedRespond({}); });
    if (result.Error)
        co_return nullptr;
    // The flags are set before the reply is handed back, so a caller need not pass it to
    // `UpdateNewBadge` itself.
    UpdateNewBadge(result.Result.Get());
    co_return result.Result;
}

void TradeHandler::UpdateNewBadge(const ::trade::CheckHaveNeedRespondReply* reply)
{
    if (!reply)
        return;
    // The server tells what was browsed and the flags tell what is new, so each is inverted:
    // `is_sender_browsed()` false gives `isNewSender` true.
    News().isNewSender = !reply->is_sender_browsed();
    News().isNewReceiver = !reply->is_receiver_browsed();
    News().isNewLog = !reply->is_log_browsed();
}

std::string TradeHandler::GetExpireText(std::int64_t expireTime)
{
    if (expireTime <= 0)
        return {};
    const std::string left = TimeExtention::FormatTimeUntil(expireTime, FormatTimeFlag::OmitHead);
    const std::string soon = Localize("まもなく");
    // Without a remaining time, or when it already reads "soon", the bare word is shown, so that
    // it is not wrapped in the "{0} left" wording.
    const std::string line =
        left.empty() || left == soon ? "<color=red>" + soon + "</color>" : Localize("<color=red>残り{0}</color>", left);
    return Localize("自動キャンセルまで\n") + line;
}

} // namespace Verant::Pomlet
