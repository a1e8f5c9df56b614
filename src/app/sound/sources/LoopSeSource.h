#pragma once

#include "app/sound/sources/SoundChannel.h"

namespace Verant::Pomlet {

/// One effect that plays into a region of its clip and repeats that. The mixer does the wrapping, so it is exact to
/// the sample and also holds at the very end of the clip.
class LoopSeSource {
public:
    LoopSeSource(Node& root, const Ref<AudioMixerGroup>& group) : audioSource(Make<SoundChannel>(root, group)) {}

    /// The region (0, 0) is the whole clip.
    void Play(const Ref<AudioClip>& clip, LoopRegion region) { audioSource->Play(clip, Playback::Loop, region); }
    void Stop() { audioSource->Stop(); }
    void Dispose() { audioSource->Dispose(); }

private:
    Ref<SoundChannel> audioSource;
};

} // namespace Verant::Pomlet
