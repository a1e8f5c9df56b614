/*
 * Keeps a running total for each pair of path and mid under one mutex; `Count` raises it and wakes
 * the threads in `WaitFor`, which look at their own pair again.
 */
#include "sandbox/frame/HandledRequests.h"

namespace Sandbox {

void HandledRequests::Count(const std::string& path, std::uint64_t mid, int requests)
{
    {
        const std::scoped_lock lock(mutex);
        counts[{path, mid}] += requests;
    }
    // Wakes all, as the waiting threads may watch different pairs or totals.
    counted.notify_all();
}

int HandledRequests::Of(const std::string& path, std::uint64_t mid) const
{
    const std::scoped_lock lock(mutex);
    const auto found = counts.find({path, mid});
    return found == counts.end() ? 0 : found->second;
}

bool HandledRequests::WaitFor(const std::string& path, std::uint64_t mid, int count,
                              std::chrono::milliseconds patience) const
{
    std::unique_lock lock(mutex);
    return counted.wait_for(lock, patience, [&] {
        const auto found = counts.find({path, mid});
        return found != counts.end() && found->second >= count;
    });
}

} // namespace Sandbox
