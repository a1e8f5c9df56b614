/*
 * Plays queued tasks strictly one after another from a single coroutine loop. Adding a task calls
 * the loop, which does nothing while another task runs, because the loop already under way will
 * reach the new one. A task leaves the queue before it runs, and the loop's local reference keeps
 * it alive, since the running slot is weak.
 */
#include "app/park/player/ParkTaskProcessor.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace Verant::Pomlet::Park {

Task<> ParkTaskBase::Run(CancellationToken token)
{
    co_await RunInternal(token);
    OnFinish();
}

void ParkTaskProcessor::AddTask(Ref<ParkTaskBase> task)
{
    if (!task)
        return;
    taskQueue.push_back(std::move(task));
    CheckTask().Forget();
}

void ParkTaskProcessor::Dispose()
{
    // Emptied before the cancel: if the running task ends inside that call, the loop finds nothing
    // more to start.
    taskQueue.clear();
    cancellationTokenSource.Cancel();
}

std::string ParkTaskProcessor::GetTaskQueueStateString() const
{
    std::string text = "RunningTask: ";
    const Ref<ParkTaskBase> running = runningTask.Lock();
    text += running ? running->TypeName() : "null";
    text += "\nQueue:";
    for (const auto& task : taskQueue) {
        text += task->TypeName();
        text += ", ";
    }
    text += "\n";
    return text;
}

Task<> ParkTaskProcessor::CheckTask()
{
    while (!taskQueue.empty() && !runningTask) {
        const Ref<ParkTaskBase> task = taskQueue.front();
        taskQueue.pop_front();
        // Taken before the run, so a task that adds another from within its own run leaves the new
        // one to this loop.
        runningTask = task;
        try {
            co_await task->Run(cancellationTokenSource.Token());
        } catch (const OperationCancelled&) {
            // A cancelled task ends like any other.
        } catch (const std::exception& error) {
            // The queue must go on: a task that failed would otherwise hold the running slot for ever.
            Log::Error("park: the task {0} failed: {1}", task->TypeName(), error.what());
        }
        runningTask = nullptr;
    }
}

} // namespace Verant::Pomlet::Park
