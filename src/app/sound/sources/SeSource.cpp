#include "app/sound/sources/SeSource.h"

#include <algorithm>

namespace Verant::Pomlet {

void SeSource::Play(const Ref<AudioClip>& clip, Playback playback)
{
    // Copies that start together are heard as one sound, only louder: the pieces of a heap of dd that reach the
    // header in one frame would each take a channel and add up to a bang.
    const auto isStarting = [&](const auto& channel) { return channel->IsStartingNow(*clip); };
    if (!clip || std::ranges::any_of(audioSources, isStarting))
        return;
    if (SoundChannel* channel = TakeChannel())
        channel->Play(clip, playback);
}

void SeSource::Stop(const std::string& key)
{
    FadeOut(QuickStopSeconds, [&](const SoundChannel& channel) { return channel.Key() == key; });
}

} // namespace Verant::Pomlet
