#pragma once

#include "app/network/NetworkTaskResult.h"
#include "app/network/ServerRpc.h"
#include "engine/reactive/Observable.h"

#include <optional>

namespace Verant::Pomlet {

/// How a call's refusal is told: the server's error with a message code that the pipeline does not act on itself.
/// Whatever the rule, a failure that the game cannot read (a lost connection, a garbled answer, a failed token
/// renewal), the server's own failure ("system_err") and a session that is over ("AccessTokenError") open the popup
/// that goes back to the title, and the caller is never told; a call that the game dropped ("cancel", as a repeat or
/// behind a failed call) reaches the caller without a popup.
enum class NetworkErrorNotifyRule {
    /// A popup with the server's words opens, and the caller is told at once.
    OpenTiming,
    /// A popup with the server's words opens; the caller is told when it closes.
    CloseTiming,
    /// No popup for a refusal: the caller is told at once and says what it will of it. A lost connection and the
    /// server's own failure still end on the title, and the caller hears nothing of them.
    Ignore,
};

/// Whether the connecting indicator is shown during a call.
enum class UseConnecting { No, Yes };

/// Whether the access token is tested, and renewed if need be, before a call.
enum class TokenCheck { Skip, Check };

using NetworkErrorCallback = Callback<void(const GrpcClientException&)>;

/// The three ways to make a unary call, to the game API or the chat server. Calls go out one at a time. A call whose
/// builder is already queued, or was answered less than 0.2 s ago, fails with the message code "cancel", and so do
/// the calls that wait behind one that fails. A failure that returns the player to the title never reaches the caller,
/// and one of a call made before the player went back to the title is told to nobody: what was under way went with
/// the game that the title ended. Whatever implements it is an `Object`.
class ServerCaller {
public:
    virtual ~ServerCaller() = default;

    /// Starts the call. A refusal, or a call that the game dropped, ends up in the result's `Error`; a failure that
    /// goes back to the title leaves the task unfinished.
    template<UnaryBuilder Builder>
    Task<NetworkTaskResult<ReplyOf<Builder>>>
    AsyncUnaryCallTask(Builder serverRpc, UseConnecting useConnecting = UseConnecting::Yes,
                       NetworkErrorNotifyRule notifyRule = NetworkErrorNotifyRule::OpenTiming,
                       std::source_location site = std::source_location::current())
    {
        return Typed<ReplyOf<Builder>>(StartTask(ServerRpc(std::move(serverRpc), site), useConnecting, notifyRule));
    }

    /// Starts one call for each subscription: one reply and the end, or a `GrpcClientException`.
    template<UnaryBuilder Builder>
    Observable<Ref<ReplyOf<Builder>>>
    AsyncUnaryCallObservable(Builder serverRpc, UseConnecting useConnecting = UseConnecting::Yes,
                             NetworkErrorNotifyRule notifyRule = NetworkErrorNotifyRule::OpenTiming,
                             std::source_location site = std::source_location::current())
    {
        return Observe(ServerRpc(std::move(serverRpc), site), useConnecting, notifyRule)
            .Select([](const Ref<RpcMessage>& reply) { return MessageAs<ReplyOf<Builder>>(reply); });
    }

    /// Starts the call; either callback may be empty. An error thrown by `callback` returns the player to the title.
    template<UnaryBuilder Builder>
    void AsyncUnaryCall(Builder serverRpc, Callback<void(const ReplyOf<Builder>&)> callback,
                        NetworkErrorCallback errorCallback = {}, UseConnecting useConnecting = UseConnecting::Yes,
                        NetworkErrorNotifyRule notifyRule = NetworkErrorNotifyRule::OpenTiming,
                        TokenCheck tokenCheck = TokenCheck::Check,
                        std::source_location site = std::source_location::current())
    {
        const auto onReply = [callback](const Ref<RpcMessage>& reply) {
            callback(static_cast<const ReplyOf<Builder>&>(*reply));
        };
        Start({ServerRpc(std::move(serverRpc), site), {this, onReply}, errorCallback, useConnecting, notifyRule},
              tokenCheck);
    }

protected:
    /// A call with all that it takes to send it, and to send it again.
    struct UnaryRequest {
        ServerRpc serverRpc;
        Callback<void(const Ref<RpcMessage>&)> callback;
        NetworkErrorCallback errorCallback;
        UseConnecting useConnecting;
        NetworkErrorNotifyRule notifyRule;
        /// How often it has been repeated with a renewed token.
        int repeatCount = 0;
        /// The game that the call was made in (`AbstractNetworkHandler::FollowTitleRounds`); none for one made on the
        /// way to the title.
        std::optional<int> round = {};
    };

    virtual void Start(const UnaryRequest& request, TokenCheck tokenCheck) = 0;

private:
    Task<NetworkTaskResult<RpcMessage>> StartTask(ServerRpc serverRpc, UseConnecting useConnecting,
                                                  NetworkErrorNotifyRule notifyRule);
    Observable<Ref<RpcMessage>> Observe(ServerRpc serverRpc, UseConnecting useConnecting,
                                        NetworkErrorNotifyRule notifyRule);

    template<typename Reply>
    static Task<NetworkTaskResult<Reply>> Typed(Task<NetworkTaskResult<RpcMessage>> call)
    {
        const NetworkTaskResult<RpcMessage> result = co_await call;
        co_return {MessageAs<Reply>(result.Result), result.Error};
    }
};

} // namespace Verant::Pomlet
