/*
 * Prepares a calendar's data, builds its screen and leads the player home. LoginBonusModel::Init
 * looks up the master row and the player's state and reports what is missing;
 * LoginBonusController::Init then opens the layer, loads the calendar's template into it, wires
 * its parts and has the rewards generated. A failure along the way ends in GiveUp, which closes
 * what is open and clears the rewards. Afterwards the controller reacts to taps and to the hide
 * toggle, holding the screen's parts only weakly.
 */
#include "app/loginbonus/v2/LoginBonusController.h"

#include "app/assets/AssetHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/loginbonus/v2/LoginBonusRewardsController.h"
#include "app/loginbonus/v2/LoginBonusV2Layer.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserLoginBonusModel.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetWaiter.h"

#include "loginbonus/loginbonus.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view BeginnerBundleName = "loginbonus/beginner";
constexpr std::string_view NewerSceneSuffix = "-v2";

} // namespace

LoginBonusModel::LoginBonusModel(const IGetLoginBonusV2Handlers& handlers)
    : masterHandler(&handlers.GetMasterHandler()),
      userModel(&handlers.GetUserModel()),
      hideStateSaveLoader(handlers.GetLocalData())
{}

// Checks go from master row to player state to current cell, and each uses what the one before
// found. Only Success fills loginBonusData; after any other result GetLoginBonusData would
// dereference an empty optional, so callers must test the result first.
LoginBonusInitializationResult LoginBonusModel::Init(const std::string& loginBonusId, bool isHistory)
{
    const auto& masters = masterHandler->LoginBonus().Masters();
    const auto master =
        std::ranges::find_if(masters, [&](const auto& row) { return row->mst_logbo_id() == loginBonusId; });
    if (master == masters.end())
        return result = LoginBonusInitializationResult::MissingMasterLogboInfo;
    masterLogbo = *master;

    const UserLoginBonuses& held = userModel->LoginBonus().LoginBonuses();
    const auto* user = held.Find(loginBonusId);
    // Two tests are needed, since Find may give no entry at all or an entry whose reference is
    // null.
    if (!user || !*user)
        return result = LoginBonusInitializationResult::MissingUserLogboInfo;
    userLogbo = *user;

    const auto& cells = masterLogbo->cell_infos();
    // The current cell must be one of the calendar's own, by cell number and not by position. A
    // calendar without cells also stops here.
    if (std::ranges::none_of(cells, [&](const auto& cell) { return cell.cell_no() == userLogbo->current_cell_no(); }))
        return result = LoginBonusInitializationResult::MissingCurrentCellInfo;

    // This comes before the texts because the default toggle label depends on Type().
    loginBonusData.emplace(loginBonusId, isHistory, masterLogbo->is_date_designated(), userLogbo->current_cell_no());
    configTextData = LogboConfigTextData(masterLogbo->logbo_config(), loginBonusData->Type());
    isHide = hideStateSaveLoader.Load(loginBonusId);
    assetBundleName = InitAssetBundleName(masterLogbo->logbo_ui());
    return result = LoginBonusInitializationResult::Success;
}

// Only the exact beginner name changes, from "loginbonus/beginner" to "loginbonus/beginner-v2";
// any other name passes through untouched.
std::string LoginBonusModel::InitAssetBundleName(const std::string& logboUi)
{
    return logboUi == BeginnerBundleName ? logboUi + std::string(NewerSceneSuffix) : logboUi;
}

// Needs a successful Init, as the state is saved under the id held in loginBonusData.
void LoginBonusModel::SetHideState(bool isHide)
{
    this->isHide = isHide;
    hideStateSaveLoader.Save(loginBonusData->Id(), isHide);
}

LoginBonusController::LoginBonusController(const IGetLoginBonusV2Handlers& handlers)
    : handlers(&handlers), logboModel(Make<LoginBonusModel>(handlers))
{}

