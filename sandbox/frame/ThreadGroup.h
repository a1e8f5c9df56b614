#pragma once

#include <chrono>
#include <future>
#include <list>
#include <utility>

namespace Sandbox {

/// Runs each job on a thread of its own, so that a call that is held or streaming starves no other.
class ThreadGroup {
public:
    template<typename Job>
    void Start(Job job)
    {
        running.remove_if([](const std::future<void>& thread) {
            return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        running.push_back(std::async(std::launch::async, std::move(job)));
    }

    void JoinAll() { running.clear(); }

private:
    std::list<std::future<void>> running;
};

} // namespace Sandbox
