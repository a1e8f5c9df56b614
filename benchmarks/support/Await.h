#pragma once

#include "engine/async/Task.h"
#include "engine/core/FrameLoop.h"

namespace Bench {

/// Runs the main thread's network completions until the task is done, and gives its result: for the figures that
/// call the network from a program with no frame loop.
template<typename T>
T Await(const Engine::Task<T>& task)
{
    const Engine::MainThreadQueue completions = Engine::MainThreadQueue::Get();
    while (!task.IsDone()) {
        completions.WaitForWork(1);
        completions.Drain();
    }
    return task.GetResult();
}

} // namespace Bench
