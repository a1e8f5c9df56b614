#include "app/derovershop/StreetShopSceneBase.h"

#include "app/core/IApplicationProvider.h"
#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ContentScreens.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/derovershop/DeroverShopIslandController.h"
#include "app/derovershop/StreetShopHandlerBase.h"
#include "app/friend/FriendHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/yamishop/YamiShopHandler.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

StreetShopSceneBase::StreetShopSceneBase() = default;
StreetShopSceneBase::~StreetShopSceneBase() = default;

void StreetShopSceneBase::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
    FIELDS(islandController);
}

Task<> StreetShopSceneBase::Load(SceneArguments /*args*/)
{
    co_await Init();
}

Ref<ZevozuzShopHandler> StreetShopSceneBase::CreateZevozuzShopHandler(Callback<void(const std::string&)> onScheme)
{
    return Make<ZevozuzShopHandler>(AppHandlers(), SoundHandler(), ZevozuzShopHandler::OnScheme{std::move(onScheme)});
}

Task<bool> StreetShopSceneBase::LoadShop()
{
    // The stage stands first: the try-on screen that the shop opens over it tries goods on its figures.
    co_await islandController->Init(Weak<IGetDeroverShopIslandControllerHandlers>(this));
    RemoveRoomData();
    zevozuzShopHandler = CreateZevozuzShopHandler({this, [this](const std::string& link) { OnScheme(link); }});
    // A present picks its friend from the friend list, and a transfer ID is set in the account settings.
    friendHandler = Make<FriendHandler>(AppHandlers(), SoundHandler());
    // The settings show the hidden shop's stains as they do on the island.
    settingHandler = Make<SettingHandler>(
        Provider(), SettingHandler::HomeActions{.yamiShopHandler = Make<YamiShopHandler>(Provider())});
    co_await SetupHeader();
    shopHandler = CreateShopHandler(friendHandler, settingHandler, zevozuzShopHandler);
    if (!co_await shopHandler->LoadShopDetail(ReadIdInfo()))
        co_return false;
    // The stage gives the shop's music way while goods are tried on the island, and brings it back.
    islandController->SetShopBgm(shopHandler->GetShopDetail().Bgm());
    islandController->PlayShopBgm();
    co_return true;
}

void StreetShopSceneBase::FinishOpening()
{
    // The currency header stays over the shop's screens.
    if (const Ref<GlobalHeader> header = globalHeader)
        header->MoveFront();
}

DeroverShopIdInfo StreetShopSceneBase::ReadIdInfo() const
{
    // The park, or the scene that brings the player back, keeps the store; a missing term asks for the open one.
    DeroverShopIdInfo idInfo;
    if (const auto store = TemporaryData().Find<std::string>(TemporaryKey::DeroverShopTappedShopId))
        idInfo.storeId = *store;
    if (const auto term = TemporaryData().Find<std::string>(TemporaryKey::DeroverShopTappedShopTermId))
        idInfo.termId = *term;
    return idInfo;
}

void StreetShopSceneBase::OnScheme(const std::string& link)
{
    const auto jump = SchemeLink::ReadJump(link);
    if (!jump)
        return;
    if (jump->scene == OwnSceneType()) {
        InvokeScheme(jump->action);
        return;
    }
    SetSchemeParameter(jump->parameter);
    SceneHandler().LoadScene(jump->scene, {{std::string(SchemeParameterFromScene()), true}});
}

void StreetShopSceneBase::InvokeScheme(const std::string& action)
{
    const auto parts = Split(action, ",");
    if (parts.size() == 2 && parts[0].starts_with("theme_id=") && parts[1].starts_with("gacha_id=")) {
        SetSchemeParameter(action);
        SceneHandler().LoadScene(SceneType::Shop);
        return;
    }
    // Inside the shop the bundle shop opens over it, and closing it comes back here.
    if (parts.size() == 1 && parts[0].starts_with("gppack"))
        zevozuzShopHandler->OpenPackageShop({});
}

void StreetShopSceneBase::RemoveRoomData()
{
    // The shop is no room of the park to come back to.
    if (TemporaryData().ContainsKey(TemporaryKey::justBeforeRoomData))
        TemporaryData().Remove(TemporaryKey::justBeforeRoomData);
}

Task<> StreetShopSceneBase::SetupHeader()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetContentsHeaderAsync();
    globalHeader = header;
    header->SetCurrencyTabPositionUp();
    header->ZevozuzTab().ShowButton(true);
    header->ZevozuzTab().ShowBalloon(true);
    // The shop opens its GP shop itself, as its shortage popup does.
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type != HeaderTabType::Veriduz)
                                               return;
                                           if (shopHandler)
                                               shopHandler->OpenGpShop();
                                           else
                                               zevozuzShopHandler->OpenShop();
                                       }});
    header->ShowHeader(true, true);
    header->SetUseEffector(true);
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
}

Task<> StreetShopSceneBase::Dispose()
{
    // The stage goes first, with the creature storage's screens.
    if (islandController)
        co_await islandController->Dispose();
    if (shopHandler)
        shopHandler->Dispose();
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    if (friendHandler)
        co_await friendHandler->Unload();
}

Task<> StreetShopSceneBase::Unload()
{
    co_await Dispose();
    // A notice on the front, such as that the shop has closed, stays to be read over the next scene.
    co_await ClearContentScreens(Ref<ILayerHandler>(&LayerHandler()));
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
