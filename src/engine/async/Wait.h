#pragma once

#include "engine/async/After.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/FunctionRef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What a flow can wait for. A wait whose token is cancelled throws `OperationCancelled` when it is next looked at,
// which quietly ends a flow that nobody awaits. Flows that wait for the same moment resume in the order they came.
namespace Engine {

namespace Detail {

/// Waits for the `count` completions that `completion` gives by index, as `WhenAll` of a list of them. Out of line, so
/// that the typed `WhenAll` below makes only the sources that use it instantiate the list.
Task<> WhenAllCompleted(std::size_t count, FunctionRef<Task<>(std::size_t)> completion);

/// The flows that wait for one moment of the frame loop, in the order they came, as bare handles. A wait queues its
/// flow inline; the queue grows out of line, so that the many includers of this header instantiate no container.
class FlowQueue {
public:
    FlowQueue() = default;
    FlowQueue(const FlowQueue&) = delete;
    FlowQueue& operator=(const FlowQueue&) = delete;
    ~FlowQueue();

    void Push(std::coroutine_handle<> flow)
    {
        if (count == capacity)
            Grow();
        items[count++] = flow;
    }

    std::size_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    std::coroutine_handle<>& operator[](std::size_t index) { return items[index]; }
    /// Keeps the room for the next flows.
    void Clear() { count = 0; }
    void Swap(FlowQueue& other) noexcept;
    /// Moves the other's flows behind these.
    void TakeFrom(FlowQueue& other);

private:
    void Grow();

    std::coroutine_handle<>* items = nullptr;
    std::size_t count = 0;
    std::size_t capacity = 0;
};

/// Where a wait for the next frame is queued, or null while no frame waits are kept (before the first, after the run).
extern FlowQueue* nextFrameQueue;
/// The frame loop calls this as a frame begins: what was queued for the next frame until now is due in its task phase.
void BeginFrameWaits();

} // namespace Detail

/// A wait for a moment of the frame loop. It costs no allocation unless it is turned into a `Task`.
class [[nodiscard]] FrameWait {
public:
    enum class Moment { Tick, NextFrame, EndOfFrame };

    explicit FrameWait(Moment moment) : moment(moment) {}
    FrameWait(Moment moment, CancellationToken token) : moment(moment), token(std::move(token)) {}
    operator Task<>() const;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> flow) const
    {
        // The common wait is queued here, without a call.
        if (moment == Moment::NextFrame && Detail::nextFrameQueue)
            Detail::nextFrameQueue->Push(flow);
        else
            Schedule(flow);
    }
    void await_resume() const
    {
        if (token.IsCancelled())
            throw OperationCancelled();
    }

private:
    void Schedule(std::coroutine_handle<> flow) const;

    Moment moment;
    CancellationToken token;
};

/// Until the next task phase, which is in this frame if that has not begun yet.
inline FrameWait Yield(CancellationToken token)
{
    return {FrameWait::Moment::Tick, std::move(token)};
}

inline FrameWait Yield()
{
    return FrameWait(FrameWait::Moment::Tick);
}

/// Until the task phase of the next frame.
inline FrameWait NextFrame(CancellationToken token)
{
    return {FrameWait::Moment::NextFrame, std::move(token)};
}

inline FrameWait NextFrame()
{
    return FrameWait(FrameWait::Moment::NextFrame);
}

/// Until this frame has been drawn.
inline FrameWait EndOfFrame(CancellationToken token)
{
    return {FrameWait::Moment::EndOfFrame, std::move(token)};
}

inline FrameWait EndOfFrame()
{
    return FrameWait(FrameWait::Moment::EndOfFrame);
}

// A delay of zero still yields.
Task<> DelayFrames(int frames, CancellationToken token = {});
Task<> Delay(double seconds, CancellationToken token = {});
Task<> DelayMilliseconds(std::int64_t milliseconds, CancellationToken token = {});
/// A delay that the time scale does not affect.
Task<> DelayRealTime(double seconds, CancellationToken token = {});

/// Asks once a frame, starting at the next task phase. It is cancelled when the condition's owner is destroyed.
Task<> WaitUntil(Callback<bool()> condition, CancellationToken token = {});

template<typename Condition>
Task<> WaitUntil(Owner owner, Condition condition, CancellationToken token = {})
{
    return WaitUntil(Callback<bool()>(owner, std::move(condition)), std::move(token));
}

/// Never completes: the flow that awaits it is freed, and so are those that await that one.
Task<> Never();

/// The same task without its result.
template<typename T>
Task<> IgnoreResult(Task<T> task)
{
    co_await task.Completion();
}

inline Task<> IgnoreResult(const FrameWait& wait)
{
    return wait;
}

/// Awaits the task and tells whether it was cancelled, instead of throwing.
Task<bool> WasCancelled(Task<> task);
/// Waits for the task unless the token is cancelled first; the task itself runs on.
Task<> WithCancellation(Task<> task, CancellationToken token);

/// Completes when all have, or fails at the first failure while the rest run on.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Ends like the first task to end, and gives its index.
Task<int> WhenAny(std::vector<Task<>> tasks);

/// For tasks of any types. Keep a task in a variable to read its result afterwards.
template<typename First, typename Second, typename... Rest>
Task<> WhenAll(const First& first, const Second& second, const Rest&... rest)
{
    return WhenAll(std::vector<Task<>>{IgnoreResult(first), IgnoreResult(second), IgnoreResult(rest)...});
}

template<typename First, typename Second, typename... Rest>
Task<int> WhenAny(const First& first, const Second& second, const Rest&... rest)
{
    return WhenAny(std::vector<Task<>>{IgnoreResult(first), IgnoreResult(second), IgnoreResult(rest)...});
}

/// Gives the results in the order of the tasks.
template<typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    co_await Detail::WhenAllCompleted(tasks.size(), [&tasks](std::size_t index) { return IgnoreResult(tasks[index]); });

    std::vector<T> results;
    results.reserve(tasks.size());
    for (const Task<T>& task : tasks)
        results.push_back(task.GetResult());
    co_return std::move(results);
}

} // namespace Engine
