#include "sandbox/frame/RequestKeys.h"

namespace Sandbox {

namespace {

/// A key longer than this is no key a client drew, and is not kept.
constexpr std::size_t LongestKey = 64;

bool IsKey(const std::string& key)
{
    return !key.empty() && key.size() <= LongestKey;
}

} // namespace

RequestKeys::Answers& RequestKeys::Of(std::uint64_t callerMid, std::int64_t now)
{
    // Whatever has expired goes whenever the caller calls, so that none holds more than ten minutes of calls.
    Answers& answers = byCaller[callerMid];
    std::erase_if(answers, [now](const auto& entry) { return entry.second.givenAt < now - KeepMilliseconds; });
    return answers;
}

bool RequestKeys::Recall(std::uint64_t callerMid, const std::string& key, std::int64_t now, Message& reply,
                         Engine::RpcHeaders& headers)
{
    if (!IsKey(key))
        return false;
    const std::scoped_lock lock(mutex);
    const Answers& answers = Of(callerMid, now);
    const auto found = answers.find(key);
    if (found == answers.end() || !reply.ParseFromString(found->second.reply))
        return false;
    headers = found->second.headers;
    return true;
}

void RequestKeys::Keep(std::uint64_t callerMid, const std::string& key, std::int64_t now, const Message& reply,
                       const Engine::RpcHeaders& headers)
{
    if (!IsKey(key))
        return;
    const std::scoped_lock lock(mutex);
    Of(callerMid, now)[key] = {reply.SerializeAsString(), headers, now};
}

} // namespace Sandbox
