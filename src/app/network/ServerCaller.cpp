/*
 * Adapts the callback-based `Start` to a task and to an observable, with the token check requested
 * in both. The task starts its call at once; the observable waits and starts one for each
 * subscription.
 */
#include "app/network/ServerCaller.h"

#include "engine/async/TaskCompletionSource.h"

namespace Verant::Pomlet {

Task<NetworkTaskResult<RpcMessage>> ServerCaller::StartTask(ServerRpc serverRpc, UseConnecting useConnecting,
                                                            NetworkErrorNotifyRule notifyRule)
{
    // The callbacks capture copies of this source, and the returned task completes through
    // whichever of them runs.
    const TaskCompletionSource<NetworkTaskResult<RpcMessage>> outcome;
    const auto onReply = [outcome](const Ref<RpcMessage>& reply) { outcome.SetResult({.Result = reply}); };
    const auto onError = [outcome](const GrpcClientException& error) { outcome.SetResult({.Error = error}); };
    try {
        Start({std::move(serverRpc), {this, onReply}, {this, onError}, useConnecting, notifyRule}, TokenCheck::Check);
    } catch (...) {
        // Only an exception from `Start` itself faults the task; a reported `GrpcClientException`
        // completes it normally, with `Error` set.
        outcome.SetError(std::current_exception());
    }
    return outcome.GetTask();
}

Observable<Ref<RpcMessage>> ServerCaller::Observe(ServerRpc serverRpc, UseConnecting useConnecting,
                                                  NetworkErrorNotifyRule notifyRule)
{
    // The builder is kept for later subscriptions, and the weak reference keeps a stored
    // observable from owning the caller.
    return Observable<Ref<RpcMessage>>([serverRpc = std::move(serverRpc), useConnecting, notifyRule,
                                        caller = Weak(this)](const Observer<Ref<RpcMessage>>& observer) {
        const auto onReply = [observer](const Ref<RpcMessage>& reply) {
            observer.OnNext(reply);
            observer.OnCompleted();
        };
        const auto onError = [observer](const GrpcClientException& error) {
            observer.OnError(std::make_exception_ptr(error));
        };
        // Each subscription is an act of its own.
        caller->Start({serverRpc.ForNewAct(), {caller, onReply}, {caller, onError}, useConnecting, notifyRule},
                      TokenCheck::Check);
    });
}

} // namespace Verant::Pomlet
