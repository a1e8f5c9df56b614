#pragma once

#include "app/Prelude.h"
#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"
#include "app/loginbonus/v2/LogboRewardData.h"
#include "app/loginbonus/v2/LoginBonusV2Types.h"

#include <optional>
#include <string>

namespace loginbonus {
class MasterLogboInfo;
class UserLogboInfo;
} // namespace loginbonus
namespace Engine {
class Template;
}

namespace Verant::Pomlet {

class LoginBonusRewardsController;
class LoginBonusSceneExitChecker;
class LoginBonusV2Layer;

enum class LoginBonusInitializationResult {
    Success,
    MissingMasterLogboInfo,
    MissingUserLogboInfo,
    MissingCurrentCellInfo
};

/// The calendar that is to be shown: its master row, the player's place in it and whether it is hidden.
class LoginBonusModel final : public Object {
public:
    explicit LoginBonusModel(const IGetLoginBonusV2Handlers& handlers);

    LoginBonusInitializationResult Init(const std::string& loginBonusId, bool isHistory);
    void SetHideState(bool isHide);

    const LoginBonusData& GetLoginBonusData() const { return *loginBonusData; }
    const LogboConfigTextData& ConfigTextData() const { return configTextData; }
    const Ref<const ::loginbonus::MasterLogboInfo>& MasterLogboInfo() const { return masterLogbo; }
    bool IsHide() const { return isHide; }
    const std::string& AssetBundleName() const { return assetBundleName; }

    /// The beginner's calendar has a bundle of its own in this scene; any other keeps the master's.
    static std::string InitAssetBundleName(const std::string& logboUi);

private:
    MasterHandler* masterHandler;
    IUserModel* userModel;
    std::optional<LoginBonusData> loginBonusData;
    LogboConfigTextData configTextData;
    Ref<const ::loginbonus::MasterLogboInfo> masterLogbo;
    Ref<const ::loginbonus::UserLogboInfo> userLogbo;
    LoginBonusHideStateSaveLoader hideStateSaveLoader;
    LoginBonusInitializationResult result = LoginBonusInitializationResult::Success;
    bool isHide = false;
    std::string assetBundleName;
};

/// Builds the calendar screen of the newer kind and takes the player home from it.
class LoginBonusController final : public Object, public ILoginBonusTapReceiver, public ILoginBonusHideToggleReceiver {
public:
    explicit LoginBonusController(const IGetLoginBonusV2Handlers& handlers);

    /// False when the calendar cannot be shown; then nothing stays open and the granted rewards count as seen.
    Task<bool> Init(std::string loginBonusId, bool isHistory);
    void OnTap() override;
    void OnChangeToggle(bool isHide) override;

private:
    Task<Ref<Template>> LoadLoginBonusTemplate(std::string assetBundleName);
    /// Gives up on a calendar that cannot be shown: the screen goes, and the island does not offer it again today.
    void GiveUp(const std::string& loginBonusId);

    const IGetLoginBonusV2Handlers* handlers;
    Ref<LoginBonusModel> logboModel;
    Weak<LoginBonusRewardsController> rewardsController;
    Weak<LoginBonusV2Layer> loginBonusLayer;
    Weak<LoginBonusSceneExitChecker> loginBonusExitChecker;
    bool isLeaving = false;
};

} // namespace Verant::Pomlet
