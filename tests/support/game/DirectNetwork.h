#pragma once

#include "app/network/INetworkHandler.h"
#include "app/network/Q7Interceptor.h"
#include "sandbox/Server.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

/// Sends every call at once, straight to a server, as the pipeline does once it has let a call through: no queue, no
/// indicator, no popup. For tests of what a handler does with replies and errors.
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

/// A fresh sandbox in this process and a new player signed in to it, whose calls go straight to it.
class DirectNetworkTest : public Engine::EngineTest {
protected:
    DirectNetworkTest();

    Sandbox::Server sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    Ref<DirectNetwork> network = Make<DirectNetwork>(invoker);
};

} // namespace Verant::Pomlet
