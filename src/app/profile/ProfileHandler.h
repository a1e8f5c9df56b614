#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/ParkEntry.h"
#include "app/core/scene/VisitType.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/profile/IGetProfileHandlers.h"
#include "app/profile/ProfileEquipmentItemData.h"
#include "app/profile/ProfileFooter.h"
#include "app/ui/seasonal/SeasonalCommand.h"

#include <optional>
#include <string>
#include <vector>

namespace common {
class SimpleUserInfo;
}
namespace friend_enum {
enum FriendStatus : int;
}
namespace profile {
class ProfileEditRequest;
class ProfileInfo;
} // namespace profile
namespace report_enum {
enum ReasonCode : int;
}

namespace Verant::Pomlet {

class YamiShopHandler;

class FriendHandler;
class GlobalTelopBar;
class ILayerHandler;
class MiniProfileLayer;
class PomletProperty;
class ProfileData;
class ProfileEditLayer;
class ProfileEquipmentItemListLayer;
class ProfileHomEditLayer;
class ProfileLayer;
class ProfilePomletData;
class PomletProfileEditor;
class ProfilePomletEditLayer;
struct ProfileHomEditResult;
struct ProfilePomletEditResult;

/// The tab that a wish list opens on.
enum class WishListTab { Wish = 0, Wearing = 1 };

/// The ways out of a profile into the owner's features. Those that an owner lacks are left empty, and their
/// buttons do nothing, but for `mycodeVisit`, `openViziriVote` and `openWishList`, which every owner gives.
struct ProfileHandlerActions {
    Callback<> openStorage;
    Callback<void(const std::string&, Pot::VisitType)> mycodeVisit;
    Callback<void(const std::string&)> openViziriVote;
    /// Code, avatar name and avatar picture.
    Callback<void(const std::string&, const std::string&, const std::string&)> openPresent;
    Callback<void(const std::string&, const std::string&, const std::string&)> openTrade;
    Callback<void(Ref<ProfileData>, WishListTab)> openWishList;
    /// Draws and uploads a fresh picture of one of the player's creatures.
    Callback<Task<std::string>(Ref<PomletProperty>)> updatePomletThumbnail;
    /// The items worn by the player of a profile while in the park room; none when not there.
    Callback<std::vector<ProfileEquipmentItemData>(const ProfileData&)> getEquipmentItemDataList;
    /// Where the park's player stands, for coming back from dress-up.
    Callback<std::optional<Park::ParkDressupData>()> getDressupData;
    /// Drops one remote picture from the cache, by its key.
    Callback<void(const std::string&)> removeThumbnailCacheFunc;
    /// The player has blocked the player of that code: whatever the caller shows of them goes.
    Callback<void(const std::string&)> onBlocked;
};

/// The profiles of every player: it loads one (the player's own from the model, anyone else's from the server), opens
/// the full profile, the park's mini profile and the small one of a non-player character, and carries out what the
/// player chooses on them: friend requests, the option menu, reports, editing the own profile, and the small panels.
/// It keeps the profile loaded last as the current one. The island, a visited island and each park room own one.
class ProfileHandler final : public AbstractHandler {
public:
    using Type = ProfileFooterButton::Type;

    using Actions = ProfileHandlerActions;

    ProfileHandler(IAppHandlers& handlers, Weak<FriendHandler> friendHandler, Actions actions,
                   std::optional<PomletSkinSetting> skin = std::nullopt);
    ~ProfileHandler() override;

