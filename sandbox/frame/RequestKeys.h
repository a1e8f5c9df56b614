#pragma once

#include "engine/net/RpcStatus.h"
#include "sandbox/frame/Messages.h"

#include <cstdint>
#include <string>

namespace stored {
class Answer;
class Answers;
} // namespace stored

namespace Sandbox {

class Context;

/// The answers that the sandbox gave to unary calls which carried a request key, kept per caller for ten minutes of
/// its clock, so that a call repeated under its key (a client's retry after a lost answer) gets the first answer and
/// is not carried out twice. The answer is stored in the transaction of the call itself: it is saved if and only if
/// what the call changed is. Calls without a key, and refused calls, which changed nothing, are served as ever.
class RequestKeys {
public:
    static constexpr const char* Header = "q7-request-key";
    static constexpr std::int64_t KeepMilliseconds = 10 * 60 * 1000;

    /// `callerMid` is 0 for a call without a session; `key` is empty when the call carries none.
    RequestKeys(Context& context, std::uint64_t callerMid, std::string key);

    /// Puts the answer given before under this key into `reply` and `headers`, and says whether there was one.
    bool Recall(Message& reply, Engine::RpcHeaders& headers);

    /// Keeps the answer of the call that has just been carried out, unless it carries no key.
    void Keep(const Message& reply, const Engine::RpcHeaders& headers);

private:
    /// The caller's answers, without those that have expired.
    stored::Answers& Answers();

    Context& context;
    std::uint64_t mid;
    std::string key;
};

} // namespace Sandbox
