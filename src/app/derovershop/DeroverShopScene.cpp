#include "app/derovershop/DeroverShopScene.h"

#include "app/boot/ApplicationService.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/derovershop/DeroverShopHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/quest/QuestNoticeService.h"
#include "app/settings/SettingHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/yamishop/YamiShopHandler.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopScene);

DeroverShopScene::DeroverShopScene() = default;
DeroverShopScene::~DeroverShopScene() = default;

Task<> DeroverShopScene::Load(SceneArguments /*args*/)
{
    co_await Init();
}

Task<bool> DeroverShopScene::Init()
{
    RemoveRoomData();
    zevozuzShopHandler = Make<ZevozuzShopHandler>(
        AppHandlers(), SoundHandler(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { OnScheme(link); }});
    co_await SetupHeader();
    // The park keeps the store it opened; a missing term asks for the store's open term.
    DeroverShopIdInfo idInfo;
    if (const auto store = TemporaryData().Find<std::string>(TemporaryKey::DeroverShopTappedShopId))
        idInfo.storeId = *store;
    if (const auto term = TemporaryData().Find<std::string>(TemporaryKey::DeroverShopTappedShopTermId))
        idInfo.termId = *term;
    streetShopHandler = Make<DeroverShopHandler>(AppHandlers(), SoundHandler(), zevozuzShopHandler);
    // A present picks its friend from the friend list, and a transfer ID is set in the account settings.
    friendHandler = Make<FriendHandler>(AppHandlers(), SoundHandler());
    // The settings show the hidden shop's stains as they do on the island.
    settingHandler = Make<SettingHandler>(
        Provider(), SettingHandler::HomeActions{.yamiShopHandler = Make<YamiShopHandler>(Provider())});
    streetShopHandler->SetSocialHandlers(friendHandler, settingHandler);
    if (!co_await streetShopHandler->LoadShopDetail(std::move(idInfo)))
        co_return false;
    const StreetShopDetail& detail = *streetShopHandler->GetShopDetail();
    SoundHandler().PlayBgm(detail.Bgm());
    co_await ItemAssetsDownloadRequest(detail.GetItemIds());
    co_await streetShopHandler->Init();
    // The currency header stays over the shop's screens.
    if (const Ref<GlobalHeader> header = globalHeader)
        header->MoveFront();
    // A quest may have counted the visit.
    Service().QuestNotice().CheckProgress(false);
    co_return true;
}

void DeroverShopScene::OnScheme(const std::string& link)
{
    const auto jump = SchemeLink::ReadJump(link);
    if (!jump)
        return;
    if (jump->scene == SceneType::DeroverShopScene) {
        InvokeScheme(jump->action);
        return;
    }
    SetSchemeParameter(jump->parameter);
    SceneHandler().LoadScene(jump->scene, {{"derovershop", true}});
}

void DeroverShopScene::InvokeScheme(const std::string& action)
{
    const auto parts = Split(action, ",");
    if (parts.size() == 2 && parts[0].starts_with("theme_id=") && parts[1].starts_with("gacha_id=")) {
        SetSchemeParameter(action);
        SceneHandler().LoadScene(SceneType::Shop);
        return;
    }
    if (parts.size() == 1 && parts[0].starts_with("gppack"))
        zevozuzShopHandler->OpenPackageShop({});
}

void DeroverShopScene::RemoveRoomData()
{
    // The shop is no room of the park to come back to.
    if (TemporaryData().ContainsKey(TemporaryKey::justBeforeRoomData))
        TemporaryData().Remove(TemporaryKey::justBeforeRoomData);
}

Task<> DeroverShopScene::SetupHeader()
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

Task<> DeroverShopScene::Unload()
{
    if (streetShopHandler)
        streetShopHandler->Dispose();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    if (friendHandler)
        co_await friendHandler->Unload();
    LayerHandler().CloseGlobalHeader(CloseMode::Force);
    LayerHandler().CloseTelopBar(CloseMode::Force);
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
