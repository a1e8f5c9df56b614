/*
 * Ties one server entry to a session, a channel and a maintenance address, and publishes the
 * server time. CreateSession replaces all three together, and the other methods work with what it
 * left. Server times come in by two ways, from the session's callback and from the reply in
 * UpdateTimeAsync, and both go out through updateServerTime.
 */
#include "app/network/NetworkHandler.h"

#include "app/core/TimeUtility.h"
#include "app/network/Grpc.h"
#include "engine/net/Fetch.h"
#include "q7system/q7system.client.h"

namespace Verant::Pomlet {

constexpr double MaintenanceProbeSeconds = 10;

NetworkHandler::NetworkHandler(Ref<ILoadingIndicator> indicator, HeaderCallback recvHeader)
    : AbstractNetworkHandler(std::move(indicator), std::move(recvHeader))
{}

void NetworkHandler::CreateSession(const ExternalServerDefine::Server& server, NetworkSession::Stores stores,
                                   Callback<> onChangeLanguage)
{
    const auto publishTime = [this](std::int64_t time) { updateServerTime.OnNext(time); };
    // The session is made before the channel, because the channel below starts with the access
    // token that the session took from the stored account.
    session = Make<NetworkSession>(this, std::move(stores), Callback<void(std::int64_t)>(this, publishTime),
                                   std::move(onChangeLanguage));
    maintenanceUrl = server.MaintenanceUrl();
    const Grpc::Settings settings{
        .apiAddress = server.api, .isSecure = server.secure, .answerWithin = server.AnswerWithin()};
    ChangeChannel(Make<Grpc>(settings, session->AccessToken().Value()), ServerName(server));
}

std::string NetworkHandler::ServerName(const ExternalServerDefine::Server& server) const
{
    return EndpointName(server.name, server.api, server.secure);
}

Task<MaintenanceStatus> NetworkHandler::CheckMaintenanceAsync()
{
    if (maintenanceUrl.empty())
        co_return MaintenanceStatus::None;

    // Held until the coroutine ends, so the hold spans the whole probe and is let go on the
    // throwing path too.
    const Hold connecting = co_await HoldConnecting(UseConnecting::Yes);
    const HttpResponse response = co_await Fetch({.url = maintenanceUrl, .timeoutSeconds = MaintenanceProbeSeconds});
    // The probe reads the page's presence, not its content: an answer with success means
    // maintenance, and a result that is not named here counts as none.
    switch (response.result) {
    case HttpResult::Success:
        co_return MaintenanceStatus::Valid;
    case HttpResult::ConnectionError:
        co_return MaintenanceStatus::Error;
    case HttpResult::InvalidUrl:
        throw Error("The maintenance address \"{0}\" is malformed.", maintenanceUrl);
    default:
        co_return MaintenanceStatus::None;
    }
}

void NetworkHandler::UpdateTimeAsync(Callback<> callback, NetworkErrorCallback errorCallback, IsAuth isAuth)
{
    // With a fresh clock the callback runs before this method returns and no call is made, so
    // callers must be ready for both a prompt and a later callback.
    if (!TimeUtility::Dirty()) {
        callback();
        return;
    }

    // isAuth picks only the server method; both variants go out through the same call below.
    const auto getTime = [isAuth](CallInvoker& invoker) {
        const ::q7system::Q7SystemClient client(invoker);
        return isAuth == IsAuth::Yes ? client.AuthGetServerTime({}) : client.NoAuthGetServerTime({});
    };
    const auto onReply = [this, callback](const ::q7system::ServerTimeReply& reply) {
        // The time is published before the callback runs, so that what the callback starts comes
        // after the update.
        updateServerTime.OnNext(reply.current_time());
        callback();
    };
    AsyncNoAuthUnaryCall(getTime, {this, onReply}, errorCallback, NetworkErrorNotifyRule::Ignore);
}

} // namespace Verant::Pomlet
