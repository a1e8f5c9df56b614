/*
 * Turns requests for sounds into clips playing on the source of their group. A request by key goes
 * through LoadAndPlay, which subscribes to a repository, and then PlayInternal, which gives the
 * arrived clip to its source. StopAll closes the sceneLoading gate and Restart opens it; the gate
 * is tested again when a clip arrives, since a scene change may fall between request and arrival.
 * Seasonal tap sounds have no effect until SetupSeasonalTapSoundModel has created their model.
 */
#include "app/sound/SoundHandler.h"

#include "app/sound/SeasonalTapSoundDataModel.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

// Serves the ambient sounds of the island as well as the music.
constexpr float CrossFadeSeconds = 1;

constexpr int SimultaneousEnvironmental = 3;
constexpr int SimultaneousVoices = 2;
constexpr int SimultaneousSystemSe = 5;
constexpr int SimultaneousCharacterSe = 2;

// Ambient items use this suffix too, as they load from the same repository as island music: item
// "abc" gives "abc_bgm".
std::string ItemBgmKey(const std::string& itemId)
{
    return itemId + "_bgm";
}

} // namespace

// The parameter is moved into mixer, so the groups are looked up through the member, which must be
// declared ahead of the sources because members are initialised in that order. Loop sounds share
// the "Master/SystemSe" group with system sounds, so a change to that group in the mixer reaches
// both.
SoundHandler::SoundHandler(Node& root, Ref<AudioMixer> audioMixer, SoundRepositories repositories,
                           const VolumeLevels& levels)
    : mixer(std::move(audioMixer)),
      repositories(std::move(repositories)),
      bgmSource(Make<BgmSource>(
          root, mixer->FindGroup("Master/Bgm"),
          Callback<void(const std::string&)>(this, [this](const std::string& name) { stopBgmSubject.OnNext(name); }))),
      environmentalBgmSource(root, mixer->FindGroup("Master/EnvironmentalBgm"), SimultaneousEnvironmental),
      jingleSource(root, mixer->FindGroup("Master/Jingle")),
      voiceSource(root, mixer->FindGroup("Master/Voice"), SimultaneousVoices),
      systemSeSource(root, mixer->FindGroup("Master/SystemSe"), SimultaneousSystemSe),
      loopSeSource(root, mixer->FindGroup("Master/SystemSe")),
      characterSeSource(root, mixer->FindGroup("Master/CharacterSe"), SimultaneousCharacterSe),
      volume(mixer, levels)
{}

// Defined here, where SeasonalTapSoundDataModel is a complete type, as its deletion requires.
SoundHandler::~SoundHandler() = default;

void SoundHandler::SetupSeasonalTapSoundModel(std::int64_t (*serverClock)())
{
    // A second call replaces the model along with its terms and flags. The setters below do
    // nothing while there is no model, so values given earlier are not remembered.
    seasonalTapSoundDataModel = std::make_unique<SeasonalTapSoundDataModel>(serverClock);
}

void SoundHandler::SetSeasonalTapSound(std::optional<std::vector<::master::TapSoundTermInfo>> terms)
{
    if (!seasonalTapSoundDataModel)
        return;
    // None and an empty list differ: none makes seasonal sounds unavailable, while an empty list
    // leaves them available but without a term to draw from. The term in force changes only at the
    // next Restart.
    seasonalTapSoundDataModel->isExistsSeasonalTapSoundSetting = terms.has_value();
    seasonalTapSoundDataModel->termInfoList = std::move(terms).value_or(std::vector<::master::TapSoundTermInfo>());
}

void SoundHandler::UpdateAllowUseSeasonalTapSound(bool allowed)
{
    if (seasonalTapSoundDataModel)
        seasonalTapSoundDataModel->allowUseSeasonalTapSound = allowed;
}

void SoundHandler::UpdateIsUseSeasonalTapSound(bool wanted)
{
    if (seasonalTapSoundDataModel)
        seasonalTapSoundDataModel->isUseSeasonalTapSound = wanted;
}

void SoundHandler::UpdateIsStartUseServerTime(bool known)
{
    if (seasonalTapSoundDataModel)
        seasonalTapSoundDataModel->isStartUseServerTime = known;
}