    /// The profile of a code; none when the call failed, which the player has been shown, or when its answer came after
    /// the player set off for another scene.
    Task<Ref<ProfileData>> LoadProfileData(std::string mycode);
    /// Whether the server still finds the player, asked quietly after it refused an act on them in its own words: a
    /// player it no longer finds, as after they blocked the asker, goes from the screens as a gone player does.
    Task<bool> StillInReach(std::string mycode);
    /// The way other features open the profile of a code.
    void OpenProfile(std::string mycode);
    void OpenProfile(std::string mycode, bool forceUnvisibleVisitButton, bool forceUnvisibleStorageButton,
                     Callback<> onClose, Callback<> onOpenLevelUpBonusInfo);
    void OpenProfile(Ref<ProfileData> data, bool forceUnvisibleVisitButton, bool forceUnvisibleStorageButton,
                     Callback<> onClose, Callback<> onOpenLevelUpBonusInfo);
    /// The small profile over the park, with the room the player is in.
    void OpenMiniProfile(std::string mycode, std::string chatRoomId, Callback<> onOpenLevelUpBonusInfo);
    /// The small profile of a non-player character; none when the character has no creature.
    static Task<Ref<MiniProfileLayer>> OpenSimpleMiniProfile(const IGetProfileHandlers& handlers,
                                                             Ref<const ::common::SimpleUserInfo> user,
                                                             std::optional<PomletSkinSetting> skin);
    /// From then on the footers do nothing.
    void OpenTutorialProfile(std::string mycode, Callback<> onClose, Callback<> onFinish);
    Task<> Unload();
    void UpdateYamiShopStain(const std::string& mycode);
    SeasonalCommands GetSeasonalCommands(const std::string& featureName) const;
    void EnableBackButton(bool enable);
    void SetOnFriendStatusUpdated(Callback<void(::friend_enum::FriendStatus)> action);
    Vec3 BackButtonPosition() const;
    Vec3 RequestFriendButtonPosition() const;

    // The footers, friend requests, the option menu and reports.

    void OnSelect(Type type, Ref<ProfileData> data);
    void RequestFriendRequest(Ref<ProfileData> data);
    void RequestFriendRequestCancel(Ref<ProfileData> data);
    void RequestFriendAccept(Ref<ProfileData> data);
    void OpenFriendList();
    void OpenPresentLayer(const ProfileData& data);
    void OpenTradeLayer(const ProfileData& data);
    void OpenWishList(Ref<ProfileData> data, WishListTab tab);
    void OpenStorage();
    void OpenProfileOption(Ref<ProfileData> data);
    void OpenReport(std::string mycode);
    /// True when the server took the report.
    Task<bool> ReportBadAccount(std::string mycode, ::report_enum::ReasonCode reason, std::string text);
    /// Tells why the player's shop cannot be visited.
    void MyShopDisableMessagePopupLayer(Ref<ProfileData> data);

    // Editing one's own profile.

    void OpenHomEditLayer(Ref<ProfileData> data);
    void OpenPomletEditLayer(Ref<ProfilePomletData> pomlet);
    void SaveHomProfile(ProfileHomEditResult result);
    void SavePomletProfile(ProfilePomletEditResult result);
    void CloseEditProfile(Ref<ProfileEditLayer> editor, bool changed, bool homEditor);
    /// Sends the edit and shows it; none after an error.
    Task<Ref<const ::profile::ProfileInfo>> UpdateProfileEditAsync(::profile::ProfileEditRequest request);

    // The small panels, dress-up, the code and the creatures' pictures.

    void OpenFriendPoint(Ref<ProfileData> data);
    void OnTapFriendIcon(Ref<ProfileData> data) { OpenFriendPoint(std::move(data)); }
    void OpenEquipmentItemListLayer();
    void OpenVoxInfo(Ref<ProfileData> data);
    void OpenDressup();
    /// The creature's own dress-up, for the current profile's main creature.
    void OpenPomletDressup();
    void CopyMyCode(Ref<ProfileData> data);
    void OnClickPomletThumbnailConfirm(std::string pomletUid, Callback<void(bool)> reload);

