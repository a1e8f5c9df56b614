#pragma once

#include "framework/Prelude.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace Trellis {

/// Measures real time. It stands at zero until it is started.
class Stopwatch final : public Object {
public:
    void Restart()
    {
        start = Clock::now();
        end.reset();
    }

    void Stop() { end = end.value_or(Clock::now()); }

    std::int64_t ElapsedMilliseconds() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(end.value_or(Clock::now()) - start).count();
    }

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point start;
    std::optional<Clock::time_point> end = start;
};

} // namespace Trellis
