#include "engine/async/Task.h"

#include "engine/async/TaskCompletionSource.h"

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
    LeavePending(Status::Done);
    for (Continuation& waiter : std::exchange(waiters, {}))
        waiter.Resume();
}

void TaskCore::Abandon()
{
    if (!IsPending())
        return;
    LeavePending(Status::Abandoned);
    waiters.clear();
}

void TaskCore::AddWaiter(std::coroutine_handle<> flow)
{
    Continuation waiter(flow);
    if (IsPending())
        waiters.push_back(std::move(waiter));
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
