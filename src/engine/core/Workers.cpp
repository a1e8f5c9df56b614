#include "engine/core/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Workers {

namespace {

class Pool {
public:
    void Post(std::function<void()> work)
    {
        {
            const std::scoped_lock lock(mutex);
            // While stopping, the threads that are being joined still take it.
            if (threads.empty() && !isStopping)
                Start();
            queue.push_back(std::move(work));
        }
        wake.notify_one();
    }

    void Stop()
    {
        const std::scoped_lock stopping(stopMutex);
        std::vector<std::thread> joined;
        {
            const std::scoped_lock lock(mutex);
            isStopping = true;
            joined = std::move(threads);
            threads.clear();
        }
        wake.notify_all();
        for (std::thread& thread : joined)
            thread.join();
        const std::scoped_lock lock(mutex);
        isStopping = false;
    }

private:
    void Start()
    {
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1U, 4U);
        for (unsigned index = 0; index < count; ++index)
            threads.emplace_back([this] { Run(); });
    }

    /// What is queued when the pool stops is still done, so that no future waits for ever.
    void Run()
    {
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return isStopping || !queue.empty(); });
            if (queue.empty())
                return;
            std::function<void()> work = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            work();
        }
    }

    std::mutex stopMutex;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool isStopping = false;
    std::vector<std::thread> threads;
};

/// Never destroyed: the threads are joined by `Stop`, not by whichever exit handler would come last.
Pool& ThePool()
{
    static auto& pool = *new Pool;
    return pool;
}

} // namespace

void Post(std::function<void()> work)
{
    ThePool().Post(std::move(work));
}

void Stop()
{
    ThePool().Stop();
}

} // namespace Engine::Workers
