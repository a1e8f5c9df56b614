/*
 * Plays ambient clips on pooled channels, fading each in, and stops them either at once by
 * exclusion or with a fade by key.
 */
#include "app/sound/sources/EnvironmentalBgmSource.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {
constexpr float EnvironmentalStopSeconds = 0.5F;
}

void EnvironmentalBgmSource::Play(const Ref<AudioClip>& clip, float seconds, Playback playback)
{
    if (!clip || IsPlayingSameBgm(*clip))
        return;
    // When the pool can spare no channel, the new sound is dropped and the others play on.
    if (SoundChannel* channel = TakeChannel())
        channel->FadeIn(clip, playback, seconds);
}

void EnvironmentalBgmSource::StopDirtyClips(const std::vector<std::string>& keys)
{
    for (const auto& channel : audioSources) {
        if (std::ranges::count(keys, channel->Key()) == 0)
            channel->Stop();
    }
}

void EnvironmentalBgmSource::Stop(const std::string& key)
{
    FadeOut(EnvironmentalStopSeconds, [&](const SoundChannel& channel) { return key.empty() || channel.Key() == key; });
}

} // namespace Verant::Pomlet
