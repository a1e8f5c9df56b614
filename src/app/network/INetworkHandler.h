#pragma once

#include "app/localization/ITranslateCaller.h"
#include "app/network/ServerCaller.h"

#include <string>

namespace Verant::Pomlet {

class NetworkSession;

enum class MaintenanceStatus {
    /// No maintenance page is configured, or it did not answer with success.
    None,
    /// The maintenance page answered: the servers are under maintenance.
    Valid,
    /// The probe could not connect.
    Error,
};

/// Whether a server-time call is made with a session.
enum class IsAuth { No, Yes };

/// How every feature reaches the game API. The calls themselves are `ServerCaller`'s.
class INetworkHandler : public virtual ServerCaller, public ITranslateCaller {
public:
    /// Empty until the handler has been pointed at a server.
    virtual Ref<NetworkSession> Session() const = 0;
    virtual const std::string& CurrentServerName() const = 0;

    /// Asks the server entry's maintenance page, behind the connecting indicator. Fails when its address is malformed.
    virtual Task<MaintenanceStatus> CheckMaintenanceAsync() = 0;

    /// Fetches the server time if the clock is stale, and then calls back. A refusal raises no popup and goes to
    /// `errorCallback`; a lost connection ends on the title, as any call's does.
    virtual void UpdateTimeAsync(Callback<> callback, NetworkErrorCallback errorCallback,
                                 IsAuth isAuth = IsAuth::No) = 0;

    /// Makes the translation call, showing an error at once.
    Task<std::optional<std::string>> TranslateAsync(::translate::TranslateRequest request) final;
};

} // namespace Verant::Pomlet
