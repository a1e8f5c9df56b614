#pragma once

#include "app/core/scene/ISceneHandler.h"
#include "app/sound/ISoundHandler.h"
#include "engine/core/Error.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The sounds that a shop's screens and its try-on island ask for, kept in order; nothing is heard.
class RecordingSound final : public ISoundHandler {
public:
    std::string GetPlayingBgmKey() const override { return bgm; }
    Ref<AudioMixerGroup> GetMixerGroup(const std::string&) const override { return nullptr; }
    void PlayBgm(const Ref<AudioClip>&) override {}
    // Only the latest key is kept. `UndoBgm`, the pauses and `StopAll` leave it as it is, so
    // `GetPlayingBgmKey` goes on giving the key last asked for.
    void PlayBgm(const std::string& key) override { bgm = key; }
    void UndoBgm() override {}
    void PlayIslandBgmItem(const std::string& itemId) override { islandBgm = itemId; }
    void PlayIslandEnvironmentalItem(const std::vector<std::string>& itemIds) override { ambient = itemIds; }
    void PlayIslandSeItem(const std::string&) override {}
    void PlayPomletFashionSe(const std::string&) override {}
    void PauseBgm() override {}
    void UnPauseBgm() override {}
    // System sounds and the grouped sounds of `Play` land in the same list, so `played` shows
    // their order among each other but not which call a key came from.
    void PlaySystemSe(const std::string& key, Playback) override { played.push_back(key); }
    void StopSystemSe(const std::string&) override {}
    bool IsPlayingSystemSe(const std::string&) const override { return false; }
    void PlayLoopSe(const std::string&) override {}
    void PlayCharacterSe(const std::string&, Playback) override {}
    void PlayVoice(const std::string&, const std::string&) override {}
    void PlayJingle(const std::string&) override {}
    void Play(SoundGroup, const std::string& key, Playback) override { played.push_back(key); }
    // Keeps the group alone; the key of the stopped sound is dropped.
    void Stop(SoundGroup group, const std::string&) override { stopped.push_back(group); }
    void UpdateAllowUseSeasonalTapSound(bool) override {}
    void UpdateIsUseSeasonalTapSound(bool) override {}
    void UpdateIsStartUseServerTime(bool) override {}
    void StopAll() override {}
    void Restart() override {}
    void Dispose() override {}
    // There is no mixer here to give a reference to, so a screen that touches the volume fails its
    // test loudly.
    Volume& GetVolume() override { throw Error("unused"); }

    using ISoundHandler::PlayBgm;
    using ISoundHandler::PlaySystemSe;

    std::vector<std::string> played;
    std::string bgm;
    /// The island's own music and ambient sounds, as its items ask for them.
    std::string islandBgm;
    std::vector<std::string> ambient;
    std::vector<SoundGroup> stopped;
};

/// A task that is done at once.
inline Task<> NothingToAwait()
{
    // Makes the function a coroutine; it has nothing to await and so runs straight to its end.
    co_return;
}

/// The scenes that a shop's screen asks for; none loads.
class RecordingScenes final : public ISceneHandler {
public:
    SceneType CurrentScene() const override { return SceneType::Shop; }
    SceneType BeforeScene() const override { return SceneType::Unknown; }
    SceneType NextScene() const override { return SceneType::Unknown; }
    bool IsLoading() const override { return false; }
    bool ExistAdditiveScene(SceneType) const override { return false; }
    // Counts plain and forced loads alike, since both append to `loaded`; additive scenes are not
    // counted.
    int RequestCount() const override { return static_cast<int>(loaded.size()); }
    void LoadScene(SceneType sceneType, const SceneLoadParam& param, SceneArguments args) override
    {
        loaded.push_back(sceneType);
        params.push_back(param);
        arguments.push_back(std::move(args));
    }
    // Adds to `loaded` alone. After a plain load, a forced one and another plain one, `loaded` has
    // three entries and `params` two, so the last scene is `loaded[2]` but its curtain
    // `params[1]`.
    void ForceLoadScene(SceneType sceneType, SceneArguments) override { loaded.push_back(sceneType); }
    Task<> AddSceneAsync(SceneType, SceneArguments) override { return NothingToAwait(); }
    Task<> UnloadSceneAsync(SceneType) override { return NothingToAwait(); }

    using ISceneHandler::LoadScene;

    std::vector<SceneType> loaded;
    /// The curtain and the arguments of each `LoadScene`, in order.
    std::vector<SceneLoadParam> params;
    std::vector<SceneArguments> arguments;
};

} // namespace Verant::Pomlet
