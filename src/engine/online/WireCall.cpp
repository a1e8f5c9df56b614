#include "engine/online/WireCall.h"

#include "engine/core/Global.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Shared.h"
#include "engine/core/Strings.h"
#include "engine/net/RpcError.h"
#include "engine/online/RpcDispatcher.h"

#include <google/protobuf/message_lite.h>
#include <grpcpp/channel.h>
#include <grpcpp/support/proto_buffer_reader.h>

#include <algorithm>

namespace Engine {

namespace {

RpcDispatcher& Dispatcher()
{
    return Global<RpcDispatcher>();
}

grpc::ByteBuffer Serialize(const RpcMessage& message)
{
    const grpc::Slice slice(message.ByteSizeLong());
    message.SerializeWithCachedSizesToArray(const_cast<std::uint8_t*>(slice.begin()));
    return {&slice, 1};
}

/// gRPC aborts the process on a header that is not plain ASCII, and header values may come from a server.
void RequirePrintable(const std::string& name, const std::string& value)
{
    if (!std::ranges::all_of(value, [](char letter) { return letter >= ' ' && letter <= '~'; }))
        throw Error("The header {0} holds characters that cannot be sent.", name);
}

} // namespace

Ref<WireCall> WireCall::Start(std::shared_ptr<grpc::Channel> channel, const CallSetup& setup)
{
    const auto call = Make<WireCall>(setup);
    grpc::GenericStub stub(std::move(channel));
    if (setup.method.kind == RpcKind::Unary)
        call->StartUnary(stub, setup);
    else
        call->StartStream(stub, setup);
    return call;
}

WireCall::WireCall(const CallSetup& setup) : kind(setup.method.kind), replyPrototype(*setup.replyPrototype)
{
    for (const auto& [name, value] : setup.headers) {
        RequirePrintable(name, value);
        context.AddMetadata(ToLower(name), value);
    }
    if (kind == RpcKind::Unary && setup.answerWithin > std::chrono::milliseconds::zero()) {
        context.set_deadline(std::chrono::system_clock::now() + setup.answerWithin);
        hasAnswerDeadline = true;
    }
}

WireCall::~WireCall() = default;

void WireCall::StartUnary(grpc::GenericStub& stub, const CallSetup& setup)
{
    unary = stub.PrepareUnaryCall(&context, setup.method.path, Serialize(*setup.request), Dispatcher().Queue());
    unary->StartCall();
    const auto onWorker = [this] {
        Parse();
        unaryEnded.count_down();
    };
    ending = Dispatcher().Run(*this, [&](void* tag) { unary->Finish(&received, &status, tag); }, onWorker);
}

void WireCall::StartStream(grpc::GenericStub& stub, const CallSetup& setup)
{
    stream = stub.PrepareCall(&context, setup.method.path, Dispatcher().Queue());
    started = Dispatcher().Run(*this, [&](void* tag) { stream->StartCall(tag); });
    lastWrite = started;
    if (kind == RpcKind::ServerStreaming) {
        lastWrite = SendAfter(SendAfter(started, Serialize(*setup.request)), std::nullopt);
        areRequestsComplete = true;
    } else if (kind == RpcKind::ClientStreaming) {
        ending = ReceiveOnlyReply();
    }
}

Task<Ref<RpcMessage>> WireCall::Read()
{
    if (isReading)
        throw Error("A call can have only one read under way.");
    const auto reading = RaiseFlag(isReading);

    if (!ending && co_await Receive())
        co_return TakeReply();
    if (!ending)
        ending = Finish();
    co_await *ending;
    co_return TakeLastReply();
}

Ref<RpcMessage> WireCall::BlockForReply()
{
    if (!unary)
        throw Error("Only a unary call can be waited for like this.");
    // The network thread parses the reply meanwhile, and must then be the one that waits in the queue.
    Dispatcher().HandBack();
    unaryEnded.wait();
    return TakeLastReply();
}

Ref<RpcMessage> WireCall::TakeLastReply()
{
    ThrowIfFailed();
    hasHeaders = true;
    if (!reply && (kind == RpcKind::Unary || kind == RpcKind::ClientStreaming))
        throw RpcError({RpcStatusCode::Internal, "The call has no reply to read."});
    return TakeReply();
}

Task<> WireCall::Write(const RpcMessage& request)
{
    return Send(Serialize(request));
}

Task<> WireCall::CompleteRequests()
{
    return Send(std::nullopt);
}

Task<> WireCall::Send(Outgoing request)
{
    if (!stream || areRequestsComplete)
        throw Error("The call takes no more requests.");
    areRequestsComplete = !request;
    // The one reply of a client stream is expected from now on, though its read began with the call.
    if (!request && kind == RpcKind::ClientStreaming && ending && !ending->IsDone())
        awaitingReply.emplace();
    const Task<bool> write = lastWrite = SendAfter(lastWrite, request);
    if (co_await write)
        co_return;

    if (ending) {
        co_await *ending;
        ThrowIfFailed();
    }
    if (request)
        throw RpcError({RpcStatusCode::Unavailable, "The call ended before the request was sent."});
}

RpcHeaders WireCall::ResponseHeaders() const
{
    RpcHeaders headers;
    if (hasHeaders) {
        for (const auto& [name, value] : context.GetServerInitialMetadata())
            headers.emplace_back(std::string(name.begin(), name.end()), std::string(value.begin(), value.end()));
    }
    return headers;
}

Task<bool> WireCall::SendAfter(Task<bool> previous, Outgoing request)
{
    if (!co_await previous)
        co_return false;
    co_return co_await Dispatcher().Run(
        *this, [&](void* tag) { request ? stream->Write(*request, tag) : stream->WritesDone(tag); });
}

Task<bool> WireCall::Receive()
{
    // A stream's first message answers the request that opened it, and once a call's requests are complete, what
    // the server sends answers them; a server stream's later messages, and a duplex one's while its requests go on,
    // may come at any moment or never, as may a client stream's one reply before its requests are complete.
    const bool answers = kind == RpcKind::ClientStreaming   ? areRequestsComplete
                         : kind == RpcKind::ServerStreaming ? !hasHeaders
                                                            : !hasHeaders || areRequestsComplete;
    const auto expecting = answers ? BackgroundWork::Kind::Answer : BackgroundWork::Kind::Listening;
    if (!co_await started ||
        !co_await Dispatcher().Run(*this, [&](void* tag) { stream->Read(&received, tag); }, {}, expecting))
        co_return false;
    hasHeaders = true;
    Parse();
    if (isMalformed)
        Cancel();
    co_return !isMalformed;
}

Task<bool> WireCall::ReceiveOnlyReply()
{
    // The status arrives only after every message has been read, also those that a faulty server adds.
    while (co_await Receive())
        continue;
    const bool finished = co_await Finish();
    awaitingReply.reset();
    co_return finished;
}

Task<bool> WireCall::Finish()
{
    return Dispatcher().Run(*this, [&](void* tag) { stream->Finish(&status, tag); });
}

void WireCall::Parse()
{
    if (!received.Valid())
        return;
    reply.reset(replyPrototype.New());
    grpc::ProtoBufferReader reader(&received);
    isMalformed = !reader.status().ok() || !reply->ParseFromZeroCopyStream(&reader);
}

Ref<RpcMessage> WireCall::TakeReply()
{
    const auto holder = Share(std::move(reply));
    return {holder->get(), holder.Holder()};
}

void WireCall::ThrowIfFailed() const
{
    if (isMalformed)
        throw RpcError({RpcStatusCode::Internal, "The reply could not be read."});
    // The server may still carry the call out: it is told as a lost connection, which is never tried again unasked.
    if (hasAnswerDeadline && status.error_code() == grpc::StatusCode::DEADLINE_EXCEEDED)
        throw RpcError({RpcStatusCode::Unavailable, "The server did not answer in time."});
    if (!status.ok())
        throw RpcError({static_cast<RpcStatusCode>(status.error_code()), status.error_message()});
}

} // namespace Engine
