#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/loginbonus/v2/LoginBonusV2Types.h"

#include <string>

namespace Verant::Pomlet {

class LoginBonusController;

/// Decides which of the two calendar scenes shows a login bonus.
class LoginBonusSceneSwitcher final : public Object {
public:
    static constexpr const char* BeginnerLoginBonusAssetBundleName = "loginbonus/beginner";

    explicit LoginBonusSceneSwitcher(AssetHandler& assetLoader) : assetLoader(&assetLoader) {}

    /// The older scene for the calendars drawn for it, the newer one for all others.
    Task<SceneType> GetSceneTpe(std::string loginBonusId);
    /// The beginner's calendar says by a mark on its template which scene draws it.
    Task<SceneType> GetBeginnerLoginBonusSceneType();
    /// Whether the id is one of the calendars drawn for the older scene.
    static bool IsClassicLoginBonus(const std::string& loginBonusId);

private:
    AssetHandler* assetLoader;
};

/// Runs a calendar of the newer kind in its scene: the island's music, the screen and the way home.
class LoginBonusV2Handler final : public AbstractHandler, public IGetLoginBonusV2Handlers {
public:
    LoginBonusV2Handler(IAppHandlers& appHandlers, ISoundHandler& soundHandler, AssetHandler& assetHandler);

    /// False when the calendar cannot be shown; the scene then takes the player home.
    Task<bool> Init(std::string loginBonusId, bool isHistory);
    void InitBgm();

    ILayerHandler& GetLayerHandler() const override { return LayerHandler(); }
    ISceneHandler& GetSceneHandler() const override { return SceneHandler(); }
    ISoundHandler& GetSoundHandler() const override { return *soundHandler; }
    MasterHandler& GetMasterHandler() const override { return Master(); }
    IUserModel& GetUserModel() const override { return UserModel(); }
    INetworkHandler& GetNetworkHandler() const override { return Network(); }
    AssetHandler& GetAssetHandler() const override { return *assetHandler; }
    UserPrefs& GetLocalData() const override { return LocalData(); }

private:
    ISoundHandler* soundHandler;
    AssetHandler* assetHandler;
    Ref<LoginBonusController> loginBonusController;
};

} // namespace Verant::Pomlet
