#include "app/network/Q7Interceptor.h"

#include "app/network/KeptCopy.h"
#include "app/network/RequestKey.h"
#include "engine/core/Log.h"

#include <google/protobuf/message_lite.h>

namespace Verant::Pomlet {

namespace {

/// A unary call whose answer changes a copy kept on the device: the copy forgets as the answer is read, before the
/// caller hears it and may ask again.
class ForgettingCall final : public RpcCall {
public:
    ForgettingCall(Ref<RpcCall> call, const char* method) : call(std::move(call)), method(method) {}

    Task<Ref<RpcMessage>> Read() override
    {
        Ref<RpcMessage> reply = co_await call->Read();
        KeptCopy::Answered(method);
        co_return reply;
    }

    Ref<RpcMessage> BlockForReply() override
    {
        Ref<RpcMessage> reply = call->BlockForReply();
        KeptCopy::Answered(method);
        return reply;
    }

    Task<> Write(const RpcMessage& request) override { return call->Write(request); }
    Task<> CompleteRequests() override { return call->CompleteRequests(); }
    RpcHeaders ResponseHeaders() const override { return call->ResponseHeaders(); }
    void Cancel() override { call->Cancel(); }

private:
    Ref<RpcCall> call;
    const char* method;
};

} // namespace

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
    const RpcMethod method = setup.method;
    Ref<RpcCall> call = next->Start(std::move(setup));
    if (method.kind == RpcKind::Unary && KeptCopy::IsWatched(method.path))
        return Make<ForgettingCall>(std::move(call), method.path);
    return call;
}

} // namespace Verant::Pomlet
