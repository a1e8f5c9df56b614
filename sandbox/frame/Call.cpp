#include "sandbox/frame/Call.h"

#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Texts.h"

namespace Sandbox {

Player Call::Caller()
{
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
    state.outbox->Add(Serialize(reply));
}

void Call::Listen(const std::string& topic)
{
    std::erase_if(backend.listeners, [](const auto& entry) { return entry.second.expired(); });
    backend.listeners.emplace(topic, state.outbox);
    state.isListening = true;
}

void Call::Broadcast(const std::string& topic, const Message& message)
{
    const std::string bytes = Serialize(message);
    for (auto [entry, end] = backend.listeners.equal_range(topic); entry != end; ++entry) {
        if (const auto outbox = entry->second.lock())
            outbox->Add(bytes);
    }
}

std::string Call::Serialize(const Message& message) const
{
    const auto copy = NewLike(message);
    copy->CopyFrom(message);
    PrepareOutgoing(*copy, state.language, backend.WebUrl());
    return copy->SerializeAsString();
}

} // namespace Sandbox
