#include "app/network/AbstractNetworkHandler.h"

#include "app/core/layer/ILoadingIndicator.h"
#include "app/network/Grpc.h"
#include "app/network/NetworkPopups.h"
#include "app/network/NetworkSession.h"
#include "engine/async/Wait.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Reachability.h"
#include "engine/net/RpcError.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr int SecondsPerRenewal = 2;

/// One switch for the game API's handler and the chat's. Flows that turn it off may nest (the first load pages the
/// creature list, a token may be renewed meanwhile), so it is on again only when the last of them has ended.
struct ContinuousCheck {
    int holds = 0;

    bool IsOn() const { return holds == 0; }
};

std::optional<RpcError> AsStatusError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RpcError& failure) {
        return failure;
    } catch (...) {
        return std::nullopt;
    }
}

GrpcClientException Cancellation(const ServerRpc& serverRpc)
{
    return GrpcClientException({-1, GrpcClientException::CancelCode, Format("canceled:{0}", serverRpc.Name())});
}

} // namespace

AbstractNetworkHandler::AbstractNetworkHandler(Ref<ILoadingIndicator> indicator, HeaderCallback headerCallback)
    : loadingLayer(std::move(indicator)), recvHeader(std::move(headerCallback))
{}

Hold AbstractNetworkHandler::NotCheckDuplicateTemporarily()
{
    ++Global<ContinuousCheck>().holds;
    return Hold([] {
        if (ContinuousCheck* check = FindGlobal<ContinuousCheck>(); check && check->holds > 0)
            --check->holds;
    });
}

void AbstractNetworkHandler::Dispose()
{
    ResetQueue();
    tokenDisposable.Dispose();
}

void AbstractNetworkHandler::FollowTitleRounds(Callback<std::optional<int>()> round)
{
    titleRound = std::move(round);
}

std::string AbstractNetworkHandler::EndpointName(const std::string& name, const std::string& address, bool isSecure)
{
    return Format("{0}:{1}:{2}", name, address, isSecure ? "True" : "False");
}

void AbstractNetworkHandler::ChangeChannel(Ref<Grpc> channel, std::string serverName)
{
    if (grpc)
        grpc->Shutdown();
    ResetQueue();
    grpc = std::move(channel);
    currentServerName = std::move(serverName);
    tokenDisposable = Session()->AccessToken().Subscribe(grpc.Get(), &Grpc::UpdateAccessToken);
}

Task<Hold> AbstractNetworkHandler::HoldConnecting(UseConnecting useConnecting)
{
    return useConnecting == UseConnecting::Yes ? loadingLayer->HoldLoading() : Task<Hold>();
}

void AbstractNetworkHandler::RequestOfflinePopup(Callback<> retry)
{
    errorSubject.OnNext(NetworkPopups::Offline(std::move(retry)));
}

void AbstractNetworkHandler::Start(const UnaryRequest& given, TokenCheck tokenCheck)
{
    UnaryRequest request = given;
    // A repeat with a renewed token stays of the game that the call was first made in.
    if (request.repeatCount == 0)
        request.round = CurrentRound();
    const auto send = [this, request] { SendInTurn(request).Forget(); };
    const auto fail = [this, request](std::exception_ptr error) { ErrorHandling(request, std::move(error)).Forget(); };
    if (tokenCheck == TokenCheck::Skip)
        send();
    else
        Session()->ReissueToken({this, send}, {this, fail});
}

Task<> AbstractNetworkHandler::SendInTurn(UnaryRequest request)
{
    if (!Reachability::Get().IsOnline()) {
        if (IsLeftBehind(request.round)) {
            Log::Info("A call that the title left behind finds the device offline, and is not made.");
            co_return;
        }
        request.useConnecting = UseConnecting::Yes;
        request.notifyRule = NetworkErrorNotifyRule::OpenTiming;
        RequestOfflinePopup({this, [this, request] { SendInTurn(request).Forget(); }});
        co_return;
    }

    const bool takesTurns = Global<ContinuousCheck>().IsOn();
    if (takesTurns && IsDuplicate(request.serverRpc.Token())) {
        request.errorCallback(Cancellation(request.serverRpc));
        co_return;
    }

    const int ticket = ++lastTicket;
    requestQueue.push_back({ticket, request.serverRpc.Token()});
    const ScopeGuard leave([this, ticket] { Leave(ticket); });
    while (takesTurns && IsQueued(ticket) && requestQueue.front().number != ticket)
        co_await Yield();

    if (IsQueued(ticket))
        co_await Send(std::move(request), ticket);
    else
        request.errorCallback(Cancellation(request.serverRpc));
}

