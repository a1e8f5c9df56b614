/*
 * Runs the club's shop scene and its ways out. Loading builds the GP shop handler, then the club
 * shop handler on top of it, opens the shop that the scene arguments name and leaves the header to
 * arrive in its own time. Closing, the back key and a GP shop link each end in a scene load, and
 * they share the `leaving` flag so that closing or going back cannot start a second load once one
 * of them has begun.
 */
#include "app/voxshop/VoxShopScene.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ContentScreens.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/SceneLoadParam.h"
#include "app/core/scene/SchemeLink.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/voxshop/VoxShopHandler.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VoxShopScene);

VoxShopScene::VoxShopScene() = default;
VoxShopScene::~VoxShopScene() = default;

Task<> VoxShopScene::Load(SceneArguments args)
{
    co_await ReloadAsync(ReloadAssets::Yes, ReloadMaster::No);
    zevozuzShopHandler = Make<ZevozuzShopHandler>(
        AppHandlers(), SoundHandler(),
        ZevozuzShopHandler::OnScheme{this, [this](const std::string& link) { OnScheme(link); }});
    // Takes the GP shop handler by dereferencing it, so that one has to be made first.
    voxShopHandler = Make<VoxShopHandler>(AppHandlers(), SoundHandler(), *zevozuzShopHandler);
    // An argument with any other name is passed over; when none matches, no shop opens and only
    // the header is shown.
    for (const auto& argument : args.All()) {
        if (argument.name == "voxItemShop")
            co_await voxShopHandler->OpenItemShop({this, [this] { OnClose(); }});
        else if (argument.name == "supportersPackShop")
            co_await voxShopHandler->OpenSupportersShop({this, [this] { OnClose(); }});
    }
    // Not awaited, so the scene counts as loaded without waiting for the header.
    ShowHeader().Forget();
}

Task<> VoxShopScene::ShowHeader()
{
    const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync();
    if (!header)
        co_return;
    header->ShowHeader(true, false);
    header->ShowTab(GlobalHeader::SHOWTYPE::Veriduz);
    header->ZevozuzTab().ShowButton(true);
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           if (type == HeaderTabType::Veriduz)
                                               zevozuzShopHandler->OpenShop();
                                       }});
    header->SetCurrencyTabPositionUp();
}

void VoxShopScene::OnClose()
{
    // The exchange sets the flag and hands back its old value: the first call sees false and goes
    // on, a repeated one sees true and stops here.
    if (std::exchange(leaving, true))
        return;
    // The room is kept as "area,gate": "12,3" goes back to area "12" through gate "3".
    const auto room = TemporaryData().Find<std::string>(TemporaryKey::justBeforeRoomData);
    const std::vector<std::string> parts = room ? Split(*room, ",") : std::vector<std::string>{};
    // Entered otherwise than from a park room, the shop has no room to go back to.
    if (parts.size() < 2 || parts[0].empty()) {
        SceneHandler().LoadScene(SceneType::Pot);
        return;
    }
    SceneHandler().LoadScene(SceneType::Park, SceneLoadParam::DefaultVoxLoadParam,
                             {{"ChangeChatRoomType", ParkDefines::ChangeChatRoomType::Direct},
                              {"NextGateId", parts[1]},
                              {"NextAreaId", parts[0]}});
}

void VoxShopScene::OnBack()
{
    // Shares the flag with OnClose, so a back key pressed after closing does nothing.
    if (!std::exchange(leaving, true))
        SceneHandler().LoadScene(SceneType::Pot);
}

void VoxShopScene::OnScheme(const std::string& scheme)
{
    if (scheme.empty())
        return;
    const std::vector<std::string> parts = SchemeLink::Segments(scheme);
    if (parts.size() < 2 || parts[0] != "jump")
        return;
    const auto scene = SchemeLink::TryParseSceneType(parts[1]);
    if (!scene)
        return;
    // "jump/SCENE/a/b" passes on "a/b", "jump/SCENE/a" passes on "a", and "jump/SCENE" sets no
    // parameter. Segments after the fourth are dropped.
    if (parts.size() >= 4)
        SetSchemeParameter(parts[2] + "/" + parts[3]);
    else if (parts.size() == 3)
        SetSchemeParameter(parts[2]);
    // From here on OnClose and OnBack do nothing, so neither replaces the link's scene with its
    // own.
    leaving = true;
    SceneHandler().LoadScene(*scene);
}

Task<> VoxShopScene::Unload()
{
    // Still null when the scene is unloaded before Load got as far as making it.
    if (zevozuzShopHandler)
        co_await zevozuzShopHandler->Unload();
    co_await ClearContentScreens(Ref<ILayerHandler>(&LayerHandler()));
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
