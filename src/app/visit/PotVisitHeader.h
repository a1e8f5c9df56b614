#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "engine/core/Subscription.h"

#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class FriendPointRankIconSpriteHolder;
class FriendFavoriteCategoryIcon;
class VerificationIconSpriteHolder;
class Q7Button;
class Q7Image;

/// The header over a visited island: the owner's avatar and island names, and the buttons that act on the owner:
/// profile, friend request, a GP present and the owner's board, with a folding notice of the island's music.
class PotVisitHeader final : public AbstractSubLayer {
public:
    /// A friend's friend status, as the server tells it.
    enum class FriendStatus { NoneFriend = 0, Friend = 1, Applying = 2, Accepting = 3 };
    /// How the owner's shop button shows.
    enum class ButtonState { Hide = 0, NotInteractive = 1, Interactive = 2 };

    struct Setting {
        std::string name;
        std::string islandName;
        /// How the owner is known (`profile_enum::VerificationIconType`); a known owner carries its mark and cannot be
        /// befriended or given GP.
        int verificationIconType = 0;
        FriendStatus friendStatus = FriendStatus::NoneFriend;
        Callback<> onShowProfile;
        Callback<> onFriendRequest;
        Callback<> onGpSend;
        Callback<> onOpenBbs;
        Callback<> openMyShop;
        Callback<> showMyShopDisablePopup;
        Callback<> onFriendPointOpen;
        bool pickupPomlet = false;
        bool isGpSent = false;
        bool canCoinSentToday = false;
        std::string soundItemName;
        ButtonState myShopButtonState = ButtonState::Hide;
        /// The favourite tag that the player gave the owner; 0 for none.
        int favoriteId = 0;
        /// How close a friend the owner is; shown only for a friend.
        int friendRank = 0;
    };

    void Describe(Fields& fields) override;
    void Setup(Setting setting);
    void UpdateFriendButton(FriendStatus status);
    void DisableGpButton();
    /// In the tutorial the profile, board and friend buttons cannot be used; out of it they are as the visit leaves
    /// them.
    void SetTutorialMode(bool tutorial);
    void OpenSoundItemNotice(bool open);
    /// An official owner's name stands in the middle of its plate.
    void SetUserNamePositionToCenter();
    void ToggleSoundItemNotice();
    /// The boxes of the screen that the owner's name plate and buttons take, which the island's balloons keep clear of.
    std::vector<Rect> TakenScreenAreas() const;

    static constexpr float ClosedSoundNamePositionX = -88;
    static constexpr float OpenedSoundNamePositionX = -536;

protected:
    bool IgnoreBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }

private:
    Ref<Q7Button> profileButton;
    Ref<Engine::Text> nameLabel;
    Ref<Node> friendRankIconObj;
    Ref<Q7Image> friendRankIcon;
    Ref<FriendPointRankIconSpriteHolder> friendRankSpriteHolder;
    Ref<Node> verificationIconObj;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
    Ref<Q7Button> gpButton;
    /// The present button's greyed look while none may go today.
    Ref<Node> grayObject;
    /// What holds the present button off: one sent on this visit refuses taps, none left for today tells why.
    enum GpOff : std::size_t { GpSent, NoneToday };
    OffReasons gpOff;
    Ref<Q7Button> bbsButton;
    Ref<Q7Button> friendRequestButton;
    Ref<Node> pickupMessage;
    Ref<Node> soundItemNotice;
    Ref<Q7Button> soundItemButton;
    Ref<Engine::Text> soundItemName;
    Ref<Node> favoriteCategoryIconObj;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Q7Button> friendPointButton;
    Ref<Q7Button> myShopButton;
    Ref<Q7Button> myShopDisableButton;
    Ref<RectTransform> namePlate;
    Ref<RectTransform> ownerButtons;
    Setting setting;
    /// The owner has a mark of its own: an official or club player, or a character of the game.
    bool isNpc = false;
    bool isTutorial = false;
    FriendStatus friendStatus = FriendStatus::NoneFriend;
    bool isSoundItemNoticeOpen = false;
    Subscription foldTimer;
};

} // namespace Verant::Pomlet
