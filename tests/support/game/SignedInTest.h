#pragma once

#include "support/EngineTest.h"

#include "account/account.client.h"
#include "app/core/TimeUtility.h"
#include "app/network/INetworkHandler.h"
#include "app/network/Q7Interceptor.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"

namespace Verant::Pomlet {

/// Sends every call at once, straight to the sandbox, as the pipeline does while its duplicate test is off.
class DirectNetwork final : public Object, public INetworkHandler {
public:
    explicit DirectNetwork(Q7Interceptor& invoker) : invoker(invoker) {}

    Ref<NetworkSession> Session() const override { return nullptr; }
    const std::string& CurrentServerName() const override { return name; }
    Task<MaintenanceStatus> CheckMaintenanceAsync() override { return CompletedTask(MaintenanceStatus::None); }
    void UpdateTimeAsync(Callback<> callback, NetworkErrorCallback, IsAuth) override { callback(); }

    int sent = 0;

private:
    void Start(const UnaryRequest& request, TokenCheck) override
    {
        ++sent;
        Send(request).Forget();
    }

    Task<> Send(UnaryRequest request)
    {
        try {
            const Ref<RpcMessage> reply = co_await request.serverRpc.Start(invoker)->Read();
            request.callback(reply);
        } catch (const RpcError& error) {
            request.errorCallback(GrpcClientException(error));
        }
    }

    Q7Interceptor& invoker;
    std::string name = "sandbox";
};

/// A player signed in to a sandbox of their own, with the server clock set by it.
class SignedInTest : public EngineTest {
protected:
    SignedInTest()
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        ::account::AccountClient accounts(invoker);
        ::account::SignInRequest request;
        request.set_uid(Await(accounts.NoAuthSignUp({}).Response())->uid());
        invoker.SetAccessToken(Await(accounts.NoAuthSignIn(request).Response())->access_token());
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    void Later(std::chrono::milliseconds span)
    {
        sandbox.AdvanceClock(span);
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    Sandbox::Server sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    Ref<DirectNetwork> network = Make<DirectNetwork>(invoker);
};

} // namespace Verant::Pomlet
