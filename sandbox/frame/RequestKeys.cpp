#include "sandbox/frame/RequestKeys.h"

#include "sandbox/frame/Call.h"
#include "sandbox/frame/Refusal.h"
#include "sandbox/frame/Registry.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/state/answer.pb.h"

namespace Sandbox {

namespace {

/// A key longer than this is no key a client drew, and is not kept.
constexpr std::size_t LongestKey = 64;

bool IsKey(const std::string& key)
{
    return !key.empty() && key.size() <= LongestKey;
}

Refusal KeyReused()
{
    return {"RequestKeyReused", "{{この操作はできません|That can't be done right now.|無法執行此操作}}",
            Engine::RpcStatusCode::InvalidArgument};
}

/// A repeat of a call whose answer held a secret that the sandbox no longer has, since it stopped or has let the
/// answer go: the call was carried out, and the player's next try is a call of its own.
Refusal AnswerGone()
{
    return {
        "RequestAnswerGone",
        "{{この操作の結果はもうお返しできません。もう一度お試しください|The server can no longer give the answer to "
        "this. Please try again.|無法再傳回此操作的結果，請再試一次}}"};
}

} // namespace

RequestKeys::KeyedCall::KeyedCall(std::uint64_t caller, std::string requestKey, std::string path,
                                  const Message& message)
    : callerMid(caller), key(std::move(requestKey)), method(std::move(path))
{
    if (!IsKey(key))
        return;
    const RequestSecrets* takeSecrets = Registry::Instance().RequestSecretsOf(method);
    if (!takeSecrets) {
        request = Sign(key, DeterministicBytes(message));
        return;
    }
    const auto without = NewLike(message);
    without->CopyFrom(message);
    secrets = (*takeSecrets)(*without);
    request = Sign(key, DeterministicBytes(*without));
}

namespace {

/// Whether the secrets of a repeat are those that the answer's request carried, which takes as long as a sign-in's
/// check of a password.
bool SameSecrets(const stored::KeptAnswer& answer, const std::string& secrets)
{
    if (answer.secrets_hash().empty() || secrets.empty())
        return answer.secrets_hash().empty() && secrets.empty();
    return SameSecret(HashPassword(secrets, answer.secrets_salt()), answer.secrets_hash());
}

} // namespace

bool RequestKeys::Recall(Call& call, const KeyedCall& keyed, Message& reply, Engine::RpcHeaders& headers)
{
    if (!IsKey(keyed.key))
        return false;
    const auto bytes = call.StoredAnswer(keyed.callerMid, keyed.key, call.Now() - KeepMilliseconds);
    if (!bytes)
        return false;
    stored::KeptAnswer answer;
    if (!answer.ParseFromString(*bytes))
        throw std::runtime_error("A stored answer is damaged.");
    if (answer.method() != keyed.method || answer.request() != keyed.request || !SameSecrets(answer, keyed.secrets))
        throw KeyReused();

    bool parsed = false;
    if (answer.withheld()) {
        const auto whole = Held({keyed.callerMid, keyed.key}, call.Now());
        if (!whole) {
            call.SpeakIn(answer.language()); // A call without a session says its language in its request alone.
            throw AnswerGone();
        }
        parsed = reply.ParseFromString(*whole);
    } else {
        parsed = reply.ParseFromString(answer.reply());
        const AnswerSecrets* secrets = Registry::Instance().AnswerSecretsOf(keyed.method);
        if (parsed && secrets && secrets->restore)
            secrets->restore(call, reply);
    }
    if (!parsed)
        throw std::runtime_error("A stored answer is damaged.");
    headers.clear();
    for (const auto& header : answer.headers())
        headers.emplace_back(header.name(), header.value());
    return true;
}

void RequestKeys::Keep(Call& call, const KeyedCall& keyed, const Message& reply, const Engine::RpcHeaders& headers)
{
    if (!IsKey(keyed.key))
        return;
    stored::KeptAnswer answer;
    answer.set_method(keyed.method);
    answer.set_request(keyed.request);
    answer.set_language(call.Language());
    if (!keyed.secrets.empty()) {
        answer.set_secrets_salt(NewSecret());
        answer.set_secrets_hash(HashPassword(keyed.secrets, answer.secrets_salt()));
    }
    for (const auto& [name, value] : headers) {
        auto& header = *answer.add_headers();
        header.set_name(name);
        header.set_value(value);
    }
    const AnswerSecrets* secrets = Registry::Instance().AnswerSecretsOf(keyed.method);
    if (!secrets) {
        answer.set_reply(reply.SerializeAsString());
    } else if (secrets->restore) {
        const auto without = NewLike(reply);
        without->CopyFrom(reply);
        secrets->withhold(*without);
        answer.set_reply(without->SerializeAsString());
    } else {
        // Memory holds it once the store holds the call's changes, so that a failed save leaves no answer behind.
        answer.set_withheld(true);
        call.AfterSaving([this, callerKey = CallerKey(keyed.callerMid, keyed.key), whole = reply.SerializeAsString(),
                          now = call.Now()] { Hold(callerKey, whole, now); });
    }
    call.StoreAnswer({keyed.callerMid, keyed.key, call.Now(), answer.SerializeAsString()});
}

void RequestKeys::Prune(Database& database, std::int64_t now)
{
    database.EraseAnswersBefore(now - KeepMilliseconds);
    const std::scoped_lock lock(mutex);
    Forget(now);
}

void RequestKeys::Hold(CallerKey callerKey, std::string reply, std::int64_t givenAt)
{
    const std::scoped_lock lock(mutex);
    held[callerKey] = {std::move(reply), givenAt};
    heldByTime.emplace_back(givenAt, std::move(callerKey));
    Forget(givenAt);
}

std::optional<std::string> RequestKeys::Held(const CallerKey& callerKey, std::int64_t now)
{
    const std::scoped_lock lock(mutex);
    Forget(now);
    const auto found = held.find(callerKey);
    return found == held.end() ? std::nullopt : std::optional(found->second.reply);
}

void RequestKeys::Forget(std::int64_t now)
{
    // Oldest first, and only those: the held answers are few, but a crowd may sign in by the thousand.
    while (!heldByTime.empty() &&
           (heldByTime.front().first < now - KeepMilliseconds || heldByTime.size() > HeldAnswers)) {
        const auto& [givenAt, callerKey] = heldByTime.front();
        // A key held anew since has a later time of its own, and stays.
        if (const auto found = held.find(callerKey); found != held.end() && found->second.givenAt == givenAt)
            held.erase(found);
        heldByTime.pop_front();
    }
}

} // namespace Sandbox
