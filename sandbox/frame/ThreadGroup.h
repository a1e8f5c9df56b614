#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Sandbox {

/// Runs each job on a thread of its own, so that a call that is held or streaming starves no other. A thread whose job
/// is done waits for the next one instead of ending: a thread started afresh waits for the scheduler to give it a
/// processor before it runs at all, milliseconds on a busy machine, where one that is woken runs at once.
class ThreadGroup {
public:
    ThreadGroup() = default;
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;
    ~ThreadGroup();

    /// Hands the job to a thread that waits for one, or to a new thread when none waits. The job may be move-only.
    template<typename Job>
    void Start(Job job)
    {
        Post([held = std::make_shared<Job>(std::move(job))] { (*held)(); });
    }

    /// How many threads wait for a job, and how many the group holds in all.
    std::size_t WaitingThreads();
    std::size_t ThreadCount();

    /// Waits until every job that was started has ended, and ends the threads. Jobs started later start threads anew.
    void JoinAll();

private:
    void Post(std::function<void()> job);
    /// Runs the job, and lets go of what it holds, before its thread waits for the next.
    static void Run(std::function<void()> job);
    void Serve();

    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> jobs;
    /// Threads waiting for a job.
    std::size_t waiting = 0;
    bool isEnding = false;
    std::vector<std::thread> threads;
};

} // namespace Sandbox
