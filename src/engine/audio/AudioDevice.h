#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

/// Where sound goes. By default that is a silent device, which mixes as much as each frame's real time asks for:
/// sounds take their proper time on a stepped clock, and a test can listen in.
namespace Engine::AudioDevice {

/// The rate of the silent device, which is mono.
constexpr int SilentSampleRate = 32'000;

/// Asks for the sound card; call it before anything plays. Without one, that is logged and the game stays silent.
void UseSpeakers();

/// Keeps what the silent device mixes, and the sounds that begin, from now on; anew when called again.
void StartRecording();

/// What it has mixed since the start of the recording or the last call, from -1 to 1.
std::vector<float> TakeRecording();

/// A sound that began while the device recorded.
struct RecordedStart {
    std::string clip;
    /// The path of its mixer group ("Master/Se"); empty for a source without one.
    std::string group;
    /// The source's volume times its group's gain, from 0 to 1, at the loudest it was while recorded: a sound that
    /// fades in begins at 0.
    float gain = 0;
    /// The clip's loudest sample at that gain, from 0 to 1: what it adds to the mix at most.
    float peak = 0;
    /// Where in the recording it began, in samples.
    std::size_t sample = 0;
};

/// The sounds begun since the start of the recording or the last call, in order.
std::vector<RecordedStart> TakeRecordedStarts();
/// The same, left to be taken: for a wait for a sound to begin, which a short sound may have done and ended between
/// two looks.
const std::vector<RecordedStart>& RecordedStarts();

/// Samples at the silent device's rate as a WAV file of 16 bits, to be listened to.
std::string EncodeWav(std::span<const float> samples);

} // namespace Engine::AudioDevice
