/*
 * Runs each started request as its own coroutine, which hands the reply or the RpcError to the
 * request's callbacks.
 */
#include "support/game/DirectNetwork.h"

#include "engine/net/RpcError.h"

namespace Verant::Pomlet {

Task<MaintenanceStatus> DirectNetwork::CheckMaintenanceAsync()
{
    return CompletedTask(MaintenanceStatus::None);
}

void DirectNetwork::UpdateTimeAsync(Callback<> callback, NetworkErrorCallback, IsAuth)
{
    callback();
}

void DirectNetwork::Start(const UnaryRequest& request, TokenCheck)
{
    ++sent;
    Send(request).Forget();
}

// Takes the request by value, since Start may return, and its reference end, before the reply
// comes.
Task<> DirectNetwork::Send(UnaryRequest request)
{
    try {
        const Ref<RpcMessage> reply = co_await request.serverRpc.Start(invoker)->Read();
        request.callback(reply);
    } catch (const RpcError& error) {
        request.errorCallback(GrpcClientException(error));
    }
}

} // namespace Verant::Pomlet
