#pragma once

#include "app/derovershop/StreetShopSceneBase.h"

namespace Verant::Pomlet {

class DeroverShopHandler;
class DeroverShopIslandController;

/// The scene of one street shop run by the park's shopkeeper. It first builds the stage of the player's own avatar,
/// creature and island on which the goods are tried; once the shop has loaded, it fetches the goods' pictures and
/// opens the try-on screen and the main screen over it.
class DeroverShopScene final : public StreetShopSceneBase {
public:
    DeroverShopScene();
    ~DeroverShopScene() override;

    void Describe(Fields& fields) override;
    Task<> Unload() override;

    DeroverShopHandler* GetShopHandler() const { return streetShopHandler.Get(); }
    /// The stage behind the screens.
    DeroverShopIslandController& GetIslandController() const { return *islandController; }

protected:
    Task<bool> Init() override;
    Ref<StreetShopHandlerBase> CreateShopHandler(Weak<ZevozuzShopHandler> zevozuzShop) override;
    SceneType OwnSceneType() const override { return SceneType::DeroverShopScene; }
    std::string_view SchemeParameterFromScene() const override { return "derovershop"; }

private:
    /// The shop's music, which the stage gives way to while goods are tried on the island.
    void InitBgm(const std::string& bgm);

    Ref<DeroverShopIslandController> islandController;
    Ref<DeroverShopHandler> streetShopHandler;
};

} // namespace Verant::Pomlet
