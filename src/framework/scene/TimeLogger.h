#pragma once

#include "framework/Prelude.h"

#include <cstdint>
#include <string_view>

namespace Trellis {

class Stopwatch;

/// Tells how long the steps of a scene's load take.
class ITimeLogger {
public:
    virtual ~ITimeLogger() = default;

    /// Starts again from zero.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Log(std::string_view key) = 0;
};

/// Writes the readings of a stopwatch, which it may share with others, to the log.
class TimeLogger : public Object, public ITimeLogger {
public:
    explicit TimeLogger(Ref<Stopwatch> stopwatch) : sw(std::move(stopwatch)) {}

    std::int64_t ElapsedMilliseconds() const;
    void Start() override;
    void Stop() override;
    void Log(std::string_view key) override;

private:
    Ref<Stopwatch> sw;
};

} // namespace Trellis
