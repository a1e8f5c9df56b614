#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Sandbox {

/// How many requests of each method every player has sent that the server is through with, so that a test can wait
/// until what it wrote on a stream has been acted on. Safe to use from any thread.
class HandledRequests {
public:
    /// Counts requests of the player's call on that path as handled.
    void Count(const std::string& path, std::uint64_t mid, int requests);
    int Of(const std::string& path, std::uint64_t mid) const;
    /// Waits until `Of(path, mid)` reaches `count`, and tells whether it did before `patience` ran out.
    bool WaitFor(const std::string& path, std::uint64_t mid, int count, std::chrono::milliseconds patience) const;

private:
    mutable std::mutex mutex;
    mutable std::condition_variable counted;
    std::map<std::pair<std::string, std::uint64_t>, int> counts;
};

} // namespace Sandbox
