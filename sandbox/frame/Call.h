#pragma once

#include "engine/net/RpcStatus.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Refusal.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Sandbox {

class Call;
class Outbox;

/// What lasts from the start of a gRPC call to its end, over all of its requests.
struct CallState {
    /// The signed-in caller; 0 in calls that need no session.
    std::uint64_t mid = 0;
    /// The language of the reply's texts.
    std::string language;
    /// The access token that the call came with; empty in calls that need no session.
    std::string accessToken;
    Engine::RpcHeaders responseHeaders;
    std::shared_ptr<Outbox> outbox;
    bool isListening = false;
    /// Runs in a transaction of its own once the call is over, however it ended.
    std::function<void(Call&)> onEnd;
    /// Whether a text of the request being handled was not UTF-8, and was emptied (`Registry::TakeMalformedText`).
    bool malformedText = false;
    /// Until when the request being handled may be handed back to wait for a call that it overtook.
    std::chrono::steady_clock::time_point patientUntil;
};

/// Thrown by `Call::RetryUnless` to have the request handled again a moment later.
struct RequestTooEarly {};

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

    /// Whether a text of the request was not UTF-8 and reaches the handler emptied, as only the calls that asked for
    /// such requests get them.
    bool HeldMalformedText() const { return state.malformedText; }

    /// The access token that the call came with, which `Tokens.h` can end; empty in calls that need no session.
    const std::string& AccessToken() const { return state.accessToken; }

    /// Sets the language of the answer, which is otherwise the caller's.
    void SpeakIn(std::string language) { state.language = std::move(language); }
    /// The language of the answer.
    const std::string& Language() const { return state.language; }

    void SetHeader(std::string name, std::string value);

    /// Sends one message on this call's reply stream.
    void Send(const Message& reply);

    /// Keeps this call's reply stream open for whatever is broadcast on the topic, until the client ends it.
    void Listen(const std::string& topic);
    /// Stops hearing the topic. The stream stays open for the others it listens to and for `Send`.
    void StopListening(const std::string& topic);
    /// Stops hearing every topic.
    void StopListening();

    /// Sends the message to every stream that listens to the topic, each in its own listener's language.
    void Broadcast(const std::string& topic, const Message& message);
    /// Sends the message only to the streams of one player that listen to the topic.
    void SendTo(const std::string& topic, std::uint64_t mid, const Message& message);
    /// The players whose streams listen to the topic, each once, in the order they began to listen.
    std::vector<std::uint64_t> Listeners(const std::string& topic);
    /// Ends the calls of the player's streams that listen to the topic, with the status OK once what they were sent has
    /// gone out. They hear nothing more, of any topic; their end hooks run as ever.
    void EndStreams(const std::string& topic, std::uint64_t mid);

    /// Ends every streaming call that came with the access token of that digest (`Tokens.h`), whoever it was: one that
    /// listens hears nothing more, and one that waits for requests takes none.
    void EndStreamsOpenedWith(const std::string& tokenDigest);
    /// The same for every streaming call of the player's, with whichever token, as when the account closes.
    void EndStreamsOpenedBy(std::uint64_t mid);

    /// For a request that may have overtaken another call that it follows, as a room's first line may overtake the
    /// join whose stream it needs, since calls are served side by side: unless `ready`, the request is handled anew a
    /// moment later, in a transaction of its own, waiting meanwhile on no thread, and once it has waited long enough
    /// `refusal` is thrown. Call it before the handler changes anything, as what it changed in `Memory` would stay
    /// changed.
    void RetryUnless(bool ready, const Refusal& refusal);

    /// Runs `hook` once the call is over, however it ended: its client closed it, its connection dropped, the server
    /// stopped, or the handler threw. It runs as a call of its own for the same caller, after the final status is
    /// sent, so it can change state and broadcast (say, that a player has left a room). A later hook replaces this one.
    void OnEnd(std::function<void(Call&)> hook);

    /// Runs `then` once what the call changed so far is saved, in the same turn: what others are to hear of a change
    /// that a failed save would undo. Nothing runs when the save fails.
    void AfterSaving(std::function<void()> then);
    /// Saves what the call changed, then runs what waited for it.
    void Commit();

private:
    std::string Serialize(const Message& message, const std::string& language) const;
    void Deliver(const std::string& topic, const Message& message, std::uint64_t onlyMid);

    CallState& state;
    std::vector<std::function<void()>> afterSaving;
};

} // namespace Sandbox
