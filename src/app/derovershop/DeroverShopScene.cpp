/*
 * Opens the shop in a fixed order: load, fetch the goods' pictures, start the handler, finish the
 * opening. CreateShopHandler fills the member that Init then uses without a null check, so the
 * handler must exist by the time LoadShop reports success.
 */
#include "app/derovershop/DeroverShopScene.h"

#include "app/assets/AssetHandler.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopScene);

DeroverShopScene::DeroverShopScene() = default;
DeroverShopScene::~DeroverShopScene() = default;

Ref<StreetShopHandlerBase> DeroverShopScene::CreateShopHandler(Weak<FriendHandler> friendHandler,
                                                               Weak<SettingHandler> settingHandler,
                                                               Weak<ZevozuzShopHandler> zevozuzShop)
{
    streetShopHandler =
        Make<DeroverShopHandler>(AppHandlers(), Weak<AssetHandler>(&AssetLoader()), SoundHandler(),
                                 std::move(friendHandler), std::move(settingHandler), std::move(zevozuzShop));
    return streetShopHandler;
}

Task<bool> DeroverShopScene::Init()
{
    // A failed load ends the opening here, before the handler is touched.
    if (!co_await LoadShop())
        co_return false;
    co_await ItemAssetsDownloadRequest(streetShopHandler->GetShopDetail().GetItemIds());
    // The handler gets only a weak reference to the scene that owns it.
    co_await streetShopHandler->Init(Weak<IGetDeroverShopIslandController>(this));
    FinishOpening();
    co_return true;
}

} // namespace Verant::Pomlet
