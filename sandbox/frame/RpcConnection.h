#pragma once

#include "engine/net/RpcStatus.h"

#include <grpcpp/alarm.h>
#include <grpcpp/generic/async_generic_service.h>

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Sandbox {

class Outbox;
class ThreadGroup;

/// What a completion queue of the endpoint hands back for an operation that has ended: each operation's tag is one.
class Completion {
public:
    virtual void Complete(bool ok) = 0;

protected:
    ~Completion() = default;
};

/// Calls one of the connection's functions when its operation ends.
template<typename Owner>
class CompletionOf final : public Completion {
public:
    CompletionOf(Owner& owner, void (Owner::*ended)(bool)) : owner(owner), ended(ended) {}
    void Complete(bool ok) override { (owner.*ended)(ok); }

private:
    Owner& owner;
    void (Owner::*ended)(bool);
};

/// What the calls of one endpoint share: the threads that serve them, and a count of the calls alive, which hold
/// something of gRPC's.
struct RpcCalls {
    ThreadGroup& threads;
    std::mutex mutex;
    std::condition_variable changed;
    int alive = 0;

    /// Waits until no call is alive.
    void WaitUntilNone();
};

/// The wire side of one incoming gRPC call, with operations that the flow serving it awaits (`Flow`): while one is
/// under way, no thread waits for it, and its end resumes the flow on one of the endpoint's threads. One operation is
/// under way at a time. The call lives while an operation of it is under way, or gRPC has yet to tell that it is done,
/// or the flow holds it.
class RpcConnection : public std::enable_shared_from_this<RpcConnection> {
public:
    /// Asks gRPC for the next call to arrive on `queue`, and hands it to `arrived` on the thread that polls the queue;
    /// `arrived` is not called when the server shuts down first.
    static void Await(grpc::AsyncGenericService& service, grpc::ServerCompletionQueue& queue, RpcCalls& calls,
                      std::function<void(std::shared_ptr<RpcConnection>)> arrived);

    RpcConnection(grpc::ServerCompletionQueue& queue, RpcCalls& calls);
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
    void OnArrived(bool ok);
    void OnReadDone(bool ok);
    void OnWriteDone(bool ok);
    void OnFinished(bool ok);
    void OnPaused(bool ok);
    void OnDone(bool ok);

    /// Counts an operation as under way before it starts, and the call as held until it ends.
    void Begin();
    /// Counts it as ended, and lets go of the call once none is under way. Called without the lock.
    void End();
    /// Starts a write of what `writeBuffer` holds.
    void StartWrite();
    /// Resumes the flow that waits, if one does, on one of the threads. Called with the lock held.
    void ResumeWaiting();
    /// What the bell rings.
    void Ring();
    /// Takes the next message of the outbox to write as told, if no write is under way, and starts it once the lock
    /// is let go. Called with the lock held.
    bool TakeNextWrite();
    /// Ends the writing as told once nothing is left to do for it. Called with the lock held.
    void EndWritingAsToldIfDone();

    /// Counts the call among those alive from before its context is made until after it is gone.
    class Alive {
    public:
        explicit Alive(RpcCalls& calls);
        Alive(const Alive&) = delete;
        Alive& operator=(const Alive&) = delete;
        ~Alive();

    private:
        RpcCalls& calls;
    };

    grpc::ServerCompletionQueue& queue;
    RpcCalls& calls;
    Alive alive{calls};
    grpc::GenericServerContext context;
    grpc::GenericServerAsyncReaderWriter stream{&context};
    std::function<void(std::shared_ptr<RpcConnection>)> arrived;
    CompletionOf<RpcConnection> arrival{*this, &RpcConnection::OnArrived};
    CompletionOf<RpcConnection> readDone{*this, &RpcConnection::OnReadDone};
    CompletionOf<RpcConnection> writeDone{*this, &RpcConnection::OnWriteDone};
    CompletionOf<RpcConnection> finished{*this, &RpcConnection::OnFinished};
    CompletionOf<RpcConnection> paused{*this, &RpcConnection::OnPaused};
    CompletionOf<RpcConnection> done{*this, &RpcConnection::OnDone};

    std::mutex mutex;
    /// Holds the call while an operation of it is under way, which its arrival and gRPC's word that it is done are.
    std::shared_ptr<RpcConnection> self;
    int underWay = 0;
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
