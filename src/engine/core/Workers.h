#pragma once

#include <functional>
#include <future>
#include <memory>

/// A few threads for work that would hold up the frame, such as checking a download. The work must touch nothing
/// of the main thread's; its result comes back through the future, which the main thread polls.
namespace Engine::Workers {

void Post(std::function<void()> work);

template<typename Function>
auto Run(Function work) -> std::future<decltype(work())>
{
    using Result = decltype(work());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    Post([task] { (*task)(); });
    return result;
}

/// Finishes the work posted so far and joins the threads. The end of a run calls it, before anything static is torn
/// down, since the work may use libraries whose exit handlers would pull their state from under it. Work posted
/// afterwards starts the threads again.
void Stop();

} // namespace Engine::Workers