    /// The current profile: the one loaded or edited last.
    const Ref<ProfileData>& CurrentProfile() const { return profileData; }
    const std::string& ChatRoomId() const { return chatRoomId; }

private:
    static Task<Ref<MiniProfileLayer>> OpenSimpleMiniProfileFlow(Ref<const MasterHandler> master,
                                                                 Ref<ILayerHandler> layers,
                                                                 Ref<const ::common::SimpleUserInfo> user,
                                                                 std::optional<PomletSkinSetting> skin);
    Task<> OpenProfileByCode(std::string mycode, bool forceUnvisibleVisitButton, bool forceUnvisibleStorageButton,
                             Callback<> onClose, Callback<> onOpenLevelUpBonusInfo);
    Task<> OpenProfileFlow(Ref<ProfileData> data, bool forceUnvisibleVisitButton, bool forceUnvisibleStorageButton,
                           Callback<> onClose, Callback<> onOpenLevelUpBonusInfo);
    Task<> OpenMiniProfileFlow(std::string mycode, std::string roomId, Callback<> onOpenLevelUpBonusInfo);
    Task<> OpenTutorialProfileFlow(std::string mycode, Callback<> onClose, Callback<> onFinish);
    Task<> TranslateHomComment(Ref<ProfileData> data, std::string text);
    Task<> TranslatePomletComment(Ref<ProfileData> data, Ref<ProfilePomletData> pomlet);
    bool IsMe(const ProfileData& data) const;
    /// Repaints the open screens that show this profile.
    void RefreshScreens(const Ref<ProfileData>& data);
    /// The profile's comment and main creature on the ticker over the profile screen.
    static void ShowOnTicker(GlobalTelopBar& ticker, const ProfileData& data);
    /// After an edit, the ticker over the own profile tells the new comment.
    Task<> ShowEditOnTicker(Ref<ProfileData> data);
    void FriendStatusChanged(const Ref<ProfileData>& data, ::friend_enum::FriendStatus status);
    /// Reads the relation again after the server refused a friend action.
    Task<> ReloadRelation(Ref<ProfileData> data);
    /// Carries out what the player chose on a profile.
    void Act(Type type, Ref<ProfileData> data);
    /// The same for an act that reaches the other player, once the server has said that the player is still within
    /// reach, with the profile repainted as the server has it now.
    Task<> ActWhileInReach(Type type, Ref<ProfileData> data);
    /// Takes a player whom the server no longer lets the viewer reach off the open screens: the profile and the mini
    /// profile close, and the friend list leaves the player out, as one who is gone.
    void ShowAsGone(const std::string& mycode);
    /// Closes the profile and the mini profile where they show this player.
    void CloseScreensOf(const std::string& mycode);

    Task<> OpenProfileOptionFlow(Ref<ProfileData> data);
    Task<> OpenReportFlow(std::string mycode);
    Task<> ConfirmReport(std::string mycode, ::report_enum::ReasonCode reason, std::string text);
    Task<> SendReport(std::string mycode, ::report_enum::ReasonCode reason, std::string text);

    Task<> OpenHomEditFlow(Ref<ProfileData> data);
    Task<> OpenPomletEditFlow(Ref<ProfilePomletData> pomlet);
    Task<> SaveHomProfileFlow(ProfileHomEditResult result);
    Task<> SavePomletProfileFlow(ProfilePomletEditResult result);
    Task<bool> SendPomletEdit(ProfilePomletEditResult result);
    Task<> CloseEditProfileFlow(Ref<ProfileEditLayer> editor, bool homEditor);
    Task<> ShowEditNotice(std::string message);

    Task<> OpenFriendPointFlow(Ref<ProfileData> data);
    Task<> OpenEquipmentItemListFlow();
    Task<> OpenVoxInfoFlow(Ref<ProfileData> data);
    Task<> ThumbnailConfirmFlow(std::string pomletUid, Callback<void(bool)> reload);
    Task<> RefreshThumbnail(bool yes, std::string pomletUid, Callback<void(bool)> reload);

    Weak<FriendHandler> friendHandler;
    Actions actions;
    Weak<ProfileLayer> profileLayer;
    /// Where the hidden shop's stain lies.
    Ref<YamiShopHandler> yamiShopHandler;
    Weak<MiniProfileLayer> miniProfileLayer;
    Weak<ProfileHomEditLayer> profileHomEditLayer;
    /// The creature editor opened last.
    Ref<PomletProfileEditor> pomletEditor;
    bool isTutorial = false;
    Ref<ProfileData> profileData;
    Callback<void(::friend_enum::FriendStatus)> onFriendStatusUpdated;
    std::string chatRoomId;
    std::optional<PomletSkinSetting> skin;
};

} // namespace Verant::Pomlet
