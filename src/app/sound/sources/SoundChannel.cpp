/*
 * Drives one audio source through plain starts, fades, pauses and stops. Both ways of starting
 * pass through `Prepare`, and the volume fades share the single `fade` tween, so a new one
 * replaces the last.
 */
#include "app/sound/sources/SoundChannel.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Time.h"

namespace Verant::Pomlet {

SoundChannel::SoundChannel(Node& root, const Ref<AudioMixerGroup>& group) : source(root.Add<AudioSource>())
{
    source->SetGroup(group);
}

std::string SoundChannel::Key() const
{
    // A clip whose bundle has been unloaded plays on, and is still known by its name.
    return Clip().Get() ? Clip()->Name() : "";
}

void SoundChannel::Play(const Ref<AudioClip>& clip, Playback playback, LoopRegion region)
{
    Prepare(clip, playback, region);
    source->SetVolume(1);
    source->Play();
}

void SoundChannel::FadeIn(const Ref<AudioClip>& clip, Playback playback, float seconds)
{
    Prepare(clip, playback, {});
    source->SetVolume(0);
    source->Play();
    FadeTo(1, seconds);
}

bool SoundChannel::IsStartingNow(const AudioClip& clip) const
{
    return startFrame == Time::FrameCount() && IsPlaying(clip.Name());
}

void SoundChannel::Prepare(const Ref<AudioClip>& clip, Playback playback, LoopRegion region)
{
    // Stopping first ends a running fade, whose completion would otherwise stop or pause the new
    // sound, and clears `isStopping`.
    Stop();
    startFrame = Time::FrameCount();
    source->SetClip(clip);
    source->SetLooping(playback == Playback::Loop);
    source->SetLoopRegion(region);
}

void SoundChannel::Stop()
{
    fade.Kill();
    isStopping = false;
    source->SetClip(nullptr);
}

void SoundChannel::FadeToStop(float seconds, Callback<> onStopped)
{
    isStopping = true;
    FadeTo(0, seconds).OnComplete(this, [this, onStopped] {
        Stop();
        onStopped();
    });
}

void SoundChannel::FadeToPause(float seconds)
{
    if (!isStopping)
        FadeTo(0, seconds).OnComplete(this, [this] { source->Pause(); });
}

void SoundChannel::FadeFromPause(float seconds)
{
    // A new fade here would replace the one whose completion drops the clip and runs `onStopped`.
    if (isStopping)
        return;
    source->Resume();
    FadeTo(1, seconds);
}

void SoundChannel::Dispose()
{
    Stop();
    source->Destroy();
}

Tween SoundChannel::FadeTo(float volume, float seconds)
{
    fade.Kill();
    // Starting from the present volume avoids a jump: a fade-out turned back at 0.4 climbs from
    // 0.4 to 1.
    fade = Tweens::Value(this, source->Volume(), volume, seconds, [this](float value) { source->SetVolume(value); });
    return fade;
}

} // namespace Verant::Pomlet
