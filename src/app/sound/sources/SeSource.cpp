#include "app/sound/sources/SeSource.h"

namespace Verant::Pomlet {

namespace {
constexpr float StopSeconds = 0.1F;
}

void SeSource::Play(const Ref<AudioClip>& clip, Playback playback)
{
    if (SoundChannel* channel = clip ? TakeChannel() : nullptr)
        channel->Play(clip, playback);
}

void SeSource::Stop(const std::string& key)
{
    FadeOut(StopSeconds, [&](const SoundChannel& channel) { return channel.Key() == key; });
}

} // namespace Verant::Pomlet
