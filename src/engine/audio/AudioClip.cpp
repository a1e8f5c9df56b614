/*
 * Turns the bytes of a sound file into a clip that holds either its 16-bit samples or the file
 * itself. Decode, which the registered loader calls too, first decodes both kinds in full, as that
 * gives the length and peak and shows damage.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetSource.h"
#include "engine/audio/SoundFile.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

// Counted over all channels: 67,108,864 samples take 128 MiB, and allow 33,554,432 stereo frames.
constexpr sf_count_t MostSamples = sf_count_t{64} << 20;
constexpr int HighestSampleRate = 192'000;
constexpr float FullScale = 32768;

Ref<AudioClip> LoadClip(const AssetFile& file)
{
    return AudioClip::Decode(file.ReadBytes());
}

float LoudestOf(std::span<const std::int16_t> samples)
{
    int loudest = 0;
    // Widened to int first, as the magnitude of -32768 does not fit 16 bits; it gives a peak of
    // exactly 1.
    for (const std::int16_t sample : samples)
        loudest = std::max(loudest, std::abs(int{sample}));
    return static_cast<float>(loudest) / FullScale;
}

} // namespace

REGISTER_ASSET_LOADER(AudioClip, ".flac .ogg .wav", LoadClip);

Ref<AudioClip> AudioClip::Decode(std::string_view fileBytes)
{
    Detail::MemoryFile memory(fileBytes);
    SndfileHandle file = memory.Open();
    if (file.error() != SF_ERR_NO_ERROR)
        throw AssetError("The sound cannot be read: {0}", file.strError());
    if (file.frames() <= 0 || file.frames() > MostSamples / file.channels())
        throw AssetError("The sound is empty or too long");

    std::vector<std::int16_t> samples(static_cast<std::size_t>(file.frames() * file.channels()));
    // Counts single samples, not frames: 1,000 stereo frames must give 2,000.
    if (file.read(samples.data(), std::ssize(samples)) != std::ssize(samples))
        throw AssetError("The sound is cut or damaged");
    auto clip = Make<AudioClip>(std::move(samples), file.samplerate(), file.channels());
    if (clip->Seconds() <= LongestHeldSeconds)
        return clip;
    // Only the numbers of the decoded clip are kept; the bytes are copied, as the view does not
    // own them.
    return Make<AudioClip>(std::make_shared<const std::string>(fileBytes), clip->SampleCount(), clip->SampleRate(),
                           clip->Channels(), clip->Peak());
}

AudioClip::AudioClip(std::vector<std::int16_t> decoded, int sampleRate, int channels)
    : samples(std::move(decoded)), sampleRate(sampleRate), channels(channels)
{
    // A rate of at least 1 also keeps Seconds from dividing by zero.
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > HighestSampleRate)
        throw AssetError("A sound with {0} channels at {1} Hz cannot be played", channels, sampleRate);
    sampleCount = static_cast<int>(std::ssize(samples) / channels);
    peak = LoudestOf(samples);
}

AudioClip::AudioClip(std::shared_ptr<const std::string> file, int sampleCount, int sampleRate, int channels, float peak)
    : file(std::move(file)), sampleRate(sampleRate), channels(channels), sampleCount(sampleCount), peak(peak)
{}

void AudioClip::UnloadData()
{
    // A new vector gives the memory back, where clear() would keep the capacity.
    samples = std::vector<std::int16_t>();
    file.reset();
    Destroy();
}

} // namespace Engine
