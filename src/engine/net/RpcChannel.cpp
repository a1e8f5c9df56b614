/*
 * Opens a channel through the network library and keeps weak references to the calls it starts, so
 * that shutting down can cancel the ones still in memory. Calls with a stream are listed a second
 * time in a list shared by all channels, which feeds the leak count. Dead entries are swept out
 * whenever a list is added to or counted.
 */
#include "engine/net/RpcChannel.h"

#include "engine/core/Error.h"
#include "engine/net/OnlineParts.h"

namespace Engine {

namespace {

/// The stream calls of every channel, main thread only.
std::vector<Weak<RpcCall>>& StreamCalls()
{
    static std::vector<Weak<RpcCall>> calls;
    return calls;
}

} // namespace

int RpcChannel::LiveStreamCount()
{
    std::erase_if(StreamCalls(), [](const Weak<RpcCall>& call) { return !call; });
    return static_cast<int>(StreamCalls().size());
}

RpcChannel::RpcChannel(const RpcChannelSettings& settings) : wire(Online().OpenChannel(settings)) {}

RpcChannel::~RpcChannel() = default;

Ref<RpcCall> RpcChannel::Start(CallSetup setup)
{
    if (!wire)
        throw Error("The channel is shut down.");
    std::erase_if(calls, [](const Weak<RpcCall>& call) { return !call; });
    const Ref<RpcCall> call = wire->Start(setup);
    calls.emplace_back(call);
    if (setup.method.kind != RpcKind::Unary) {
        std::erase_if(StreamCalls(), [](const Weak<RpcCall>& stream) { return !stream; });
        StreamCalls().emplace_back(call);
    }
    return call;
}

RpcChannelState RpcChannel::State() const
{
    return wire ? wire->State() : RpcChannelState::Shutdown;
}

void RpcChannel::Reconnect()
{
    if (wire)
        wire->Reconnect();
}

void RpcChannel::Shutdown()
{
    wire.reset();
    // The list is emptied before the first cancel, so a cancel that leads back here cannot change
    // the list being walked.
    for (const Weak<RpcCall>& call : std::exchange(calls, {})) {
        if (call)
            call->Cancel();
    }
}

} // namespace Engine
