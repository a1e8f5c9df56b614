#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A sound, mono or stereo. Loads from .flac, .ogg and .wav files. A long one (music) keeps its file rather than its
/// samples, and each playing of it decodes the file as it goes: its samples would take several times the file's size.
class AudioClip final : public Asset {
public:
    /// Sounds longer than this keep their files and are decoded as they play.
    static constexpr double LongestHeldSeconds = 5;

    /// Decodes the whole file, so that a damaged one is found here. Throws `AssetError` if the bytes are no sound,
    /// are cut, or decode to more than memory should hold.
    static Ref<AudioClip> Decode(std::string_view fileBytes);

    /// Stereo samples alternate left and right.
    AudioClip(std::vector<std::int16_t> samples, int sampleRate, int channels = 1);
    /// A sound that keeps its file, whose length and loudest sample are known.
    AudioClip(std::shared_ptr<const std::string> file, int sampleCount, int sampleRate, int channels, float peak);

    /// Its length in samples of one channel, which it remembers after UnloadData.
    int SampleCount() const { return sampleCount; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    double Seconds() const { return static_cast<double>(sampleCount) / sampleRate; }
    /// Its loudest sample, from 0 to 1.
    float Peak() const { return peak; }

    /// Empty for a sound that keeps its file.
    std::span<const std::int16_t> Samples() const { return samples; }
    /// The file of a sound that is decoded as it plays, which its playings share; otherwise null.
    const std::shared_ptr<const std::string>& File() const { return file; }
    bool IsStreamed() const { return file != nullptr; }
    bool IsLoaded() const { return !samples.empty() || file; }

    /// Frees the samples and destroys the clip, so that the next load decodes it anew. What already plays, plays on.
    void UnloadData();

private:
    std::vector<std::int16_t> samples;
    std::shared_ptr<const std::string> file;
    int sampleRate;
    int channels;
    int sampleCount = 0;
    float peak = 0;
};

} // namespace Engine
