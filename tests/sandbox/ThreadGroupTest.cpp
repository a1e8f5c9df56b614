/*
 * Checks when a ThreadGroup starts, reuses, joins and ends its threads. Two of the tests hold jobs
 * on a promise, so that the test decides how long a thread stays busy, and then read the group's
 * own counts. A per-thread job counter tells a reused thread from a fresh one. The polling loops
 * give up after ten seconds, so a wrong count fails a check instead of hanging the run.
 */
#include "sandbox/frame/ThreadGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace Sandbox {
namespace {

using namespace std::chrono_literals;

/// How many jobs the thread running it has run before, this one included.
thread_local int jobsOnThisThread = 0;

// Gives 1 on a thread's first counted job and 2 on its second, since each thread has its own
// counter.
int CountJob()
{
    return ++jobsOnThisThread;
}

/// Waits, without a pause, until the group's threads have all gone back to waiting for a job.
bool AllWait(ThreadGroup& group, std::size_t threads)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (group.WaitingThreads() != threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return group.WaitingThreads() == threads;
}

TEST(ThreadGroup, AHeldJobStarvesNoOtherAndAThreadThatIsDoneServesTheNext)
{
    // Both threads are kept, however long the machine takes between the jobs.
    ThreadGroup group({.kept = 2});
    std::promise<void> release;
    std::promise<int> held;
    // The future is moved into the closure, which makes the job move-only: Start has to take it
    // without copying.
    group.Start([&, released = release.get_future()] {
        released.wait();
        held.set_value(CountJob());
    });
    std::promise<int> beside;
    group.Start([&] { beside.set_value(CountJob()); });
    // The first job is still blocked here, so this one can only have finished on another thread.
    ASSERT_EQ(beside.get_future().wait_for(10s), std::future_status::ready) << "A held job kept another waiting.";
    release.set_value();
    EXPECT_EQ(held.get_future().get(), 1);
    // Without this wait the next job could come before either thread is idle, and a third thread
    // would be a fair answer.
    ASSERT_TRUE(AllWait(group, 2));

    std::promise<int> next;
    group.Start([&] { next.set_value(CountJob()); });
    EXPECT_EQ(next.get_future().get(), 2) << "The job waited for a thread started for it.";
    EXPECT_EQ(group.ThreadCount(), 2U);
}

TEST(ThreadGroup, JoiningWaitsForTheJobsAndLaterJobsStillRun)
{
    ThreadGroup group;
    std::atomic<int> ended = 0;
    for (int job = 0; job < 4; ++job)
        group.Start([&] {
            std::this_thread::sleep_for(10ms);
            ++ended;
        });
    group.JoinAll();
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(group.ThreadCount(), 0U);

    std::promise<void> later;
    group.Start([&] { later.set_value(); });
    EXPECT_EQ(later.get_future().wait_for(10s), std::future_status::ready);
}

TEST(ThreadGroup, JobsPastTheBoundWaitForAThreadAndThreadsPastTheKeptEndOnceIdle)
{
    ThreadGroup group({.kept = 1, .most = 2, .idleEnd = 20ms});
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started = 0;
    for (int job = 0; job < 3; ++job)
        group.Start([&] {
            ++started;
            released.wait();
        });
    EXPECT_EQ(group.ThreadCount(), 2U) << "a job past the bound started a thread";
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (started < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(started, 2);

    release.set_value();
    // Shares the deadline set above: the third job must run and one of the two threads must then
    // idle out before it.
    while ((started < 3 || group.ThreadCount() > 1) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(started, 3) << "the job that waited never ran";
    EXPECT_EQ(group.ThreadCount(), 1U) << "an idle thread past the kept one stayed";
}

} // namespace
} // namespace Sandbox
