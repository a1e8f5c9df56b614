#pragma once

#include "app/Prelude.h"
#include "app/sound/SoundGroup.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"

#include <string>

namespace Verant::Pomlet {

/// One audio source on the root object, and the fade that runs on it. Whatever it is told cancels that fade.
class SoundChannel final : public Object {
public:
    SoundChannel(Node& root, const Ref<AudioMixerGroup>& group);

    const Ref<AudioClip>& Clip() const { return source->Clip(); }
    /// Empty without a clip.
    std::string Key() const;

    /// Whether anything is heard from it, be it only the end of a fade.
    bool IsBusy() const { return source->IsPlaying(); }
    /// A sound that is fading to a stop does not count, so that asking for it again starts it again.
    bool IsPlaying(const std::string& key) const { return IsBusy() && !isStopping && Key() == key; }
    /// Whether it began to play that clip in this frame.
    bool IsStartingNow(const AudioClip& clip) const;

    void Play(const Ref<AudioClip>& clip, Playback playback, LoopRegion region = {});
    void FadeIn(const Ref<AudioClip>& clip, Playback playback, float seconds);

    /// Stops and lets go of the clip.
    void Stop();
    void FadeToStop(float seconds, Callback<> onStopped = {});

    /// These two leave alone a sound that is fading to a stop.
    void FadeToPause(float seconds);
    void FadeFromPause(float seconds);

    /// Removes the source; nothing plays from then on.
    void Dispose();

private:
    void Prepare(const Ref<AudioClip>& clip, Playback playback, LoopRegion region);
    Tween FadeTo(float volume, float seconds);

    Ref<AudioSource> source;
    Tween fade;
    bool isStopping = false;
    std::int64_t startFrame = -1;
};

} // namespace Verant::Pomlet
