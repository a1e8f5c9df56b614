/*
 * Fills the popups that follow a read code and connects their buttons to friend requests and
 * island visits. For a completed read, QRReadUserInfoUI keeps a QRReadPopupModel for the requests,
 * lets one controller switch the icons and another the message, and updates both when a request
 * succeeds. The message popup shows one of three texts, adding the player's details only when
 * neither side's block forbids it. Its relation decides the text, the details and what the
 * confirming button does. The popup after the tutorial shows the same pictures and name through
 * ShowPlayer, with its own visit button.
 */
#include "app/qr/read/QRReadPopups.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/visitor/VisitHandler.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

using UserRelation = QRDataHolder::UserRelation;

REGISTER_COMPONENT(QRReadUserInfoController);
REGISTER_COMPONENT(QRReadCompletedTextController);
REGISTER_COMPONENT(QRReadUserInfoUI);
REGISTER_COMPONENT(QRReadCompletedPopupLayer);
REGISTER_COMPONENT(QRReadMessagePopupLayer);
REGISTER_COMPONENT(VisitIslandButtonController);
REGISTER_COMPONENT(AfterTutorialVisitIslandPopupLayer);

namespace {

std::string FirstPomletImage(const ::profile::GetProfileReply& profile)
{
    // The list may be empty, and element 0 must not be read then; callers take the empty string to
    // mean that there is no picture.
    return profile.pomlet_info_list().empty() ? std::string() : profile.pomlet_info_list(0).image_url();
}

/// A picture from an address, or none: a profile without one shows the frame empty.
void ShowPicture(Q7RawImage& image, const std::string& url)
{
    if (url.empty()) {
        // The texture is cleared as well as hidden, so a picture set earlier cannot show up again
        // when the image is next enabled.
        image.SetTexture(nullptr);
        image.SetEnabled(false);
    } else {
        // An earlier call without an address may have disabled the image, so it is enabled again
        // before loading.
        image.SetEnabled(true);
        image.SetTextureAsync(url);
    }
}

/// The player's pictures and name, as the completed read and the visit popup show them.
void ShowPlayer(const ::profile::GetProfileReply& profile, Q7RawImage& homImage, Q7RawImage& pomletImage, Text& homName)
{
    ShowPicture(homImage, profile.hom_info().image_url());
    const std::string pomletUrl = FirstPomletImage(profile);
    ShowPicture(pomletImage, pomletUrl);
    // The creature's badge over the avatar goes with its picture.
    if (Node* badge = pomletImage.GetNode().ParentPointer())
        badge->SetActive(!pomletUrl.empty());
    // Another player's name is data: shown as typed.
    homName.SetText(OthersText(profile.hom_info().name()));
}

} // namespace

// Takes what the later requests need out of the profile now, so that the buttons work without the
// reply, which the popup's Setup receives only by reference.
QRReadPopupModel::QRReadPopupModel(Ref<IGetQRHandlers> qrHandlers, const ::profile::GetProfileReply& profile)
    : handlers(qrHandlers),
      qrUserMycode(profile.mycode()),
      qrUserName(profile.hom_info().name()),
      homImageUrl(profile.hom_info().image_url()),
      pomletImageUrl(FirstPomletImage(profile))
{}

void QRReadPopupModel::FriendApplying(Callback<> onSuccess) const
{
    // The handlers are held weakly, so an open popup does not keep them alive. Once they are gone
    // a tap does nothing and onSuccess is not called.
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetFriendHandler().Actions().RequestFriend(
            qrUserMycode, Localize("{0}さんに\nフレンド申請しますか？", OthersText(qrUserName)), homImageUrl,
            pomletImageUrl, std::move(onSuccess), {});
}

void QRReadPopupModel::CancelFriendApplying(Callback<> onSuccess) const
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetFriendHandler().Actions().CancelFriendRequest(qrUserMycode, std::move(onSuccess), {});
}

void QRReadPopupModel::VisitIsland() const
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetVisitHandler().MycodeVisit(qrUserMycode, 0, Pot::VisitType::None).Forget();
}

void QRReadUserInfoController::Describe(Fields& fields)
{
    FIELDS(homImage, pomletImage, homName, friendRankObject, friendRankImage, friendApplyingObject,
           cancelApplyingObject, visitIslandObject, friendRankSpriteHolder, verificationIconObject, verificationIcon,
           verificationIconSpriteHolder);
}

void QRReadUserInfoController::Setup(const ::profile::GetProfileReply& profile, UserRelation relation)
{
    ShowPlayer(profile, *homImage, *pomletImage, *homName);
    // The sprite follows the friend status in the profile, whereas the visibility of the rank
    // follows the relation in SetupAllIcons. For anyone but a friend the sprite is left untouched.
    if (profile.friend_status() == ::friend_enum::FRIEND)
        friendRankImage->SetSprite(friendRankSpriteHolder->Get(profile.friend_point_rank()));
    SetupAllIcons(relation);
    SetupVerificationIcon(profile, relation);
}

