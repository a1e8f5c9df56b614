#pragma once

#include "engine/net/RpcStatus.h"
#include "sandbox/frame/Context.h"

#include <memory>

namespace Sandbox {

class Outbox;

/// What lasts from the start of a gRPC call to its end, over all of its requests.
struct CallState {
    /// The signed-in caller; 0 in calls that need no session.
    std::uint64_t mid = 0;
    /// The language of the reply's texts.
    std::string language;
    Engine::RpcHeaders responseHeaders;
    std::shared_ptr<Outbox> outbox;
    bool isListening = false;
};

/// The transaction in which one request is handled.
class Call : public Context {
public:
    Call(Backend& sharedBackend, CallState& callState) : Context(sharedBackend), state(callState) {}

    /// The signed-in player. Calls named NoAuth have none.
    Player Caller();

    /// Short for `Caller().State<T>(key)`.
    template<typename T>
    T& State(const std::string& key = {})
    {
        return Caller().State<T>(key);
    }

    /// Sets the language of the answer, which is otherwise the caller's.
    void SpeakIn(std::string language) { state.language = std::move(language); }

    void SetHeader(std::string name, std::string value);

    /// Sends one message on this call's reply stream.
    void Send(const Message& reply);

    /// Keeps this call's reply stream open for whatever is broadcast on the topic.
    void Listen(const std::string& topic);
    void Broadcast(const std::string& topic, const Message& message);

private:
    std::string Serialize(const Message& message) const;

    CallState& state;
};

} // namespace Sandbox
