#include "app/network/Q7Interceptor.h"

#include "app/network/RequestKey.h"
#include "engine/core/Log.h"

#include <google/protobuf/message_lite.h>

namespace Verant::Pomlet {

Ref<RpcCall> Q7Interceptor::Start(CallSetup setup)
{
    if (logging == RpcLogging::Calls)
        Log::Debug("{0} {1}", setup.method.path, setup.request ? setup.request->GetTypeName() : "");
    // What a builder put into the headers goes no further, but for the act's request key.
    RpcHeaders headers = {{"Authorization", "Bearer " + accessToken}};
    for (auto& header : setup.headers) {
        if (header.first == RequestKeyHeader)
            headers.push_back(std::move(header));
    }
    setup.headers = std::move(headers);
    setup.answerWithin = answerWithin;
    return next->Start(std::move(setup));
}

} // namespace Verant::Pomlet
