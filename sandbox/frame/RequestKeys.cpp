#include "sandbox/frame/RequestKeys.h"

#include "sandbox/frame/Context.h"
#include "sandbox/state/answers.pb.h"

namespace Sandbox {

namespace {

/// The record of a player's answers; with a key of its own it starts empty, whatever the sample world says.
constexpr const char* RecordKey = "request-keys";
/// A key longer than this is no key a client drew, and is not kept.
constexpr std::size_t LongestKey = 64;

} // namespace

RequestKeys::RequestKeys(Context& owningContext, std::uint64_t callerMid, std::string requestKey)
    : context(owningContext), mid(callerMid), key(requestKey.size() <= LongestKey ? std::move(requestKey) : "")
{}

stored::Answers& RequestKeys::Answers()
{
    // Callers without a session share one record; their keys are random, so one never meets another's.
    stored::Answers& answers =
        mid == 0 ? context.Shared<stored::Answers>(RecordKey) : Player(context, mid).State<stored::Answers>(RecordKey);
    const std::int64_t oldest = context.Now() - KeepMilliseconds;
    // Whatever has expired goes whenever the record is read, so that it never holds more than ten minutes of calls.
    for (auto entry = answers.mutable_by_key()->begin(); entry != answers.mutable_by_key()->end();) {
        if (entry->second.given_at() < oldest)
            entry = answers.mutable_by_key()->erase(entry);
        else
            ++entry;
    }
    return answers;
}

bool RequestKeys::Recall(Message& reply, Engine::RpcHeaders& headers)
{
    if (key.empty())
        return false;
    const auto& answers = Answers().by_key();
    const auto found = answers.find(key);
    if (found == answers.end())
        return false;
    if (!reply.ParseFromString(found->second.reply()))
        return false;
    headers.clear();
    for (const stored::Header& header : found->second.headers())
        headers.emplace_back(header.name(), header.value());
    return true;
}

void RequestKeys::Keep(const Message& reply, const Engine::RpcHeaders& headers)
{
    if (key.empty())
        return;
    stored::Answer& answer = (*Answers().mutable_by_key())[key];
    answer.set_reply(reply.SerializeAsString());
    answer.set_given_at(context.Now());
    answer.clear_headers();
    for (const auto& [name, value] : headers) {
        stored::Header& header = *answer.add_headers();
        header.set_name(name);
        header.set_value(value);
    }
}

} // namespace Sandbox
