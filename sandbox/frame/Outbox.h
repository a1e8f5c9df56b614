#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox {

/// Serialised replies on their way to one open call. Any thread may add; the call's own thread takes.
class Outbox {
public:
    void Add(std::string bytes)
    {
        const std::scoped_lock lock(mutex);
        messages.push_back(std::move(bytes));
        filled.notify_one();
    }

    /// Everything added so far, after waiting up to `patience` for the first.
    std::vector<std::string> Take(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(mutex);
        filled.wait_for(lock, patience, [this] { return !messages.empty(); });
        return std::exchange(messages, {});
    }

private:
    std::mutex mutex;
    std::condition_variable filled;
    std::vector<std::string> messages;
};

} // namespace Sandbox
