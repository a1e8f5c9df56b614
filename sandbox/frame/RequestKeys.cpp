#include "sandbox/frame/RequestKeys.h"

#include "sandbox/frame/Refusal.h"

namespace Sandbox {

namespace {

/// A key longer than this is no key a client drew, and is not kept.
constexpr std::size_t LongestKey = 64;

bool IsKey(const std::string& key)
{
    return !key.empty() && key.size() <= LongestKey;
}

} // namespace

RequestKeys::KeyedCall::KeyedCall(std::uint64_t caller, std::string requestKey, std::string path,
                                  const Message& message)
    : callerMid(caller),
      key(std::move(requestKey)),
      method(std::move(path)),
      request(IsKey(key) ? DeterministicBytes(message) : std::string())
{}

RequestKeys::Answers& RequestKeys::Of(std::uint64_t callerMid, std::int64_t now)
{
    // Whatever has expired goes whenever the caller calls, so that none holds more than ten minutes of calls. Only
    // those go, oldest first: a caller may make thousands of calls in ten minutes, and each would look at them all.
    Answers& answers = byCaller[callerMid];
    auto& byTime = answers.keysByTime;
    for (auto oldest = byTime.begin(); oldest != byTime.end() && oldest->first < now - KeepMilliseconds;) {
        // A key answered anew since has a later time of its own, and stays.
        const auto answer = answers.byKey.find(oldest->second);
        if (answer != answers.byKey.end() && answer->second.givenAt == oldest->first)
            answers.byKey.erase(answer);
        oldest = byTime.erase(oldest);
    }
    return answers;
}

bool RequestKeys::Recall(const KeyedCall& call, std::int64_t now, Message& reply, Engine::RpcHeaders& headers)
{
    if (!IsKey(call.key))
        return false;
    const std::scoped_lock lock(mutex);
    const auto& answers = Of(call.callerMid, now).byKey;
    const auto found = answers.find(call.key);
    if (found == answers.end())
        return false;
    const Answer& answer = found->second;
    if (answer.method != call.method || answer.request != call.request) {
        throw Refusal("RequestKeyReused", "{{この操作はできません|That can't be done right now.|無法執行此操作}}",
                      Engine::RpcStatusCode::InvalidArgument);
    }
    if (!reply.ParseFromString(answer.reply))
        return false;
    headers = answer.headers;
    return true;
}

void RequestKeys::Keep(const KeyedCall& call, std::int64_t now, const Message& reply, const Engine::RpcHeaders& headers)
{
    if (!IsKey(call.key))
        return;
    const std::scoped_lock lock(mutex);
    Answers& answers = Of(call.callerMid, now);
    answers.byKey[call.key] = {call.method, call.request, reply.SerializeAsString(), headers, now};
    answers.keysByTime.emplace(now, call.key);
}

} // namespace Sandbox
