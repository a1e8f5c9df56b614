#pragma once

#include "app/sound/sources/SoundChannel.h"

#include <optional>
#include <vector>

namespace Verant::Pomlet {

/// A fixed number of channels in one mixer group. When all are busy, a new sound takes over from the oldest.
class SourcePool {
public:
    SourcePool(Node& root, const Ref<AudioMixerGroup>& group, int simultaneous);

    /// How long a sound that is stopped takes to fade out.
    static constexpr float QuickStopSeconds = 0.1F;

    bool IsPlaying(const std::string& key) const;
    /// Stops every sound, each with a quick fade, and forgets them.
    void StopAll();
    /// Stops every sound, and drops every later one.
    void Dispose();

protected:
    /// The channel for a new sound, which counts as the newest from now on. Null when the sound has to be dropped.
    SoundChannel* TakeChannel();
    /// Fades out the sounds that `matches` picks. Their channels are not taken over while they fade.
    void FadeOut(float seconds, FunctionRef<bool(const SoundChannel&)> matches);

    std::vector<Ref<SoundChannel>> audioSources;

private:
    std::optional<std::size_t> GetUnusedIndex();

    /// The channels in the order in which their sounds started.
    std::vector<std::size_t> playingIndexs;
};

} // namespace Verant::Pomlet
