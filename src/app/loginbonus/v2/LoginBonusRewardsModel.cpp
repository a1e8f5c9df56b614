/*
 * Builds the reward list of one calendar and finds today's entry in it. Init chooses the path by
 * type: a count calendar is filled from the master data alone, while an advent calendar first
 * fetches each cell's opened state from the server and joins it to the master's cells by number.
 * Both paths fill the same list, from which the current reward is then picked.
 */
#include "app/loginbonus/v2/LoginBonusRewardsModel.h"

#include "app/loginbonus/LoginBonusAdventHistory.h"
#include "app/loginbonus/v2/LoginBonusV2DebugSettings.h"
#include "app/master/MasterHandler.h"
#include "engine/core/Log.h"

#include "loginbonus/loginbonus.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// How long today's stamp waits, by kind: an advent calendar's door opens first.
double AnimationWaitTime(LoginBonusType type)
{
    return type == LoginBonusType::Advent ? 1.8 : 1.0;
}

} // namespace

// Both handlers are kept as plain pointers, so they must outlive the model.
LoginBonusRewardsModel::LoginBonusRewardsModel(const IGetLoginBonusV2Handlers& handlers, LoginBonusData data)
    : networkHandler(&handlers.GetNetworkHandler()),
      masterHandler(&handlers.GetMasterHandler()),
      loginBonusData(std::move(data))
{}

// Meant to run once per model: the rewards are appended and never cleared, so a second run would
// double the list.
Task<bool> LoginBonusRewardsModel::Init(Ref<const ::loginbonus::MasterLogboInfo> master)
{
    if (loginBonusData.Type() == LoginBonusType::Count) {
        InitRewardsForCountLogbo(*master);
    } else {
        auto statuses = co_await GetAdventLoginBonusCellStatus();
        if (!statuses)
            co_return false;
        // The developers may look at a calendar as if every door were open.
        if (LoginBonusV2DebugSettings::Instance().DebugType == LoginBonusV2DebugType::AllOpenedAdvent)
            for (auto& status : *statuses)
                status.set_is_opened(true);
        InitRewardsForAdventLogbo(*master, *statuses);
    }
    // Has to follow the filling of the list, which it searches.
    InitCurrentReward();
    co_return true;
}

void LoginBonusRewardsModel::InitRewardsForCountLogbo(const ::loginbonus::MasterLogboInfo& master)
{
    for (const auto& cell : master.cell_infos())
        rewards.push_back(Make<CountLogboRewardData>(masterHandler->Item(), cell, loginBonusData.CurrentNumber(),
                                                     loginBonusData.IsHistory()));
}

void LoginBonusRewardsModel::InitRewardsForAdventLogbo(
    const ::loginbonus::MasterLogboInfo& master,
    const std::vector<::loginbonus::DateDesignatedLogboCellStatus>& statuses)
{
    // The master's cells drive the loop, so a status for a number the master lacks is ignored.
    for (const auto& cell : master.cell_infos()) {
        const auto status =
            std::ranges::find(statuses, cell.cell_no(), &::loginbonus::DateDesignatedLogboCellStatus::cell_no);
        // A cell that the server does not report has not been opened.
        if (status == statuses.end())
            Log::Warning("The server told nothing of cell {0} of the login bonus {1}", cell.cell_no(),
                         loginBonusData.Id());
        // The comparison with end comes first, so a missing status is never dereferenced.
        const bool opened = status != statuses.end() && status->is_opened();
        rewards.push_back(Make<AdventLogboRewardData>(masterHandler->Item(), cell, loginBonusData.CurrentNumber(),
                                                      loginBonusData.IsHistory(), opened));
    }
}

Task<std::optional<std::vector<::loginbonus::DateDesignatedLogboCellStatus>>>
LoginBonusRewardsModel::GetAdventLoginBonusCellStatus()
{
    const auto result = co_await RequestAdventLoginBonusHistory(*networkHandler, loginBonusData.Id());
    if (result.Error || !result.Result)
        co_return std::nullopt;
    const auto& cells = result.Result->cell_info_list();
    // Copied out because the response is local to this coroutine.
    co_return std::vector<::loginbonus::DateDesignatedLogboCellStatus>(cells.begin(), cells.end());
}

void LoginBonusRewardsModel::InitCurrentReward()
{
    const auto today =
        std::ranges::find_if(rewards, [](const Ref<LogboRewardData>& reward) { return reward->IsToday(); });
    // The first match wins. Null when no reward is today's, and then the controller plays no
    // stamp.
    currentReward = today != rewards.end() ? *today : nullptr;
}

double LoginBonusRewardsModel::GetRewardAnimationWaitTime() const
{
    return AnimationWaitTime(loginBonusData.Type());
}

} // namespace Verant::Pomlet
