#pragma once

#include "app/core/IApplicationProvider.h"
#include "app/core/scene/ISceneHandler.h"
#include "engine/core/ScopeGuard.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/scene/SceneHandler.h"

#include <optional>

namespace Verant::Pomlet {

class FadeLayer;
class ILoadingLayerHandler;
using Trellis::AppFocusType;

/// The one place through which the game changes scenes. It keeps one pending request, which the frame step starts,
/// and runs each switch behind the curtain: curtain in, indicator, the old screens and scenes out, the unused assets
/// released, the new scene loaded, curtain out, the new scene opened. One switch runs at a time; a request made
/// during one waits for it, and is chained behind the same curtain when it was made before the curtain lifts.
class SceneHandler final : public Object, public ISceneHandler {
public:
    using Switcher = Trellis::SceneHandler<IApplicationProvider>;

    SceneHandler(Ref<Switcher> switcher, Ref<ILoadingLayerHandler> loadingLayer,
                 Callback<Ref<IApplicationProvider>()> getProvider);

    /// The current scene, first `Unknown`; it changes once the new engine scene is there, before the scene loads.
    const ReactiveProperty<SceneType>& ChangedObservable() const { return sceneProperty; }
    /// True while a switch holds the curtain: from the curtain's closing to the beginning of its lifting.
    const ReactiveProperty<bool>& LoadingObservable() const { return loadingProperty; }

    SceneType CurrentScene() const override { return sceneProperty.Value(); }
    SceneType BeforeScene() const override { return beforeScene; }
    SceneType NextScene() const override { return nextScene; }
    bool IsLoading() const override { return isLoading; }
    bool ExistAdditiveScene(SceneType sceneType) const override;
    int RequestCount() const override { return requestCount; }
    /// How many times the game has come back to the title so far, which tells what the player left behind from what
    /// belongs to the game as it is now: a call made before the last return is of a game that the title ended. None
    /// from the moment the title is asked for until the scenes being left have unloaded on its way: what they start
    /// meanwhile, such as a room's goodbye, belongs to no game that goes on, and nor does a scene that a switch under
    /// way brings only for the title to follow it behind the same curtain.
    std::optional<int> TitleRound() const;

    using ISceneHandler::LoadScene;
    void LoadScene(SceneType sceneType, const SceneLoadParam& param, SceneArguments args = {}) override;
    void ForceLoadScene(SceneType sceneType, SceneArguments args = {}) override;
    Task<> AddSceneAsync(SceneType sceneType, SceneArguments args = {}) override;
    Task<> UnloadSceneAsync(SceneType sceneType) override;
    Task<> AddSceneAsync(std::string sceneName, SceneArguments args = {});
    Task<> UnloadSceneAsync(std::string sceneName);

    /// Passes the back key to the current scene, and tells whether there was one.
    bool OnBack() { return switcher->OnBack(); }
    void ApplicationPause(bool pause) { switcher->ApplicationPause(pause); }
    void ApplicationFocus(AppFocusType type) { switcher->ApplicationFocus(type); }
    void ApplicationEnding() { switcher->ApplicationEnding(); }

    /// Starts the pending request, unless a switch is running. Once a frame.
    void CheckSceneTransition();

private:
    struct Transition {
        SceneType sceneType;
        SceneLoadParam param;
        SceneArguments args;
        /// Which request it was, counted as `RequestCount` counts them.
        int request = 0;
    };

    Task<> Switch(Transition transition, int generation);
    Task<> ResourceCompress(SceneType target, int request);
    Task<> FadeOut(Ref<FadeLayer> curtain, SceneLoadParam param);

    Ref<Switcher> switcher;
    Weak<ILoadingLayerHandler> loadingLayer;
    Callback<Ref<IApplicationProvider>()> getProvider;
    std::optional<Transition> nextSceneTransition;
    ReactiveProperty<SceneType> sceneProperty{SceneType::Unknown};
    ReactiveProperty<bool> loadingProperty{false};
    SceneType beforeScene = SceneType::Unknown;
    SceneType nextScene = SceneType::Unknown;
    bool isLoading = false;
    /// Which switch is running; 0 when none. A forced request gives up on the running one, which may never end.
    int runningSwitch = 0;
    int switchCount = 0;
    int requestCount = 0;
    int titleRounds = 0;
    /// From a request for the title until the scene of that request, or of one made after it, is there.
    bool leavingForTitle = false;
    /// The latest request for the title.
    int titleRequest = 0;
    /// Held while the first scene loads behind the curtain, so that its frames follow at once.
    Hold unpacedLoading;
    /// Held from the first request until the first scene is there to fade in: what the window would show before is
    /// the curtain alone, and the first frames' compiles of it would only delay the title.
    Hold heldScreen;
};

} // namespace Verant::Pomlet
