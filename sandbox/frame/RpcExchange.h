#pragma once

#include "sandbox/frame/Call.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Flow.h"
#include "sandbox/frame/Registry.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace Sandbox {

class RpcConnection;

/// Serves one gRPC call from its first request to its status: faults, the token check, the handler and its replies.
/// It waits for the network on no thread: a stream that waits for its client's next request, or that listens, costs
/// its memory alone.
class RpcExchange {
public:
    RpcExchange(Backend& backend, std::shared_ptr<RpcConnection> connection);

    /// Serves the call to its end, and runs its end hook. It throws nothing.
    Flow<> Run();

private:
    /// Returns the status that a fault dictates, or OK. Throws refusals.
    Flow<Engine::RpcStatus> Serve();
    /// The status with which a fault ends the call, or nothing when it lets the call go on.
    std::optional<Engine::RpcStatus> Apply(const Fault& fault);
    Flow<std::optional<std::string>> ReadRequest();
    /// Checks the caller's token, and counts a streaming call as open with it, in one transaction: a sign-out either
    /// comes first and refuses the call, or comes after and ends it.
    void Admit();
    /// Ends a streaming call whose access token has ended, from whichever thread ended the token.
    void EndForEndedToken();
    /// Refuses what the call would do next once its access token has ended.
    void RequireLiveToken() const;
    Flow<> Handle(const std::string& requestBytes, Message& reply);
    Flow<> WriteOutbox();
    /// Runs what the handler asked to run once the call is over.
    void RunEndHook();
    /// Counts the requests read so far as handled, whether the handler took them, refused them or never saw them.
    void Settle();
    bool StreamsRequests() const;
    bool StreamsReplies() const;

    Backend& backend;
    const std::shared_ptr<RpcConnection> connection;
    /// The call's method, which outlives the call's finish for its end hook.
    const std::string path;
    const Handler* handler;
    CallState state;
    std::optional<std::string> lastMessage;
    int requestsRead = 0;
    int requestsSettled = 0;
    /// The call's number among the open streams, 0 for a unary call.
    std::uint64_t openStream = 0;
    std::atomic<bool> tokenEnded = false;
};

} // namespace Sandbox
