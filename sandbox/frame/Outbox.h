#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox {

/// Serialised replies on their way to one open call. Any thread may add, and take to write them to the call.
class Outbox {
public:
    /// Rung on the thread that adds, once the lock is let go, when the outbox gains its first message since it was last
    /// emptied and when it is closed: it has what waits written, or wakes the call's thread. May be rung more often.
    using Bell = std::function<void()>;

    Outbox() = default;
    explicit Outbox(Bell callsThread) : bell(std::move(callsThread)) {}

    void Add(std::string bytes)
    {
        if (AddQuietly(std::move(bytes)))
            Ring();
    }

    /// Adds without ringing, and tells whether the bell must be rung for it (see `Bell`).
    [[nodiscard]] bool AddQuietly(std::string bytes)
    {
        const std::scoped_lock lock(mutex);
        if (isClosed)
            return false;
        messages.push_back(std::move(bytes));
        return messages.size() == 1;
    }

    void Ring()
    {
        if (bell)
            bell();
    }

    /// Everything added since the last take.
    std::vector<std::string> Take()
    {
        const std::scoped_lock lock(mutex);
        return std::exchange(messages, {});
    }

    /// The oldest message added and not yet taken, if any.
    std::optional<std::string> TakeFirst()
    {
        const std::scoped_lock lock(mutex);
        if (messages.empty())
            return std::nullopt;
        std::string first = std::move(messages.front());
        messages.erase(messages.begin());
        return first;
    }

    /// Ends the call that this outbox feeds, once what was added before has gone out. What is added later is dropped.
    void Close()
    {
        {
            const std::scoped_lock lock(mutex);
            isClosed = true;
        }
        Ring();
    }

    bool IsClosed()
    {
        const std::scoped_lock lock(mutex);
        return isClosed;
    }

private:
    /// Set once, before any other thread sees the outbox.
    const Bell bell;
    std::mutex mutex;
    std::vector<std::string> messages;
    bool isClosed = false;
};

} // namespace Sandbox
