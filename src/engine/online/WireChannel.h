#pragma once

// Private to the network and web library.

#include "engine/net/OnlineParts.h"

namespace grpc {
class Channel;
}

namespace Engine {

/// A channel over gRPC.
class WireChannel final : public RpcChannel::Wire {
public:
    explicit WireChannel(const RpcChannelSettings& settings);
    ~WireChannel() override;

    Ref<RpcCall> Start(const CallSetup& setup) override;
    RpcChannelState State() const override;
    void Reconnect() override;

private:
    std::shared_ptr<grpc::Channel> channel;
};

} // namespace Engine
