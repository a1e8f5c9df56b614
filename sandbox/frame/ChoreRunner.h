#pragma once

#include "sandbox/frame/PeriodicThread.h"

namespace Sandbox {

struct Backend;

/// Keeps the rules that hold as the server's clock goes on, with nobody calling: every chore that the service files
/// registered runs now and then on a thread of its own, as a call with no caller, in one transaction, where the answers
/// kept for keyed calls that have expired go too.
class ChoreRunner {
public:
    explicit ChoreRunner(Backend& backend);

    void Start() { thread.Start(); }
    void Stop() { thread.Stop(); }

private:
    /// Runs every chore once, now.
    void RunOnce();

    Backend& backend;
    PeriodicThread thread;
};

} // namespace Sandbox
