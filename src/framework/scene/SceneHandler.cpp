#include "framework/scene/SceneHandler.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Trellis {

namespace {

Task<Ref<SceneCore>> LoadEngineScene(std::string name, SceneMode mode)
{
    const Ref<Scene> loaded = co_await Scenes::Load(name, mode);
    for (const Ref<Node>& root : loaded->Roots()) {
        if (const auto scene = root->Get<SceneCore>())
            co_return scene;
    }
    co_return nullptr;
}

} // namespace

bool SceneHandlerCore::OnBack()
{
    const Ref<SceneCore> scene = currentScene;
    if (!scene)
        return false;
    scene->OnBack();
    return true;
}

void SceneHandlerCore::ApplicationPause(bool pause)
{
    for (const auto& scene : LiveScenes())
        scene->ApplicationPause(pause);
}

void SceneHandlerCore::ApplicationFocus(AppFocusType type)
{
    for (const auto& scene : LiveScenes())
        scene->ApplicationFocus(type);
}

void SceneHandlerCore::ApplicationEnding()
{
    for (const auto& scene : LiveScenes())
        scene->ApplicationEnding();
}

Task<> SceneHandlerCore::Switch(Request request, Step resourceCompressTask, Step fadeoutTask)
{
    stopwatch->Restart();
    co_await UnloadAll();

    Ref<SceneCore> scene = currentScene;
    if (!scene || scene->SceneName() != request.sceneName) {
        currentScene = nullptr;
        scene = co_await LoadEngineScene(request.sceneName, SceneMode::Single);
    }
    co_await resourceCompressTask();

    CancellationToken left;
    if (scene) {
        currentScene = scene;
        co_await LoadScene(scene, request);
        left = scene->loading.Token();
        Log::Info("loaded {0} => {1}", scene->SceneName(), stopwatch->ElapsedMilliseconds());
    }
    co_await fadeoutTask();

    if (scene) {
        // Left while the curtain lifted: another switch has taken over, and this one ends here.
        left.ThrowIfCancelled();
        scene->Open();
        OnLoadScene.Emit(*scene);
        stopwatch->Stop();
    }
}

Task<> SceneHandlerCore::Add(Request request)
{
    const Ref<SceneCore> scene = co_await LoadEngineScene(request.sceneName, SceneMode::Additive);
    if (!scene)
        co_return;

    additiveScenes.push_back(scene);
    co_await LoadScene(scene, request);
    scene->Open();
    Log::Info("loaded {0}", scene->SceneName());
    OnLoadScene.Emit(*scene);
}

Task<> SceneHandlerCore::UnloadAsync(std::string sceneName)
{
    if (currentScene && currentScene->SceneName() == sceneName) {
        Log::Warning("can not unload current scene.");
        co_return;
    }

    const auto found =
        std::ranges::find_if(additiveScenes, [&](const auto& scene) { return scene->SceneName() == sceneName; });
    std::exception_ptr failure;
    if (found != additiveScenes.end()) {
        const Ref<SceneCore> scene = *found;
        scene->loading.Cancel();
        try {
            co_await scene->Unload();
            OnUnloadScene.Emit(*scene);
        } catch (...) { // It goes all the same, or every later switch would fail on it again.
            failure = std::current_exception();
        }
        std::erase(additiveScenes, scene);
    }

    if (const Ref<Scene> loaded = Scenes::Find(sceneName))
        co_await Scenes::Unload(loaded);
    if (failure)
        std::rethrow_exception(failure);
}

Task<> SceneHandlerCore::UnloadAll()
{
    // Each call takes the first scene of that name out of the list, so a scene added twice is unloaded twice.
    while (!additiveScenes.empty()) {
        const Ref<SceneCore> last = additiveScenes.back();
        const std::size_t count = additiveScenes.size();
        co_await UnloadAsync(last->SceneName());
        if (additiveScenes.size() == count) // Refused: the current scene has its name. The load drops it anyway.
            std::erase(additiveScenes, last);
    }
    co_await UnloadCurrent();
}

Task<> SceneHandlerCore::UnloadCurrent()
{
    const Ref<SceneCore> scene = currentScene;
    if (!scene)
        co_return;

    // A scene whose unload fails is forgotten, or the way back to the title would fail on it again.
    ScopeGuard forget([this] { currentScene = nullptr; });
    scene->loading.Cancel();
    co_await scene->Unload();
    OnUnloadScene.Emit(*scene);
    forget.Dismiss();
}

Task<> SceneHandlerCore::LoadScene(Ref<SceneCore> scene, Request request)
{
    scene->sceneName = request.sceneName;
    request.setParameter(*scene);
    scene->logger = scene->CreateLogger(stopwatch);
    // Each load stops when its scene is left or goes; what the load awaited may have swallowed the stop.
    scene->loading = CancellationSource(scene->Lifetime());
    const CancellationToken left = scene->loading.Token();
    co_await scene->Load(std::move(request.args)).StopWith(left);
    left.ThrowIfCancelled();
}

std::vector<Ref<SceneCore>> SceneHandlerCore::LiveScenes() const
{
    std::vector scenes{currentScene};
    scenes.insert(scenes.end(), additiveScenes.begin(), additiveScenes.end());
    std::erase_if(scenes, [](const auto& scene) { return !scene; });
    return scenes;
}

} // namespace Trellis
