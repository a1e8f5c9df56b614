#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <string>

namespace trade {
class CheckHaveNeedRespondReply;
}

namespace Verant::Pomlet {

class ILayerHandler;
class INetworkHandler;

/// Trades between friends. Beside the flow of one trade it keeps, for the whole run, the news of trades not yet
/// seen and the pushed trade notices waiting to be shown.
class TradeHandler {
public:
    /// Some trade news is unseen: the menus light the gift box while it is set.
    static bool IsNewBadge();
    /// The trades the player sent have news.
    static bool IsNewSender();
    /// The trades offered to the player have news.
    static bool IsNewReceiver();
    /// The finished and cancelled trades have news.
    static bool IsNewLog();

    /// Pushed trade notices are kept from now on, until `ClearPush`.
    static void SetPushReceiveOn();
    /// Drops the kept notices and keeps none until `SetPushReceiveOn`, as a new sign-in begins.
    static void ClearPush();
    /// Keeps a pushed trade notice while notices are kept; drops it otherwise.
    static void AddPush(std::string message);
    /// Shows every kept notice as a toast, oldest first, and forgets them.
    static void CreatePush(ILayerHandler& layerHandler);
    /// Whether notices are kept now.
    static bool IsPushReceiving();

    /// Asks the server for the news; none when the call failed, which leaves the news as it was.
    static Task<Ref<const ::trade::CheckHaveNeedRespondReply>> FetchNewBadgeListTask(Ref<INetworkHandler> network);
    /// Takes the news from a reply; none changes nothing.
    static void UpdateNewBadge(const ::trade::CheckHaveNeedRespondReply* reply);

    /// "Automatic cancel in" over the time left until `expireTime`, in red; empty without a time.
    static std::string GetExpireText(std::int64_t expireTime);
};

} // namespace Verant::Pomlet
