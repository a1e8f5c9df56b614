#include "engine/online/RpcDispatcher.h"

namespace Engine {

RpcDispatcher::RpcDispatcher()
    : completions([this](const Completion& completion) { Complete(completion.tag, completion.succeeded); }),
      worker([this] { Work(); })
{}

Task<bool> RpcDispatcher::Run(RpcCall& call, FunctionRef<void(void*)> start, std::function<void()> onWorker,
                              BackgroundWork::Kind kind)
{
    auto operation = std::make_unique<Operation>(Ref<RpcCall>(&call), std::move(onWorker), kind);
    Task<bool> task = operation->completion.GetTask();
    if (worker.joinable()) {
        void* tag = operation.get();
        operations.emplace(tag, std::move(operation));
        start(tag);
    }
    return task;
}

void RpcDispatcher::Shutdown()
{
    for (const auto& [tag, operation] : operations)
        operation->call->Cancel();
    queue.Shutdown();
    worker.join();
    operations.clear();
}

void RpcDispatcher::Work()
{
    void* tag = nullptr;
    bool succeeded = false;
    while (queue.Next(&tag, &succeeded)) {
        if (const auto& onWorker = static_cast<Operation*>(tag)->onWorker)
            onWorker();
        // Completions that come together, such as a room's line on both of a player's streams, reach the main thread
        // as one batch.
        completions.Add({tag, succeeded});
    }
}

void RpcDispatcher::Complete(void* tag, bool succeeded)
{
    if (const auto entry = operations.extract(tag))
        entry.mapped()->completion.SetResult(succeeded);
}

} // namespace Engine
