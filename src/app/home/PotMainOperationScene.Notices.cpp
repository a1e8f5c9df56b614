/*
 * Brings the notice keys behind the home badges into line with the player's present state when the
 * island's notices are updated. Each check compares the account, wallet, masters or saved
 * preferences with a condition, then adds or removes its key in the shared user model. The two
 * expiry checks only remove keys and never raise one. The shop check also leaves a subscription
 * behind, so its key can fall later without another update.
 */
#include "app/home/PotMainOperationScene.h"

#include "app/anniversary/AnniversaryHandler.h"
#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/wallet/IUserWalletModel.h"

#include "common/common.pb.h"
#include "enum/item_enum.pb.h"
#include "item/user_item.pb.h"
#include "myshop/myshop.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

using TimeUtility::CurrentUtc;
using TimeUtility::ServerTimeToUtcDateTime;

namespace {

/// How soon a ticket or an item must run out for its badge to stay.
constexpr double ExpiryWarningDays = 1.0;

} // namespace

Task<> PotMainOperationScene::UpdateNotices()
{
    ModelOperator& modelOperator = UserModel().Operator();
    // Restores the key from the saved flag when the model lacks it. OpenInformation clears that
    // flag, which ends this restoring.
    if (!UserModel().Notice().Exists(NoticeType::Infomation) &&
        LocalData().GetValue<bool>(LocalSaveKey::ShowInformationBadge, false))
        modelOperator.AddNoticeKey(NoticeType::Infomation);
    co_await UpdateMyShopNotice();
    // Every creature of the player counts, in storage too; those of the hidden shop have no birthday here.
    if (anniversaryHandler && anniversaryHandler->ExistsBirthdayPomlet())
        modelOperator.AddNoticeKey(NoticeType::Anniversary);
    else
        co_await modelOperator.RemoveNoticeKey(NoticeType::Anniversary);
    UpdateNewZodOvodiNotice();
    UpdateLootboxTicketNotice();
    co_await UpdateHomPowerItemNotice();
}

// Without shop data the notice is left as it is. Otherwise it stands while the level is too low or
// maintenance is on.
Task<> PotMainOperationScene::UpdateMyShopNotice()
{
    const ::myshop::MyShopInfoReply* shop = createParameter.MyShopInfo();
    if (!shop)
        co_return;
    const int unlockLevel = shop->unlock_level();
    const bool maintenance = shop->is_in_maintenance();
    if (UserModel().Account().Level() >= unlockLevel && !maintenance) {
        co_await UserModel().Operator().RemoveNoticeKey(NoticeType::MyShopDisable);
        co_return;
    }
    myShopUnlockLevel = unlockLevel;
    UserModel().Operator().AddNoticeKey(NoticeType::MyShopDisable);
    // Skip(1) passes over the first value, since the level has just been compared above. With an
    // unlock level of 10, a player at 8 keeps the notice at 9 and loses it at 10. The maintenance
    // state is the one captured here, so under maintenance no level-up clears it.
    disposables.Add(UserModel().Account().LevelInfo().Skip(1).Subscribe(
        this, [this, unlockLevel, maintenance](const Ref<const ::common::LevelInfo>& level) {
            if (level && level->level() >= unlockLevel && !maintenance)
                UserModel().Operator().RemoveNoticeKey(NoticeType::MyShopDisable).Forget();
        }));
}

// A trick is new if its level lies above the one saved at the last opening and not above the
// player's own. With 5 saved and a player at 10, a trick at 8 counts, while those at 5 and 12 do
// not.
void PotMainOperationScene::UpdateNewZodOvodiNotice()
{
    const int last = LocalData().GetValue<int>(LocalSaveKey::ZodOvodiListLastOpenLevel, 0);
    const int level = UserModel().Account().Level();
    const std::vector<int> levels = Master().ZodOvodiLevel().GetLevels();
    const bool fresh = Master().Setting().EnablePomletLevel() &&
                       std::ranges::any_of(levels, [&](int trick) { return last < trick && trick <= level; });
    if (fresh)
        UserModel().Operator().AddNoticeKey(NoticeType::NewZodOvodi);
    else
        UserModel().Operator().RemoveNoticeKey(NoticeType::NewZodOvodi).Forget();
}

void PotMainOperationScene::UpdateLootboxTicketNotice()
{
    const DateTime now = CurrentUtc();
    const auto tickets = UserModel().Wallet().LootboxTicketList();
    // A ticket with 12 hours left is at 0.5 days and keeps the badge; one with 30 hours is at 1.25
    // and does not. An empty list has nothing running out, so the key is removed.
    const bool expiresSoon = std::ranges::any_of(tickets, [&](const Ticket& ticket) {
        return (ServerTimeToUtcDateTime(ticket.ExpireAt) - now).TotalDays() < ExpiryWarningDays;
    });
    if (!expiresSoon)
        UserModel().Operator().RemoveNoticeKey(NoticeType::LootboxTicket).Forget();
}

Task<> PotMainOperationScene::UpdateHomPowerItemNotice()
{
    const auto reply = co_await UserModel().Operator().LoadExpirationItemAsync(::item_enum::HP_RECOVERY);
    // Without an answer the badge stays as the server last left it.
    if (!reply)
        co_return;
    // The same one-day limit as for tickets, expressed as a point in time that each expiry date is
    // compared with.
    const DateTime soon = CurrentUtc().AddDays(ExpiryWarningDays);
    const bool expiresSoon = std::ranges::any_of(reply->expire_info(), [&](const ::useritem::UserItemExpireInfo& info) {
        return soon > ServerTimeToUtcDateTime(info.exp_dt());
    });
    if (!expiresSoon)
        co_await UserModel().Operator().RemoveNoticeKey(NoticeType::HomPowerItem);
}

} // namespace Verant::Pomlet
