#pragma once

#include "app/pairwork/screens/PairWorkScreen.h"

#include <google/protobuf/repeated_ptr_field.h>

namespace badge {
class BadgedElement;
}
namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

class PairWorkRewardDefine;
class Q7Image;
class UserPrefs;

/// The pair-work event's main screen, in five views: finding a partner, a request waiting, the pair's work, the work
/// finished, and the term over. Besides, the player's record of finished works with the reward of the next.
class PairWorkLayer final : public PairWorkScreen {
public:
    static constexpr int MaxRewardNum = 5;
    /// How long the balloon that points at the received requests waits before it shows.
    static constexpr float BalloonDelaySeconds = 0.5f;

    struct InviteCallbacks {
        Callback<> onOpenSeniorInvitationShareLayer;
        Callback<> onOpenJoinLayer;
        Callback<> onOpenShareLayer;
        Callback<> onOpenInvitationIdPopup;
        Callback<> onList;
        Callback<void(bool)> onClose;
        Callback<> onHelp;
        Callback<> onOpenInProgressWorkListLayer;
    };

    void SetupInviteBefore(UserPrefs& localData, Ref<PairWorkInfo> info, InviteCallbacks callbacks);
    void SetupInviteAfter(Ref<PairWorkInfo> info, Callback<> onOpenInvitationCancelPopup,
                          Callback<void(std::string)> onProfile, Callback<void(bool)> onClose, Callback<> onHelp);
    void SetupEnd(RelationType type, Callback<void(bool)> onClose, Callback<> onHelp);
    void SetupCompleteCountObject(const std::string& homUrl, const std::string& homName, int completeNum);
    void UpdateListBadge(UserPrefs& localData,
                         const ::google::protobuf::RepeatedPtrField<::badge::BadgedElement>& badgeData);
    void ForceViewBadgeOff();
    void RemoveNewPairUpBadge();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void HideBalloons();

    Ref<Q7Button> invitationShareLayerButton;
    Ref<Q7Button> openInProgressWorkListButton;
    Ref<Q7Button> invitationIdPopupButton;
    Ref<Q7Button> joinButton;
    Ref<Q7Button> shareButton;
    std::vector<Ref<Q7Button>> listButtons;
    std::vector<Ref<Node>> listBadges;
    std::vector<Ref<Node>> disableAnimators;
    Ref<Node> newPairUpBadge;
    Ref<Q7Button> inviteCancelButton;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Text> nickname;
    Ref<Q7Button> inviteAfterProfileButton;
    Ref<Q7RawImage> homThumbnail;
    Ref<Text> homName;
    Ref<Text> completeCount;
    std::vector<Ref<Node>> clearObjectList;
    Ref<PairWorkRewardDefine> pairWorkRewardDefine;
    Ref<Text> rewardTitle;
    Ref<Node> leftRewardObject;
    Ref<Node> centerRewardObject;
    Ref<Node> rightRewardObject;
    Ref<Q7Image> leftRewardImage;
    Ref<Q7Image> centerRewardImage;
    Ref<Q7Image> rightRewardImage;
    Ref<Text> leftRewardText;
    Ref<Text> centerRewardText;
    Ref<Text> rightRewardText;

    InviteCallbacks inviteCallbacks;
    Callback<> onOpenInvitationCancelPopup;
    Ref<const PairWorkAccountLayoutData> targetData;
    ScopedSubscription balloonTimer;
};

/// The mission screen of one pair, which a senior owner opens from the list of pairs: the pair's steps, or the work
/// finished with the way to the souvenir photo. It fades in and out.
class PairWorkMissionLayer final : public PairWorkScreen {
protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
};

} // namespace Verant::Pomlet
