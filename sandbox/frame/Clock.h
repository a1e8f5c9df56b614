#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Sandbox {

/// The server's time in Unix milliseconds: the real time, which tests may shift.
class Clock {
public:
    std::int64_t Now() const
    {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() + offset;
    }

    void Advance(std::chrono::milliseconds duration) { offset += duration.count(); }
    void Set(std::int64_t time) { offset += time - Now(); }

private:
    std::atomic<std::int64_t> offset = 0;
};

} // namespace Sandbox