Task<> AbstractNetworkHandler::Send(UnaryRequest request, int ticket)
{
    lastRequestToken = requestQueue.front().token;
    Hold connecting = co_await HoldConnecting(request.useConnecting);
    std::exception_ptr failure;
    try {
        const Grpc::UnaryReply reply = co_await grpc->AsyncUnaryCall(request.serverRpc);
        HeaderHandling(reply.headers);
        connecting.Release();
        Leave(ticket);
        lastResponseTime = Time::Real();
        request.callback(reply.message);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    connecting.Release();
    co_await ErrorHandling(std::move(request), failure);
}

bool AbstractNetworkHandler::IsDuplicate(const CallToken& token) const
{
    const bool repeatsLastCall = token == lastRequestToken && Time::Real() - lastResponseTime < RequestInterval;
    return repeatsLastCall || std::ranges::count(requestQueue, token, &Ticket::token) > 0;
}

bool AbstractNetworkHandler::IsQueued(int ticket) const
{
    return std::ranges::count(requestQueue, ticket, &Ticket::number) > 0;
}

void AbstractNetworkHandler::Leave(int ticket)
{
    std::erase_if(requestQueue, [ticket](const Ticket& queued) { return queued.number == ticket; });
}

void AbstractNetworkHandler::ResetQueue()
{
    requestQueue.clear();
    lastRequestToken.reset();
}

Task<> AbstractNetworkHandler::ErrorHandling(UnaryRequest request, std::exception_ptr error)
{
    // Nothing of a call that the title left behind is told, and the calls of the game that goes on keep their turns.
    if (IsLeftBehind(request.round)) {
        Log::Info("A call that the title left behind failed, and is not told: {0}", DescribeError(error));
        return {};
    }
    // The session's count starts again with every new token, so the call needs a limit of its own.
    const auto status = AsStatusError(error);
    if (status && status->Code() == RpcStatusCode::Unauthenticated && Session()->ReissueCount() < MaxReissueCount &&
        request.repeatCount < MaxReissueCount)
        return RepeatWithNewToken(std::move(request));

    // A call that the game cut short itself, as a channel shut down for a reconnection cuts those under way, is for
    // whoever cut it to speak for: its caller hears that it was cancelled, and the player is told of no failure.
    if (status && status->Code() == RpcStatusCode::Cancelled) {
        request.errorCallback(Cancellation(request.serverRpc));
        return {};
    }
    requestQueue.clear();
    lastResponseTime = Time::Real();
    ErrorHandlingInternal(error, request.errorCallback, request.notifyRule);
    return {};
}

Task<> AbstractNetworkHandler::RepeatWithNewToken(UnaryRequest request)
{
    Session()->ReissueTokenIncrement(request.serverRpc.ReplyType());
    const Task<Hold> connecting = HoldConnecting(UseConnecting::Yes);
    // Each renewal stores a new token, which starts the session's count again; a call that is refused again and again
    // goes by its own count, so that it waits 2, 4 and 6 s and the server is not asked every 2 s.
    const int renewals = std::max({1, Session()->ReissueCount(), request.repeatCount + 1});
    co_await Delay(SecondsPerRenewal * renewals);
    (co_await connecting).Release();

    // Forgetting the call itself keeps the repeat from being dropped as its own duplicate. The calls that wait their
    // turn meanwhile stay in line: each is refused and renewed on its own if it went with the old token.
    const auto own = request.serverRpc.Token();
    std::erase_if(requestQueue, [&own](const Ticket& queued) { return queued.token == own; });
    lastRequestToken.reset();
    ++request.repeatCount;
    Start(request, TokenCheck::Check);
}

void AbstractNetworkHandler::ErrorHandlingInternal(const std::exception_ptr& error,
                                                   const NetworkErrorCallback& errorCallback,
                                                   NetworkErrorNotifyRule notifyRule)
{
    Log::Warning("A server call failed. {0}", DescribeError(error));
    if (const auto status = AsStatusError(error))
        RouteServerError(GrpcClientException(*status), errorCallback, notifyRule);
    else
        errorSubject.OnNext(NetworkPopups::ClientFailure(NetworkPopups::ResultCode(error)));
}

void AbstractNetworkHandler::RouteServerError(const GrpcClientException& error,
                                              const NetworkErrorCallback& errorCallback,
                                              NetworkErrorNotifyRule notifyRule)
{
    const std::string& code = error.StatusMessage();
    // A failure the game cannot read, the server's own and a session that is over end on the title whatever the caller
    // asked for: the caller is not told, since the scene it belongs to is being left.
    if (code == GrpcClientException::ParseErrorCode || code == GrpcClientException::SystemErrorCode) {
        errorSubject.OnNext(NetworkPopups::ServerFailure(error.StatusCode()));
    } else if (code == GrpcClientException::AccessTokenErrorCode) {
        errorSubject.OnNext({.message = error.Message(), .returnTitle = true});
    } else if (notifyRule == NetworkErrorNotifyRule::CloseTiming) {
        const auto tellCaller = [errorCallback, error] { errorCallback(error); };
        errorSubject.OnNext({.onClose = {this, tellCaller}, .message = error.Message()});
    } else {
        if (notifyRule == NetworkErrorNotifyRule::OpenTiming)
            errorSubject.OnNext({.message = error.Message()});
        errorCallback(error);
    }
}

} // namespace Verant::Pomlet
