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
    Pool()
    {
        const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1U, 4U);
        for (unsigned index = 0; index < count; ++index)
            threads.emplace_back([this] { Run(); });
    }

    ~Pool()
    {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads)
            thread.join();
    }

    void Post(std::function<void()> work)
    {
        {
            const std::scoped_lock lock(mutex);
            queue.push_back(std::move(work));
        }
        wake.notify_one();
    }

private:
    /// What is queued when the pool stops is still done, so that no future waits for ever.
    void Run()
    {
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            std::function<void()> work = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            work();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace

void Post(std::function<void()> work)
{
    static Pool pool;
    pool.Post(std::move(work));
}

} // namespace Engine::Workers
