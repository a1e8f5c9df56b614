#pragma once

#include "app/Prelude.h"
#include "app/core/scene/SceneType.h"
#include "app/shopmodel/GachaModel.h"
#include "engine/core/Object.h"

#include <vector>

namespace gacha {
class LotItem;
}
namespace master {
class ClientItemMst;
}
namespace Engine {
class Camera;
}

namespace Verant::Pomlet {

class ISceneHandler;

namespace Shop {
/// Which draw animation plays: the GP gachas', the dd gachas' or the lucky bags'.
enum class AnimType { Duro = 0, Vozovo = 1, LuckyBag = 2 };
} // namespace Shop

/// Adds the scene of a draw's animation over the shop, replaces it for a draw made over it, and takes it away again,
/// switching the shop's cameras and music around it. It is the one record of whether such a scene is loaded.
class ShopAnimPlayer final : public Object {
public:
    ShopAnimPlayer(Ref<Camera> sceneCamera, Ref<Camera> subCamera, ISceneHandler& sceneHandler);

    /// The scene of each animation; `Unknown` for any other value.
    static SceneType AnimTypeToScene(Shop::AnimType type);

    struct PlayParam {
        Shop::AnimType type = Shop::AnimType::Duro;
        DrawResult items;
        const ::master::ClientItemMst* lotMaster = nullptr;
        const ::gacha::LotItem* lotItem = nullptr;
        Callback<> finish;
        Callback<> playShopBgm;
        Callback<> playGachaBgm;
    };
    /// Adds the animation's scene with the result as its one argument "param"; completes once it has opened. When
    /// the scene cannot be added the shop's camera and music come back and the error goes on.
    Task<> Play(PlayParam param);
    /// Takes the loaded animation away and plays the new one, of whatever type.
    Task<> RePlay(PlayParam param);
    /// Takes the animation away, brings the shop's cameras and music back and runs `step`. The player counts as
    /// stopped once the scene is gone, whatever the step does.
    Task<> Stop(Callback<Task<>()> step);

    Shop::AnimType CurrentType() const { return currentType; }
    /// Whether an animation scene that this player added is loaded, or being replaced or taken away.
    bool Disposable() const { return disposable; }

private:
    Ref<Camera> sceneCamera;
    Ref<Camera> subCamera;
    Weak<ISceneHandler> sceneHandler;
    Shop::AnimType currentType = Shop::AnimType::Duro;
    bool disposable = false;
    Callback<> playShopBgm;
};

} // namespace Verant::Pomlet
