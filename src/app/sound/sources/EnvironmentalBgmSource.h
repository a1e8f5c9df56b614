#pragma once

#include "app/sound/sources/SourcePool.h"

namespace Verant::Pomlet {

/// A pool of ambient sounds, each of which plays at most once at a time.
class EnvironmentalBgmSource : public SourcePool {
public:
    using SourcePool::SourcePool;

    /// Fades the sound in, unless it is already playing.
    void Play(const Ref<AudioClip>& clip, float seconds, Playback playback);
    bool IsPlayingSameBgm(const AudioClip& clip) const { return IsPlaying(clip.Name()); }

    /// Stops at once every sound but these.
    void StopDirtyClips(const std::vector<std::string>& keys);
    /// Fades out the sound of that key, or all for an empty one.
    void Stop(const std::string& key);
};

} // namespace Verant::Pomlet
