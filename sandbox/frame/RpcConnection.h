#pragma once

#include "engine/net/RpcStatus.h"

#include <grpcpp/alarm.h>
#include <grpcpp/generic/async_generic_service.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Sandbox {

class Outbox;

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
    /// Cancels the call from any thread: an operation under way fails at once, such as a read that waits for the
    /// client's next request, and the client is told that the call was cancelled.
    void Cancel();

    /// What the call's outbox rings, from any thread, when it gains a message or is closed (see `WriteAsTold`); it may
    /// be called after the connection is gone, when it does nothing.
    std::function<void()> Bell();
    /// Has the threads that fill `outbox` write its messages to the stream themselves, one write under way at a time,
    /// each write's end starting the next, so that the thread serving the call is not woken to write them. Returns once
    /// the outbox is closed or the call has ended, with no write under way; what came after the close waits in the
    /// outbox. The outbox's bell must be this connection's.
    void WriteAsTold(Outbox& outbox);

private:
    /// What the bell rings while the call is written as told: a write begun at once on the ringing thread, and when the
    /// outbox closes, an alarm due at once, which puts its tag on the call's queue to wake the call's thread. Outboxes
    /// that keep the bell may outlive the connection, which silences it first.
    struct Doorbell {
        std::mutex mutex;
        grpc::CompletionQueue* queue = nullptr;
        grpc::Alarm alarm;
        /// Set from the ring until its tag is taken off the queue, so that the alarm is never set twice at once.
        bool isRinging = false;
        /// Set while the ringing threads write the call: its stream and what they take the messages from.
        grpc::GenericServerAsyncReaderWriter* stream = nullptr;
        Outbox* outbox = nullptr;
        /// Set from a write's start until its end is taken off the queue; its address is the write's tag.
        bool isWriting = false;

        void Ring();
        /// Starts the next write if there is one, and notes whether one is under way. Called with the lock held.
        void WriteNext();
    };

    /// Waits for the one operation under way and tells whether it succeeded.
    bool Await();
    /// Notes a tag that is not the operation's: the call's end, the bell or the end of a write begun as told.
    void Note(void* tag, bool succeeded);

    grpc::CompletionQueue queue;
    grpc::GenericServerContext context;
    grpc::GenericServerAsyncReaderWriter stream{&context};
    const std::shared_ptr<Doorbell> doorbell = std::make_shared<Doorbell>();
    bool isAccepted = false;
    bool isOver = false;
    bool hasWritten = false;
};

} // namespace Sandbox
