#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox {

/// Serialised replies on their way to one open call. Any thread may add; the call's own thread takes.
class Outbox {
public:
    /// Rung on the thread that adds, once the lock is let go, when the outbox gains its first message since the last
    /// `Take` and when it is closed: it wakes the call's thread, which takes what waits. May be rung more often.
    using Bell = std::function<void()>;

    Outbox() = default;
    explicit Outbox(Bell callsThread) : bell(std::move(callsThread)) {}

    void Add(std::string bytes)
    {
        bool wasEmpty = false;
        {
            const std::scoped_lock lock(mutex);
            if (isClosed)
                return;
            wasEmpty = messages.empty();
            messages.push_back(std::move(bytes));
        }
        if (wasEmpty && bell)
            bell();
    }

    /// Everything added since the last take.
    std::vector<std::string> Take()
    {
        const std::scoped_lock lock(mutex);
        return std::exchange(messages, {});
    }

    /// Ends the call that this outbox feeds, once what was added before has gone out. What is added later is dropped.
    void Close()
    {
        {
            const std::scoped_lock lock(mutex);
            isClosed = true;
        }
        if (bell)
            bell();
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
