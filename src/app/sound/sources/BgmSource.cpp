/*
 * Cross-fades music by starting the new clip on `other`, fading out `current` and swapping the
 * two. The displaced `previousClip` is unloaded by name.
 */
#include "app/sound/sources/BgmSource.h"

namespace Verant::Pomlet {

namespace {
constexpr float PauseSeconds = 0.5F;
constexpr float StopSeconds = 1;
} // namespace

BgmSource::BgmSource(Node& root, const Ref<AudioMixerGroup>& group, Callback<void(const std::string&)> unloadBgm)
    : current(Make<SoundChannel>(root, group)), other(Make<SoundChannel>(root, group)), unloadBgm(std::move(unloadBgm))
{}

std::string BgmSource::PlayingClipName() const
{
    const std::string key = current->Key();
    return current->IsPlaying(key) ? key : "";
}

void BgmSource::CrossFade(const Ref<AudioClip>& clip, float seconds, Playback playback)
{
    if (IsDestroyed() || !clip || current->IsPlaying(clip->Name()))
        return;

    // A piece that is started again while it is paused or stopping is not its own predecessor.
    const bool isRestart = current->Key() == clip->Name();
    // With Z before A and B now requested, `previousClip` becomes A and `dropped` is Z.
    const Ref<AudioClip> dropped = std::exchange(previousClip, isRestart ? nullptr : current->Clip());

    other->FadeIn(clip, playback, seconds);
    current->FadeToStop(seconds);
    std::swap(current, other);
    // An undo from B to A drops A itself, which has just started again and must stay loaded.
    if (dropped && dropped->Name() != clip->Name())
        unloadBgm(dropped->Name());
}

void BgmSource::Undo(float seconds, Playback playback)
{
    // The copy is needed because `CrossFade` takes its clip by reference and overwrites
    // `previousClip` midway.
    CrossFade(Ref(previousClip), seconds, playback);
}

void BgmSource::Pause()
{
    current->FadeToPause(PauseSeconds);
}

void BgmSource::UnPause()
{
    current->FadeFromPause(PauseSeconds);
}

void BgmSource::Stop()
{
    // The key is taken now, since the channel has let go of its clip when the callback runs.
    if (const std::string key = current->Key(); !key.empty())
        current->FadeToStop(StopSeconds, {this, [this, key] { unloadBgm(key); }});
}

void BgmSource::Dispose()
{
    current->Dispose();
    other->Dispose();
    previousClip = nullptr;
    Destroy();
}

} // namespace Verant::Pomlet
