#pragma once

#include "app/Prelude.h"

namespace Verant::Pomlet {

class IAirLotteryModel;
class IFreeFeedItemModel;
class IUserAccountModel;
class IUserFashionModel;
class IUserItemModel;
class IUserLoginBonusModel;
class IUserNoticeModel;
class IUserNotificationSettingModel;
class IUserPotModel;
class IUserTutorialModel;
class IUserWalletModel;
class IUserWishlistModel;
class IUserZodOvodiModel;
class ModelOperator;

/// The player's state as features see it: they read the views and ask the operator for every change. The views last
/// for the whole run. Include the header of each one that you use.
class IUserModel {
public:
    virtual ~IUserModel() = default;

    virtual ModelOperator& Operator() const = 0;

    virtual IUserAccountModel& Account() const = 0;
    virtual IUserTutorialModel& Tutorial() const = 0;
    virtual IUserWalletModel& Wallet() const = 0;
    virtual IUserNoticeModel& Notice() const = 0;
    virtual IUserItemModel& Own() const = 0;
    virtual IUserFashionModel& Fashions() const = 0;
    virtual IUserPotModel& Pot() const = 0;
    virtual IUserLoginBonusModel& LoginBonus() const = 0;
    virtual IUserWishlistModel& Wishlist() const = 0;
    virtual IUserNotificationSettingModel& NotificationSetting() const = 0;
    virtual IFreeFeedItemModel& FreeFeed() const = 0;
    virtual IUserZodOvodiModel& ZodOvodi() const = 0;
    virtual IAirLotteryModel& AirLottery() const = 0;
};

} // namespace Verant::Pomlet
