#pragma once

#include "engine/assets/Asset.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {

/// A decoded sound, mono or stereo. Loads from .flac, .ogg and .wav files.
class AudioClip final : public Asset {
public:
    /// Throws `AssetError` if the bytes are no sound, are cut, or decode to more than memory should hold.
    static Ref<AudioClip> Decode(std::string_view fileBytes);

    /// Stereo samples alternate left and right.
    AudioClip(std::vector<std::int16_t> samples, int sampleRate, int channels = 1);

    /// Its length in samples of one channel, which it remembers after UnloadData.
    int SampleCount() const { return sampleCount; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    double Seconds() const { return static_cast<double>(sampleCount) / sampleRate; }

    std::span<const std::int16_t> Samples() const { return samples; }
    bool IsLoaded() const { return !samples.empty(); }

    /// Frees the samples and destroys the clip, so that the next load decodes it anew. What already plays, plays on.
    void UnloadData();

private:
    std::vector<std::int16_t> samples;
    int sampleRate;
    int channels;
    int sampleCount = 0;
};

} // namespace Engine
