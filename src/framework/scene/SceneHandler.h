#pragma once

#include "engine/core/Signal.h"
#include "framework/scene/AbstractScene.h"
#include "framework/scene/Stopwatch.h"

namespace Trellis {

/// Switches scenes, whatever their parameter. There is at most one single scene, the current one, and any number of
/// additive scenes on top of it. A step that fails ends its operation, and nothing is rolled back. Operations are not
/// queued: callers start one switch at a time.
class SceneHandlerCore : public Object {
public:
    /// Work of the caller's that runs at a fixed point of a switch.
    using Step = Callback<Task<>()>;

    /// Empty while a switch is between two scenes.
    Ref<SceneCore> CurrentScene() const { return currentScene; }
    /// In the order they were added.
    const std::vector<Ref<SceneCore>>& AdditiveScenes() const { return additiveScenes; }

    /// Passes the back key to the current scene, and tells whether there is one.
    bool OnBack();
    void ApplicationPause(bool pause);
    void ApplicationFocus(AppFocusType type);
    void ApplicationEnding();

    /// Unloads an additive scene.
    Task<> UnloadAsync(std::string sceneName);

    /// A scene has loaded and opened.
    Signal<SceneCore&> OnLoadScene;
    Signal<SceneCore&> OnUnloadScene;

protected:
    /// A scene to load, with all that it is to be given.
    struct Request {
        std::string sceneName;
        Callback<void(SceneCore&)> setParameter;
        SceneArguments args;
    };

    Task<> Switch(Request request, Step resourceCompressTask, Step fadeoutTask);
    Task<> Add(Request request);

private:
    Task<> UnloadAll();
    Task<> UnloadCurrent();
    Task<> LoadScene(Ref<SceneCore> scene, Request request);
    std::vector<Ref<SceneCore>> LiveScenes() const;

    Ref<SceneCore> currentScene;
    std::vector<Ref<SceneCore>> additiveScenes;
    Ref<Stopwatch> stopwatch = Make<Stopwatch>();
};

/// The scene switcher of an application whose scenes derive from `AbstractScene<T>`.
template<typename T>
class SceneHandler final : public SceneHandlerCore {
public:
    /// Unloads the additive scenes, the last first, and the current one; has the engine load the new one unless it is
    /// the same; then runs `resourceCompressTask`, the scene's load, `fadeoutTask` and the scene's opening.
    Task<> LoadAsync(std::string sceneName, Ref<T> param, Step resourceCompressTask, Step fadeoutTask,
                     SceneArguments args = {})
    {
        return Switch({std::move(sceneName), Handing(param), std::move(args)}, std::move(resourceCompressTask),
                      std::move(fadeoutTask));
    }

    /// Loads and opens a scene on top of those that are there.
    Task<> AddAsync(std::string sceneName, Ref<T> param, SceneArguments args = {})
    {
        return Add({std::move(sceneName), Handing(param), std::move(args)});
    }

private:
    Callback<void(SceneCore&)> Handing(Ref<T> param)
    {
        return {this, [param](SceneCore& scene) { dynamic_cast<AbstractScene<T>&>(scene).SetParameter(*param); }};
    }
};

} // namespace Trellis
