#pragma once

#include "app/core/scene/SceneLoadParam.h"
#include "app/core/scene/SceneType.h"
#include "framework/scene/SceneArguments.h"

namespace Verant::Pomlet {

using Trellis::SceneArguments;

/// How features change scenes. A request is started by the frame loop and runs behind the curtain; one made during a
/// switch waits for it, and a newer request replaces one that still waits.
class ISceneHandler {
public:
    virtual ~ISceneHandler() = default;

    virtual SceneType CurrentScene() const = 0;
    /// The scene that the last switch left.
    virtual SceneType BeforeScene() const = 0;
    /// The target of the running switch; `Unknown` when none runs.
    virtual SceneType NextScene() const = 0;
    /// True from a request until the last scene that was asked for has opened.
    virtual bool IsLoading() const = 0;
    virtual bool ExistAdditiveScene(SceneType sceneType) const = 0;
    /// How many switches were asked for so far. A flow that began before the last request, such as a call whose
    /// answer was to open a scene, learns from it that the player went elsewhere meanwhile.
    virtual int RequestCount() const = 0;

    virtual void LoadScene(SceneType sceneType, const SceneLoadParam& param, SceneArguments args = {}) = 0;
    /// `LoadScene(SceneType::Pot, {{"fromothers", true}});`
    void LoadScene(SceneType sceneType, SceneArguments args = {})
    {
        LoadScene(sceneType, SceneLoadParam::DefaultLoadParam, std::move(args));
    }

    /// Asks for the scene before this one, if there was one.
    void LoadBeforeScene(const SceneLoadParam& param, SceneArguments args = {})
    {
        if (BeforeScene() != SceneType::Unknown)
            LoadScene(BeforeScene(), param, std::move(args));
    }
    void LoadBeforeScene(SceneArguments args = {})
    {
        LoadBeforeScene(SceneLoadParam::DefaultLoadParam, std::move(args));
    }

    /// Asks for a scene even though a switch has failed or will never end: the way back to the title after an error.
    virtual void ForceLoadScene(SceneType sceneType, SceneArguments args = {}) = 0;

    /// Loads a scene on top of the current one, without a curtain.
    virtual Task<> AddSceneAsync(SceneType sceneType, SceneArguments args = {}) = 0;
    virtual Task<> UnloadSceneAsync(SceneType sceneType) = 0;
};

} // namespace Verant::Pomlet
