#pragma once

#include "sandbox/frame/Fault.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

/// The faults that are waiting for their calls. Safe to use from any thread.
class FaultPlan {
public:
    /// The fault applies to calls whose path ends with `pathEnd`.
    void Add(std::string pathEnd, Fault fault);
    void Clear();

    /// The fault that strikes this call, which may have no effect. Delays and holds are sat out in here.
    Fault Strike(std::string_view path);

    /// Ends the present delays and holds.
    void Release();

    /// While closed, nothing waits, so that the server can stop.
    void Close();
    void Open();

private:
    struct Entry {
        std::string pathEnd;
        Fault fault;
    };

    Fault Take(std::string_view path);

    std::mutex mutex;
    std::condition_variable released;
    std::vector<Entry> entries;
    int releaseCount = 0;
    bool closed = false;
};

/// Resets the connection that this process accepted from the given local port.
void DropConnection(int clientPort);

} // namespace Sandbox
