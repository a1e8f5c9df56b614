#include "sandbox/frame/ThreadGroup.h"

#include <algorithm>
#include <pthread.h>
#include <utility>

namespace Sandbox {

ThreadGroup::ThreadGroup(Limits limits) : limits(limits) {}

ThreadGroup::~ThreadGroup()
{
    JoinAll();
}

void ThreadGroup::Post(std::function<void()> job)
{
    {
        const std::scoped_lock lock(mutex);
        jobs.push_back(std::move(job));
        // Each job waiting is taken by a thread that waits, until there are more jobs than such threads.
        if (waiting >= jobs.size())
            posted.notify_one();
        else if (threads.size() < limits.most)
            threads.emplace_back([this] { Serve(); });
    }
    JoinEnded();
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
    JoinEnded();
    const std::scoped_lock lock(mutex);
    isEnding = false;
}

void ThreadGroup::JoinEnded()
{
    std::vector<std::thread> joining;
    {
        const std::scoped_lock lock(mutex);
        joining = std::exchange(ended, {});
    }
    // Each has let go of the lock for good, and is on its way out.
    for (std::thread& thread : joining)
        thread.join();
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
    // A new thread is named after the one that started it, which may be a library's.
    ::pthread_setname_np(::pthread_self(), limits.name);
    const auto isPosted = [this] { return !jobs.empty() || isEnding; };
    std::unique_lock lock(mutex);
    for (;;) {
        ++waiting;
        posted.wait_for(lock, limits.idleEnd, isPosted);
        --waiting;
        if (jobs.empty()) {
            if (isEnding)
                return;
            // Waited long enough for nothing: this thread ends, unless it is one of those kept. One that a join took
            // already is not among the threads, and the join waits for it.
            const auto self = std::ranges::find(threads, std::this_thread::get_id(), &std::thread::get_id);
            if (threads.size() <= limits.kept || self == threads.end())
                continue;
            ended.push_back(std::move(*self));
            threads.erase(self);
            return;
        }
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        Run(std::move(job));
        lock.lock();
    }
}

} // namespace Sandbox
