#pragma once

#include "engine/net/RpcStatus.h"
#include "sandbox/frame/Messages.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Sandbox {

class Call;
class Database;

/// The answers that the sandbox gave to unary calls which carried a request key, kept per caller for ten minutes of
/// its clock, so that a call repeated under its key (a client's retry after a lost answer) gets the first answer and
/// is not carried out twice, also after the sandbox was stopped or killed and started again on its store. An answer
/// belongs to its caller, its key, its method and its request: the same key on another method or with another request
/// is refused, never answered with what another call was told.
///
/// An answer is stored with what its call changed, in the same write, so that the store holds both or neither; calls
/// without a key, and refused calls, which changed nothing, are served as ever. An answer that carries a secret (a
/// token, a uid) is stored without it, as the method's `AnswerSecrets` say: where what the sandbox keeps gives the
/// secret again, a repeat is answered whole; where nothing does (a token, stored as its digest alone), the answer is
/// held in memory, a bounded number of them, and a repeat that finds it gone is refused, never carried out again. A
/// secret that the request carries (a password, as the method's `RequestSecrets` say) is kept only under the slow
/// salted hash of the accounts' passwords, so that whoever reads the store tests a guess of it no faster than there.
class RequestKeys {
public:
    static constexpr const char* Header = "q7-request-key";
    static constexpr std::int64_t KeepMilliseconds = 10 * 60 * 1000;
    /// At most this many answers with a secret are held in memory, the oldest going first: the sign-ins and token
    /// renewals of some ten minutes at a pace far beyond any crowd's.
    static constexpr std::size_t HeldAnswers = 2048;

    /// One call under a key. `callerMid` is 0 for calls without a session; an empty key has no answer.
    struct KeyedCall {
        std::uint64_t callerMid = 0;
        std::string key;
        std::string method;
        /// The request as the handler reads it, without the secrets that it carries (`RequestSecrets`), serialised
        /// the same way whatever order its maps came in, and signed with the key.
        std::string request;
        /// The secrets that it carries, such as a password, which the store keeps only under a slow salted hash.
        std::string secrets;

        KeyedCall() = default;
        KeyedCall(std::uint64_t callerMid, std::string key, std::string method, const Message& request);
    };

    /// Puts the answer given before to this call into `reply` and `headers`, and says whether there was one. Throws a
    /// `Refusal` when the caller's key was used for another method or another request, or when the answer carried a
    /// secret that the sandbox no longer holds.
    bool Recall(Call& call, const KeyedCall& keyed, Message& reply, Engine::RpcHeaders& headers);

    /// Has the call's `Commit` store its answer with what it changed, unless it carries no key.
    void Keep(Call& call, const KeyedCall& keyed, const Message& reply, const Engine::RpcHeaders& headers);

    /// Lets go of the answers that have expired, in the store and in memory. Call it inside a transaction.
    void Prune(Database& database, std::int64_t now);

private:
    using CallerKey = std::pair<std::uint64_t, std::string>;
    /// An answer with a secret, whole, as the handler left it.
    struct HeldAnswer {
        std::string reply;
        std::int64_t givenAt = 0;
    };

    void Hold(CallerKey callerKey, std::string reply, std::int64_t givenAt);
    /// The held answer, without those that have expired.
    std::optional<std::string> Held(const CallerKey& callerKey, std::int64_t now);
    void Forget(std::int64_t now);

    std::mutex mutex;
    std::map<CallerKey, HeldAnswer> held;
    /// The keys of `held` in the order they were kept.
    std::deque<std::pair<std::int64_t, CallerKey>> heldByTime;
};

} // namespace Sandbox
