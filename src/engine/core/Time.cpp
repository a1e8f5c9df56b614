/*
 * Keeps the frame loop's clocks in one shared record, which the getters read and Advance moves.
 * Real time adds up the seconds as given; scaled time adds a step that is first capped, or fixed
 * while capturing, and then multiplied by the scale. The device's clock is the system's until it
 * is overridden, after which it follows the real total.
 */
#include "engine/core/Time.h"

#include "engine/core/Global.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine::Time {

namespace {

constexpr double LongestDelta = 1.0 / 3;

struct Clocks {
    double delta = 0;
    double realDelta = 0;
    double now = 0;
    double real = 0;
    std::int64_t frameCount = 0;
    float scale = 1;
    int targetFrameRate = 60;
    int captureFrameRate = 0;
    // The device's time at the moment `real` was 0, so adding the real total gives its time now.
    // Empty while the system's clock is used.
    std::optional<std::int64_t> unixAtStart;

    std::int64_t RealMilliseconds() const { return std::llround(real * 1000); }
};

} // namespace

float Delta()
{
    return static_cast<float>(Global<Clocks>().delta);
}

float RealDelta()
{
    return static_cast<float>(Global<Clocks>().realDelta);
}

double Now()
{
    return Global<Clocks>().now;
}

double Real()
{
    return Global<Clocks>().real;
}

std::int64_t FrameCount()
{
    return Global<Clocks>().frameCount;
}

float Scale()
{
    return Global<Clocks>().scale;
}

void SetScale(float scale)
{
    Global<Clocks>().scale = std::max(scale, 0.0f);
}

int TargetFrameRate()
{
    return Global<Clocks>().targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond)
{
    Global<Clocks>().targetFrameRate = framesPerSecond;
}

int CaptureFrameRate()
{
    return Global<Clocks>().captureFrameRate;
}

void SetCaptureFrameRate(int framesPerSecond)
{
    // A negative rate becomes 0, which Advance takes as not capturing.
    Global<Clocks>().captureFrameRate = std::max(framesPerSecond, 0);
}

std::int64_t UnixMilliseconds()
{
    using namespace std::chrono;
    const auto& clocks = Global<Clocks>();
    if (clocks.unixAtStart)
        return *clocks.unixAtStart + clocks.RealMilliseconds();
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void OverrideUnixMilliseconds(std::optional<std::int64_t> now)
{
    auto& clocks = Global<Clocks>();
    // Overriding with 10,000 ms when 2.5 s have passed stores 7,500; one second later the clock
    // reads 11,000.
    clocks.unixAtStart = now ? std::optional(*now - clocks.RealMilliseconds()) : std::nullopt;
}

void Advance(double realSeconds)
{
    auto& clocks = Global<Clocks>();
    clocks.realDelta = realSeconds;
    // A frame of 2 s at scale 0.5 moves real time by 2 s but scaled time by 1/6 s.
    const double step =
        clocks.captureFrameRate > 0 ? 1.0 / clocks.captureFrameRate : std::min(realSeconds, LongestDelta);
    clocks.delta = step * clocks.scale;
    clocks.real += clocks.realDelta;
    clocks.now += clocks.delta;
    ++clocks.frameCount;
}

} // namespace Engine::Time
