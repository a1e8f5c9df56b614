/*
 * Covers the shop with a result scene and uncovers it again. Playing switches the scene camera off
 * before the load and the sub camera only after it, so a failed load has less to undo. Stopping
 * turns both back on once the scene is unloaded, and replaying is an unload followed by a play.
 */
#include "app/luckybag/LuckyBagAnimPlayer.h"

#include "app/core/scene/ISceneHandler.h"
#include "app/luckybag/LuckyBagDefines.h"
#include "engine/render/Camera.h"

#include <exception>

namespace Verant::Pomlet {

LuckyBagAnimPlayer::LuckyBagAnimPlayer(Ref<Camera> sceneCamera, Ref<Camera> subCamera, ISceneHandler& sceneHandler,
                                       ISoundHandler& soundHandler)
    : sceneCamera(std::move(sceneCamera)),
      subCamera(std::move(subCamera)),
      sceneHandler(&sceneHandler),
      soundHandler(&soundHandler)
{}

Task<> LuckyBagAnimPlayer::Play(LotteryResult lotteryResult, Callback<> onFinish, Callback<> playShopBgm,
                                Callback<> playResultBgm)
{
    if (sceneCamera)
        sceneCamera->SetEnabled(false);
    if (playResultBgm)
        playResultBgm();
    LuckyBagDefines::ResultParameter param{.lotteryResult = std::move(lotteryResult), .Finish = std::move(onFinish)};
    std::exception_ptr failure;
    try {
        co_await sceneHandler->AddSceneAsync(SceneType::LuckyBagAnim, {{"param", std::move(param)}});
    } catch (...) {
        // Kept and rethrown once the shop is restored, so the awaiting caller still learns of the
        // failure.
        failure = std::current_exception();
    }
    if (failure) {
        // The shop stays as it was: its camera and music come back, and nothing is loaded.
        disposable = false;
        if (sceneCamera)
            sceneCamera->SetEnabled(true);
        if (playShopBgm)
            playShopBgm();
        std::rethrow_exception(failure);
    }
    if (subCamera)
        subCamera->SetEnabled(false);
    disposable = true;
}

Task<> LuckyBagAnimPlayer::RePlay(LotteryResult lotteryResult, Callback<> onFinish, Callback<> playShopBgm,
                                  Callback<> playResultBgm)
{
    // The old scene must be gone before Play adds the same scene type; if unloading throws, Play
    // is not reached.
    co_await sceneHandler->UnloadSceneAsync(SceneType::LuckyBagAnim);
    co_await Play(std::move(lotteryResult), std::move(onFinish), std::move(playShopBgm), std::move(playResultBgm));
}

Task<> LuckyBagAnimPlayer::Stop(Callback<Task<>()> run)
{
    co_await sceneHandler->UnloadSceneAsync(SceneType::LuckyBagAnim);
    if (subCamera)
        subCamera->SetEnabled(true);
    if (sceneCamera)
        sceneCamera->SetEnabled(true);
    // Cleared before `run` is awaited, so a Disposable() call made inside `run` already gets
    // false.
    disposable = false;
    if (run)
        co_await run();
}

} // namespace Verant::Pomlet
