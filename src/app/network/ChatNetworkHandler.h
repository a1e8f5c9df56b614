#pragma once

#include "app/network/AbstractNetworkHandler.h"
#include "app/network/ClientStreamingOperator.h"
#include "app/network/ServerStreamingObservable.h"

namespace Verant::Pomlet {

class INetworkHandler;

/// The call pipeline on the chat server's channel, and the two streams of a chat room, which bypass its queue.
/// It shares the game API's session. It needs `UpdateServerInfo` before its first call.
class ChatNetworkHandler final : public AbstractNetworkHandler {
public:
    template<typename Builder>
    using ReaderOf = ServerStreamingObservable<ReplyOf<Builder>>;
    template<typename Builder>
    using WriterOf = ClientStreamingOperator<typename CallOf<Builder>::Request, ReplyOf<Builder>>;

    ChatNetworkHandler(Ref<INetworkHandler> apiHandler, Ref<ILoadingIndicator> indicator, HeaderCallback recvHeader);

    /// Points the handler at a server entry, for which the game API's handler has just created its session.
    void UpdateServerInfo(const ExternalServerDefine::Server& server, const std::string& accessToken);

    std::string ServerName(const ExternalServerDefine::Server& server) const override;
    const std::string& CurrentServerName() const { return currentServerName; }

    /// Ends every call and stream under way. The next call opens a new channel.
    void Shutdown();

    /// Ends once the device has a network, asking the player to try again for as long as it has none.
    Task<> CheckInternetReachability();

    /// Starts a server-streaming call. What fails after the start is reported by the stream.
    template<typename Builder>
    Task<NetworkTaskResult<ReaderOf<Builder>>>
    AsyncServerStreamingCallTask(Builder serverRpc, UseConnecting useConnecting, NetworkErrorNotifyRule notifyRule)
    {
        return OpenStream<ReaderOf<Builder>>(std::move(serverRpc), useConnecting, notifyRule);
    }

    /// Starts a client-streaming call. What fails after the start is reported by the stream.
    template<typename Builder>
    Task<NetworkTaskResult<WriterOf<Builder>>>
    AsyncClientStreamingCallTask(Builder serverRpc, UseConnecting useConnecting, NetworkErrorNotifyRule notifyRule)
    {
        return OpenStream<WriterOf<Builder>>(std::move(serverRpc), useConnecting, notifyRule);
    }

private:
    template<typename Stream, typename Builder>
    Task<NetworkTaskResult<Stream>> OpenStream(Builder serverRpc, UseConnecting useConnecting,
                                               NetworkErrorNotifyRule notifyRule)
    {
        const auto started = co_await StartStream(ServerRpc(std::move(serverRpc)), useConnecting, notifyRule);
        if (started.Error)
            co_return {.Error = started.Error};
        co_return {.Result = Make<Stream>(CallOf<Builder>{started.Result})};
    }

    Task<NetworkTaskResult<RpcCall>> StartStream(ServerRpc serverRpc, UseConnecting useConnecting,
                                                 NetworkErrorNotifyRule notifyRule);
    Task<> EnsureToken();
    Ref<NetworkSession> Session() const override;

    Ref<INetworkHandler> networkHandler;
};

} // namespace Verant::Pomlet
