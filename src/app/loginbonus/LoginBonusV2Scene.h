#pragma once

#include "app/core/scene/AbstractScene.h"

#include <string>

namespace Verant::Pomlet {

class LoginBonusV2Handler;
enum class LoginBonusV2DebugType;

/// The way into every login bonus calendar: it shows one of the newer kind itself and hands an older one to its own
/// scene. Opened "from_pot" by the island, or "from_loginbonus_history" from the settings, with the calendar's id.
class LoginBonusV2Scene final : public AbstractScene {
protected:
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;
    void OnBack() override {}

public:
    /// The calendar that it shows, and whether the settings' history asked for it rather than the day.
    const std::string& LoginBonusId() const { return loginBonusId; }
    bool IsHistory() const { return isHistory; }

    /// For the developers' tools: shows the same calendar again as the type asks.
    void RequestLoadDebugScene(LoginBonusV2DebugType debugType);

private:
    Task<> Init();
    Task<> LoadForDebug(SceneArguments args);
    void ReturnPotScene();

    Ref<LoginBonusV2Handler> loginBonusV2Handler;
    std::string loginBonusId;
    bool isHistory = false;
};

} // namespace Verant::Pomlet
