#pragma once

#include "app/sound/sources/SoundChannel.h"

namespace Verant::Pomlet {

/// The music: two channels that cross-fade. The piece before the current one stays loaded, for `Undo`.
class BgmSource final : public Object {
public:
    /// `unloadBgm` is told the name of each piece that is no longer needed.
    BgmSource(Node& root, const Ref<AudioMixerGroup>& group, Callback<void(const std::string&)> unloadBgm);

    /// Empty while nothing plays, or the music is paused or fading to a stop.
    std::string PlayingClipName() const;

    /// Does nothing for the piece that is already playing.
    void CrossFade(const Ref<AudioClip>& clip, float seconds, Playback playback);
    void Undo(float seconds, Playback playback);
    void Pause();
    void UnPause();
    void Stop();
    void Dispose();

private:
    /// The channel of the newest piece, and the one that fades out.
    Ref<SoundChannel> current;
    Ref<SoundChannel> other;
    Ref<AudioClip> previousClip;
    Callback<void(const std::string&)> unloadBgm;
};

} // namespace Verant::Pomlet
