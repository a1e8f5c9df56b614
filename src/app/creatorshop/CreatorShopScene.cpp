#include "app/creatorshop/CreatorShopScene.h"

#include "app/assets/AssetHandler.h"
#include "app/boot/ApplicationService.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatorshop/CreatorShopBbsHandlerHolder.h"
#include "app/creatorshop/CreatorShopHandler.h"
#include "app/creatorshop/CreatorShopObjectLayouter.h"
#include "app/creatorshop/CreatorShopZevozuzShopHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/quest/QuestNoticeService.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(CreatorShopScene);

CreatorShopScene::CreatorShopScene() = default;
CreatorShopScene::~CreatorShopScene() = default;

void CreatorShopScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(creatorShopLayouter);
}

Task<> CreatorShopScene::Load(SceneArguments /*args*/)
{
    co_await Init();
}

Task<bool> CreatorShopScene::Init()
{
    // The shop is no room of the park to come back to.
    if (TemporaryData().ContainsKey(TemporaryKey::justBeforeRoomData))
        TemporaryData().Remove(TemporaryKey::justBeforeRoomData);
    zevozuzShopHandler = Make<CreatorShopZevozuzShopHandler>(AppHandlers(), SoundHandler());
    co_await SetupHeader();
    // The park, or the shop scene that brings the player back, keeps the store; a missing term asks for the open one.
    DeroverShopIdInfo idInfo;
    if (const auto store = TemporaryData().Find<std::string>(TemporaryKey::DeroverShopTappedShopId))
        idInfo.storeId = *store;
    if (const auto term = TemporaryData().Find<std::string>(TemporaryKey::DeroverShopTappedShopTermId))
        idInfo.termId = *term;
    creatorShopHandler = Make<CreatorShopHandler>(AppHandlers());
    creatorShopHandler->SetGpShopOpener({this, [this] { zevozuzShopHandler->OpenShop(); }});
    creatorShopHandler->SetSceneServices(Ref<AssetHandler>(&AssetLoader()), globalHeader);
    creatorShopHandler->SetBbsHandlerHolder(Make<CreatorShopBbsHandlerHolder>(Provider()));
    if (!co_await creatorShopHandler->LoadShopDetail(std::move(idInfo)))
        co_return false;
    const CreatorShopDetail& detail = *creatorShopHandler->GetShopDetail();
    SoundHandler().PlayBgm(detail.Bgm());
    std::vector<std::string> downloads = detail.GetItemIds();
    for (const std::string& object : detail.GetShopObjects())
        downloads.push_back(object);
    co_await ItemAssetsDownloadRequest(std::move(downloads));
    co_await LoadCreatorShopAssets();
    co_await creatorShopHandler->Init(creatorShopLayouter);
    // The currency header stays over the shop's screens.
    if (const Ref<GlobalHeader> header = globalHeader)
        header->MoveFront();
    Service().QuestNotice().CheckProgress(false);
    co_return true;
}

Task<> CreatorShopScene::LoadCreatorShopAssets()
{
    if (!creatorShopLayouter)
        co_return;
    const CreatorShopDetail& detail = *creatorShopHandler->GetShopDetail();
    co_await creatorShopLayouter->Init(Ref<AssetHandler>(&AssetLoader()), detail.HomObjectId(), detail.StoreObjectId());
    // The creator's clothes come before the first frame of the shop, so that it shows the finished avatar.
    if (auto worn = creatorShopLayouter->GetResources(); !worn.empty())
        co_await ItemAssetsDownloadRequest(std::move(worn));
    co_await creatorShopLayouter->CreateCreatorHom();
}

Task<> CreatorShopScene::SetupHeader()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    globalHeader = header;
    header->ZevozuzTab().ShowButton(true);
    header->ZevozuzTab().ShowBalloon(true);
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type == HeaderTabType::Veriduz)
                                               zevozuzShopHandler->OpenShop();
                                       }});
    header->ShowHeader(true, true);
    header->SetUseEffector(true);
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
}

Task<> CreatorShopScene::Unload()
{
    if (creatorShopHandler)
        creatorShopHandler->Dispose();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    LayerHandler().CloseGlobalHeader(CloseMode::Force);
    LayerHandler().CloseTelopBar(CloseMode::Force);
    co_await LayerHandler().ClearLayerAsync(LayerType::Front);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
