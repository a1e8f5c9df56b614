#pragma once

#include "app/network/INetworkHandler.h"
#include "app/network/Q7Interceptor.h"

namespace Verant::Pomlet {

/// Sends every call at once, straight to a server, as the pipeline does while its duplicate test is off: no queue, no
/// indicator, no popup. For tests of what a handler does with replies and errors; `SignedInTest` has one.
class DirectNetwork final : public Object, public INetworkHandler {
public:
    explicit DirectNetwork(Q7Interceptor& invoker) : invoker(invoker) {}

    Ref<NetworkSession> Session() const override { return nullptr; }
    const std::string& CurrentServerName() const override { return name; }
    Task<MaintenanceStatus> CheckMaintenanceAsync() override;
    void UpdateTimeAsync(Callback<> callback, NetworkErrorCallback errorCallback, IsAuth isAuth) override;

    /// How many calls have been started.
    int sent = 0;

private:
    void Start(const UnaryRequest& request, TokenCheck tokenCheck) override;
    Task<> Send(UnaryRequest request);

    Q7Interceptor& invoker;
    std::string name = "sandbox";
};

} // namespace Verant::Pomlet
