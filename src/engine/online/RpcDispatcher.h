#pragma once

// Private to the gRPC sources of the network and web library.

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/HandOver.h"
#include "engine/net/RpcCall.h"

#include <grpcpp/completion_queue.h>

#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>

namespace Engine {

/// The thread on which gRPC does its input and output, and the bridge that brings completions to the main thread.
class RpcDispatcher {
public:
    RpcDispatcher();

    grpc::CompletionQueue* Queue() { return &queue; }

    /// Starts one operation, given its tag, and keeps the call alive until it ends. The task tells whether it
    /// succeeded. `onWorker` runs on the worker thread first, for work that would hold up a frame. An operation
    /// that listens (the next message of a stream) expects no answer by any time.
    Task<bool> Run(RpcCall& call, FunctionRef<void(void* tag)> start, std::function<void()> onWorker = {},
                   BackgroundWork::Kind kind = BackgroundWork::Kind::Answer);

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

    /// An operation's end, as the worker found it.
    struct Completion {
        void* tag;
        bool succeeded;
    };

    void Work();
    void Complete(void* tag, bool succeeded);

    grpc::CompletionQueue queue;
    std::unordered_map<void*, std::unique_ptr<Operation>> operations;
    HandOver<Completion> completions;
    std::thread worker;
};

} // namespace Engine
