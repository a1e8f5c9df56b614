#pragma once

#include "engine/net/RpcStatus.h"
#include "sandbox/frame/Messages.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Sandbox {

/// The answers that the sandbox gave to unary calls which carried a request key, kept per caller for ten minutes of
/// its clock, so that a call repeated under its key (a client's retry after a lost answer) gets the first answer and
/// is not carried out twice. An answer belongs to its caller, its key, its method and its request: the same key on
/// another method or with another request is refused, never answered with what another call was told. An answer is
/// kept once what its call changed has been saved; calls without a key, and refused calls, which changed nothing, are
/// served as ever. They are held in memory only: an answer may carry a token or a password, which the sandbox never
/// stores in the clear.
class RequestKeys {
public:
    static constexpr const char* Header = "q7-request-key";
    static constexpr std::int64_t KeepMilliseconds = 10 * 60 * 1000;

    /// One call under a key. `callerMid` is 0 for calls without a session; an empty key has no answer.
    struct KeyedCall {
        std::uint64_t callerMid = 0;
        std::string key;
        std::string method;
        /// The request as the handler reads it, serialised the same way whatever order its maps came in.
        std::string request;

        KeyedCall() = default;
        KeyedCall(std::uint64_t callerMid, std::string key, std::string method, const Message& request);
    };

    /// Puts the answer given before to this call into `reply` and `headers`, and says whether there was one. Throws a
    /// `Refusal` when the caller's key was used for another method or another request.
    bool Recall(const KeyedCall& call, std::int64_t now, Message& reply, Engine::RpcHeaders& headers);

    /// Keeps the answer of a call that has just been carried out and saved, unless it carries no key.
    void Keep(const KeyedCall& call, std::int64_t now, const Message& reply, const Engine::RpcHeaders& headers);

private:
    struct Answer {
        std::string method;
        std::string request;
        std::string reply; // As the handler left it, before its texts were put into the caller's language.
        Engine::RpcHeaders headers;
        std::int64_t givenAt = 0;
    };
    /// One caller's answers by key, and their keys in the order they expire.
    struct Answers {
        std::map<std::string, Answer> byKey;
        std::multimap<std::int64_t, std::string> keysByTime;
    };

    /// The caller's answers, without those that have expired.
    Answers& Of(std::uint64_t callerMid, std::int64_t now);

    std::mutex mutex;
    std::map<std::uint64_t, Answers> byCaller;
};

} // namespace Sandbox
