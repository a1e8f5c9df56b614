#pragma once

#include "app/network/AbstractNetworkHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/network/NetworkSession.h"

#include <cstdint>

namespace Verant::Pomlet {

/// The one object through which the game talks to its API server: the call pipeline on that server's channel, the
/// account session, the server time and the maintenance probe. It needs `CreateSession` before its first call.
class NetworkHandler final : public AbstractNetworkHandler, public INetworkHandler {
public:
    NetworkHandler(Ref<ILoadingIndicator> indicator, HeaderCallback recvHeader);

    /// Every server time that a reply tells, in Unix milliseconds.
    const Observable<std::int64_t>& UpdateServerTimeObservable() const { return updateServerTime; }

    /// Points the handler at a server entry, with a new channel and a new session.
    void CreateSession(const ExternalServerDefine::Server& server, NetworkSession::Stores stores,
                       Callback<> onChangeLanguage);

    std::string ServerName(const ExternalServerDefine::Server& server) const override;

    Ref<NetworkSession> Session() const override { return session; }
    const std::string& CurrentServerName() const override { return currentServerName; }
    Task<MaintenanceStatus> CheckMaintenanceAsync() override;
    void UpdateTimeAsync(Callback<> callback, NetworkErrorCallback errorCallback, IsAuth isAuth = IsAuth::No) override;

private:
    Ref<NetworkSession> session;
    std::string maintenanceUrl;
    Subject<std::int64_t> updateServerTime;
};

} // namespace Verant::Pomlet
