#pragma once

#include "app/Prelude.h"
#include "app/loginbonus/v2/LogboRewardData.h"
#include "app/loginbonus/v2/LoginBonusV2Types.h"

#include <optional>
#include <vector>

namespace loginbonus {
class DateDesignatedLogboCellStatus;
class MasterLogboInfo;
} // namespace loginbonus

namespace Verant::Pomlet {

class INetworkHandler;

/// The cells of the open calendar, in the master's order, and today's among them.
class LoginBonusRewardsModel final : public Object {
public:
    LoginBonusRewardsModel(const IGetLoginBonusV2Handlers& handlers, LoginBonusData data);

    /// An advent calendar asks the server which cells the player has opened first. False when it could not tell.
    Task<bool> Init(Ref<const ::loginbonus::MasterLogboInfo> master);

    const std::vector<Ref<LogboRewardData>>& RewardDataList() const { return rewards; }
    bool ExistsCurrentReward() const { return static_cast<bool>(currentReward); }
    Ref<LogboRewardData> CurrentReward() const { return currentReward; }
    /// How long today's stamp waits before it lands, in seconds.
    double GetRewardAnimationWaitTime() const;
    const LoginBonusData& Data() const { return loginBonusData; }

private:
    void InitRewardsForCountLogbo(const ::loginbonus::MasterLogboInfo& master);
    void InitRewardsForAdventLogbo(const ::loginbonus::MasterLogboInfo& master,
                                   const std::vector<::loginbonus::DateDesignatedLogboCellStatus>& statuses);
    Task<std::optional<std::vector<::loginbonus::DateDesignatedLogboCellStatus>>> GetAdventLoginBonusCellStatus();
    void InitCurrentReward();

    INetworkHandler* networkHandler;
    MasterHandler* masterHandler;
    LoginBonusData loginBonusData;
    std::vector<Ref<LogboRewardData>> rewards;
    Ref<LogboRewardData> currentReward;
};

} // namespace Verant::Pomlet
