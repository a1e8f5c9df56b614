/*
 * Points the shared call pipeline at the chat server and opens streams on it outside the
 * pipeline's queue. Opening one keeps a fixed order: the round is noted, the device must be
 * online, the indicator is held, the token is checked, and only then does the call start. A
 * failure from the indicator on goes through the base class's error handling and comes back inside
 * the result.
 */
#include "app/network/ChatNetworkHandler.h"

#include "app/network/Grpc.h"
#include "app/network/INetworkHandler.h"
#include "app/network/NetworkSession.h"
#include "engine/core/Log.h"
#include "engine/device/Reachability.h"

namespace Verant::Pomlet {

// A ping after about 5 seconds of silence and 10 more for its answer: a dead connection is noticed
// in roughly 15 seconds.
constexpr int KeepAliveIntervalMilliseconds = 5000;
constexpr int KeepAliveTimeoutMilliseconds = 10000;

ChatNetworkHandler::ChatNetworkHandler(Ref<INetworkHandler> apiHandler, Ref<ILoadingIndicator> indicator,
                                       HeaderCallback recvHeader)
    : AbstractNetworkHandler(std::move(indicator), std::move(recvHeader)), networkHandler(std::move(apiHandler))
{}

void ChatNetworkHandler::UpdateServerInfo(const ExternalServerDefine::Server& server, const std::string& accessToken)
{
    const Grpc::Settings settings{
        .apiAddress = server.chatServer,
        .isSecure = server.chatSecure,
        .useLog = RpcLogging::Calls,
        .options = {{"grpc.keepalive_time_ms", KeepAliveIntervalMilliseconds},
                    {"grpc.keepalive_timeout_ms", KeepAliveTimeoutMilliseconds},
                    {"grpc.keepalive_permit_without_calls", 1}},
        .useCompress = false,
        // A room's streams stay open as long as the player sits in it; a single call that the chat server never
        // answers would hold the park's curtain for ever.
        .answerWithin = server.AnswerWithin(),
    };
    ChangeChannel(Make<Grpc>(settings, accessToken), ServerName(server));
}

std::string ChatNetworkHandler::ServerName(const ExternalServerDefine::Server& server) const
{
    return EndpointName(server.name, server.chatServer, server.chatSecure);
}

void ChatNetworkHandler::Shutdown()
{
    // The `Grpc` object is kept after this, since it replaces a channel that was shut down when
    // the next call comes.
    if (grpc)
        grpc->Shutdown();
}

Task<> ChatNetworkHandler::CheckInternetReachability()
{
    while (!Reachability::Get().IsOnline()) {
        // Made anew for each turn, as it can be completed only once. A retry while still offline
        // brings the popup back.
        TaskCompletionSource<> retried;
        RequestOfflinePopup({this, [retried] { retried.SetResult(); }});
        co_await std::move(retried);
    }
}

Task<NetworkTaskResult<RpcCall>> ChatNetworkHandler::StartStream(ServerRpc serverRpc, UseConnecting useConnecting,
                                                                 NetworkErrorNotifyRule notifyRule)
{
    // Read before the first wait: after it, the title may have begun another game, and the stream
    // would pass for one of that game.
    const std::optional<int> round = CurrentRound();
    co_await CheckInternetReachability();
    std::exception_ptr failure;
    try {
        // Held only within the `try`, so the indicator's level is given back before a failure is
        // routed.
        const Hold connecting = co_await HoldConnecting(useConnecting);
        co_await EnsureToken();
        co_return {.Result = grpc->AsyncStreamingCall(serverRpc)};
    } catch (...) {
        // `co_await` is not allowed inside a handler, so the error is carried out to be dealt with
        // below.
        failure = std::current_exception();
    }

    // A stream that the title left behind, as a unary call, ends unheard.
    TaskCompletionSource<GrpcClientException> routed;
    if (IsLeftBehind(round))
        Log::Info("A stream that the title left behind failed to open, and is not told: {0}", DescribeError(failure));
    else
        ErrorHandlingInternal(failure, {this, [routed](const auto& error) { routed.SetResult(error); }}, notifyRule);
    co_return {.Error = co_await std::move(routed)};
}

Task<> ChatNetworkHandler::EnsureToken()
{
    // Turns the session's two callbacks into a task, so that a token error is thrown at the
    // `co_await` in `StartStream`.
    const TaskCompletionSource<> checked;
    Session()->ReissueToken({this, [checked] { checked.SetResult(); }},
                            {this, [checked](std::exception_ptr error) { checked.SetError(std::move(error)); }});
    return checked.GetTask();
}

Ref<NetworkSession> ChatNetworkHandler::Session() const
{
    return networkHandler->Session();
}

} // namespace Verant::Pomlet
