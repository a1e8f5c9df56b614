#pragma once

// Private to the gRPC sources of the network and web library.

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HandOver.h"
#include "engine/net/RpcCall.h"

#include <grpcpp/alarm.h>
#include <grpcpp/completion_queue.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {

/// The thread on which gRPC does its input and output, and the bridge that brings completions to the main thread.
/// While the main thread waits for work with operations under way, it waits in the completion queue itself and the
/// network thread stands aside, so that an operation's end wakes one thread instead of two; it keeps the queue from
/// one such wait to the next, and hands it back as a frame begins, before it blocks for a reply, and at shutdown.
class RpcDispatcher final : private MainThreadQueue::Source {
public:
    RpcDispatcher();
    ~RpcDispatcher() override;
    RpcDispatcher(const RpcDispatcher&) = delete;
    RpcDispatcher& operator=(const RpcDispatcher&) = delete;

    grpc::CompletionQueue* Queue() { return &queue; }

    /// Starts one operation, given its tag, and keeps the call alive until it ends. The task tells whether it
    /// succeeded. `onWorker` runs before the task completes, on the network thread, for work that would hold up a
    /// frame, or on the main thread if it waits in the queue, having nothing else to do. An operation that listens
    /// (the next message of a stream) expects no answer by any time.
    Task<bool> Run(RpcCall& call, FunctionRef<void(void* tag)> start, std::function<void()> onWorker = {},
                   BackgroundWork::Kind kind = BackgroundWork::Kind::Answer);

    /// Main thread: the network thread takes the operations' ends again, as it must before the main thread blocks.
    void HandBack() override;

    /// Cancels what is under way and ends the thread. No task completes afterwards.
    void Shutdown();

private:
    struct Operation {
        // A constructor of its own, where building the aggregate in place left the static analyser reading its
        // defaulted members as never set.
        Operation(Ref<RpcCall> call, std::function<void()> onWorker, BackgroundWork::Kind kind)
            : call(std::move(call)), onWorker(std::move(onWorker)), work(kind)
        {}

        Ref<RpcCall> call;
        std::function<void()> onWorker;
        TaskCompletionSource<bool> completion = {};
        BackgroundWork work;
    };

    /// An operation's end, as the thread that took it from the queue found it.
    struct Completion {
        void* tag;
        bool succeeded;
    };

    /// Which thread takes what the queue gives.
    enum class Taker { NetworkThread, MainThread };

    bool WaitFor(double seconds) override;
    void Wake() override;

    void Work();
    /// Takes the main thread's turn at the queue, once the network thread has left it. Under the lock.
    bool TakeQueue(std::unique_lock<std::mutex>& lock, double seconds);
    /// Passes on what the queue gave, and tells whether it was an operation's end rather than a nudge.
    bool Pass(void* tag, bool succeeded);
    /// Makes the queue give a nudge to whichever thread waits in it. Under the lock.
    void Nudge();
    void Complete(void* tag, bool succeeded);

    grpc::CompletionQueue queue;
    std::unordered_map<void*, std::unique_ptr<Operation>> operations;
    HandOver<Completion> completions;
    MainThreadQueue mainThread = MainThreadQueue::Get();

    std::mutex mutex;
    std::condition_variable turn;
    Taker taker = Taker::NetworkThread;
    /// Whether the network thread waits in the queue, or passes on what it took there.
    bool isNetworkThreadInQueue = false;
    bool isStopping = false;
    /// Whether a nudge is in the queue, not yet taken; an alarm is set again only once it has come.
    bool isNudgePending = false;
    /// Whether another thread has posted to the main thread while it waits in the queue.
    bool isWakeWanted = false;
    grpc::Alarm nudge;

    std::thread worker;
};

} // namespace Engine
