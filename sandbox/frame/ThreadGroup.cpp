#include "sandbox/frame/ThreadGroup.h"

#include <utility>

namespace Sandbox {

ThreadGroup::~ThreadGroup()
{
    JoinAll();
}

void ThreadGroup::Post(std::function<void()> job)
{
    const std::scoped_lock lock(mutex);
    jobs.push_back(std::move(job));
    // Each job waiting is taken by a thread that waits, until there are more jobs than such threads.
    if (waiting >= jobs.size())
        posted.notify_one();
    else
        threads.emplace_back([this] { Serve(); });
}

std::size_t ThreadGroup::WaitingThreads()
{
    const std::scoped_lock lock(mutex);
    return waiting;
}

std::size_t ThreadGroup::ThreadCount()
{
    const std::scoped_lock lock(mutex);
    return threads.size();
}

void ThreadGroup::JoinAll()
{
    std::vector<std::thread> ending;
    {
        const std::scoped_lock lock(mutex);
        isEnding = true;
        ending = std::exchange(threads, {});
    }
    posted.notify_all();
    for (std::thread& thread : ending)
        thread.join();
    const std::scoped_lock lock(mutex);
    isEnding = false;
}

void ThreadGroup::Run(std::function<void()> job)
{
    // What a job lets escape ends that job alone, as it did when each had a thread that ended with it.
    try {
        job();
    } catch (...) { // NOLINT(bugprone-empty-catch)
    }
}

void ThreadGroup::Serve()
{
    std::unique_lock lock(mutex);
    for (;;) {
        ++waiting;
        posted.wait(lock, [this] { return !jobs.empty() || isEnding; });
        --waiting;
        if (jobs.empty())
            return;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        Run(std::move(job));
        lock.lock();
    }
}

} // namespace Sandbox
