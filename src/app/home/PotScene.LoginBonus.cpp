#include "app/home/PotScene.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/loginbonus/LoginBonusHideStateSaveLoader.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/schedules/LoginBonusMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/progress/IUserLoginBonusModel.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include "loginbonus/loginbonus.pb.h"
#include "master/item_master.pb.h"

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
    return row.start_date() <= now && now <= row.end_date();
}

/// "ポムフード×2", and the others of the cell after it; an item the master does not know is left out.
std::string GiftText(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell)
{
    std::string text;
    for (const auto& gift : cell.cel_items()) {
        const auto item = items.GetOrDefault(gift.cell_item_id());
        if (!item)
            continue;
        if (!text.empty())
            text += "・";
        text += Format("{0}×{1}", item->name(), gift.cell_item_count());
    }
    return text;
}

} // namespace

Task<> PotScene::ReloadLoginBonusOncePerDay()
{
    const std::string today = TodayInJapan();
    if (LocalData().GetValue<std::string>(LocalSaveKey::LastUpdateLoginBonusDate) == today)
        co_return;
    // The server's refusal has shown its popup; the island opens all the same, and the next one asks again.
    try {
        co_await UserModel().Operator().LoadLoginBonusAsync();
    } catch (const std::exception& error) {
        Log::Warning("The day's login bonuses were not loaded: {0}", error.what());
        co_return;
    }
    LocalData().SetValue(LocalSaveKey::LastUpdateLoginBonusDate, today);
}

void PotScene::CleanHideLoginBonusIds()
{
    const auto& rows = Master().LoginBonus().Masters();
    const LoginBonusHideStateSaveLoader hidden(LocalData());
    std::vector<std::string> kept;
    for (std::string& id : hidden.Entries()) {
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
    std::ranges::stable_sort(special, {},
                             [](const auto& row) { return LoginBonusDef::OrderByScheduleType(row->sched_type()); });
    const LoginBonusHideStateSaveLoader hidden(LocalData());
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto& row : special) {
        if (!IsRunning(*row, now) || !UserModel().LoginBonus().ExistsLoginBonus(row->mst_logbo_id()))
            continue;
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
    if (daily == rows.end())
        return false;
    const ::loginbonus::MasterLogboInfo& row = **daily;
    if (!IsRunning(row, TimeUtility::GetCurrentUnixTimestampMillis()) ||
        !UserModel().LoginBonus().ExistsLoginBonus(row.mst_logbo_id()))
        return false;
    // What the present holds, said once it lands: the everyday bonus has no calendar of its own to show it.
    dailyGiftAnnouncement.clear();
    if (const auto* record = UserModel().LoginBonus().LoginBonuses().Find(row.mst_logbo_id()); record && *record) {
        const int cellNo = (*record)->current_cell_no();
        const auto cell = std::ranges::find(row.cell_infos(), cellNo, &::loginbonus::CellInfo::cell_no);
        if (cell != row.cell_infos().end()) {
            if (const std::string gifts = GiftText(Master().Item(), *cell); !gifts.empty())
                dailyGiftAnnouncement = Localize("{0}で{1}が届きました", row.logbo_name(), gifts);
        }
    }
    UserModel().Operator().ClearUserLoginBonusRewards(row.mst_logbo_id());
    return true;
}

Task<> PotScene::AnnounceDailyGift()
{
    if (dailyGiftAnnouncement.empty())
        co_return;
    // A toast asked for while a call is on its way is not shown: the gift is told once the island is quiet.
    co_await WaitUntil(this, [this] { return !LayerHandler().AlreadyLoading(); }, Lifetime());
    if (!dailyGiftAnnouncement.empty())
        LayerHandler().AddToast(std::exchange(dailyGiftAnnouncement, {}));
}

} // namespace Verant::Pomlet
