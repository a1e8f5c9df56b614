/*
 * Runs calls to one server over a channel that is opened on first use and replaced once it has
 * been shut down. Unary and duplex calls share one path: the retry loop runs an attempt, which
 * waits briefly if the channel has failed, obtains the invoker and starts the call afresh. Passing
 * failures are repeated after a pause, and other errors go to the caller. The attempts share the
 * channel and the interceptor.
 */
#include "app/network/Grpc.h"

#include "app/network/GrpcClientException.h"
#include "engine/async/Wait.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Time.h"
#include "engine/net/RpcError.h"

#include <google/protobuf/message_lite.h>

namespace Verant::Pomlet {

namespace {

// gRPC's own number for gzip, which the channel option takes as a plain integer.
constexpr int GRPC_COMPRESS_GZIP = 2;
/// How long a call waits for a channel that had given up to connect again, before it is refused.
constexpr double ReconnectSeconds = 2;

// Only these two codes earn another attempt; any other, `Unavailable` included, ends the call at
// once.
bool IsPassing(const RpcError& failure)
{
    return failure.Code() == RpcStatusCode::DeadlineExceeded || failure.Code() == RpcStatusCode::Unknown;
}

Task<> DuplexResponse(Ref<RpcCall> stream, Callback<void(const RpcMessage&)> resCallback)
{
    // A null reply marks the end of the stream. Each reply is handled before the next is read,
    // which keeps their order.
    while (const Ref<RpcMessage> reply = co_await stream->Read())
        resCallback(*reply);
}

Task<> DuplexRequest(Ref<RpcCall> stream, Callback<void(RpcCall&)> reqCallback)
{
    // The request side is closed as soon as the callback returns, so it must issue its writes
    // before then.
    reqCallback(*stream);
    co_await stream->CompleteRequests();
}

Task<> AttemptDuplex(Ref<RpcCall> stream, Callback<void(RpcCall&)> reqCallback,
                     Callback<void(const RpcMessage&)> resCallback)
{
    // Runs on every way out, so a failed attempt does not leave its stream open when the next one
    // starts.
    const ScopeGuard hangUp([&] { stream->Cancel(); });
    co_await WhenAll(DuplexResponse(stream, resCallback), DuplexRequest(stream, reqCallback));
}

} // namespace

// The interceptor reads the member `settings`, as `endpoint` has been moved from; `settings` must
// therefore be declared before it. No channel is opened here.
Grpc::Grpc(Settings endpoint, const std::string& accessToken)
    : settings(std::move(endpoint)), interceptor(settings.useLog)
{
    UpdateAccessToken(accessToken);
    interceptor.SetAnswerWithin(settings.answerWithin);
}

RpcChannelSettings Grpc::ChannelSettings() const
{
    // A copy, so that a channel opened again does not get the gzip option twice.
    std::vector<RpcChannelOption> options = settings.options;
    if (settings.useCompress)
        options.insert(options.begin(), {"grpc.default_compression_algorithm", GRPC_COMPRESS_GZIP});
    return {settings.apiAddress, settings.isSecure ? RpcSecurity::Tls : RpcSecurity::PlainText, std::move(options)};
}

void Grpc::Shutdown()
{
    // The channel is kept, and its `Shutdown` state is what makes `OpenChannel` build another.
    if (channel)
        channel->Shutdown();
}

CallInvoker& Grpc::OpenChannel()
{
    if (!channel || channel->State() == RpcChannelState::Shutdown) {
        Log::Debug("ApiServer: {0}", settings.apiAddress);
        channel = Make<RpcChannel>(ChannelSettings());
        // Calls start on the interceptor returned below, so it must be given the new channel
        // first.
        interceptor.Attach(channel);
        MonitorChannelStateAsync(channel).Forget();
    }

    // An idle or connecting channel is only logged and may be used; a failed one is refused.
    const RpcChannelState state = channel->State();
    if (state != RpcChannelState::Ready)
        Log::Debug("channel state: {0}", EnumName(state));
    if (state == RpcChannelState::TransientFailure) {
        // The player is about to try again, and should not have to sit out a pause that grows to minutes.
        channel->Reconnect();
        throw GrpcClientException({0, GrpcClientException::ChannelErrorCode, "Channel has reached Shutdown state."});
    }
    return interceptor;
}

Task<> Grpc::WaitForReconnection()
{
    if (!channel || channel->State() != RpcChannelState::TransientFailure)
        co_return;
    // A server that has come back (a restart, a network that returned) is reached by this call, not only by the one
    // after it: the attempt starts once the channel is connecting again, and is refused only if it stays failed.
    channel->Reconnect();
    // Weak, so that the wait does not keep a replaced channel alive.
    const Weak<RpcChannel> watched = channel;
    // If the channel leaves the failed state after half a second, the call goes on then. If it is
    // still failed after 2 seconds, the wait ends without an error and `OpenChannel` refuses the
    // call.
    const double deadline = Time::Real() + ReconnectSeconds;
    const BackgroundWork connecting;
    co_await WaitUntil(this, [watched, deadline] {
        return !watched || watched->State() != RpcChannelState::TransientFailure || Time::Real() >= deadline;
    });
}

// Logs one change of state and ends, so each channel gets at most one such line.
Task<> Grpc::MonitorChannelStateAsync(Weak<RpcChannel> watched)
{
    const RpcChannelState before = watched->State();
    co_await WaitUntil(watched, [watched, before] { return watched->State() != before; });
    Log::Debug("({0}) {1} --> {2}", ++stateChangeCount, EnumName(before), EnumName(watched->State()));
}

template<typename T>
Task<T> Grpc::WithRetries(Callback<Task<T>()> attempt)
{
    for (int retryCount = 0; !IsMaxRetryCount(retryCount); ++retryCount) {
        try {
            co_return co_await attempt();
        } catch (const RpcError& failure) {
            if (!IsPassing(failure))
                throw;
        }
        // Stands outside the handler, where `co_await` is not allowed. It also runs after the last
        // attempt, before the error below.
        co_await DelayMilliseconds(RetryIntervalMilli);
    }
    // Replaces the last failure, whose code the caller does not see.
    throw RpcError({RpcStatusCode::Aborted, Format("MaxRetryCount Over : {0}", MaxRetryCount)});
}

Task<Grpc::UnaryReply> Grpc::AsyncUnaryCall(ServerRpc serverRpc)
{
    // The closure keeps the call and copies it into each attempt, so that every try can start it
    // again.
    return WithRetries<UnaryReply>(
        {this, [this, serverRpc = std::move(serverRpc)] { return AttemptUnary(serverRpc); }});
}

Task<Grpc::UnaryReply> Grpc::BlockingUnaryCall(ServerRpc serverRpc)
{
    return WithRetries<UnaryReply>(
        {this, [this, serverRpc = std::move(serverRpc)] { return AttemptBlocking(serverRpc); }});
}

Task<> Grpc::AsyncDuplexStreamingCall(ServerRpc serverRpc, Callback<void(RpcCall&)> reqCallback,
                                      Callback<void(const RpcMessage&)> resCallback)
{
    // A retry repeats the whole exchange: `reqCallback` runs again from its start, and
    // `resCallback` may get replies that a failed attempt had already delivered.
    const auto attempt = [this, serverRpc = std::move(serverRpc), reqCallback = std::move(reqCallback),
                          resCallback = std::move(resCallback)] {
        return AttemptDuplexCall(serverRpc, reqCallback, resCallback);
    };
    return WithRetries<void>({this, attempt});
}

Task<Grpc::UnaryReply> Grpc::AttemptUnary(ServerRpc serverRpc)
{
    // Must come before `OpenChannel`, which throws at once on a channel that is still failed.
    co_await WaitForReconnection();
    const Ref<RpcCall> call = serverRpc.Start(OpenChannel());
    co_return Deliver(*call, co_await call->Read());
}

Task<Grpc::UnaryReply> Grpc::AttemptBlocking(ServerRpc serverRpc)
{
    // Only the read of the reply blocks; this wait and the pauses between attempts are awaited.
    co_await WaitForReconnection();
    const Ref<RpcCall> call = serverRpc.Start(OpenChannel());
    co_return Deliver(*call, call->BlockForReply());
}

Task<> Grpc::AttemptDuplexCall(ServerRpc serverRpc, Callback<void(RpcCall&)> reqCallback,
                               Callback<void(const RpcMessage&)> resCallback)
{
    co_await WaitForReconnection();
    co_await AttemptDuplex(serverRpc.Start(OpenChannel()), std::move(reqCallback), std::move(resCallback));
}

// Called once the reply is in, by which time the response headers, which precede it, have arrived.
// The log line gives the reply's type and not its contents.
Grpc::UnaryReply Grpc::Deliver(const RpcCall& call, Ref<RpcMessage> reply) const
{
    if (settings.useLog == RpcLogging::Calls)
        Log::Debug("{0}", reply->GetTypeName());
    return {std::move(reply), call.ResponseHeaders()};
}

} // namespace Verant::Pomlet
