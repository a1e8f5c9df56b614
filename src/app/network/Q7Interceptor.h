#pragma once

#include "app/Prelude.h"
#include "engine/net/RpcChannel.h"

#include <chrono>
#include <string>

namespace Verant::Pomlet {

/// How much of the traffic goes to the debug log. Messages themselves never do: they hold passwords and tokens.
enum class RpcLogging { Off, Calls };

/// Stands in front of a channel and stamps every call with the bearer token, beside the request key that a state
/// changing call brings along. The answer of a call that changes a copy kept on the device makes the copy forget
/// (`KeptCopy`).
class Q7Interceptor final : public CallInvoker {
public:
    explicit Q7Interceptor(RpcLogging useLog) : logging(useLog) {}

    /// Makes the calls that follow go out on this channel.
    void Attach(Ref<RpcChannel> channel) { next = std::move(channel); }
    void SetAccessToken(std::string token) { accessToken = std::move(token); }
    /// How long a unary call waits for its answer; zero waits as long as it takes.
    void SetAnswerWithin(std::chrono::milliseconds limit) { answerWithin = limit; }

    /// Replaces the call's headers with the one that carries the token, and keeps the request key.
    Ref<RpcCall> Start(CallSetup setup) override;

private:
    RpcLogging logging;
    Ref<RpcChannel> next;
    std::string accessToken;
    std::chrono::milliseconds answerWithin{0};
};

} // namespace Verant::Pomlet
