#pragma once

#include "support/EngineTest.h"
#include "support/game/DirectNetwork.h"
#include "support/game/SignUp.h"

#include "account/account.client.h"
#include "app/core/TimeUtility.h"
#include "app/network/GrpcClientException.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"

#include <string>

namespace Verant::Pomlet {

/// A player signed in to a sandbox of their own, with the server clock set by it.
class SignedInTest : public EngineTest {
protected:
    /// A newcomer with `{.newcomers = true}`, who starts at the tutorial; furnished otherwise.
    explicit SignedInTest(Sandbox::Options options = {}) : sandbox(std::move(options))
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        SignUpAnew(*this, invoker);
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    /// Waits for a call's answer and gives it; a refusal throws `RpcError`.
    auto Reply(const auto& call) { return Await(call.Response()); }

    /// The words of the server's refusal of a call, or "none" when it was answered.
    std::string RefusalOf(const auto& call)
    {
        try {
            Reply(call);
            return "none";
        } catch (const RpcError& error) {
            return GrpcClientException(error).StatusMessage();
        }
    }

    void Later(std::chrono::milliseconds span)
    {
        sandbox.AdvanceClock(span);
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    /// Moves the servers' clock to a moment of the test's choosing, from which it runs on. A test that steps the
    /// clock by minutes starts at noon, so that it never crosses the device's midnight.
    void SetTime(DateTime utc)
    {
        sandbox.SetTime(utc.UnixMilliseconds());
        TimeUtility::UpdateServerTime(sandbox.Now());
    }

    Sandbox::Server sandbox;
    Q7Interceptor invoker{RpcLogging::Off};
    Ref<DirectNetwork> network = Make<DirectNetwork>(invoker);
};

} // namespace Verant::Pomlet
