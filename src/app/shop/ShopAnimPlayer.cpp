/*
 * Swaps the shop's view and music for an animation scene and back. `Play` adds the scene, `RePlay`
 * unloads the current one and calls `Play` again, and `Stop` unloads it and restores the shop. All
 * three find the scene through `currentType`, and `disposable` turns true only when a scene has
 * been added.
 */
#include "app/shop/ShopAnimPlayer.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/shopmodel/ResultParameter.h"
#include "engine/render/Camera.h"

#include <exception>

namespace Verant::Pomlet {

ShopAnimPlayer::ShopAnimPlayer(Ref<Camera> sceneCamera, Ref<Camera> subCamera, ISceneHandler& sceneHandler)
    : sceneCamera(std::move(sceneCamera)), subCamera(std::move(subCamera)), sceneHandler(&sceneHandler)
{}

SceneType ShopAnimPlayer::AnimTypeToScene(Shop::AnimType type)
{
    switch (type) {
    case Shop::AnimType::Duro:
        return SceneType::LootboxAnim;
    case Shop::AnimType::Vozovo:
        return SceneType::LootboxVozovoAnim;
    case Shop::AnimType::LuckyBag:
        return SceneType::LuckyBagAnim;
    }
    // Reached by a value outside the enumeration, such as a number cast to it.
    return SceneType::Unknown;
}

Task<> ShopAnimPlayer::Play(PlayParam param)
{
    // Kept from here on, because `Stop` and `RePlay` unload the scene by this type and `Stop` runs
    // this music action.
    currentType = param.type;
    playShopBgm = param.playShopBgm;
    if (sceneCamera)
        sceneCamera->SetEnabled(false);
    param.playGachaBgm();
    ResultParameter result(std::move(param.items), param.lotMaster, param.lotItem, std::move(param.finish));
    std::exception_ptr failure;
    try {
        co_await sceneHandler->AddSceneAsync(AnimTypeToScene(currentType), {{"param", std::move(result)}});
    } catch (...) {
        // The error is held while the shop is restored below, then rethrown unchanged to the
        // caller.
        failure = std::current_exception();
    }
    if (failure) {
        // The shop stays as it was: its camera and music come back, and nothing is loaded.
        disposable = false;
        if (sceneCamera)
            sceneCamera->SetEnabled(true);
        playShopBgm();
        std::rethrow_exception(failure);
    }
    if (subCamera)
        subCamera->SetEnabled(false);
    disposable = true;
}

Task<> ShopAnimPlayer::RePlay(PlayParam param)
{
    // Must come before `Play`, which overwrites the type that names the scene to unload.
    // `disposable` stays true during the change.
    co_await sceneHandler->UnloadSceneAsync(AnimTypeToScene(currentType));
    co_await Play(std::move(param));
}

Task<> ShopAnimPlayer::Stop(Callback<Task<>()> step)
{
    playShopBgm();
    co_await sceneHandler->UnloadSceneAsync(AnimTypeToScene(currentType));
    if (subCamera)
        subCamera->SetEnabled(true);
    if (sceneCamera)
        sceneCamera->SetEnabled(true);
    // The scene is gone: whatever the step does, the shop may close again.
    disposable = false;
    co_await step();
}

} // namespace Verant::Pomlet