// Takes the id by value because the coroutine still uses it after its suspensions, when a caller's
// string might be gone. The result is true only once the rewards have been generated.
Task<bool> LoginBonusController::Init(std::string loginBonusId, bool isHistory)
{
    const LoginBonusInitializationResult modelResult = logboModel->Init(loginBonusId, isHistory);
    if (modelResult != LoginBonusInitializationResult::Success) {
        Log::Warning("The login bonus {0} cannot be shown ({1})", loginBonusId, EnumName(modelResult));
        // No layer exists yet at this point, so GiveUp only clears the rewards.
        GiveUp(loginBonusId);
        co_return false;
    }
    const Ref<LoginBonusV2Layer> layer = co_await LoginBonusV2Layer::Open(handlers->GetLayerHandler());
    // Stored before the next suspension, so that each later failure can close the layer through
    // GiveUp.
    loginBonusLayer = layer;
    const LoginBonusData& data = logboModel->GetLoginBonusData();
    loginBonusExitChecker = layer->ExitChecker();
    layer->ExitChecker()->Init(data.Type(), data.IsHistory());

    const Ref<Template> calendarTemplate = co_await LoadLoginBonusTemplate(logboModel->AssetBundleName());
    if (!calendarTemplate || !layer) {
        Log::Warning("The calendar {0} of the login bonus {1} did not load", logboModel->AssetBundleName(),
                     loginBonusId);
        GiveUp(loginBonusId);
        co_return false;
    }
    const Ref<Node> calendar = layer->Instantiate(Ref<Node>(calendarTemplate->Prototype()));
    // The holder is the single access point to the parts of the loaded calendar; without it
    // nothing below could be wired.
    const Ref<LoginBonusAssetComponentsHolder> holder = calendar->Get<LoginBonusAssetComponentsHolder>();
    if (!holder) {
        Log::Warning("The calendar {0} has no parts to set up", logboModel->AssetBundleName());
        GiveUp(loginBonusId);
        co_return false;
    }
    layer->InitSafeArea(*holder->SafeAreaSettings());
    if (const Ref<LoginBonusLayoutSpacer>& spacer = holder->LayoutSpacer())
        spacer->InitSpace(handlers->GetLayerHandler());
    // Taps can reach this controller from here on, although the rewards are not ready; OnTap
    // ignores them until IsInitialized holds.
    holder->TapReceiver()->Init(*this);
    holder->HideToggle()->Init(*this, logboModel->IsHide());
    holder->ConfigTextView()->Init(logboModel->ConfigTextData());

    const Ref<LoginBonusRewardsController> rewards = holder->RewardController();
    rewardsController = rewards;
    if (!co_await rewards->Init(*handlers, data, logboModel->MasterLogboInfo())) {
        GiveUp(loginBonusId);
        co_return false;
    }
    // Generation relies on the successful Init just above.
    rewards->GenerateRewards();
    // The player's pending rewards are cleared last, once the cells exist; the failure paths clear
    // them through GiveUp instead.
    handlers->GetUserModel().Operator().ClearUserLoginBonusRewards(data.Id());
    co_return true;
}

// Waits for the first result of the load, within this object's lifetime. The asset's name is
// derived from the bundle's, and Init handles a null template.
Task<Ref<Template>> LoginBonusController::LoadLoginBonusTemplate(std::string assetBundleName)
{
    co_return co_await handlers->GetAssetHandler()
        .ObjectTemplate()
        .LoadAsync(assetBundleName, LoginBonusDef::AssetName(assetBundleName))
        .FirstAsync(Lifetime());
}

// Takes the id as a parameter rather than from the model, whose data is still unset when its Init
// has failed. The layer is closed only if it was opened and still lives.
void LoginBonusController::GiveUp(const std::string& loginBonusId)
{
    if (const Ref<LoginBonusV2Layer> layer = loginBonusLayer.Lock())
        layer->Close();
    handlers->GetUserModel().Operator().ClearUserLoginBonusRewards(loginBonusId);
}

// A tap counts only when the exit checker agrees and the rewards are initialized; until then it is
// dropped, not remembered. Both are weak references, so a tap after the screen is gone does
// nothing.
void LoginBonusController::OnTap()
{
    const Ref<LoginBonusSceneExitChecker> exitChecker = loginBonusExitChecker.Lock();
    const Ref<LoginBonusRewardsController> rewards = rewardsController.Lock();
    if (isLeaving || !exitChecker || !exitChecker->CanExit() || !rewards || !rewards->IsInitialized())
        return;
    // A second press before the island has loaded changes nothing.
    isLeaving = true;
    // The rewards are disposed of while their layer is still open, and the scene change comes
    // last. Nothing resets isLeaving, so a controller leaves only once.
    rewards->Dispose();
    if (const Ref<LoginBonusV2Layer> layer = loginBonusLayer.Lock())
        layer->Close();
    handlers->GetSceneHandler().LoadScene(SceneType::Pot);
}

void LoginBonusController::OnChangeToggle(bool isHide)
{
    logboModel->SetHideState(isHide);
}

} // namespace Verant::Pomlet
