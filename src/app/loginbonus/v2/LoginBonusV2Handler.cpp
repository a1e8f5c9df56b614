/*
 * Decides which of two scenes shows a login bonus, and starts the newer scene's music and
 * controller. The switcher answers from the id alone where it can; only the beginner calendar
 * needs its asset bundle loaded to decide. The handler's Init sets the music first, then creates a
 * controller and returns that controller's result.
 */
#include "app/loginbonus/v2/LoginBonusV2Handler.h"

#include "app/assets/AssetHandler.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/loginbonus/v2/LoginBonusController.h"
#include "app/loginbonus/v2/LoginBonusV2Layer.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/sound/ISoundHandler.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetWaiter.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view BeginnerLoginBonusId = "LBB_BEGINNER";

/// The calendars drawn for the older scene.
constexpr std::array<std::string_view, 11> ClassicLoginBonusIds = {
    "LBP220701", "LBP220708",     "LBP220715",     "LBP221226",     "LBP230101",     "LBP231226",
    "LBP240101", "LBP_AB_202307", "LBP_CB_202307", "LBP_AC_202212", "LBP_AC_202312",
};

} // namespace

bool LoginBonusSceneSwitcher::IsClassicLoginBonus(const std::string& loginBonusId)
{
    // Only a whole id matches: LBP220701 is in the list and goes to the older scene, while
    // LBP220702 is not and goes to the newer one.
    return std::ranges::find(ClassicLoginBonusIds, loginBonusId) != ClassicLoginBonusIds.end();
}

Task<SceneType> LoginBonusSceneSwitcher::GetSceneTpe(std::string loginBonusId)
{
    // Checked first because this id is not in the classic list and would otherwise go straight to
    // the newer scene.
    if (loginBonusId == BeginnerLoginBonusId)
        co_return co_await GetBeginnerLoginBonusSceneType();
    co_return IsClassicLoginBonus(loginBonusId) ? SceneType::LoginBonus : SceneType::LoginBonusV2;
}

// The prefab itself carries the answer: a LoginBonusV2AvailableFlag component on it selects the
// newer scene, and its absence the older one.
Task<SceneType> LoginBonusSceneSwitcher::GetBeginnerLoginBonusSceneType()
{
    const std::string bundle = BeginnerLoginBonusAssetBundleName;
    const Ref<Template> beginner = co_await assetLoader->ObjectTemplate()
                                       .LoadAsync(bundle, LoginBonusDef::AssetName(bundle))
                                       .FirstAsync(Lifetime());
    // A bundle that cannot be loaded leaves the choice to the newer scene.
    if (!beginner || beginner->Prototype().Get<LoginBonusV2AvailableFlag>())
        co_return SceneType::LoginBonusV2;
    co_return SceneType::LoginBonus;
}

LoginBonusV2Handler::LoginBonusV2Handler(IAppHandlers& appHandlers, ISoundHandler& soundHandler,
                                         AssetHandler& assetHandler)
    : AbstractHandler(appHandlers), soundHandler(&soundHandler), assetHandler(&assetHandler)
{}

void LoginBonusV2Handler::InitBgm()
{
    soundHandler->PlayBgm(Master().Setting().Skin().CurrentPotBgmPath());
    soundHandler->Stop(SoundGroup::EnvironmentalBgm);
}

Task<bool> LoginBonusV2Handler::Init(std::string loginBonusId, bool isHistory)
{
    InitBgm();
    // Each Init makes a fresh controller and drops this handler's reference to the previous one.
    loginBonusController = Make<LoginBonusController>(*this);
    co_return co_await loginBonusController->Init(std::move(loginBonusId), isHistory);
}

} // namespace Verant::Pomlet
