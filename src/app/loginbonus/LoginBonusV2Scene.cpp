/*
 * Opens a login bonus calendar from the arguments of the scene change. One argument carries the
 * calendar's id, and its name tells whether the history asked for it; several arguments led by the
 * debug type reload it for the developers' tools. A calendar of the older kind is passed on to its
 * own scene, and unusable arguments or a failed start lead back to the pot scene.
 */
#include "app/loginbonus/LoginBonusV2Scene.h"

#include "app/core/Launch.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/loginbonus/v2/LoginBonusV2DebugSettings.h"
#include "app/loginbonus/v2/LoginBonusV2Handler.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LoginBonusV2Scene);

namespace {

constexpr std::string_view FromHistory = "from_loginbonus_history";
constexpr const char* DebugTypeArgument = "debugType";
constexpr const char* LoginBonusIdArgument = "loginBonusId";
constexpr const char* IsHistoryArgument = "isHistory";

} // namespace

Task<> LoginBonusV2Scene::Load(SceneArguments args)
{
    Launch::Create(SceneType::LoginBonusV2);
    const auto& pairs = args.All();
    // The debug type has to come first, as RequestLoadDebugScene puts it; the reference to the
    // pairs is not used again once args is moved.
    if (pairs.size() > 1 && pairs.front().name == DebugTypeArgument) {
        co_await LoadForDebug(std::move(args));
        co_return;
    }
    if (pairs.size() != 1) {
        ReturnPotScene();
        co_return;
    }
    const Trellis::SceneArgument& pair = pairs.front();
    loginBonusId = args.Get<std::string>(pair.name);
    isHistory = pair.name == FromHistory;

    const auto switcher = Make<LoginBonusSceneSwitcher>(AssetLoader());
    if (co_await switcher->GetSceneTpe(loginBonusId) == SceneType::LoginBonus) {
        // The pair goes on unchanged, so the older scene gets the same source name and id.
        SceneHandler().LoadScene(SceneType::LoginBonus, {pair});
        co_return;
    }
    co_await Init();
}

Task<> LoginBonusV2Scene::Init()
{
    loginBonusV2Handler = Make<LoginBonusV2Handler>(AppHandlers(), SoundHandler(), AssetLoader());
    // From a shown calendar on, the calendar takes the player home itself.
    if (!co_await loginBonusV2Handler->Init(loginBonusId, isHistory))
        ReturnPotScene();
}

void LoginBonusV2Scene::RequestLoadDebugScene(LoginBonusV2DebugType debugType)
{
    SceneHandler().LoadScene(
        SceneType::LoginBonusV2,
        {{DebugTypeArgument, debugType}, {LoginBonusIdArgument, loginBonusId}, {IsHistoryArgument, isHistory}});
}

Task<> LoginBonusV2Scene::LoadForDebug(SceneArguments args)
{
    LoginBonusV2DebugSettings::Instance().DebugType = args.Get<LoginBonusV2DebugType>(DebugTypeArgument);
    loginBonusId = args.Get<std::string>(LoginBonusIdArgument);
    isHistory = args.Get<bool>(IsHistoryArgument);
    co_await Init();
}

void LoginBonusV2Scene::ReturnPotScene()
{
    SceneHandler().LoadScene(SceneType::Pot);
}

Task<> LoginBonusV2Scene::Unload()
{
    LoginBonusV2DebugSettings::Dispose();
    // Both layers are emptied while the handler is still held; the base class unloads last.
    co_await LayerHandler().ClearLayerAsync(LayerType::Back);
    co_await LayerHandler().ClearLayerAsync(LayerType::Middle);
    loginBonusV2Handler = nullptr;
    co_await AbstractScene::Unload();
}

} // namespace Verant::Pomlet
