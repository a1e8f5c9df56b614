#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Sandbox {

/// The server's time in Unix milliseconds: the real time, which tests may shift, or, for a test that steps the time of
/// the game it serves, a time that moves only when the test moves it.
class Clock {
public:
    explicit Clock(bool runs = true) : runs(runs), offset(runs ? 0 : RealNow()) {}

    std::int64_t Now() const { return (runs ? RealNow() : 0) + offset; }

    void Advance(std::chrono::milliseconds duration) { offset += duration.count(); }
    void Set(std::int64_t time) { offset += time - Now(); }

private:
    static std::int64_t RealNow()
    {
        const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    }

    const bool runs;
    std::atomic<std::int64_t> offset;
};

} // namespace Sandbox
