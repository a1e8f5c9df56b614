#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Sandbox {

/// Runs jobs on threads that it shares out among them. A thread whose job is done waits for the next one instead of
/// ending: a thread started afresh waits for the scheduler to give it a processor before it runs at all, milliseconds
/// on a busy machine, where one that is woken runs at once. A thread that has waited a while with nothing to do ends,
/// down to a few that are kept, so that a crowd's threads go with the crowd; and no more than a bound run at once, so
/// that a crowd never meets the process's limit on threads: a job posted while they are all busy waits for one.
class ThreadGroup {
public:
    struct Limits {
        /// What the threads are called in the system's lists of them (15 letters at most), such as `top -H` shows.
        const char* name = "sandbox-jobs";
        /// The threads that never end for want of work once started.
        std::size_t kept = 0;
        /// The most that run at once.
        std::size_t most = std::numeric_limits<std::size_t>::max();
        /// How long a thread beyond the kept waits for a job before it ends.
        std::chrono::milliseconds idleEnd = std::chrono::seconds(2);
    };

    explicit ThreadGroup(Limits limits);
    ThreadGroup() : ThreadGroup(Limits{}) {}
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;
    ~ThreadGroup();

    /// Hands the job to a thread that waits for one, or to a new thread when none waits and the bound allows one, or
    /// else queues it for the first thread that is done. The job may be move-only.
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
    /// Joins the threads that ended for want of work. Called without the lock.
    void JoinEnded();

    const Limits limits;
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> jobs;
    /// Threads waiting for a job.
    std::size_t waiting = 0;
    bool isEnding = false;
    std::vector<std::thread> threads;
    /// Threads that ended for want of work, to be joined.
    std::vector<std::thread> ended;
};

} // namespace Sandbox
