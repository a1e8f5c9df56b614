#include "app/network/Q7Interceptor.h"

#include "engine/core/Log.h"

#include <google/protobuf/message_lite.h>

namespace Verant::Pomlet {

Ref<RpcCall> Q7Interceptor::Start(CallSetup setup)
{
    if (logging == RpcLogging::Calls)
        Log::Debug("{0} {1}", setup.method.path, setup.request ? setup.request->GetTypeName() : "");
    setup.headers = {{"Authorization", "Bearer " + accessToken}};
    setup.answerWithin = answerWithin;
    return next->Start(std::move(setup));
}

} // namespace Verant::Pomlet
