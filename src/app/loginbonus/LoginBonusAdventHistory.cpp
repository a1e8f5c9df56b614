/*
 * Builds a request for one login bonus id and hands the network handler a callback that makes the
 * call.
 */
#include "app/loginbonus/LoginBonusAdventHistory.h"

#include "app/network/INetworkHandler.h"

#include "loginbonus/loginbonus.client.h"

namespace Verant::Pomlet {

Task<NetworkTaskResult<::loginbonus::DateDesignatedLogboHistoryReply>>
RequestAdventLoginBonusHistory(INetworkHandler& network, const std::string& loginBonusId)
{
    ::loginbonus::ReqDateDesignatedLogboInfo request;
    request.set_mst_logbo_id(loginBonusId);
    return network.AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::loginbonus::LoginbonusClient(invoker).GetUserDateDesignatedLogboHistory(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
}

} // namespace Verant::Pomlet
