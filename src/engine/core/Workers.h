#pragma once

#include "engine/core/FrameLoop.h"

#include <functional>
#include <future>
#include <memory>

/// A few threads for work that would hold up the frame, such as checking a download. The work must touch nothing
/// of the main thread's; its result comes back through the future, which the main thread polls.
namespace Engine::Workers {

void Post(std::function<void()> work);

/// Runs the work on a worker and hands back its result. Once the result is in the future, the answerer is called, so
/// that a main thread that holds a `BackgroundWork` for it and looks only now and then is told at once.
template<typename Function>
auto Run(Function work, BackgroundWork::Answerer answered = {}) -> std::future<decltype(work())>
{
    using Result = decltype(work());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    Post([task, answered = std::move(answered)] {
        (*task)();
        answered();
    });
    return result;
}

/// Finishes the work posted so far and joins the threads. The end of a run calls it, before anything static is torn
/// down, since the work may use libraries whose exit handlers would pull their state from under it. Work posted
/// afterwards starts the threads again.
void Stop();

} // namespace Engine::Workers
