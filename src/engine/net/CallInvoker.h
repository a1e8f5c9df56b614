#pragma once

#include "engine/net/RpcCall.h"
#include "engine/net/RpcMethod.h"

namespace Engine {

/// What a generated client asks for. The messages need to live only until the call has been started.
struct CallSetup {
    RpcMethod method;
    /// Null for the kinds that stream their requests.
    const RpcMessage* request = nullptr;
    /// The default instance of the reply's type.
    const RpcMessage* replyPrototype = nullptr;
    RpcHeaders headers = {};
};

/// Starts calls for the generated clients: a channel, or an interceptor in front of one.
class CallInvoker {
public:
    virtual ~CallInvoker() = default;

    virtual Ref<RpcCall> Start(CallSetup setup) = 0;
};

} // namespace Engine
