#include "app/core/scene/SceneHandler.h"

#include "app/core/layer/ILoadingLayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/core/ScopeGuard.h"
#include "engine/device/Application.h"
#include "engine/render/RenderSystem.h"

#include <utility>

namespace Verant::Pomlet {

namespace {

/// The longest that the start keeps the window from showing its curtain: a first scene that waits on something
/// longer shows the curtain and what opens over it meanwhile.
constexpr double FirstSceneScreenHoldSeconds = 0.5;

} // namespace

SceneHandler::SceneHandler(Ref<Switcher> switcher, Ref<ILoadingLayerHandler> loadingLayer,
                           Callback<Ref<IApplicationProvider>()> getProvider)
    : switcher(std::move(switcher)), loadingLayer(loadingLayer), getProvider(std::move(getProvider))
{}

bool SceneHandler::ExistAdditiveScene(SceneType sceneType) const
{
    const std::string name = ToJpnName(sceneType);
    return std::ranges::any_of(switcher->AdditiveScenes(),
                               [&](const Ref<Trellis::SceneCore>& scene) { return scene->SceneName() == name; });
}

std::optional<int> SceneHandler::TitleRound() const
{
    return leavingForTitle ? std::nullopt : std::optional(titleRounds);
}

void SceneHandler::LoadScene(SceneType sceneType, const SceneLoadParam& param, SceneArguments args)
{
    ++requestCount;
    if (sceneType == SceneType::Title) {
        leavingForTitle = true;
        titleRequest = requestCount;
    }
    isLoading = true;
    if (switchCount == 0 && CurrentScene() == SceneType::Unknown) {
        heldScreen = RenderSystem::HoldScreen(FirstSceneScreenHoldSeconds);
        unpacedLoading = Application::HoldUnpaced();
    }
    nextSceneTransition = Transition{sceneType, param, std::move(args), requestCount};
}

void SceneHandler::ForceLoadScene(SceneType sceneType, SceneArguments args)
{
    loadingLayer->ClearLoading();
    loadingProperty.SetValueAndForceNotify(false);
    // The switch that is running may have failed or wait for ever; the request does not wait for it.
    runningSwitch = 0;
    LoadScene(sceneType, SceneLoadParam::DefaultLoadParam, std::move(args));
}

Task<> SceneHandler::AddSceneAsync(SceneType sceneType, SceneArguments args)
{
    return AddSceneAsync(ToJpnName(sceneType), std::move(args));
}

Task<> SceneHandler::UnloadSceneAsync(SceneType sceneType)
{
    return UnloadSceneAsync(ToJpnName(sceneType));
}

Task<> SceneHandler::AddSceneAsync(std::string sceneName, SceneArguments args)
{
    return switcher->AddAsync(std::move(sceneName), getProvider(), std::move(args));
}

Task<> SceneHandler::UnloadSceneAsync(std::string sceneName)
{
    return switcher->UnloadAsync(std::move(sceneName));
}

void SceneHandler::CheckSceneTransition()
{
    if (loadingProperty.Value() || runningSwitch != 0 || !nextSceneTransition)
        return;
    Transition transition = std::move(*std::exchange(nextSceneTransition, std::nullopt));
    runningSwitch = ++switchCount;
    Switch(std::move(transition), runningSwitch).Forget();
}

Task<> SceneHandler::Switch(Transition transition, int generation)
{
    // A failure ends the switch where it stands, but lets the next request run: the way back to the title.
    ScopeGuard finished([this, generation] {
        if (runningSwitch == generation) {
            runningSwitch = 0;
            unpacedLoading = {};
            heldScreen = {};
        }
    });

    while (true) {
        nextScene = transition.sceneType;
        const SceneLoadParam param = transition.param;
        const bool curtainWasOpen = loadingLayer->ExistsCurtain();
        const Ref<FadeLayer> curtain = co_await loadingLayer->AddCurtainAsync();
        // At the start nothing is on the screen yet, so the curtain has nothing to hide gradually, and nothing moves
        // behind it that a steady frame rate would keep smooth.
        const bool isStart = CurrentScene() == SceneType::Unknown;
        if (isStart)
            unpacedLoading = Application::HoldUnpaced();
        if (!curtainWasOpen)
            co_await curtain->FadeIn(param.fadeColor, param.inType, isStart ? 0 : param.fadeDuration);
        if (param.loadingLayer && !loadingProperty.Value())
            co_await loadingLayer->OpenLoadingAsync(param.loadingType);
        loadingProperty.SetValue(true);
        beforeScene = CurrentScene();
        co_await loadingLayer->RemoveSceneLayer();

        const SceneType target = transition.sceneType;
        const int request = transition.request;
        co_await switcher->LoadAsync(ToJpnName(target), getProvider(),
                                     {this, [this, target, request] { return ResourceCompress(target, request); }},
                                     {this, [this, curtain, param] { return FadeOut(curtain, param); }},
                                     std::move(transition.args));

        if (!nextSceneTransition)
            break;
        transition = std::move(*std::exchange(nextSceneTransition, std::nullopt));
    }
    nextScene = SceneType::Unknown;
    isLoading = nextSceneTransition.has_value();
}

Task<> SceneHandler::ResourceCompress(SceneType target, int request)
{
    // The scenes being left have unloaded. A request for the title that another request replaced ends the round all
    // the same: what the round had under way belonged to the scenes that went. A switch that was under way when the
    // title was asked for ends none: its scene comes only to be left behind the same curtain, with what it asks.
    if (leavingForTitle && request >= titleRequest) {
        leavingForTitle = false;
        ++titleRounds;
    }
    sceneProperty.SetValue(target);
    if (target == SceneType::Unknown || target == SceneType::Start || nextSceneTransition)
        co_return;
    Resources::BuiltIn().ReleaseUnused();
    co_await Yield();
}

Task<> SceneHandler::FadeOut(Ref<FadeLayer> curtain, SceneLoadParam param)
{
    // Another scene is wanted already: it follows behind the same curtain.
    if (nextSceneTransition)
        co_return;
    unpacedLoading = {};
    heldScreen = {};
    if (param.loadingLayer)
        loadingLayer->CloseLoading();
    loadingProperty.SetValue(false);
    co_await curtain->FadeOut(param.fadeColor, param.outType, param.fadeDuration);
}

} // namespace Verant::Pomlet
