#pragma once

#include "app/Prelude.h"
#include "app/sound/SoundGroup.h"
#include "app/sound/SoundTypes.h"

#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class AudioMixerGroup;
} // namespace Engine

namespace Verant::Pomlet {

class Volume;

/// Plays the game's music and sounds. A key is the name of a clip, which plays once it has been loaded; an empty key,
/// or one whose clip cannot be loaded, plays nothing. While a scene loads, only music and ambient sounds start.
class ISoundHandler {
public:
    virtual ~ISoundHandler() = default;

    /// Empty when no music plays, or it is paused or fading to a stop.
    virtual std::string GetPlayingBgmKey() const = 0;
    /// For components that play their own audio: "Master/SystemSe".
    virtual Ref<AudioMixerGroup> GetMixerGroup(const std::string& path) const = 0;

    /// Cross-fades to the music, unless it is already playing.
    virtual void PlayBgm(const Ref<AudioClip>& clip) = 0;
    virtual void PlayBgm(const std::string& key) = 0;
    /// Cross-fades back to the music before this one.
    virtual void UndoBgm() = 0;
    virtual void PlayIslandBgmItem(const std::string& itemId) = 0;
    /// Makes the sounds of these items the only ambient ones.
    virtual void PlayIslandEnvironmentalItem(const std::vector<std::string>& itemIds) = 0;
    virtual void PlayIslandSeItem(const std::string& key) = 0;
    virtual void PlayPomletFashionSe(const std::string& key) = 0;
    virtual void PauseBgm() = 0;
    virtual void UnPauseBgm() = 0;

    virtual void PlaySystemSe(const std::string& key, Playback playback) = 0;
    virtual void StopSystemSe(const std::string& key) = 0;
    virtual bool IsPlayingSystemSe(const std::string& key) const = 0;
    /// Plays into the clip's loop points and stays there until `Stop(SoundGroup::LoopSe)`.
    virtual void PlayLoopSe(const std::string& key) = 0;
    virtual void PlayCharacterSe(const std::string& key, Playback playback) = 0;
    virtual void PlayVoice(const std::string& pomletId, const std::string& key) = 0;
    virtual void PlayJingle(const std::string& key) = 0;
    virtual void Play(SoundGroup group, const std::string& key, Playback playback) = 0;
    /// Fades out the group's sounds of that key. Music and the loop sound stop whatever the key, as do all ambient
    /// sounds for an empty one. Throws for jingles.
    virtual void Stop(SoundGroup group, const std::string& key = {}) = 0;

    /// Seasonal tap sounds need a scene that allows them, a player who wants them and the server's time.
    virtual void UpdateAllowUseSeasonalTapSound(bool allowed) = 0;
    virtual void UpdateIsUseSeasonalTapSound(bool wanted) = 0;
    virtual void UpdateIsStartUseServerTime(bool known) = 0;

    /// A scene starts to load: all but music and ambient sounds stop, and none starts until `Restart`.
    virtual void StopAll() = 0;
    virtual void Restart() = 0;
    virtual void Dispose() = 0;

    virtual Volume& GetVolume() = 0;

    void PlayBgm(BgmType type) { PlayBgm(ToName(type)); }
    void PlaySystemSe(const std::string& key) { PlaySystemSe(key, Playback::Once); }
    void PlaySystemSe(SeType type, Playback playback = Playback::Once) { PlaySystemSe(ToName(type), playback); }
    void PlaySystemSe(UISeType type) { PlaySystemSe(ToName(type)); }
    void PlayCharacterSe(const std::string& key) { PlayCharacterSe(key, Playback::Once); }
    void PlayCharacterSe(SeType type, Playback playback = Playback::Once) { PlayCharacterSe(ToName(type), playback); }
};

} // namespace Verant::Pomlet
