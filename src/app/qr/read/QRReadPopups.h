#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/qr/QRDataHolder.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
}

namespace profile {
class GetProfileReply;
}

namespace Verant::Pomlet {

class FriendRankSpriteHolder;
class IGetQRHandlers;
class Q7Button;
class Q7Image;
class Q7RawImage;
class VerificationIconSpriteHolder;
class VisitHandler;

/// What a completed read offers: a friend request, its withdrawal and a visit, for the player that the code named.
class QRReadPopupModel {
public:
    QRReadPopupModel(Ref<IGetQRHandlers> handlers, const ::profile::GetProfileReply& profile);

    void FriendApplying(Callback<> onSuccess) const;
    void CancelFriendApplying(Callback<> onSuccess) const;
    void VisitIsland() const;

    const std::string& Mycode() const { return qrUserMycode; }

private:
    Weak<IGetQRHandlers> handlers;
    std::string qrUserMycode;
    std::string qrUserName;
    std::string homImageUrl;
    std::string pomletImageUrl;
};

/// The read player's pictures, name and marks, with the icons that the relation allows.
class QRReadUserInfoController : public Component {
public:
    void Setup(const ::profile::GetProfileReply& profile, QRDataHolder::UserRelation relation);
    void SetupAllIcons(QRDataHolder::UserRelation relation);
    void UpdateToFriendApplying();
    void UpdateToFriendNotApplying();

    void Describe(Fields& fields) override;

private:
    void SetIcons(bool rank, bool apply, bool cancel, bool visit);
    void SetupVerificationIcon(const ::profile::GetProfileReply& profile, QRDataHolder::UserRelation relation);

    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
    Ref<Text> homName;
    Ref<Node> friendRankObject;
    Ref<Q7Image> friendRankImage;
    Ref<Node> friendApplyingObject;
    Ref<Node> cancelApplyingObject;
    Ref<Node> visitIslandObject;
    Ref<FriendRankSpriteHolder> friendRankSpriteHolder;
    Ref<Node> verificationIconObject;
    Ref<Q7Image> verificationIcon;
    Ref<VerificationIconSpriteHolder> verificationIconSpriteHolder;
};

/// The sentence over a completed read, by how the reader stands to the player.
class QRReadCompletedTextController : public Component {
public:
    void SetMessageTextFor(QRDataHolder::UserRelation relation);

    void Describe(Fields& fields) override;

private:
    Ref<Text> messageText;
};

/// The player of a completed read, and the buttons that follow it up.
class QRReadUserInfoUI : public Component {
public:
    void Setup(Ref<IGetQRHandlers> handlers, const ::profile::GetProfileReply& profile,
               QRDataHolder::UserRelation relation);

    void Describe(Fields& fields) override;

private:
    void OnTapFriendApplying();
    void OnTapCancelApplying();
    void OnSuccessFriendApplying();
    void OnSuccessCancelApplying();

    Ref<Q7Button> friendApplyingButton;
    Ref<Q7Button> cancelApplyingButton;
    Ref<Q7Button> visitIslandButton;
    Ref<QRReadUserInfoController> userInfoController;
    Ref<QRReadCompletedTextController> textController;
    std::optional<QRReadPopupModel> readPopupModel;
};

/// A read that found a player: who it is, and what the reader may do next.
class QRReadCompletedPopupLayer : public AbstractSubLayer {
public:
    void Setup(Ref<IGetQRHandlers> handlers, const ::profile::GetProfileReply& profile,
               QRDataHolder::UserRelation relation);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<QRReadUserInfoUI> userInfoUIController;
};

/// A read that leads nowhere: the reader's own code, a player the reader blocks, or a code that cannot be read.
class QRReadMessagePopupLayer : public AbstractSubLayer {
public:
    /// `profile` may be empty; `onFailedRead` may be empty.
    void Setup(const ::profile::GetProfileReply* profile, QRDataHolder::UserRelation relation, Callback<> onFailedRead);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void ActivateForBlocking();
    void ActivateForReadMyself();
    void ActivateForUnreadable();
    void Activate(const Ref<Node>& message);

    Ref<Q7Button> okButton;
    Ref<Node> messageForBlocking;
    Ref<Node> messageForReadMyself;
    Ref<Node> messageForUnreadable;
    Ref<QRReadUserInfoController> userInfoController;
};

/// The visit button of the island that a new player was invited to.
class VisitIslandButtonController : public Component {
public:
    void Setup(VisitHandler& handler, std::string mycode);
    void VisitIsland();

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    Weak<VisitHandler> handler;
    std::string mycode;
};

/// Right after the first run: the official account that invited the new player, and the way to its island.
class AfterTutorialVisitIslandPopupLayer : public AbstractSubLayer {
public:
    static Task<Ref<AfterTutorialVisitIslandPopupLayer>> Open(Ref<IGetQRHandlers> handlers,
                                                              Ref<const ::profile::GetProfileReply> profile);
    void Setup(IGetQRHandlers& handlers, const ::profile::GetProfileReply& profile);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void OnTapClose() { Close(); }

    Ref<Q7Button> closeButton;
    Ref<Q7Button> noButton;
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
    Ref<Text> homName;
    Ref<VisitIslandButtonController> visitIslandButtonController;
};

} // namespace Verant::Pomlet
