#include "engine/async/Task.h"

#include "engine/async/Cancellation.h"
#include "engine/async/TaskCompletionSource.h"

#include <algorithm>

namespace Engine {

namespace {

Detail::TaskCore* firstPending = nullptr;
int pendingCount = 0;

std::vector<std::coroutine_handle<>>& AbandonedFlows()
{
    static auto& flows = *new std::vector<std::coroutine_handle<>>;
    return flows;
}

} // namespace

void Continuation::Abandon()
{
    // Not freed here: the flow may be the very one that is in the middle of suspending.
    AbandonedFlows().push_back(handle);
}

int PendingTaskCount()
{
    return pendingCount;
}

namespace Detail {

int stoppableCount = 0;

namespace {

/// Deeper than any chain of flows that await each other; what goes deeper is taken for one that goes on.
constexpr int DeepestWaitChain = 256;

} // namespace

bool FreeAbandonedFlows()
{
    const bool foundAny = !AbandonedFlows().empty();
    while (!AbandonedFlows().empty()) {
        for (const auto flow : std::exchange(AbandonedFlows(), {}))
            flow.destroy();
    }
    return foundAny;
}

bool FreeAllFlows()
{
    while (firstPending)
        firstPending->Abandon();
    return FreeAbandonedFlows();
}

TaskCore::TaskCore() : nextPending(std::exchange(firstPending, this))
{
    if (nextPending)
        nextPending->previousPending = this;
    ++pendingCount;
}

TaskCore::~TaskCore()
{
    Abandon();
    if (error && !isErrorObserved)
        ReportError(error);
}

void TaskCore::Finish()
{
    if (!IsPending())
        return;
    const Ref self(this);
    // Helpers that are still at work for it stop if what waited for it stopped.
    stoppedAtFinish = hasHelpers && stoppableCount != 0 && IsStopped();
    LeavePending(Status::Done);
    for (Waiter& waiter : std::exchange(waiters, {}))
        waiter.flow.Resume();
}

void TaskCore::Abandon()
{
    if (!IsPending())
        return;
    LeavePending(Status::Abandoned);
    waiters.clear();
}

void TaskCore::AddWaiter(std::coroutine_handle<> flow, Ref<TaskCore> waiting)
{
    Continuation waiter(flow);
    if (IsPending())
        waiters.push_back({std::move(waiter), std::move(waiting)});
}

void TaskCore::WorkFor(Ref<TaskCore> task)
{
    if (!IsPending() || !task)
        return;
    task->hasHelpers = true;
    waiters.push_back({Continuation(nullptr), std::move(task)});
}

void TaskCore::StopWith(const CancellationToken& token)
{
    if (!IsPending() || !token.CanBeCancelled())
        return;
    if (!stopToken)
        ++stoppableCount;
    stopToken = std::make_unique<CancellationToken>(token);
}

bool TaskCore::IsStopped(int depth) const
{
    if (!IsPending())
        return stoppedAtFinish;
    if (stopToken && stopToken->IsCancelled())
        return true;
    if (waiters.empty() || depth == DeepestWaitChain)
        return false;
    // A flow that something still needs goes on: one waiter that is not a task's, or a task that goes on, is enough.
    return std::ranges::all_of(
        waiters, [depth](const Waiter& waiter) { return waiter.task && waiter.task->IsStopped(depth + 1); });
}

void TaskCore::RethrowError()
{
    if (!IsDone())
        throw Error("The result of an unfinished task was asked for.");
    isErrorObserved = true;
    if (error)
        std::rethrow_exception(error);
}

void TaskCore::LeavePending(Status next)
{
    status = next;
    if (stopToken)
        --stoppableCount;
    (previousPending ? previousPending->nextPending : firstPending) = nextPending;
    if (nextPending)
        nextPending->previousPending = previousPending;
    --pendingCount;
}

void PromiseBase::FinalStep::await_suspend(std::coroutine_handle<> flow) const noexcept
{
    // The flow lets go of its parameters and its object before its waiters go on.
    const Ref<TaskCore> finished = std::move(promise->core);
    flow.destroy();
    finished->Finish();
}

PromiseBase::~PromiseBase()
{
    if (core)
        core->Abandon();
}

void CompletionClaim::AbandonWith(const Object& owner)
{
    tie = Subscription::Create([task = Weak(core)] {
        if (task)
            task->Abandon();
    });
    owner.Own(tie);
}

} // namespace Detail

} // namespace Engine
