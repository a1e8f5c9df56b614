#pragma once

#include "engine/audio/LoopRegion.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class AudioMixerGroup;
class Voice;

/// Plays one clip at a time. It stops when it is disabled or destroyed.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const Ref<AudioClip>& Clip() const { return clip; }
    /// Stops what was playing.
    void SetClip(Ref<AudioClip> newClip);

    /// Routes the sound through a group of a mixer, or with none straight to the device.
    void SetGroup(Ref<AudioMixerGroup> newGroup);

    float Volume() const { return volume; }
    /// From 0 to 1.
    void SetVolume(float newVolume);

    float Pitch() const { return pitch; }
    /// 2 is twice as fast and an octave higher.
    void SetPitch(float newPitch);

    bool IsLooping() const { return loop; }
    void SetLooping(bool looping);

    /// What repeats while it loops, exact to the sample. It counts from the next Play.
    void SetLoopRegion(LoopRegion region) { loopRegion = region; }

    /// Starts the clip anew. Without a loaded clip, or while the source is not active, it only stops.
    void Play();
    void Stop();
    void Pause();
    /// Goes on after Pause; otherwise it does nothing.
    void Resume();
    /// False while it is paused.
    bool IsPlaying() const;

    int SamplePosition() const;
    /// Jumps there; while it is stopped, this is where the next Play starts.
    void SetSamplePosition(int sample);

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { ConfigureVoice(); }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    /// Its volume times its group's.
    float Gain() const;
    void ConfigureVoice();
    bool IsStopped() const;

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnEnable = false;

    LoopRegion loopRegion;
    int startSample = 0;
    Ref<AudioMixerGroup> group;
    ScopedSubscription groupChanges;
    std::unique_ptr<Voice> voice;
    /// How a recording of the device knows this playing, whose level it follows.
    std::uint64_t recordedStart = 0;
};

} // namespace Engine
