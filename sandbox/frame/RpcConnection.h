#pragma once

#include "engine/net/RpcStatus.h"

#include <grpcpp/generic/async_generic_service.h>

#include <optional>
#include <string>

namespace Sandbox {

/// The wire side of one incoming gRPC call, with blocking operations for the thread that serves it.
class RpcConnection {
public:
    RpcConnection() = default;
    RpcConnection(const RpcConnection&) = delete;
    RpcConnection& operator=(const RpcConnection&) = delete;
    ~RpcConnection();

    /// Waits for the next call; false once the server is shutting down.
    bool Accept(grpc::AsyncGenericService& service, grpc::ServerCompletionQueue& arrivals);

    const std::string& Path() const { return context.method(); }
    std::string Authorization() const { return Header("authorization"); }
    /// The value of a request header, by its name in lower case; empty when the call has none.
    std::string Header(const std::string& name) const;
    int ClientPort() const;

    /// The next request; nothing once the client has sent its last or has gone.
    std::optional<std::string> Read();

    /// Headers can be added until the first write.
    void AddHeaders(const Engine::RpcHeaders& headers);
    void Write(const std::string& bytes);

    /// Ends the call, with a last message if there is one.
    void Finish(const Engine::RpcStatus& status, const std::optional<std::string>& lastMessage = {});

    /// Whether the call has ended, from either side.
    bool IsOver();

private:
    /// Waits for the one operation under way and tells whether it succeeded.
    bool Await();

    grpc::CompletionQueue queue;
    grpc::GenericServerContext context;
    grpc::GenericServerAsyncReaderWriter stream{&context};
    bool isAccepted = false;
    bool isOver = false;
    bool hasWritten = false;
};

} // namespace Sandbox
