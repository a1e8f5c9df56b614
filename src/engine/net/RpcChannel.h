#pragma once

#include "engine/net/CallInvoker.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

enum class RpcChannelState { Idle, Connecting, Ready, TransientFailure, Shutdown };
enum class RpcSecurity { PlainText, Tls };

/// One of gRPC's channel arguments, such as "grpc.keepalive_time_ms".
struct RpcChannelOption {
    std::string name;
    std::variant<int, std::string> value;

    bool operator==(const RpcChannelOption&) const = default;
};

struct RpcChannelSettings {
    /// "host:port".
    std::string address;
    /// TLS always verifies the server's certificate and name.
    RpcSecurity security = RpcSecurity::PlainText;
    std::vector<RpcChannelOption> options = {};
    /// PEM certificates to trust in place of the system's.
    std::string rootCertificates = {};
};

/// The connection to one gRPC server. It connects on the first call, and again whenever it has to.
/// Calls under way go on when the channel is dropped; `Shutdown` ends them.
class RpcChannel final : public Object, public CallInvoker {
public:
    /// A channel to the server; the network library is opened for it if it was not.
    explicit RpcChannel(const RpcChannelSettings& settings);
    ~RpcChannel() override;

    /// Throws when the channel is shut down or a header cannot travel.
    Ref<RpcCall> Start(CallSetup setup) override;

    RpcChannelState State() const;

    /// After a failure, tries to connect now instead of after the growing pause.
    void Reconnect();

    /// Cancels every call under way and refuses new ones.
    void Shutdown();

    /// How many calls with a stream of requests or replies, of any channel, are still in memory, for finding leaks.
    static int LiveStreamCount();

    /// gRPC's side of a channel, in the network library (OnlineParts.h).
    class Wire;

private:
    /// Null once shut down.
    std::unique_ptr<Wire> wire;
    std::vector<Weak<RpcCall>> calls;
};

} // namespace Engine