void QRReadUserInfoController::SetupAllIcons(UserRelation relation)
{
    // The flags stand for rank, apply, cancel and visit, in that order. NotFriend gives false,
    // true, false, true: a request can be sent and the island visited. Blocking, which the message
    // popup passes in, lands in the default and gets no icons at all.
    switch (relation) {
    case UserRelation::NotFriend:
        return SetIcons(false, true, false, true);
    case UserRelation::Friend:
        return SetIcons(true, false, false, true);
    case UserRelation::Applying:
        return SetIcons(false, false, true, true);
    case UserRelation::Npc:
        return SetIcons(false, false, false, true);
    default:
        return SetIcons(false, false, false, false);
    }
}

void QRReadUserInfoController::UpdateToFriendApplying()
{
    // A sent request changes the friend buttons only, so the visit button is given back its own
    // current state instead of a fixed value.
    SetIcons(false, false, true, visitIslandObject->IsActiveSelf());
}

void QRReadUserInfoController::UpdateToFriendNotApplying()
{
    SetIcons(false, true, false, visitIslandObject->IsActiveSelf());
}

void QRReadUserInfoController::SetIcons(bool rank, bool apply, bool cancel, bool visit)
{
    friendRankObject->SetActive(rank);
    friendApplyingObject->SetActive(apply);
    cancelApplyingObject->SetActive(cancel);
    visitIslandObject->SetActive(visit);
}

void QRReadUserInfoController::SetupVerificationIcon(const ::profile::GetProfileReply& profile, UserRelation relation)
{
    // Official accounts alone are looked up here; other relations get null. A null icon hides the
    // whole object, so no frame is left without a sprite.
    const Ref<Sprite> icon =
        relation == UserRelation::Npc ? verificationIconSpriteHolder->Get(profile.verification_icon_type()) : nullptr;
    verificationIconObject->SetActive(static_cast<bool>(icon));
    if (icon)
        verificationIcon->SetSprite(icon);
}

void QRReadCompletedTextController::Describe(Fields& fields)
{
    FIELDS(messageText);
}

void QRReadCompletedTextController::SetMessageTextFor(UserRelation relation)
{
    switch (relation) {
    case UserRelation::NotFriend:
    case UserRelation::Npc:
        return messageText->SetText(Localize("該当する飼い主さんの<br>情報の読み取りが完了しました"));
    case UserRelation::Friend:
        return messageText->SetText(Localize("フレンドの飼い主さんの<br>情報の読み取りが完了しました"));
    case UserRelation::Applying:
        return messageText->SetText(Localize("フレンド申請中の飼い主さんの<br>情報の読み取りが完了しました"));
    // Other relations leave the text as it was.
    default:
        return;
    }
}

void QRReadUserInfoUI::Describe(Fields& fields)
{
    FIELDS(friendApplyingButton, cancelApplyingButton, visitIslandButton, userInfoController, textController);
}

void QRReadUserInfoUI::Setup(Ref<IGetQRHandlers> handlers, const ::profile::GetProfileReply& profile,
                             UserRelation relation)
{
    // The model must exist before the buttons are connected, because their handlers dereference it
    // without a check. A second Setup replaces it, so the buttons then act on the new player.
    readPopupModel.emplace(std::move(handlers), profile);
    userInfoController->Setup(profile, relation);
    textController->SetMessageTextFor(relation);
    friendApplyingButton->OnClick(this, [this] { OnTapFriendApplying(); });
    cancelApplyingButton->OnClick(this, [this] { OnTapCancelApplying(); });
    visitIslandButton->OnClick(this, [this] { readPopupModel->VisitIsland(); });
}

void QRReadUserInfoUI::OnTapFriendApplying()
{
    // The icons do not change on the tap itself but in the success callback, so a request that is
    // not carried out leaves the popup as it was.
    readPopupModel->FriendApplying({this, &QRReadUserInfoUI::OnSuccessFriendApplying});
}

void QRReadUserInfoUI::OnTapCancelApplying()
{
    readPopupModel->CancelFriendApplying({this, &QRReadUserInfoUI::OnSuccessCancelApplying});
}

void QRReadUserInfoUI::OnSuccessFriendApplying()
{
    // Icons and message are switched together to the state that a fresh read of a pending request
    // would show; the profile is not loaded again.
    userInfoController->UpdateToFriendApplying();
    textController->SetMessageTextFor(UserRelation::Applying);
}

void QRReadUserInfoUI::OnSuccessCancelApplying()
{
    // The way back from a pending request: the apply button returns in place of the cancel button,
    // and the message is that of a player who is no friend.
    userInfoController->UpdateToFriendNotApplying();
    textController->SetMessageTextFor(UserRelation::NotFriend);
}

void QRReadCompletedPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, userInfoUIController);
}

void QRReadCompletedPopupLayer::Setup(Ref<IGetQRHandlers> handlers, const ::profile::GetProfileReply& profile,
                                      UserRelation relation)
{
    userInfoUIController->Setup(std::move(handlers), profile, relation);
}

