#pragma once

#include "app/network/Q7Interceptor.h"
#include "app/network/ServerRpc.h"

#include <chrono>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// One server endpoint: opens its channel on the first call, starts calls with the bearer token and retries those
/// that fail with a passing status. It knows nothing of queues, popups or sessions.
/// Calls fail with an `RpcError`, or with a `GrpcClientException` while the channel cannot connect.
class Grpc final : public Object {
public:
    static constexpr int MaxRetryCount = 3;
    static constexpr int RetryIntervalMilli = 1500;

    struct Settings {
        std::string apiAddress;
        bool isSecure = false;
        RpcLogging useLog = RpcLogging::Off;
        std::vector<RpcChannelOption> options = {};
        bool useCompress = true;
        /// A server that stops answering fails a unary call as a lost connection after this long, rather than leave
        /// the player waiting on the connecting mark for ever; zero waits as long as it takes.
        std::chrono::milliseconds answerWithin{0};
    };

    struct UnaryReply {
        Ref<RpcMessage> message;
        RpcHeaders headers;
    };

    Grpc(Settings endpoint, const std::string& accessToken);

    /// What the channel is opened with.
    RpcChannelSettings ChannelSettings() const;

    /// Every attempt that starts afterwards carries the new token.
    void UpdateAccessToken(const std::string& token) { interceptor.SetAccessToken(token); }

    /// Cancels the calls under way. The next call opens a new channel.
    void Shutdown();

    /// Tries `DeadlineExceeded` and `Unknown` again up to three times, and then fails with `Aborted`.
    Task<UnaryReply> AsyncUnaryCall(ServerRpc serverRpc);

    /// The same, but the main thread stands still during each attempt.
    Task<UnaryReply> BlockingUnaryCall(ServerRpc serverRpc);

    /// Starts a one-way stream. What fails after the start is reported by the stream.
    Ref<RpcCall> AsyncStreamingCall(const ServerRpc& serverRpc) { return serverRpc.Start(OpenChannel()); }

    /// Lets `reqCallback` start its writes, ends the request stream, and hands each reply to `resCallback`.
    /// It is retried like a unary call.
    Task<> AsyncDuplexStreamingCall(ServerRpc serverRpc, Callback<void(RpcCall&)> reqCallback,
                                    Callback<void(const RpcMessage&)> resCallback);

private:
    static bool IsMaxRetryCount(int count) { return count > MaxRetryCount; }

    CallInvoker& OpenChannel();
    /// Lets a channel that had given up connecting try again at once, and waits a little for it.
    Task<> WaitForReconnection();
    Task<> MonitorChannelStateAsync(Weak<RpcChannel> watched);

    template<typename T>
    Task<T> WithRetries(Callback<Task<T>()> attempt);
    Task<UnaryReply> AttemptUnary(ServerRpc serverRpc);
    Task<UnaryReply> AttemptBlocking(ServerRpc serverRpc);
    Task<> AttemptDuplexCall(ServerRpc serverRpc, Callback<void(RpcCall&)> reqCallback,
                             Callback<void(const RpcMessage&)> resCallback);
    UnaryReply Deliver(const RpcCall& call, Ref<RpcMessage> reply) const;

    Settings settings;
    Q7Interceptor interceptor;
    Ref<RpcChannel> channel;
    int stateChangeCount = 0;
};

} // namespace Verant::Pomlet
