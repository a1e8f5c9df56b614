#include "app/derovershop/DeroverShopScene.h"

#include "app/core/IApplicationProvider.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/derovershop/DeroverShopIslandController.h"
#include "app/sound/ISoundHandler.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopScene);

DeroverShopScene::DeroverShopScene() = default;
DeroverShopScene::~DeroverShopScene() = default;

void DeroverShopScene::Describe(Fields& fields)
{
    StreetShopSceneBase::Describe(fields);
    FIELDS(islandController);
}

Ref<StreetShopHandlerBase> DeroverShopScene::CreateShopHandler(Weak<ZevozuzShopHandler> zevozuzShop)
{
    streetShopHandler = Make<DeroverShopHandler>(AppHandlers(), SoundHandler(), std::move(zevozuzShop));
    return streetShopHandler;
}

Task<bool> DeroverShopScene::Init()
{
    // The stage stands first: the try-on screen that the shop opens over it tries goods on its figures.
    co_await islandController->Init(Weak<IApplicationProvider>(&Provider()));
    if (!co_await LoadShop())
        co_return false;
    InitBgm(streetShopHandler->Detail().Bgm());
    co_await ItemAssetsDownloadRequest(streetShopHandler->Detail().GetItemIds());
    co_await streetShopHandler->Init(islandController);
    FinishOpening();
    co_return true;
}

void DeroverShopScene::InitBgm(const std::string& bgm)
{
    islandController->SetShopBgm(bgm);
    islandController->PlayShopBgm();
}

Task<> DeroverShopScene::Unload()
{
    // The stage goes first, with the creature storage's screens.
    if (islandController)
        co_await islandController->Dispose();
    co_await StreetShopSceneBase::Unload();
}

} // namespace Verant::Pomlet
