#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Sandbox {

/// Does one piece of work now and then on a thread of its own: at once when started, then after each pause, until it
/// is stopped. A stop wakes it from its pause, and waits for the round under way to end.
class PeriodicThread {
public:
    /// `round` runs on the thread; what it throws is its own to catch.
    PeriodicThread(std::chrono::milliseconds pause, std::function<void()> round);
    ~PeriodicThread();
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

    /// Starts the thread, unless it runs already.
    void Start();
    /// Stops the thread and waits for it, if it runs.
    void Stop();
    bool IsRunning() const { return thread.joinable(); }

private:
    void Live();

    const std::chrono::milliseconds pause;
    const std::function<void()> round;
    std::mutex waking;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

} // namespace Sandbox
