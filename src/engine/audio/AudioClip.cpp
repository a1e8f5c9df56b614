#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetSource.h"

#include <algorithm>
#include <sndfile.hh>

namespace Engine {

namespace {

constexpr sf_count_t MostSamples = sf_count_t{64} << 20;
constexpr int HighestSampleRate = 192'000;

/// Lets libsndfile read bytes in memory as a file.
struct MemoryFile {
    static MemoryFile& From(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(From(self).bytes); }
    static sf_count_t Tell(void* self) { return From(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self)
    {
        const sf_count_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? Tell(self) : Length(self);
        return From(self).position = base + std::clamp(offset, -base, Length(self) - base);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self)
    {
        const std::size_t copied = From(self).bytes.copy(static_cast<char*>(target), static_cast<std::size_t>(count),
                                                         static_cast<std::size_t>(Tell(self)));
        From(self).position += static_cast<sf_count_t>(copied);
        return static_cast<sf_count_t>(copied);
    }

    std::string_view bytes;
    sf_count_t position = 0;
};

Ref<AudioClip> LoadClip(const AssetFile& file)
{
    return AudioClip::Decode(file.ReadBytes());
}

} // namespace

REGISTER_ASSET_LOADER(AudioClip, ".flac .ogg .wav", LoadClip);

Ref<AudioClip> AudioClip::Decode(std::string_view fileBytes)
{
    MemoryFile memory{fileBytes};
    SF_VIRTUAL_IO access{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
    SndfileHandle file(access, &memory);
    if (file.error() != SF_ERR_NO_ERROR)
        throw AssetError("The sound cannot be read: {0}", file.strError());
    if (file.frames() <= 0 || file.frames() > MostSamples / file.channels())
        throw AssetError("The sound is empty or too long");

    std::vector<std::int16_t> samples(static_cast<std::size_t>(file.frames() * file.channels()));
    if (file.read(samples.data(), std::ssize(samples)) != std::ssize(samples))
        throw AssetError("The sound is cut or damaged");
    return Make<AudioClip>(std::move(samples), file.samplerate(), file.channels());
}

AudioClip::AudioClip(std::vector<std::int16_t> decoded, int sampleRate, int channels)
    : samples(std::move(decoded)), sampleRate(sampleRate), channels(channels)
{
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > HighestSampleRate)
        throw AssetError("A sound with {0} channels at {1} Hz cannot be played", channels, sampleRate);
    sampleCount = static_cast<int>(std::ssize(samples) / channels);
}

void AudioClip::UnloadData()
{
    samples = std::vector<std::int16_t>();
    Destroy();
}

} // namespace Engine
