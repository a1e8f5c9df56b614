#include "engine/async/Wait.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Global.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <array>

namespace Engine {

namespace {

/// Sums of frame times fall a hair short of round numbers; without this a delay would end a frame late.
constexpr double TimeTolerance = 1e-6;

/// Keeps the flows that wait for a moment of the frame loop, as bare handles, which are cheap to queue. A flow still
/// queued when the run ends is abandoned, as a `Continuation` would be.
class FrameScheduler final : public Object {
public:
    FrameScheduler()
    {
        FrameLoop::On(Phase::Tasks).Connect(this, [this] { ResumeTicking(); });
        FrameLoop::On(Phase::EndOfFrame).Connect(this, [this] { Resume(ending, resumingEnd); });
        Detail::nextFrameQueue = &nextFrame;
    }
    ~FrameScheduler() override { Shutdown(); }

    void Add(FrameWait::Moment moment, std::coroutine_handle<> flow)
    {
        if (closed) {
            Continuation abandoned(flow);
            return;
        }
        switch (moment) {
        case FrameWait::Moment::Tick:
            ticking.Push(flow);
            break;
        case FrameWait::Moment::NextFrame:
            nextFrame.Push(flow);
            break;
        case FrameWait::Moment::EndOfFrame:
            ending.Push(flow);
            break;
        }
    }

    /// What waited for the next frame until the frame began is due in its task phase; what waits from now on is not.
    void BeginFrame()
    {
        if (due.Empty()) {
            due.Swap(nextFrame);
            return;
        }
        // The last frame stopped before its task phase, as when a flow ends the run in the middle of a frame.
        due.TakeFrom(nextFrame);
    }

    /// Runs as the run ends: from then on a flow that waits is abandoned at once.
    void Shutdown()
    {
        closed = true;
        if (Detail::nextFrameQueue == &nextFrame)
            Detail::nextFrameQueue = nullptr;
        for (Queue* queue : {&ticking, &ending, &nextFrame, &due, &resumingTick, &resumingNext, &resumingEnd}) {
            for (std::size_t index = 0; index < queue->Size(); ++index)
                Continuation abandoned((*queue)[index]);
            queue->Clear();
        }
    }

private:
    using Queue = Detail::FlowQueue;

    void ResumeTicking()
    {
        // Both are taken first: what a resumed flow queues now waits for the next task phase.
        resumingNext.Swap(due);
        resumingTick.Swap(ticking);
        ResumeAll(resumingNext);
        ResumeAll(resumingTick);
    }

    void Resume(Queue& queue, Queue& resuming)
    {
        resuming.Swap(queue);
        ResumeAll(resuming);
    }

    static void ResumeAll(Queue& resuming)
    {
        // By index, in case a flow ends the run and the queue with it.
        for (std::size_t index = 0; index < resuming.Size(); ++index)
            std::exchange(resuming[index], nullptr).resume();
        resuming.Clear();
    }

