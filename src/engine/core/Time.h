#pragma once

#include <cstdint>
#include <optional>

/// The clocks of the frame loop. They move only between frames, by what `FrameLoop::Step` is given.
namespace Engine::Time {

/// Seconds since the previous frame, scaled.
float Delta();
float RealDelta();
/// Scaled seconds since the start.
double Now();
/// Unscaled seconds since the start.
double Real();
std::int64_t FrameCount();

float Scale();
void SetScale(float scale);
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
/// With a rate above 0, scaled time moves by exactly one frame of that rate each frame, however long the frame took,
/// so that a recording of every frame is evenly spaced; 0 (the default) follows the real time.
int CaptureFrameRate();
void SetCaptureFrameRate(int framesPerSecond);

/// The device's clock in Unix milliseconds.
std::int64_t UnixMilliseconds();
/// Sets the device's clock, which from then on moves with the frames. Nothing gives the real one back.
void OverrideUnixMilliseconds(std::optional<std::int64_t> now);

/// Starts a frame. Scaled time moves by a third of a second at most, so that a stall does not skip animations.
void Advance(double realSeconds);

} // namespace Engine::Time
