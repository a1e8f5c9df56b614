#pragma once

#include "app/sound/sources/SeSource.h"

namespace Verant::Pomlet {

/// A pool of short tunes, which neither loop nor fade.
class JingleSource : private SeSource {
public:
    static constexpr int Simultaneous = 2;

    JingleSource(Node& root, const Ref<AudioMixerGroup>& group) : SeSource(root, group, Simultaneous) {}

    void Play(const Ref<AudioClip>& clip) { SeSource::Play(clip, Playback::Once); }

    using SeSource::Dispose;
    using SeSource::StopAll;
};

} // namespace Verant::Pomlet
