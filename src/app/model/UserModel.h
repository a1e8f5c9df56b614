/*
 * Declares the one object that owns the player's data and offers it in two ways. Readers go
 * through the IUserModel overrides and see interfaces, while the accessors ending in Internal give
 * the concrete classes with their update methods. Both lead to the same objects, so what is
 * written through one is seen at once through the other.
 */
#pragma once

#include "app/model/IUserModel.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {

// Forward declarations are enough because the inline accessors below only dereference. Turning a
// sub-model into its interface needs the full class, which is why those overrides are defined in
// the source file.
class AirLotteryModel;
class FreeFeedItemModel;
class INetworkHandler;
class MasterHandler;
class UserAccountModel;
class UserFashionModel;
class UserItemModel;
class UserLoginBonusModel;
class UserNoticeModel;
class UserNotificationSettingModel;
class UserPotModel;
class UserPrefs;
class UserTutorialModel;
class UserWalletModel;
class UserWishlistModel;
class UserZodOvodiModel;

/// Owns the sub-models and their operator. Only the composition root, the session and the operator know this class.
class UserModel final : public Object, public IUserModel {
public:
    // The network handler is held weakly and may go away before the model. The master handler is
    // read during construction and must not be empty.
    UserModel(Weak<INetworkHandler> networkHandler, Ref<MasterHandler> masterHandler, Ref<UserPrefs> localData);

    /// Empties every sub-model. Replies that are still on their way no longer count.
    void Reset();

    // These are also written to the preferences.
    void UpdateUserId(const std::string& uid, std::uint64_t mid, const std::string& mycode);
    void UpdateAccessToken(const std::string& token, std::int64_t expireAt);
    void UpdateRefreshToken(const std::string& token, std::int64_t expireAt);

    ModelOperator& Operator() const override { return *modelOperator; }
    IUserAccountModel& Account() const override;
    IUserTutorialModel& Tutorial() const override;
    IUserWalletModel& Wallet() const override;
    IUserNoticeModel& Notice() const override;
    IUserItemModel& Own() const override;
    IUserFashionModel& Fashions() const override;
    IUserPotModel& Pot() const override;
    IUserLoginBonusModel& LoginBonus() const override;
    IUserWishlistModel& Wishlist() const override;
    IUserNotificationSettingModel& NotificationSetting() const override;
    IFreeFeedItemModel& FreeFeed() const override;
    IUserZodOvodiModel& ZodOvodi() const override;
    IAirLotteryModel& AirLottery() const override;

    // These bypass the interfaces and give access to calls such as
    // UserAccountModel::UpdateAccessToken, which IUserAccountModel does not offer. Code that holds
    // only an IUserModel cannot reach them.
    UserAccountModel& AccountInternal() const { return *account; }
    UserTutorialModel& TutorialInternal() const { return *tutorial; }
    UserWalletModel& WalletInternal() const { return *wallet; }
    UserNoticeModel& NoticeInternal() const { return *notice; }
    UserItemModel& OwnItemInternal() const { return *ownItem; }
    UserFashionModel& FashionInternal() const { return *fashion; }
    UserPotModel& PotInternal() const { return *pot; }
    UserLoginBonusModel& LoginBonusInternal() const { return *loginBonus; }
    UserWishlistModel& WishlistInternal() const { return *wishlist; }
    UserNotificationSettingModel& NotificationSettingInternal() const { return *notificationSetting; }
    FreeFeedItemModel& FreeFeedItemInternal() const { return *freeFeedItem; }
    UserZodOvodiModel& ZodOvodiInternal() const { return *zodOvodi; }
    AirLotteryModel& AirLotteryInternal() const { return *airLottery; }

private:
    // The order of these members matters: account must stay above notice, which is built from it.
    // Destruction runs the other way, so the model lets go of its operator last.
    Ref<ModelOperator> modelOperator;
    Ref<UserAccountModel> account;
    Ref<UserTutorialModel> tutorial;
    Ref<UserWalletModel> wallet;
    Ref<UserNoticeModel> notice;
    Ref<UserItemModel> ownItem;
    Ref<UserFashionModel> fashion;
    Ref<UserPotModel> pot;
    Ref<UserLoginBonusModel> loginBonus;
    Ref<UserWishlistModel> wishlist;
    Ref<UserNotificationSettingModel> notificationSetting;
    Ref<FreeFeedItemModel> freeFeedItem;
    Ref<UserZodOvodiModel> zodOvodi;
    Ref<AirLotteryModel> airLottery;
};

} // namespace Verant::Pomlet
