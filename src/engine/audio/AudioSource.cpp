/*
 * Plays a clip through a voice that is made anew by each Play and freed by Stop. Volume, pitch,
 * looping and group are kept here and pushed to the voice by ConfigureVoice, which also runs when
 * the group signals a new gain. Without a voice the setters only store their values, and the next
 * Play applies them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Voice.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(clip, volume, pitch, loop, playOnEnable);
}

void AudioSource::OnEnable()
{
    if (playOnEnable)
        Play();
}

void AudioSource::SetClip(Ref<AudioClip> newClip)
{
    // This also drops a start position set earlier, which was meant for the old clip.
    Stop();
    clip = std::move(newClip);
}

void AudioSource::SetGroup(Ref<AudioMixerGroup> newGroup)
{
    group = std::move(newGroup);
    groupChanges = group ? group->gainChanged.Connect(this, &AudioSource::ConfigureVoice) : Subscription();
    ConfigureVoice();
}

void AudioSource::SetVolume(float newVolume)
{
    volume = std::clamp(newVolume, 0.0F, 1.0F);
    ConfigureVoice();
}

void AudioSource::SetPitch(float newPitch)
{
    pitch = std::max(newPitch, 0.0F);
    ConfigureVoice();
}

void AudioSource::SetLooping(bool looping)
{
    loop = looping;
    ConfigureVoice();
}

float AudioSource::Gain() const
{
    return group ? volume * group->Gain() : volume;
}

void AudioSource::ConfigureVoice()
{
    if (!voice)
        return;
    voice->Configure(Gain(), pitch, loop);
    Detail::NoteLevel(recordedStart, Gain());
}

void AudioSource::Play()
{
    // Taken before Stop, which sets it back to 0.
    const int firstSample = startSample;
    Stop();
    if (!clip || !clip->IsLoaded() || !IsActiveAndEnabled())
        return;
    voice = std::make_unique<Voice>(*clip, loopRegion);
    // The voice gets its level before it runs, so nothing is heard at a wrong one. `recordedStart`
    // is still 0 here; NoteStart gives the number that later changes are noted under.
    ConfigureVoice();
    voice->Seek(firstSample);
    voice->Run();
    recordedStart = Detail::NoteStart(*clip, group ? std::string_view(group->Path()) : std::string_view(), Gain());
}

void AudioSource::Stop()
{
    voice.reset();
    startSample = 0;
    recordedStart = 0;
}

void AudioSource::Pause()
{
    if (IsPlaying())
        voice->Pause();
}

void AudioSource::Resume()
{
    if (voice && voice->IsPaused())
        voice->Run();
}

bool AudioSource::IsPlaying() const
{
    return voice && voice->IsRunning();
}

bool AudioSource::IsStopped() const
{
    // A paused voice is not stopped, so it keeps its own position. One that played to its end is,
    // though it still exists: SamplePosition then gives `startSample`, and Resume does nothing.
    return !voice || !(voice->IsRunning() || voice->IsPaused());
}

int AudioSource::SamplePosition() const
{
    return IsStopped() ? startSample : voice->Position();
}

void AudioSource::SetSamplePosition(int sample)
{
    if (IsStopped())
        startSample = sample;
    else
        voice->Seek(sample);
}

} // namespace Engine
