#pragma once

#include "app/sound/IAudioClipRepository.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/Volume.h"
#include "app/sound/sources/BgmSource.h"
#include "app/sound/sources/EnvironmentalBgmSource.h"
#include "app/sound/sources/JingleSource.h"
#include "app/sound/sources/LoopSeSource.h"
#include "app/sound/sources/SeSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/reactive/Subject.h"

namespace master {
class TapSoundTermInfo;
}

namespace Verant::Pomlet {

class SeasonalTapSoundDataModel;

/// Where the sound handler gets its clips.
struct SoundRepositories {
    Ref<IAudioClipRepository> common;
    Ref<IAudioClipRepository> pomletVoice;
    Ref<IAudioClipRepository> islandBgm;
    Ref<IAudioClipRepository> islandSe;
    Ref<IAudioClipRepository> pomletFashionSe;
};

/// The application's one audio service: it loads clips by key and plays each kind through its own mixer group.
class SoundHandler final : public Object, public ISoundHandler {
public:
    /// The resource path of the mixer that has the groups and parameters it needs.
    static constexpr std::string_view MixerPath = "Sounds/Main";

    /// Adds its audio sources to `root`, which has to stay across scenes.
    SoundHandler(Node& root, Ref<AudioMixer> mixer, SoundRepositories repositories, const VolumeLevels& levels = {});
    ~SoundHandler() override;

    /// The name of each piece of music that is no longer needed, so that its bundle can be unloaded.
    const Observable<std::string>& StopBgmObservable() const { return stopBgmSubject; }

    /// Starts the seasonal tap sounds afresh, choosing their season by the server's time, which `serverClock` reads.
    /// Before this, what concerns them is ignored.
    void SetupSeasonalTapSoundModel(std::int64_t (*serverClock)());
    void SetSeasonalTapSound(std::optional<std::vector<::master::TapSoundTermInfo>> terms);
    /// A button's tap sound, or what stands in for it this season.
    void PlayButtonSystemSe(const std::string& key);

    using ISoundHandler::PlayBgm;
    using ISoundHandler::PlayCharacterSe;
    using ISoundHandler::PlaySystemSe;

    std::string GetPlayingBgmKey() const override;
    Ref<AudioMixerGroup> GetMixerGroup(const std::string& path) const override;
    void PlayBgm(const Ref<AudioClip>& clip) override;
    void PlayBgm(const std::string& key) override;
    void UndoBgm() override;
    void PlayIslandBgmItem(const std::string& itemId) override;
    void PlayIslandEnvironmentalItem(const std::vector<std::string>& itemIds) override;
    void PlayIslandSeItem(const std::string& key) override;
    void PlayPomletFashionSe(const std::string& key) override;
    void PauseBgm() override;
    void UnPauseBgm() override;
    void PlaySystemSe(const std::string& key, Playback playback) override;
    void StopSystemSe(const std::string& key) override;
    bool IsPlayingSystemSe(const std::string& key) const override;
    void PlayLoopSe(const std::string& key) override;
    void PlayCharacterSe(const std::string& key, Playback playback) override;
    void PlayVoice(const std::string& pomletId, const std::string& key) override;
    void PlayJingle(const std::string& key) override;
    void Play(SoundGroup group, const std::string& key, Playback playback) override;
    void Stop(SoundGroup group, const std::string& key = {}) override;
    void UpdateAllowUseSeasonalTapSound(bool allowed) override;
    void UpdateIsUseSeasonalTapSound(bool wanted) override;
    void UpdateIsStartUseServerTime(bool known) override;
    void StopAll() override;
    void Restart() override;
    void Dispose() override;
    Volume& GetVolume() override { return volume; }

private:
    /// How a clip is to be played when it arrives.
    struct Cue {
        SoundGroup group;
        Playback playback = Playback::Once;
        float fadeSeconds = 0;
    };

    void Play(const std::string& key, Cue cue);
    void LoadAndPlay(const Ref<IAudioClipRepository>& repository, const std::string& key, Cue cue);
    void PlayInternal(const Ref<AudioClip>& clip, LoopRegion region, Cue cue);

    Ref<AudioMixer> mixer;
    SoundRepositories repositories;
    Subject<std::string> stopBgmSubject;

    Ref<BgmSource> bgmSource;
    EnvironmentalBgmSource environmentalBgmSource;
    JingleSource jingleSource;
    SeSource voiceSource;
    SeSource systemSeSource;
    LoopSeSource loopSeSource;
    SeSource characterSeSource;

    Volume volume;
    /// Null until the seasonal tap sounds are set up.
    std::unique_ptr<SeasonalTapSoundDataModel> seasonalTapSoundDataModel;
    SubscriptionGroup disposables;
    bool sceneLoading = false;
};

} // namespace Verant::Pomlet