Task<> QRReadCompletedPopupLayer::OnOpen()
{
    // The buttons are connected before the base class is awaited, so they do not depend on the
    // opening having finished.
    closeButton->OnClick(this, [this] { Close(); });
    okButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void QRReadMessagePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(okButton, messageForBlocking, messageForReadMyself, messageForUnreadable, userInfoController);
}

void QRReadMessagePopupLayer::Setup(const ::profile::GetProfileReply* profile, UserRelation relation,
                                    Callback<> onFailedRead)
{
    // Expects one of the four relations that QRReadPopupController sends here. The profile may be
    // null, and onFailedRead is used by the unreadable case alone.
    switch (relation) {
    case UserRelation::Blocking: {
        // Two players who block each other see nothing of one another: the other's block hides them too.
        const bool shown = profile && !profile->be_blocked();
        ActivateForBlocking();
        // With a null profile, or with be_blocked set, shown is false: the details are neither
        // filled nor visible, and the message stands alone.
        if (shown)
            userInfoController->Setup(*profile, UserRelation::Blocking);
        userInfoController->GetNode().SetActive(shown);
        okButton->SetOnClick(this, [this] { Close(); });
        return;
    }
    case UserRelation::Myself:
        ActivateForReadMyself();
        // No details are filled in for the player's own code, so the node must be hidden, or it
        // would show whatever the layout holds.
        userInfoController->GetNode().SetActive(false);
        okButton->SetOnClick(this, [this] { Close(); });
        return;
    case UserRelation::Blocked:
    case UserRelation::Unreadable:
        // Whom the other player blocks is told no more than that the code cannot be read.
        ActivateForUnreadable();
        userInfoController->GetNode().SetActive(false);
        // The callback is moved into the handler, since it is needed long after Setup returns. It
        // may be empty. It runs before this popup closes, and being blocked triggers it just as an
        // unreadable code does, so the two look alike to the player.
        okButton->SetOnClick(this, [this, onFailedRead = std::move(onFailedRead)] {
            if (onFailedRead)
                onFailedRead();
            Close();
        });
        return;
    // Nothing is set for other relations, not even the button's handler, so a new relation sent to
    // this popup needs its own case.
    default:
        return;
    }
}

void QRReadMessagePopupLayer::ActivateForBlocking()
{
    Activate(messageForBlocking);
}

void QRReadMessagePopupLayer::ActivateForReadMyself()
{
    Activate(messageForReadMyself);
}

void QRReadMessagePopupLayer::ActivateForUnreadable()
{
    Activate(messageForUnreadable);
}

void QRReadMessagePopupLayer::Activate(const Ref<Node>& message)
{
    // Each of the three nodes is set on every call, so exactly the given message stays visible
    // whatever was shown before. The argument has to be one of the three, otherwise they are all
    // hidden.
    for (const Ref<Node>& each : {messageForBlocking, messageForReadMyself, messageForUnreadable})
        each->SetActive(each == message);
}

void VisitIslandButtonController::Describe(Fields& fields)
{
    FIELDS(button);
}

void VisitIslandButtonController::Setup(VisitHandler& visits, std::string code)
{
    // Held weakly, as the lock in VisitIsland shows, so the button does not extend the handler's
    // life. A tap after the handler is gone does nothing.
    handler = &visits;
    mycode = std::move(code);
    button->OnClick(this, [this] { VisitIsland(); });
}

void VisitIslandButtonController::VisitIsland()
{
    if (const Ref<VisitHandler> visits = handler.Lock())
        visits->MycodeVisit(mycode, 0, Pot::VisitType::None).Forget();
}

void AfterTutorialVisitIslandPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, noButton, homImage, pomletImage, homName, visitIslandButtonController);
}

Task<Ref<AfterTutorialVisitIslandPopupLayer>>
AfterTutorialVisitIslandPopupLayer::Open(Ref<IGetQRHandlers> handlers, Ref<const ::profile::GetProfileReply> profile)
{
    // Both references are parameters by value and stay valid across this wait. Setup receives them
    // dereferenced, so neither may be null; QRAfterTutorialPopupController checks the profile
    // before it calls.
    const auto popup = co_await handlers->GetLayerHandler().AddLayerAsync<AfterTutorialVisitIslandPopupLayer>(
        LayerType::Middle, SubLayerType::AfterTutorialVisitIslandPopupLayer);
    popup->Setup(*handlers, *profile);
    co_return popup;
}

void AfterTutorialVisitIslandPopupLayer::Setup(IGetQRHandlers& handlers, const ::profile::GetProfileReply& profile)
{
    // The visit button gets just the handler and the player's code, so it can act without the
    // profile once this method has returned.
    visitIslandButtonController->Setup(handlers.GetVisitHandler(), profile.mycode());
    closeButton->OnClick(this, [this] { OnTapClose(); });
    noButton->OnClick(this, [this] { OnTapClose(); });
    ShowPlayer(profile, *homImage, *pomletImage, *homName);
}

} // namespace Verant::Pomlet
