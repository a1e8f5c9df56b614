/*
 * Hands out a fixed set of channels and keeps the claimed ones in `playingIndexs`, oldest first.
 * `TakeChannel` prefers a silent channel and otherwise takes the front entry, while `FadeOut`
 * removes entries as their fade begins.
 */
#include "app/sound/sources/SourcePool.h"

#include <algorithm>

namespace Verant::Pomlet {

SourcePool::SourcePool(Node& root, const Ref<AudioMixerGroup>& group, int simultaneous)
{
    for (int count = 0; count < simultaneous; ++count)
        audioSources.push_back(Make<SoundChannel>(root, group));
}

bool SourcePool::IsPlaying(const std::string& key) const
{
    return std::ranges::any_of(audioSources, [&](const auto& channel) { return channel->IsPlaying(key); });
}

void SourcePool::StopAll()
{
    // Cut off in the middle of a wave, a sound ends in a click.
    for (const auto& channel : audioSources) {
        if (channel->IsBusy())
            channel->FadeToStop(QuickStopSeconds);
        else
            channel->Stop();
    }
    playingIndexs.clear();
}

void SourcePool::Dispose()
{
    // Emptying the pool leaves `TakeChannel` nothing to find, so it returns null from then on.
    for (const auto& channel : std::exchange(audioSources, {}))
        channel->Dispose();
    playingIndexs.clear();
}

SoundChannel* SourcePool::TakeChannel()
{
    const auto index = GetUnusedIndex();
    if (!index)
        return nullptr;
    playingIndexs.push_back(*index);
    return audioSources[*index].Get();
}

std::optional<std::size_t> SourcePool::GetUnusedIndex()
{
    // Sounds that ended by themselves are still listed, and reusing their channel would list its
    // index twice.
    std::erase_if(playingIndexs, [this](std::size_t index) { return !audioSources[index]->IsBusy(); });
    for (std::size_t index = 0; index < audioSources.size(); ++index) {
        if (!audioSources[index]->IsBusy())
            return index;
    }

    // The only sound that is not on its way out is never cut off.
    if (playingIndexs.size() < 2)
        return std::nullopt;
    // With the order 2, 0, 1 and all busy, channel 2 is handed out and the order becomes 0, 1, 2.
    const std::size_t oldest = playingIndexs.front();
    playingIndexs.erase(playingIndexs.begin());
    return oldest;
}

void SourcePool::FadeOut(float seconds, FunctionRef<bool(const SoundChannel&)> matches)
{
    // Iterating over a copy keeps the loop valid while entries are erased.
    for (const std::size_t index : std::vector(playingIndexs)) {
        SoundChannel& channel = *audioSources[index];
        if (channel.IsBusy() && matches(channel)) {
            channel.FadeToStop(seconds);
            std::erase(playingIndexs, index);
        }
    }
}

} // namespace Verant::Pomlet
