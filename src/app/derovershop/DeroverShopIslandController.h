#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Camera;
}
namespace item_enum {
enum ItemCategory : int;
}

namespace Verant::Pomlet {

class DeroverShopGestureController;
class IGetDeroverShopIslandControllerHandlers;
class PomletEquipmentHandler;
class PomletProperty;
class RambleMiniPomletHolder;
class ShopHomController;
class ShopPomletController;
class ShopPotItemHolder;
class ShopTrying;

/// The stage behind a street shop's screens: the player's own avatar, main creature and island, built from the
/// player's data when the shop opens, on which the shop's goods are tried. It points the camera at what is tried,
/// turns touches on the stage into taps on the figures, pans and zooms, and plays the shop's music or that of the
/// island's items. Nothing it shows reaches the server. The scene's template holds it with its parts:
///
///     <DeroverShopIslandController mainCamera="#camera" homController="#homStage" pomletHolder="#pomletStage"
///                                  potItemHolder="#potStage"/>
class DeroverShopIslandController final : public Component {
public:
    /// Where the creature stands on the stage.
    static constexpr Vec3 PomletPosition{4, -4, 0};
    /// The camera's sizes when it looks at the avatar or at the creature.
    static constexpr float HomFocusSize = 13.8f;
    static constexpr float PomletFocusSize = 15.0f;
    static constexpr float FocusDuration = 0.5f;
    /// The island preview's music and background for a street shop.
    static constexpr std::string_view ShopType = "DeroverShop";

    DeroverShopIslandController();
    ~DeroverShopIslandController() override;

    void Describe(Fields& fields) override;

    /// Builds the avatar, the main creature and the island from the player's data, puts the camera over the whole
    /// island and starts listening to touches behind the screens. Once, while the scene loads.
    Task<> Init(Weak<IGetDeroverShopIslandControllerHandlers> handlers);
    /// Takes the stage down and stops listening; the creature storage's screens close.
    Task<> Dispose();
    /// Puts this creature on the stage in place of the one before.
    Task<> CreatePomlet(Ref<PomletProperty> property);
    /// Points the camera and the figures at what a kind of good is tried on: the whole island, the avatar alone or
    /// the creature alone.
    void Focus(::item_enum::ItemCategory category);

    void SetShopBgm(std::string name) { shopBgmName = std::move(name); }
    /// The shop's own music, or that of the items on the island.
    void PlayBgm(bool isShop);
    void PlayShopBgm();
    void PlayIslandBgm();

    /// Whether the player's island has items, so that it stands behind what is tried; otherwise only the figures do.
    bool IsIslandActive() const;

    const Ref<Engine::Camera>& Camera() const { return mainCamera; }
    const Ref<ShopHomController>& HomController() const { return homController; }
    const Ref<ShopPomletController>& PomletController() const { return pomletController; }
    const Ref<ShopPotItemHolder>& PotItemHolder() const { return potItemHolder; }
    const Ref<PomletEquipmentHandler>& GetPomletEquipmentHandler() const { return pomletEquipmentHandler; }
    const Ref<ShopTrying>& GetShopTrying() const { return shopTrying; }
    const Ref<DeroverShopGestureController>& Gestures() const { return gestureController; }

private:
    Task<> CreateFromUserData();

    // Scene data.
    Ref<Engine::Camera> mainCamera;
    Ref<ShopHomController> homController;
    Ref<Node> pomletHolder;
    Ref<ShopPotItemHolder> potItemHolder;
    Ref<RambleMiniPomletHolder> rambleMiniPomletHolder;

    Weak<IGetDeroverShopIslandControllerHandlers> handlers;
    Ref<ShopPomletController> pomletController;
    Ref<PomletEquipmentHandler> pomletEquipmentHandler;
    Ref<ShopTrying> shopTrying;
    Ref<DeroverShopGestureController> gestureController;
    std::string shopBgmName;
};

} // namespace Verant::Pomlet
