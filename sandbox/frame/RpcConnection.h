#pragma once

#include "engine/net/RpcStatus.h"

#include <grpcpp/alarm.h>
#include <grpcpp/generic/async_generic_service.h>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Sandbox {

class Outbox;
class ThreadGroup;

/// The wire side of one incoming gRPC call, with operations that the flow serving it awaits (`Flow`): while one is
/// under way, no thread waits for it, and its end resumes the flow on one of the endpoint's threads. One operation is
/// under way at a time. The call lives until gRPC is done with it and the flow lets go of it.
class RpcConnection : public grpc::ServerGenericBidiReactor, public std::enable_shared_from_this<RpcConnection> {
public:
    /// Takes a call that has arrived, and hands it to `serve` on one of `threads`.
    static grpc::ServerGenericBidiReactor* Accept(grpc::GenericCallbackServerContext& context, ThreadGroup& threads,
                                                  std::function<void(std::shared_ptr<RpcConnection>)> serve);

    RpcConnection(grpc::GenericCallbackServerContext& context, ThreadGroup& threads);
    RpcConnection(const RpcConnection&) = delete;
    RpcConnection& operator=(const RpcConnection&) = delete;

    const std::string& Path() const { return context.method(); }
    std::string Authorization() const { return Header("authorization"); }
    /// The value of a request header, by its name in lower case; empty when the call has none.
    std::string Header(const std::string& name) const;
    /// The port of the client's end of its connection, which tells the connection apart.
    int ClientPort() const;

    struct Awaiter {
        RpcConnection& connection;
        std::function<void()> start;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> flow);
        void await_resume() const noexcept {}
    };

    /// The next request; nothing once the client has sent its last or has gone. Await `Read` and then take it.
    Awaiter Read();
    std::optional<std::string> TakeRead();

    /// Headers can be added until the first write.
    void AddHeaders(const Engine::RpcHeaders& headers);
    /// Writes one message; `Succeeded` then tells whether it went.
    Awaiter Write(const std::string& bytes);
    bool Succeeded() const { return succeeded; }

    /// Waits for that long on no thread.
    Awaiter Pause(std::chrono::milliseconds duration);

    /// Ends the call, with a last message if there is one. Nothing of the call may be used after it but what was
    /// copied.
    void Finish(const Engine::RpcStatus& status, const std::optional<std::string>& lastMessage = {});
    /// Cancels the call from any thread until it is finished: an operation under way fails at once, such as a read that
    /// waits for the client's next request, and the client is told that the call was cancelled.
    void Cancel();

    /// What the call's outbox rings, from any thread, when it gains a message or is closed (see `WriteAsTold`); it may
    /// be called after the connection is gone, when it does nothing.
    std::function<void()> Bell();
    /// Has the threads that fill `outbox` write its messages to the stream themselves, one write under way at a time,
    /// each write's end starting the next. The awaiting ends once the outbox is closed or the call has ended, with no
    /// write under way; what came after the close waits in the outbox. The outbox's bell must be this connection's.
    Awaiter WriteAsTold(Outbox& outbox);

private:
    void OnReadDone(bool ok) override;
    void OnWriteDone(bool ok) override;
    void OnCancel() override;
    void OnDone() override;

    /// Resumes the flow that waits, if one does, on one of the threads. Called with the lock held.
    void ResumeWaiting();
    /// What the bell rings.
    void Ring();
    /// Takes the next message of the outbox to write as told, if no write is under way, and starts it once the lock
    /// is let go. Called with the lock held.
    bool TakeNextWrite();
    /// Ends the writing as told once nothing is left to do for it. Called with the lock held.
    void EndWritingAsToldIfDone();

    grpc::GenericCallbackServerContext& context;
    ThreadGroup& threads;
    /// Holds the call until gRPC is done with it.
    std::shared_ptr<RpcConnection> self;

    std::mutex mutex;
    std::coroutine_handle<> waiting;
    grpc::ByteBuffer readBuffer;
    grpc::ByteBuffer writeBuffer;
    std::unique_ptr<grpc::Alarm> alarm;
    bool succeeded = false;
    bool isOver = false;
    bool hasWritten = false;
    /// Set while the threads that fill it write the outbox as told.
    Outbox* toldOutbox = nullptr;
    /// Set from a write's start until its end.
    bool isWriting = false;
};

} // namespace Sandbox
