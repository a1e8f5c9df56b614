/*
 * Chooses the login bonus to show on the island and keeps the saved state behind that choice. The
 * user's bonuses are read from the server when the saved day is not today or the model holds none
 * yet. The fetch methods then match the master rows against the current time and the user's
 * bonuses: a special one opens its own scene, the repeating one is only reported to the caller.
 * Both may clear rewards in the model on the way, so they are no plain queries.
 */
#include "app/home/PotScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"
#include "app/master/MasterHandler.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserLoginBonusModel.h"
#include "engine/core/Log.h"

#include "loginbonus/loginbonus.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// The day in Japan, where the game's days turn.
std::string TodayInJapan()
{
    return TimeUtility::UTCtoJST(TimeUtility::CurrentUtc()).Format("yyyy.MM.dd");
}

bool IsRunning(const ::loginbonus::MasterLogboInfo& row, std::int64_t now)
{
    // Both ends count, in milliseconds as the callers pass them: with a start of 1000 and an end
    // of 2000, 1000 and 2000 are running and 2001 is not.
    return row.start_date() <= now && now <= row.end_date();
}

} // namespace

Task<> PotScene::ReloadLoginBonusOncePerDay()
{
    const std::string today = TodayInJapan();
    // A game started again on the same day reads them too: a calendar not yet seen is still to be shown.
    if (LocalData().GetValue<std::string>(LocalSaveKey::LastUpdateLoginBonusDate) == today &&
        UserModel().LoginBonus().IsLoaded())
        co_return;
    // The server's refusal has shown its popup; the island opens all the same, and the next one asks again.
    try {
        co_await UserModel().Operator().LoadLoginBonusAsync();
    } catch (const std::exception& error) {
        Log::Warning("The day's login bonuses were not loaded: {0}", error.what());
        co_return;
    }
    // Written only after a successful load, so a failure leaves the old date in place. The day was
    // read before the wait: if it turns meanwhile, the stored date is already past and the next
    // call loads again.
    LocalData().SetValue(LocalSaveKey::LastUpdateLoginBonusDate, today);
}

void PotScene::CleanHideLoginBonusIds()
{
    const auto& rows = Master().LoginBonus().Masters();
    const LoginBonusHideStateSaveLoader hidden(LocalData());
    std::vector<std::string> kept;
    for (std::string& id : hidden.Entries()) {
        // An id without a master row is dropped, so the saved list does not fill up with bonuses
        // that are gone. The others keep their order.
        if (std::ranges::any_of(rows, [&](const auto& row) { return row->mst_logbo_id() == id; }))
            kept.push_back(std::move(id));
    }
    hidden.Store(kept);
}

std::optional<std::string> PotScene::FetchSpecialLoginBonus()
{
    std::vector<Ref<const ::loginbonus::MasterLogboInfo>> special;
    for (const auto& row : Master().LoginBonus().Masters()) {
        const auto type = row->sched_type();
        if (type == ::loginbonus_enum::Period || type == ::loginbonus_enum::Beginner ||
            type == ::loginbonus_enum::ComeBack)
            special.push_back(row);
    }
    // The sort is stable: rows of equal order stay as the master data lists them, and the same
    // bonus comes first on each call.
    std::ranges::stable_sort(special, {},
                             [](const auto& row) { return LoginBonusDef::OrderByScheduleType(row->sched_type()); });
    const LoginBonusHideStateSaveLoader hidden(LocalData());
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto& row : special) {
        if (!IsRunning(*row, now) || !UserModel().LoginBonus().ExistsLoginBonus(row->mst_logbo_id()))
            continue;
        // The first running bonus that is not hidden ends the search. Hidden ones sorted after it
        // keep their rewards until a later call gets that far.
        if (!hidden.Load(row->mst_logbo_id()))
            return row->mst_logbo_id();
        // The player asked not to see this one again: what it brought today is taken as seen.
        UserModel().Operator().ClearUserLoginBonusRewards(row->mst_logbo_id());
    }
    return std::nullopt;
}

bool PotScene::OpenSpecialLoginBonusIfDue()
{
    const std::optional<std::string> due = FetchSpecialLoginBonus();
    if (due)
        SceneHandler().LoadScene(SceneType::LoginBonusV2, {{"from_pot", *due}});
    return due.has_value();
}

bool PotScene::FetchLoginBonus()
{
    const auto& rows = Master().LoginBonus().Masters();
    const auto daily =
        std::ranges::find_if(rows, [](const auto& row) { return row->sched_type() == ::loginbonus_enum::Repeat; });
    // Only the first Repeat row counts: if it is not running, no later one is tried.
    if (daily == rows.end())
        return false;
    const ::loginbonus::MasterLogboInfo& row = **daily;
    if (!IsRunning(row, TimeUtility::GetCurrentUnixTimestampMillis()) ||
        !UserModel().LoginBonus().ExistsLoginBonus(row.mst_logbo_id()))
        return false;
    UserModel().Operator().ClearUserLoginBonusRewards(row.mst_logbo_id());
    return true;
}

} // namespace Verant::Pomlet
