#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Sandbox {

struct Backend;

/// Keeps the rules that hold as the server's clock goes on, with nobody calling: every chore that the service files
/// registered runs now and then on a thread of its own, as a call with no caller, in one transaction.
class ChoreRunner {
public:
    explicit ChoreRunner(Backend& backend) : backend(backend) {}
    ~ChoreRunner();
    ChoreRunner(const ChoreRunner&) = delete;
    ChoreRunner& operator=(const ChoreRunner&) = delete;

    void Start();
    void Stop();

private:
    /// Runs every chore once, now.
    void RunOnce();
    void Live();

    Backend& backend;
    std::mutex waking;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

} // namespace Sandbox
