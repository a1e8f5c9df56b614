/*
 * Opens a creator's shop in a fixed order: load the shop, download what the goods and the stage
 * need, build the stage, then start the handler on it. The handler made here is shared between the
 * base scene, which gets it as its general type, and this scene, which keeps it to read the
 * creator's detail.
 */
#include "app/creatorshop/CreatorShopScene.h"

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/gpshop/CreatorShopZevozuzShopHandler.h"
#include "app/sound/ISoundHandler.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopScene);

CreatorShopScene::CreatorShopScene() = default;
CreatorShopScene::~CreatorShopScene() = default;

void CreatorShopScene::Describe(Fields& fields)
{
    StreetShopSceneBase::Describe(fields);
    FIELDS(creatorShopLayouter, skinDefine);
}

Ref<ZevozuzShopHandler> CreatorShopScene::CreateZevozuzShopHandler(Callback<void(const std::string&)> onScheme)
{
    return Make<CreatorShopZevozuzShopHandler>(AppHandlers(), SoundHandler(),
                                               ZevozuzShopHandler::OnScheme{std::move(onScheme)});
}

// Must have run before the detail is read in Init or in the loading of the stage, as both go
// through the reference stored here.
Ref<StreetShopHandlerBase> CreatorShopScene::CreateShopHandler(Weak<FriendHandler> friendHandler,
                                                               Weak<SettingHandler> settingHandler,
                                                               Weak<ZevozuzShopHandler> zevozuzShop)
{
    creatorShopHandler =
        Make<CreatorShopHandler>(AppHandlers(), Weak<AssetHandler>(&AssetLoader()), SoundHandler(),
                                 std::move(friendHandler), std::move(settingHandler), std::move(zevozuzShop));
    creatorShopHandler->SetGlobalHeader(Header());
    creatorShopHandler->SetBbsHandlerHolder(Make<CreatorShopBbsHandlerHolder>(Provider(), skinDefine));
    return creatorShopHandler;
}

Task<bool> CreatorShopScene::Init()
{
    // The detail below is there only after a successful load, so a failure leaves before anything
    // is downloaded or built.
    if (!co_await LoadShop())
        co_return false;
    const CreatorShopDetail& detail = creatorShopHandler->CreatorDetail();
    // The goods and the shop's objects are gathered into one list, so that a single request
    // fetches both.
    std::vector<std::string> downloads = detail.GetItemIds();
    for (const std::string& object : detail.GetShopObjects())
        downloads.push_back(object);
    co_await ItemAssetsDownloadRequest(std::move(downloads));
    co_await LoadCreatorShopAssets();
    // The handler receives the layouter after its stage has been built, and the opening is
    // finished only once the handler is ready.
    co_await creatorShopHandler->Init(Weak<IGetDeroverShopIslandController>(this), creatorShopLayouter);
    FinishOpening();
    co_return true;
}

Task<> CreatorShopScene::Dispose()
{
    co_await StreetShopSceneBase::Dispose();
    // The talk's offers and souvenir stand on the front: they go with the creator.
    co_await LayerHandler().ClearLayerAsync(LayerType::Front);
}

Task<> CreatorShopScene::LoadCreatorShopAssets()
{
    // A scene without a layouter skips the stage and still opens the shop.
    if (!creatorShopLayouter)
        co_return;
    const CreatorShopDetail& detail = creatorShopHandler->CreatorDetail();
    co_await creatorShopLayouter->Init(Ref<AssetHandler>(&AssetLoader()), detail.HomObjectId(), detail.StoreObjectId());
    // The creator's clothes come before the first frame of the shop, so that it shows the finished avatar.
    if (auto worn = creatorShopLayouter->GetResources(); !worn.empty())
        co_await ItemAssetsDownloadRequest(std::move(worn));
    // Comes after the wait for the clothes, since the avatar is put together from them.
    co_await creatorShopLayouter->CreateCreatorHom();
}

} // namespace Verant::Pomlet
