#pragma once

#include "engine/net/RpcCall.h"
#include "engine/net/RpcMethod.h"

#include <chrono>

namespace Engine {

/// What a generated client asks for. The messages need to live only until the call has been started.
struct CallSetup {
    RpcMethod method;
    /// Null for the kinds that stream their requests.
    const RpcMessage* request = nullptr;
    /// The default instance of the reply's type.
    const RpcMessage* replyPrototype = nullptr;
    RpcHeaders headers = {};
    /// A unary call that has no answer by then fails as a lost connection (`Unavailable`), so that a server that
    /// stops answering cannot hold the caller for ever; zero waits as long as the call takes. (Not an optional, whose
    /// instantiation for a duration would cost every includer more than the rest of this header.)
    std::chrono::milliseconds answerWithin{0};
};

/// Starts calls for the generated clients: a channel, or an interceptor in front of one.
class CallInvoker {
public:
    virtual ~CallInvoker() = default;

    virtual Ref<RpcCall> Start(CallSetup setup) = 0;
};

} // namespace Engine
