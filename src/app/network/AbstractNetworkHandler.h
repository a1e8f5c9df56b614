#pragma once

#include "app/core/ExternalServerDefine.h"
#include "app/network/ErrorPopupParam.h"
#include "app/network/ServerCaller.h"
#include "engine/core/ScopeGuard.h"
#include "engine/reactive/Subject.h"

#include <deque>
#include <optional>

namespace Verant::Pomlet {

class Grpc;
class ILoadingIndicator;
class NetworkSession;

/// The pipeline that every unary call passes through: the token check, the offline popup, the queue with its
/// duplicate test, the connecting indicator, token renewal, and the routing of errors to callers and popups.
class AbstractNetworkHandler : public Object, public virtual ServerCaller {
public:
    using HeaderCallback = Callback<void(const RpcHeaders&)>;

    /// Seconds after a reply within which a repeat of its call is dropped.
    static constexpr double RequestInterval = 0.2;
    static constexpr int MaxReissueCount = 3;

    /// Calls started, on any handler, while one of these results is kept skip the duplicate test and do not wait their
    /// turn.
    static Hold NotCheckDuplicateTemporarily();

    /// The popups that the application is asked to show.
    const Observable<ErrorPopupParam>& ErrorPopupObservable() const { return errorSubject; }

    /// What tells this handler's endpoint in a server entry from that in another.
    virtual std::string ServerName(const ExternalServerDefine::Server& server) const = 0;

    /// Cancels the calls that are waiting, and stops following the session's token.
    void Dispose();

    /// Tells the calls of one game from those of the next: `round` says which game a call made now is of, and none on
    /// the way to the title (`SceneHandler::TitleRound`). A call whose game has ended fails unheard, as the title has
    /// left it behind: no popup, no offer to try again, and its caller is not told.
    void FollowTitleRounds(Callback<std::optional<int>()> round);

    /// A call without the token check.
    template<UnaryBuilder Builder>
    void AsyncNoAuthUnaryCall(Builder serverRpc, Callback<void(const ReplyOf<Builder>&)> callback,
                              NetworkErrorCallback errorCallback, NetworkErrorNotifyRule notifyRule,
                              std::source_location site = std::source_location::current())
    {
        AsyncUnaryCall(std::move(serverRpc), callback, errorCallback, UseConnecting::Yes, notifyRule, TokenCheck::Skip,
                       site);
    }

protected:
    /// `headerCallback` gets the response headers of every reply.
    AbstractNetworkHandler(Ref<ILoadingIndicator> indicator, HeaderCallback headerCallback);

    /// The session whose access token the calls carry, and which renews it.
    virtual Ref<NetworkSession> Session() const = 0;

    static std::string EndpointName(const std::string& name, const std::string& address, bool isSecure);

    /// Shuts the old channel down, cancels the waiting calls and sends later ones on the new channel, which from
    /// now on follows the session's token.
    void ChangeChannel(Ref<Grpc> channel, std::string serverName);

    /// One level of the indicator, or nothing to hold when it is not wanted.
    Task<Hold> HoldConnecting(UseConnecting useConnecting);

    /// Asks for the popup that offers another try or the title screen.
    void RequestOfflinePopup(Callback<> retry);

    /// The game that a call made now is of.
    std::optional<int> CurrentRound() const { return titleRound ? titleRound() : 0; }
    /// Whether the title has left that game behind, so that the failures of its calls are told to nobody.
    bool IsLeftBehind(const std::optional<int>& round) const { return !round || round != CurrentRound(); }

    /// Turns a failure into a popup, a call of `errorCallback`, or both.
    void ErrorHandlingInternal(const std::exception_ptr& error, const NetworkErrorCallback& errorCallback,
                               NetworkErrorNotifyRule notifyRule);

    Ref<Grpc> grpc;
    std::string currentServerName;

private:
    /// A call's place in the queue.
    struct Ticket {
        int number;
        CallToken token;
    };

    void Start(const UnaryRequest& request, TokenCheck tokenCheck) override;
    Task<> SendInTurn(UnaryRequest request);
    Task<> Send(UnaryRequest request, int ticket);
    bool IsDuplicate(const CallToken& token) const;
    bool IsQueued(int ticket) const;
    void Leave(int ticket);
    void ResetQueue();
    void HeaderHandling(const RpcHeaders& headers) const { recvHeader(headers); }

    Task<> ErrorHandling(UnaryRequest request, std::exception_ptr error);
    Task<> RepeatWithNewToken(UnaryRequest request);
    void RouteServerError(const GrpcClientException& error, const NetworkErrorCallback& errorCallback,
                          NetworkErrorNotifyRule notifyRule);

    Ref<ILoadingIndicator> loadingLayer;
    HeaderCallback recvHeader;
    Callback<std::optional<int>()> titleRound;
    ScopedSubscription tokenDisposable;
    Subject<ErrorPopupParam> errorSubject;
    /// The calls on the wire or waiting, in the order they came. The head may be sent.
    std::deque<Ticket> requestQueue;
    int lastTicket = 0;
    std::optional<CallToken> lastRequestToken;
    double lastResponseTime = 0;
};

} // namespace Verant::Pomlet
