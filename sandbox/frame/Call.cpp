/*
 * Lets the handler of one request answer its own stream and reach other players' streams by topic.
 * The topics live in backend.listeners, which all calls share under the lock that Context holds
 * for the whole transaction. A broadcast is queued on each outbox at once, while the bells ring
 * only after that lock is let go. Messages already queued are not taken back when Commit fails, so
 * news of a change belongs in AfterSaving.
 */
#include "sandbox/frame/Call.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Texts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Sandbox {

Player Call::Caller()
{
    // Number 0 is also the owner of the shared records in Context, so it must not pass for a
    // player.
    if (state.mid == 0)
        throw std::logic_error("A call without a session has no caller.");
    return {*this, state.mid};
}

void Call::SetHeader(std::string name, std::string value)
{
    state.responseHeaders.emplace_back(std::move(name), std::move(value));
}

void Call::Send(const Message& reply)
{
    state.outbox->Add(Serialize(reply, state.language));
}

void Call::Listen(const std::string& topic)
{
    // Streams that ended leave their entries behind, on whichever topic; this sweep clears them
    // all.
    std::erase_if(backend.listeners, [](const auto& entry) { return entry.second.outbox.expired(); });
    // The language is copied now: a later SpeakIn changes what Send writes, not what broadcasts
    // write to this stream.
    backend.listeners.emplace(topic, Listener{state.outbox, state.mid, state.language});
    state.isListening = true;
}

void Call::StopListening(const std::string& topic)
{
    const auto [first, last] = backend.listeners.equal_range(topic);
    for (auto entry = first; entry != last;) {
        const auto outbox = entry->second.outbox.lock();
        entry = !outbox || outbox == state.outbox ? backend.listeners.erase(entry) : std::next(entry);
    }
}

void Call::StopListening()
{
    std::erase_if(backend.listeners, [this](const auto& entry) {
        const auto outbox = entry.second.outbox.lock();
        return !outbox || outbox == state.outbox;
    });
}

void Call::Broadcast(const std::string& topic, const Message& message)
{
    Deliver(topic, message, 0);
}

void Call::SendTo(const std::string& topic, std::uint64_t mid, const Message& message)
{
    // Deliver takes 0 to mean every listener, so a message for player 0 is dropped here instead of
    // going to all.
    if (mid != 0)
        Deliver(topic, message, mid);
}

std::vector<std::uint64_t> Call::Listeners(const std::string& topic)
{
    std::vector<std::uint64_t> mids;
    for (auto [entry, end] = backend.listeners.equal_range(topic); entry != end; ++entry) {
        const Listener& listener = entry->second;
        if (!listener.outbox.expired() && std::ranges::find(mids, listener.mid) == mids.end())
            mids.push_back(listener.mid);
    }
    return mids;
}

void Call::EndStreams(const std::string& topic, std::uint64_t mid)
{
    // Collected first, because the loop below erases from the table walked here, on every topic of
    // the stream.
    std::vector<std::shared_ptr<Outbox>> ending;
    for (auto [entry, end] = backend.listeners.equal_range(topic); entry != end; ++entry)
        if (const auto outbox = entry->second.outbox.lock(); outbox && entry->second.mid == mid)
            ending.push_back(outbox);
    for (const auto& outbox : ending) {
        outbox->Close();
        std::erase_if(backend.listeners, [&](const auto& entry) { return entry.second.outbox.lock() == outbox; });
    }
}

void Call::EndStreamsOpenedWith(const std::string& tokenDigest)
{
    backend.streams.EndOpenedWith(tokenDigest);
}

void Call::EndStreamsOpenedBy(std::uint64_t mid)
{
    backend.streams.EndOpenedBy(mid);
}

void Call::RetryUnless(bool ready, const Refusal& refusal)
{
    if (ready)
        return;
    if (std::chrono::steady_clock::now() < state.patientUntil)
        throw RequestTooEarly();
    throw refusal;
}

void Call::OnEnd(std::function<void(Call&)> hook)
{
    state.onEnd = std::move(hook);
}

void Call::AfterSaving(std::function<void()> then)
{
    afterSaving.push_back(std::move(then));
}

void Call::Commit()
{
    // If this throws, the callbacks do not run. Context::Commit is not virtual, so a commit
    // through a Context reference would skip them too.
    Context::Commit();
    // The list is emptied before it runs, so a callback that calls AfterSaving adds to the next
    // Commit.
    for (const auto& then : std::exchange(afterSaving, {}))
        then();
}

void Call::Deliver(const std::string& topic, const Message& message, std::uint64_t onlyMid)
{
    // A room of many readers usually speaks few languages: serialise once for each.
    std::map<std::string, std::string> bytesByLanguage;
    for (auto [entry, end] = backend.listeners.equal_range(topic); entry != end; ++entry) {
        const Listener& listener = entry->second;
        const auto outbox = listener.outbox.lock();
        if (!outbox || (onlyMid != 0 && listener.mid != onlyMid))
            continue;
        // Listeners speaking ja, en and ja cost two serialisations.
        auto [bytes, isNew] = bytesByLanguage.try_emplace(listener.language);
        if (isNew)
            bytes->second = Serialize(message, listener.language);
        if (outbox->AddQuietly(bytes->second))
            RingAfterward(outbox);
    }
}

std::string Call::Serialize(const Message& message, const std::string& language) const
{
    // PrepareOutgoing works on a copy, so the caller's message can be prepared again for the next
    // language.
    const auto copy = NewLike(message);
    copy->CopyFrom(message);
    PrepareOutgoing(*copy, language, backend.WebUrl());
    return copy->SerializeAsString();
}

} // namespace Sandbox
