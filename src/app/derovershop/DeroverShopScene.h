#pragma once

#include "app/derovershop/StreetShopSceneBase.h"

namespace Verant::Pomlet {

class DeroverShopHandler;

/// The scene of one street shop run by the park's shopkeeper. Once the shop has loaded over the stage, it fetches the
/// goods' pictures and opens the try-on screen and the main screen over it.
class DeroverShopScene final : public StreetShopSceneBase {
public:
    DeroverShopScene();
    ~DeroverShopScene() override;

    DeroverShopHandler* GetShopHandler() const { return streetShopHandler.Get(); }

protected:
    Task<bool> Init() override;
    Ref<StreetShopHandlerBase> CreateShopHandler(Weak<FriendHandler> friendHandler, Weak<SettingHandler> settingHandler,
                                                 Weak<ZevozuzShopHandler> zevozuzShop) override;
    SceneType OwnSceneType() const override { return SceneType::DeroverShopScene; }
    std::string_view SchemeParameterFromScene() const override { return "derovershop"; }

private:
    Ref<DeroverShopHandler> streetShopHandler;
};

} // namespace Verant::Pomlet
