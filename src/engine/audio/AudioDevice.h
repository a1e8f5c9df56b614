#pragma once

#include <vector>

/// Where sound goes. By default that is a silent device, which mixes as much as each frame's real time asks for:
/// sounds take their proper time on a stepped clock, and a test can listen in.
namespace Engine::AudioDevice {

/// The rate of the silent device, which is mono.
constexpr int SilentSampleRate = 32'000;

/// Asks for the sound card; call it before anything plays. Without one, that is logged and the game stays silent.
void UseSpeakers();

/// Keeps what the silent device mixes from now on.
void StartRecording();

/// What it has mixed since the start of the recording or the last call, from -1 to 1.
std::vector<float> TakeRecording();

} // namespace Engine::AudioDevice