void SoundHandler::PlayButtonSystemSe(const std::string& key)
{
    // Tested before the lookup, so no replacement is drawn for a sound that would not play.
    if (key.empty() || sceneLoading)
        return;
    const bool isSeasonal = seasonalTapSoundDataModel && seasonalTapSoundDataModel->IsAvailableSeasonalTapSound();
    PlaySystemSe(isSeasonal ? seasonalTapSoundDataModel->GetTapSoundFileName(key) : key);
}

std::string SoundHandler::GetPlayingBgmKey() const
{
    return bgmSource->PlayingClipName();
}

Ref<AudioMixerGroup> SoundHandler::GetMixerGroup(const std::string& path) const
{
    return mixer->FindGroup(path);
}

void SoundHandler::PlayBgm(const Ref<AudioClip>& clip)
{
    // The clip is already loaded, so it goes straight to the source, past the key comparison in
    // Play.
    bgmSource->CrossFade(clip, CrossFadeSeconds, Playback::Loop);
}

void SoundHandler::PlayBgm(const std::string& key)
{
    Play(key, {SoundGroup::Bgm, Playback::Loop, CrossFadeSeconds});
}

void SoundHandler::UndoBgm()
{
    bgmSource->Undo(CrossFadeSeconds, Playback::Loop);
}

void SoundHandler::PauseBgm()
{
    bgmSource->Pause();
}

void SoundHandler::UnPauseBgm()
{
    bgmSource->UnPause();
}

void SoundHandler::PlayIslandBgmItem(const std::string& itemId)
{
    // The id is tested rather than the key: an empty id would become "_bgm", which LoadAndPlay
    // would not recognise as empty.
    if (!itemId.empty())
        LoadAndPlay(repositories.islandBgm, ItemBgmKey(itemId), {SoundGroup::Bgm, Playback::Loop, CrossFadeSeconds});
}

void SoundHandler::PlayIslandEnvironmentalItem(const std::vector<std::string>& itemIds)
{
    if (itemIds.empty()) {
        Stop(SoundGroup::EnvironmentalBgm);
        return;
    }

    // The others go first, or a clip that arrives at once could take the channel of one that is to stay.
    std::vector<std::string> keys;
    std::ranges::transform(itemIds, std::back_inserter(keys), ItemBgmKey);
    environmentalBgmSource.StopDirtyClips(keys);
    for (const std::string& key : keys)
        LoadAndPlay(repositories.islandBgm, key, {SoundGroup::EnvironmentalBgm, Playback::Loop, CrossFadeSeconds});
}

void SoundHandler::PlayIslandSeItem(const std::string& key)
{
    // Bypasses Play, so a loading scene does not prevent the load; PlayInternal drops the clip if
    // the scene is still loading when it arrives.
    LoadAndPlay(repositories.islandSe, key, {SoundGroup::CharacterSe});
}

void SoundHandler::PlayPomletFashionSe(const std::string& key)
{
    LoadAndPlay(repositories.pomletFashionSe, key, {SoundGroup::CharacterSe});
}

void SoundHandler::PlayVoice(const std::string& pomletId, const std::string& key)
{
    // An empty key has to be caught here, since the joined one would still hold the id and the
    // slash.
    if (!key.empty())
        LoadAndPlay(repositories.pomletVoice, pomletId + '/' + key, {SoundGroup::Voice});
}

void SoundHandler::PlaySystemSe(const std::string& key, Playback playback)
{
    Play(SoundGroup::SystemSe, key, playback);
}

void SoundHandler::StopSystemSe(const std::string& key)
{
    systemSeSource.Stop(key);
}

bool SoundHandler::IsPlayingSystemSe(const std::string& key) const
{
    return systemSeSource.IsPlaying(key);
}

void SoundHandler::PlayLoopSe(const std::string& key)
{
    Play(key, {SoundGroup::LoopSe});
}

void SoundHandler::PlayCharacterSe(const std::string& key, Playback playback)
{
    Play(SoundGroup::CharacterSe, key, playback);
}

void SoundHandler::PlayJingle(const std::string& key)
{
    Play(key, {SoundGroup::Jingle});
}

void SoundHandler::Play(SoundGroup group, const std::string& key, Playback playback)
{
    Play(key, {group, playback});
}

