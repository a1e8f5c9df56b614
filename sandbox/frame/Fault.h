#pragma once

#include "engine/net/RpcStatus.h"
#include "sandbox/frame/Messages.h"

#include <chrono>
#include <limits>
#include <string>

namespace Sandbox {

class Refusal;

/// One way to misbehave, for `Server::Inject`. It strikes the next matching call once, unless `After` or `Times`
/// say otherwise: `Fault::Status(RpcStatusCode::Unknown).After(1).Times(2)`.
struct Fault {
    enum class Effect { None, Status, Reply, Header, Delay, Hold, Drop, Garble, CutShort };

    /// Fails a gRPC call with a bare status.
    static Fault Status(Engine::RpcStatusCode code, std::string detail = {});
    /// Fails a gRPC call with the game's error JSON.
    static Fault Refuse(const Refusal& refusal);
    static Fault Refuse(std::string messageCode, const std::string& message);
    /// Answers a gRPC call with this message without running its handler.
    static Fault Reply(const Message& reply);
    /// Adds a response header to an otherwise ordinary answer.
    static Fault Header(std::string name, std::string value);
    /// Answers an HTTP request with a status and headers alone.
    static Fault HttpStatus(int status, Engine::RpcHeaders headers = {});
    /// Waits, in real time, before answering.
    static Fault Delay(std::chrono::milliseconds duration);
    /// Waits for `Server::Release` before answering.
    static Fault Hold();
    /// Breaks the connection without an answer.
    static Fault Drop();
    /// Answers with damaged bytes.
    static Fault Garble();
    /// Breaks the connection halfway through an HTTP body.
    static Fault CutShort();

    /// Lets the handler run and its changes be saved, and then loses the answer as this fault says: a status
    /// (`Unknown`, which a client tries again, or any other) or a dropped connection. A streaming call is struck once
    /// its first request has been handled, and what it would have gone on to say or hear is lost.
    /// `Fault::Status(RpcStatusCode::Unknown).AfterHandling()`.
    Fault AfterHandling() const;

    /// Waits for `Server::Release` before it strikes, so that a test can have the game hear other things while the
    /// call is on its way, and then fail it: `Fault::Status(RpcStatusCode::Unavailable).Held()`.
    Fault Held() const;

    /// Lets that many matching calls pass first.
    Fault After(int calls) const;
    Fault Times(int calls) const;
    Fault Always() const { return Times(std::numeric_limits<int>::max()); }

    Effect effect = Effect::None;
    Engine::RpcStatus status = {};
    int httpStatus = 0;
    std::string replyBytes = {};
    Engine::RpcHeaders headers = {};
    std::chrono::milliseconds delay = {};
    int callsToSkip = 0;
    int callsToStrike = 1;
    bool afterHandling = false;
    bool held = false;
};

} // namespace Sandbox
