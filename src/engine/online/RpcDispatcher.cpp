#include "engine/online/RpcDispatcher.h"

#include <grpc/support/time.h>

#include <cstdint>

namespace Engine {

namespace {

/// The tag of a nudge, which ends a wait in the queue and belongs to no operation.
char nudgeTag;

/// gRPC's deadline that lies `seconds` ahead. It rounds deadlines up to whole milliseconds.
gpr_timespec DeadlineIn(double seconds)
{
    if (seconds <= 0)
        return gpr_inf_past(GPR_CLOCK_MONOTONIC);
    const auto microseconds = static_cast<std::int64_t>(seconds * 1e6);
    return gpr_time_add(gpr_now(GPR_CLOCK_MONOTONIC), gpr_time_from_micros(microseconds, GPR_TIMESPAN));
}

} // namespace

RpcDispatcher::RpcDispatcher()
    : completions([this](const Completion& completion) { Complete(completion.tag, completion.succeeded); }),
      worker([this] { Work(); })
{
    mainThread.SetSource(this);
}

RpcDispatcher::~RpcDispatcher()
{
    if (worker.joinable())
        Shutdown();
}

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

void RpcDispatcher::HandBack()
{
    const std::scoped_lock lock(mutex);
    if (taker == Taker::MainThread) {
        taker = Taker::NetworkThread;
        turn.notify_one();
    }
}

void RpcDispatcher::Shutdown()
{
    mainThread.SetSource(nullptr);
    {
        const std::scoped_lock lock(mutex);
        isStopping = true;
        taker = Taker::NetworkThread;
    }
    turn.notify_one();
    for (const auto& [tag, operation] : operations)
        operation->call->Cancel();
    queue.Shutdown();
    worker.join();
    operations.clear();
}

void RpcDispatcher::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        turn.wait(lock, [this] { return taker == Taker::NetworkThread; });
        isNetworkThreadInQueue = true;
        lock.unlock();
        void* tag = nullptr;
        bool succeeded = false;
        const bool isOpen = queue.Next(&tag, &succeeded);
        if (isOpen)
            Pass(tag, succeeded);
        lock.lock();
        isNetworkThreadInQueue = false;
        if (!isOpen)
            return;
        if (taker == Taker::MainThread)
            turn.notify_all();
    }
}

bool RpcDispatcher::WaitFor(double seconds)
{
    {
        std::unique_lock lock(mutex);
        if (!TakeQueue(lock, seconds))
            return false;
        if (std::exchange(isWakeWanted, false))
            return true;
    }
    const gpr_timespec deadline = DeadlineIn(seconds);
    for (;;) {
        void* tag = nullptr;
        bool succeeded = false;
        if (queue.AsyncNext(&tag, &succeeded, deadline) != grpc::CompletionQueue::GOT_EVENT)
            return true;
        if (Pass(tag, succeeded))
            return true;
        // A nudge: for a post, or one left from an earlier wait, which ended before it came.
        const std::scoped_lock lock(mutex);
        if (std::exchange(isWakeWanted, false))
            return true;
    }
}

bool RpcDispatcher::TakeQueue(std::unique_lock<std::mutex>& lock, double seconds)
{
    if (taker == Taker::MainThread)
        return true;
    // Only a wait for what is under way is worth the network thread's standing aside; and a look without waiting
    // takes what the network thread already passes on.
    if (isStopping || operations.empty() || seconds <= 0)
        return false;
    taker = Taker::MainThread;
    if (isNetworkThreadInQueue) {
        Nudge();
        turn.wait(lock, [this] { return !isNetworkThreadInQueue; });
    }
    return true;
}

void RpcDispatcher::Wake()
{
    const std::scoped_lock lock(mutex);
    if (taker != Taker::MainThread)
        return;
    isWakeWanted = true;
    Nudge();
}

bool RpcDispatcher::Pass(void* tag, bool succeeded)
{
    if (tag == &nudgeTag) {
        const std::scoped_lock lock(mutex);
        isNudgePending = false;
        return false;
    }
    if (const auto& onWorker = static_cast<Operation*>(tag)->onWorker)
        onWorker();
    // Completions that come together, such as a room's line on both of a player's streams, reach the main thread
    // as one batch. Whichever thread takes them, they pass through here in the queue's order.
    completions.Add({tag, succeeded});
    return true;
}

void RpcDispatcher::Nudge()
{
    if (isStopping || std::exchange(isNudgePending, true))
        return;
    nudge.Set(&queue, gpr_inf_past(GPR_CLOCK_MONOTONIC), &nudgeTag);
}

void RpcDispatcher::Complete(void* tag, bool succeeded)
{
    if (const auto entry = operations.extract(tag))
        entry.mapped()->completion.SetResult(succeeded);
}

} // namespace Engine
