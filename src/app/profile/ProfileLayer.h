#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/profile/ProfileFooter.h"
#include "app/ui/widgets/OffSwitch.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

#include <string>
#include <vector>

namespace Engine {
class Panel;
class ScrollView;
class Scrollbar;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class ProfileData;
class ProfilePomletData;
class ProfilePomletLayout;
class Q7Button;
class Q7Image;
class Q7RawImage;
class TranslationButton;
class VerificationIconSpriteHolder;

/// A player's full profile: the avatar and the island with their names, the code and level, the comment, the club
/// marks, a panel for each creature, and a footer of what the viewer may do, which depends on how the two are
/// related. Every button reports to the profile handler.
class ProfileLayer final : public AbstractSubLayer {
public:
    using Type = ProfileFooterButton::Type;

    /// What the buttons report. Those that may be absent make their button do nothing.
    struct Callbacks {
        Callback<void(Type, Ref<ProfileData>)> onSelect;
        Callback<void(Ref<ProfileData>)> onHomEditButtonTapped;
        Callback<void(Ref<ProfilePomletData>)> onPomletEditButtonTapped;
        Callback<void(Ref<ProfileData>)> onCopyButtonTapped;
        Callback<void(const std::string&, Callback<void(bool)>)> onPomletThumbnailTapped;
        Callback<> onYamiShopButtonTapped;
        Callback<void(const std::string&)> onHomTranslation;
        Callback<void(Ref<ProfilePomletData>)> onPomletTranslation;
        Callback<> onClose;
        Callback<> onOpenLevelUpBonusIndo;
        Callback<void(Ref<ProfileData>)> onFriendPointRequest;
        Callback<void(Ref<ProfileData>)> onOpenVoxMemberInfo;
    };

    void Setup(Ref<ProfileData> data, bool isMe, bool forceUnvisibleVisitButton, bool forceUnvisibleStorageButton,
               bool isPresentSettingOn, bool enablePomletLevel, Callbacks callbacks);
    /// Fills the screen again from the profile, after a relation, a block or an edit changed it.
    void UpdateInfo(Ref<ProfileData> data);
    void SetHomTranslationText(bool isTranslation, const std::string& text);
    void SetPomletTranslationText(const std::string& pomletUid, const std::string& text);
    void SetYamiShopButtunActive(bool active);
    /// Also keeps the back key and the curtain from closing the screen.
    void EnableBackButton(bool enable);
    Vec3 BackButtonPosition() const;
    /// Only while the footer shows a friend request.
    Vec3 RequestFriendButtonPosition() const;

    /// The profile shown.
    const Ref<ProfileData>& CurrentData() const { return currentData; }
    const ProfileFooter& Footer() const { return *footer; }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    /// The scroll bar's handle shows while the page moves and fades once it has rested for a while.
    void WatchScrollHandle();
    void ShowFriendRank();
    void ShowPomlets();
    void ShowFooter();
    /// The footer's types for the profile, left to right.
    std::vector<Type> FooterTypes() const;

    Ref<RectTransform> bg;
    Ref<Text> titleText;
    Ref<Text> mycodeLable;
    Ref<Text> levelLabel;
    Ref<Text> homName;
    Ref<Text> islandName;
    Ref<Text> treeName;
    Ref<Text> homComment;
    Ref<Q7Button> backButton;
    Ref<Q7Button> levelButton;
    Ref<Q7Button> voxButton;
    Ref<Q7Button> buttonVisit;
    Ref<Q7Button> myShopVisitButton;
    /// Lies over the shop button while the shop is closed to the player, and takes its taps to tell why.
    Ref<Q7Button> myShopDisableButton;
    enum MyShopOff : std::size_t { MyShopClosed };
    OffReasons myShopOff;
    Ref<Q7Button> editButton;
    Ref<Q7Button> copyButton;
    Ref<Q7Button> yamiShopButton;
    Ref<Q7Button> friendPointRankButton;
    Ref<Node> levelInfoIcon;
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> islandImage;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Q7Image> friendPointRankIcon;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    Ref<Node> favoriteCategoryIconObj;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Node> voxImageObject;
    Ref<Node> voxIcon;
    Ref<ProfilePomletLayout> pomletProfilePrefab;
    Ref<Node> pomletProfileRoot;
    Ref<RectTransform> footerRect;
    Ref<ProfileFooter> footer;
    Ref<Node> translationButtonParent;
    Ref<TranslationButton> translationButton;
    Ref<ScrollView> scrollView;
    Ref<Scrollbar> scrollbar;
    Ref<Panel> scrollHandle;

    Ref<ProfileData> currentData;
    bool isMe = false;
    bool isPresentSettingOn = false;
    bool forceUnvisibleVisitButton = false;
    bool forceUnvisibleStorageButton = false;
    bool enablePomletLevel = false;
    Callbacks callbacks;
    std::vector<Ref<ProfilePomletLayout>> pomletProfileList;
    std::string defaultTranslationText;
    Subject<Unit> scrolled;
    SubscriptionGroup scrollWatch;
};

} // namespace Verant::Pomlet
