#pragma once

#include "app/Prelude.h"
#include "app/shopmodel/LuckyBagModel.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class ISceneHandler;
class ISoundHandler;

/// Adds the scene of a lucky bag's result over the shop, replaces it for a purchase made over it, and takes it away
/// again, switching the shop's cameras around it. It is the one record of whether such a scene is loaded.
class LuckyBagAnimPlayer final : public Object {
public:
    LuckyBagAnimPlayer(Ref<Camera> sceneCamera, Ref<Camera> subCamera, ISceneHandler& sceneHandler,
                       ISoundHandler& soundHandler);

    /// Adds the result's scene; completes once it has opened. `onFinish` is the result's close button.
    Task<> Play(LotteryResult lotteryResult, Callback<> onFinish, Callback<> playShopBgm, Callback<> playResultBgm);
    /// Takes the loaded result away and plays the new one.
    Task<> RePlay(LotteryResult lotteryResult, Callback<> onFinish, Callback<> playShopBgm, Callback<> playResultBgm);
    /// Takes the result away, brings the shop's cameras back, then runs `run`.
    Task<> Stop(Callback<Task<>()> run);

    /// Whether a result scene that this player added is loaded.
    bool Disposable() const { return disposable; }

private:
    Ref<Camera> sceneCamera;
    Ref<Camera> subCamera;
    Weak<ISceneHandler> sceneHandler;
    ISoundHandler* soundHandler;
    bool disposable = false;
};

} // namespace Verant::Pomlet
