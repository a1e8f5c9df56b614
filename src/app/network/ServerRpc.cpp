/*
 * Starts attempts that share one request key, and copies a call under a fresh key.
 */
#include "app/network/ServerRpc.h"

#include "app/network/RequestKey.h"

namespace Verant::Pomlet {

Ref<RpcCall> ServerRpc::Start(CallInvoker& invoker) const
{
    // The stamp ends with this function, so a builder must not keep its invoker.
    RequestKeyStamp stamp(invoker, requestKey);
    return start(stamp);
}

ServerRpc ServerRpc::ForNewAct() const
{
    ServerRpc act = *this;
    act.requestKey = NewKey();
    return act;
}

std::string ServerRpc::NewKey()
{
    return NewRequestKey();
}

} // namespace Verant::Pomlet
