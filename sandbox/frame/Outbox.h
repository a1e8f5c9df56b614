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
        {
            const std::scoped_lock lock(mutex);
            if (isClosed)
                return;
            messages.push_back(std::move(bytes));
        }
        // Told once the lock is let go, so that the call's thread does not wake only to wait for it.
        filled.notify_one();
    }

    /// Everything added so far, after waiting up to `patience` for the first or for the end.
    std::vector<std::string> Take(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(mutex);
        filled.wait_for(lock, patience, [this] { return !messages.empty() || isClosed; });
        return std::exchange(messages, {});
    }

    /// Ends the call that this outbox feeds, once what was added before has gone out. What is added later is dropped.
    void Close()
    {
        {
            const std::scoped_lock lock(mutex);
            isClosed = true;
        }
        filled.notify_one();
    }

    bool IsClosed()
    {
        const std::scoped_lock lock(mutex);
        return isClosed;
    }

private:
    std::mutex mutex;
    std::condition_variable filled;
    std::vector<std::string> messages;
    bool isClosed = false;
};

} // namespace Sandbox
