/*
 * Builds the player's sub-models, hands them out by interface, and passes identity and token
 * updates on to the account, which also saves them. Data from the network does not enter here: the
 * operator gets a weak reference to this object and can reach the concrete sub-models through it.
 * On a change of account Reset first cuts off pending replies and then empties the sub-models one
 * after the other.
 */
#include "app/model/UserModel.h"

#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/UserAccountModel.h"
#include "app/model/items/FreeFeedItemModel.h"
#include "app/model/items/UserItemModel.h"
#include "app/model/items/UserWishlistModel.h"
#include "app/model/notices/UserNoticeModel.h"
#include "app/model/notices/UserNotificationSettingModel.h"
#include "app/model/outfit/UserFashionModel.h"
#include "app/model/outfit/UserPotModel.h"
#include "app/model/progress/AirLotteryModel.h"
#include "app/model/progress/UserLoginBonusModel.h"
#include "app/model/progress/UserTutorialModel.h"
#include "app/model/progress/UserZodOvodiModel.h"
#include "app/model/wallet/UserWalletModel.h"

namespace Verant::Pomlet {

// Members are initialised in the order of their declaration in the class, so account already
// exists when notice takes its reference. The operator comes first and is made while the
// sub-models are still empty references, so its constructor cannot use them through the model.
UserModel::UserModel(Weak<INetworkHandler> networkHandler, Ref<MasterHandler> masterHandler, Ref<UserPrefs> localData)
    : modelOperator(Make<ModelOperator>(Weak(this), networkHandler, masterHandler, localData)),
      account(Make<UserAccountModel>(localData)),
      tutorial(Make<UserTutorialModel>()),
      wallet(Make<UserWalletModel>()),
      notice(Make<UserNoticeModel>(account, Ref<const SettingMasterRepository>(&masterHandler->Setting()))),
      ownItem(Make<UserItemModel>()),
      fashion(Make<UserFashionModel>()),
      pot(Make<UserPotModel>()),
      loginBonus(Make<UserLoginBonusModel>()),
      wishlist(Make<UserWishlistModel>()),
      notificationSetting(Make<UserNotificationSettingModel>()),
      freeFeedItem(Make<FreeFeedItemModel>()),
      zodOvodi(Make<UserZodOvodiModel>()),
      airLottery(Make<AirLotteryModel>())
{}

void UserModel::Reset()
{
    // Replies to calls of the account that is left behind must not fill the model again.
    modelOperator->AbandonCalls();
    // The sub-models are emptied in place and not made anew, so references from the accessors, and
    // the account that notice holds, stay valid. A new sub-model needs its own line here, or its
    // data would pass to the next account.
    account->Reset();
    tutorial->Reset();
    wallet->Reset();
    notice->Reset();
    ownItem->Reset();
    fashion->Reset();
    pot->Reset();
    loginBonus->Reset();
    wishlist->Reset();
    notificationSetting->Reset();
    freeFeedItem->Reset();
    zodOvodi->Reset();
    airLottery->Reset();
}

// An empty string or a zero mid leaves the held value as it is, so a caller may pass only the
// parts it knows.
void UserModel::UpdateUserId(const std::string& uid, std::uint64_t mid, const std::string& mycode)
{
    account->UpdateUserId(uid, mid, mycode);
}

// Unlike the identity, a token is taken as it comes: an empty one replaces the held and the stored
// one.
void UserModel::UpdateAccessToken(const std::string& token, std::int64_t expireAt)
{
    account->UpdateAccessToken(token, expireAt);
}

void UserModel::UpdateRefreshToken(const std::string& token, std::int64_t expireAt)
{
    account->UpdateRefreshToken(token, expireAt);
}

// The const of the model does not extend to the sub-model: callers get a reference through which
// they can change it.
IUserAccountModel& UserModel::Account() const
{
    return *account;
}
IUserTutorialModel& UserModel::Tutorial() const
{
    return *tutorial;
}
IUserWalletModel& UserModel::Wallet() const
{
    return *wallet;
}
IUserNoticeModel& UserModel::Notice() const
{
    return *notice;
}
IUserItemModel& UserModel::Own() const
{
    return *ownItem;
}
IUserFashionModel& UserModel::Fashions() const
{
    return *fashion;
}
IUserPotModel& UserModel::Pot() const
{
    return *pot;
}
IUserLoginBonusModel& UserModel::LoginBonus() const
{
    return *loginBonus;
}
IUserWishlistModel& UserModel::Wishlist() const
{
    return *wishlist;
}
IUserNotificationSettingModel& UserModel::NotificationSetting() const
{
    return *notificationSetting;
}
IFreeFeedItemModel& UserModel::FreeFeed() const
{
    return *freeFeedItem;
}
IUserZodOvodiModel& UserModel::ZodOvodi() const
{
    return *zodOvodi;
}
IAirLotteryModel& UserModel::AirLottery() const
{
    return *airLottery;
}

} // namespace Verant::Pomlet
