#pragma once

#include "engine/net/RpcStatus.h"

#include <grpcpp/alarm.h>
#include <grpcpp/generic/async_generic_service.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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

    /// Wakes the thread that serves the call from `AwaitBell`, from any thread, and may be called after the
    /// connection is gone, when it does nothing.
    std::function<void()> Bell();
    /// Waits until the bell rings or the call ends, from either side; false once it has ended. A ring that came while
    /// the thread did something else ends the next wait at once.
    bool AwaitBell();

private:
    /// What the bell rings: an alarm due at once, which puts its tag on the call's queue. Outboxes that keep the bell
    /// may outlive the connection, which silences it first.
    struct Doorbell {
        std::mutex mutex;
        grpc::CompletionQueue* queue = nullptr;
        grpc::Alarm alarm;
        /// Set from the ring until its tag is taken off the queue, so that the alarm is never set twice at once.
        std::atomic<bool> isRinging = false;

        void Ring();
    };

    /// Waits for the one operation under way and tells whether it succeeded.
    bool Await();
    /// Notes a tag that is not the operation's: the call's end or the bell.
    void Note(void* tag);

    grpc::CompletionQueue queue;
    grpc::GenericServerContext context;
    grpc::GenericServerAsyncReaderWriter stream{&context};
    const std::shared_ptr<Doorbell> doorbell = std::make_shared<Doorbell>();
    bool isAccepted = false;
    bool isOver = false;
    bool hasWritten = false;
    bool hasRung = false;
};

} // namespace Sandbox
