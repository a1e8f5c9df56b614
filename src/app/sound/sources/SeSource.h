#pragma once

#include "app/sound/sources/SourcePool.h"

namespace Verant::Pomlet {

/// A pool of effects, which play once or loop.
class SeSource : public SourcePool {
public:
    using SourcePool::SourcePool;

    void Play(const Ref<AudioClip>& clip, Playback playback);
    /// Fades out every sound of that key, quickly.
    void Stop(const std::string& key);
};

} // namespace Verant::Pomlet