void SoundHandler::Play(const std::string& key, Cue cue)
{
    // Music is refused only when that key already plays, so it can start during a scene load.
    // Paused music reports an empty key, so asking for it again is not refused. Every other group
    // is refused while a scene loads, even ambient sounds, which the island's items start by going
    // around this method.
    const bool isRefused = cue.group == SoundGroup::Bgm ? GetPlayingBgmKey() == key : sceneLoading;
    if (!isRefused)
        LoadAndPlay(repositories.common, key, cue);
}

void SoundHandler::LoadAndPlay(const Ref<IAudioClipRepository>& repository, const std::string& key, Cue cue)
{
    if (key.empty())
        return;
    // The key and cue are copied, because the clip may arrive long after this call has returned.
    // The repository is held weakly, so a waiting callback does not keep it alive.
    const auto play = [this, repository = Weak(repository), key, cue](const Ref<AudioClip>& clip) {
        PlayInternal(clip, repository->GetLoopPoint(key), cue);
    };
    // The subscription is kept so that Dispose can end loads that are still under way.
    disposables.Add(repository->LoadAsync(cue.group, key, "").Subscribe(this, play));
}

void SoundHandler::PlayInternal(const Ref<AudioClip>& clip, LoopRegion region, Cue cue)
{
    // An empty clip is a failed load. An effect requested before StopAll may arrive during the
    // scene load and is dropped for good, while one that arrives after Restart plays.
    if (!clip || (sceneLoading && cue.group != SoundGroup::Bgm && cue.group != SoundGroup::EnvironmentalBgm))
        return;
    // Only loop sounds use the region, and only music and ambient sounds use the fade. Voices play
    // once whatever the cue says.
    switch (cue.group) {
    case SoundGroup::Bgm:
        return bgmSource->CrossFade(clip, cue.fadeSeconds, cue.playback);
    case SoundGroup::Jingle:
        return jingleSource.Play(clip);
    case SoundGroup::Voice:
        return voiceSource.Play(clip, Playback::Once);
    case SoundGroup::SystemSe:
        return systemSeSource.Play(clip, cue.playback);
    case SoundGroup::CharacterSe:
        return characterSeSource.Play(clip, cue.playback);
    case SoundGroup::LoopSe:
        return loopSeSource.Play(clip, region);
    case SoundGroup::EnvironmentalBgm:
        return environmentalBgmSource.Play(clip, cue.fadeSeconds, cue.playback);
    }
}

void SoundHandler::Stop(SoundGroup group, const std::string& key)
{
    // Jingles have no case and so reach the default, which throws; StopAll ends them through their
    // source instead.
    switch (group) {
    case SoundGroup::Bgm:
        return bgmSource->Stop();
    case SoundGroup::Voice:
        return voiceSource.Stop(key);
    case SoundGroup::SystemSe:
        return systemSeSource.Stop(key);
    case SoundGroup::CharacterSe:
        return characterSeSource.Stop(key);
    case SoundGroup::LoopSe:
        return loopSeSource.Stop();
    case SoundGroup::EnvironmentalBgm:
        return environmentalBgmSource.Stop(key);
    default:
        throw Error("non supported");
    }
}

void SoundHandler::StopAll()
{
    // The gate closes before the sources stop, so no effect can slip in between. Music and ambient
    // sounds are left alone and play on across the scene change.
    sceneLoading = true;
    characterSeSource.StopAll();
    jingleSource.StopAll();
    voiceSource.StopAll();
    systemSeSource.StopAll();
    loopSeSource.Stop();
}

void SoundHandler::Restart()
{
    // The term is chosen before the gate opens, so the first tap in the new scene already draws
    // from it.
    if (seasonalTapSoundDataModel)
        seasonalTapSoundDataModel->SetCurrentSeasonalTapSoundSetting();
    sceneLoading = false;
}

void SoundHandler::Dispose()
{
    // Pending loads are cut off first, or a late clip could reach a source that has been disposed
    // of.
    disposables.Clear();
    bgmSource->Dispose();
    environmentalBgmSource.Dispose();
    jingleSource.Dispose();
    voiceSource.Dispose();
    systemSeSource.Dispose();
    loopSeSource.Dispose();
    characterSeSource.Dispose();
}

} // namespace Verant::Pomlet