    Queue ticking;
    Queue ending;
    /// Waits for the task phase of the frame after the one that runs, or of the next one between frames.
    Queue nextFrame;
    /// Waits for this frame's task phase.
    Queue due;
    Queue resumingTick;
    Queue resumingNext;
    Queue resumingEnd;
    bool closed = false;
};

using Clock = double (*)();

template<Clock Read>
Task<> DelayOn(double seconds, CancellationToken token)
{
    const double end = Read() + seconds - TimeTolerance;
    do {
        co_await Yield(token);
    } while (Read() < end);
}

Task<> AwaitMoment(FrameWait wait)
{
    co_await wait;
}

Task<> CallAfter(double seconds, Callback<> callback, CancellationSource timer)
{
    co_await Delay(seconds, timer.Token());
    timer.Cancel();
    callback();
}

/// Passes a task's failure on. One that comes when the group has its outcome is reported as unobserved.
template<typename T>
Task<bool> Succeeds(Task<> task, TaskCompletionSource<T> group)
{
    try {
        co_await task;
        co_return true;
    } catch (...) {
        if (group.IsDone())
            throw;
        group.SetError(std::current_exception());
    }
    co_return false;
}

Task<> CountDown(Task<> task, std::shared_ptr<std::size_t> remaining, TaskCompletionSource<> all)
{
    if (co_await Succeeds(std::move(task), all) && --*remaining == 0)
        all.SetResult();
}

Task<> Race(Task<> task, int index, TaskCompletionSource<int> first)
{
    if (co_await Succeeds(std::move(task), first))
        first.SetResult(index);
}

/// The helper waits for one of the tasks on behalf of whatever waits for the whole, and stops with it.
template<typename T>
void WorkingFor(const Task<>& helper, const Task<T>& whole)
{
    if (const Ref<Detail::TaskCore> core = helper.Completion().core)
        core->WorkFor(whole.Completion().core);
}

} // namespace

FrameWait::operator Task<>() const
{
    return AwaitMoment(*this);
}

void FrameWait::Schedule(std::coroutine_handle<> flow) const
{
    Global<FrameScheduler>().Add(moment, flow);
}

Detail::FlowQueue::~FlowQueue()
{
    delete[] items;
}

void Detail::FlowQueue::Swap(FlowQueue& other) noexcept
{
    std::swap(items, other.items);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
}

void Detail::FlowQueue::TakeFrom(FlowQueue& other)
{
    for (std::size_t index = 0; index < other.count; ++index)
        Push(other.items[index]);
    other.Clear();
}

void Detail::FlowQueue::Grow()
{
    const std::size_t grown = capacity == 0 ? 64 : capacity * 2;
    auto* larger = new std::coroutine_handle<>[grown];
    std::copy(items, items + count, larger);
    delete[] std::exchange(items, larger);
    capacity = grown;
}

Detail::FlowQueue* Detail::nextFrameQueue = nullptr;

void Detail::BeginFrameWaits()
{
    if (auto* scheduler = FindGlobal<FrameScheduler>())
        scheduler->BeginFrame();
}

Task<> DelayFrames(int frames, CancellationToken token)
{
    const std::int64_t end = Time::FrameCount() + frames;
    do {
        co_await Yield(token);
    } while (Time::FrameCount() < end);
}

Task<> Delay(double seconds, CancellationToken token)
{
    return DelayOn<Time::Now>(seconds, std::move(token));
}

Task<> DelayMilliseconds(std::int64_t milliseconds, CancellationToken token)
{
    return Delay(static_cast<double>(milliseconds) / 1000, std::move(token));
}

Task<> DelayRealTime(double seconds, CancellationToken token)
{
    return DelayOn<Time::Real>(seconds, std::move(token));
}

Task<> WaitUntil(Callback<bool()> condition, CancellationToken token)
{
    do {
        co_await Yield(token);
        if (!condition)
            throw OperationCancelled();
    } while (!condition());
}

Subscription After(double seconds, Callback<> callback)
{
    const CancellationSource timer;
    const auto subscription = Subscription::Create([timer] { timer.Cancel(); });
    timer.Token().Own(subscription);
    if (const Object* owner = callback.GetOwner())
        owner->Own(subscription);
    CallAfter(seconds, std::move(callback), timer).Forget();
    return subscription;
}

Task<> Never()
{
    return TaskCompletionSource<>().GetTask();
}

Task<bool> WasCancelled(Task<> task)
{
    try {
        co_await task;
    } catch (const OperationCancelled&) {
        co_return true;
    }
    co_return false;
}

Task<> WithCancellation(Task<> task, CancellationToken token)
{
    while (!task.IsDone())
        co_await Yield(token);
    co_await task;
}

Task<> Detail::WhenAllCompleted(std::size_t count, FunctionRef<Task<>(std::size_t)> completion)
{
    std::vector<Task<>> completions;
    completions.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        completions.push_back(completion(index));
    return WhenAll(std::move(completions));
}

Task<> WhenAll(std::vector<Task<>> tasks)
{
    if (tasks.empty())
        return {};
    const TaskCompletionSource<> all;
    const auto remaining = std::make_shared<std::size_t>(tasks.size());
    const Task<> allTask = all.GetTask();
    for (Task<>& task : tasks)
        WorkingFor(CountDown(std::move(task), remaining, all), allTask);
    return allTask;
}

Task<int> WhenAny(std::vector<Task<>> tasks)
{
    const TaskCompletionSource<int> first;
    const Task<int> firstTask = first.GetTask();
    for (int index = 0; Task<> & task : tasks)
        WorkingFor(Race(std::move(task), index++, first), firstTask);
    return firstTask;
}

} // namespace Engine
