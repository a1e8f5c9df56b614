/*
 * Turns the result of a read, a profile and a relation, into what the player sees next.
 * QRReadPopupController opens either the popup with the player's details or the one with a
 * message, while QRAfterTutorialPopupController offers a friend request or an island visit and
 * ignores other relations. Both receive results through OnReceive and start their popups without
 * waiting for them.
 */
#include "app/qr/read/QRReadPopupController.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/read/QRReadPopups.h"
#include "app/ui/OthersText.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

using UserRelation = QRDataHolder::UserRelation;

QRReadPopupController::QRReadPopupController(Ref<IGetQRHandlers> qrHandlers, Callback<> onFailed)
    : handlers(std::move(qrHandlers)), onFailedRead(std::move(onFailed))
{}

void QRReadPopupController::OnReceive(Ref<const ::profile::GetProfileReply> profileData, UserRelation relation)
{
    // The message popup copes with a missing profile, so the first group goes through unchecked.
    // The second group shows the player's details and needs one. An invalid relation or a player
    // who has left opens nothing.
    switch (relation) {
    case UserRelation::Blocking:
    case UserRelation::Blocked:
    case UserRelation::Myself:
    case UserRelation::Unreadable:
        OpenReadMessagePopupLayer(std::move(profileData), relation).Forget();
        return;
    case UserRelation::NotFriend:
    case UserRelation::Friend:
    case UserRelation::Applying:
    case UserRelation::Npc:
        // OpenReadCompletePopupLayer dereferences the profile, so a null one must be stopped here.
        if (profileData)
            OpenReadCompletePopupLayer(std::move(profileData), relation).Forget();
        return;
    case UserRelation::Invalid:
    case UserRelation::Seceded:
        return;
    }
}

// The profile is taken as a counted reference by value, which keeps it alive while the layer is
// being added; Setup then reads it by plain reference.
Task<> QRReadPopupController::OpenReadCompletePopupLayer(Ref<const ::profile::GetProfileReply> profile,
                                                         UserRelation relation)
{
    const auto popup = co_await handlers->GetLayerHandler().AddLayerAsync<QRReadCompletedPopupLayer>(
        LayerType::Middle, SubLayerType::QRReadCompletedPopupLayer);
    qrReadCompletedPopupLayer = popup;
    popup->Setup(handlers, *profile, relation);
}

Task<> QRReadPopupController::OpenReadMessagePopupLayer(Ref<const ::profile::GetProfileReply> profile,
                                                        UserRelation relation)
{
    const auto popup = co_await handlers->GetLayerHandler().AddLayerAsync<QRReadMessagePopupLayer>(
        LayerType::Middle, SubLayerType::QRReadMessagePopupLayer);
    qrReadMessagePopupLayer = popup;
    // The profile is passed as a plain pointer because it may be null here, as it is for an
    // unreadable code. The callback is copied, not moved, so a later read still has it.
    popup->Setup(profile.Get(), relation, onFailedRead);
}

QRAfterTutorialPopupController::QRAfterTutorialPopupController(Ref<IGetQRHandlers> qrHandlers)
    : handlers(std::move(qrHandlers))
{}

void QRAfterTutorialPopupController::OnReceive(Ref<const ::profile::GetProfileReply> profileData, UserRelation relation)
{
    // An unreadable code or the player's own carries no profile, so both end here without a word.
    // Friends and pending requests fall through the conditions below, as nothing is left to offer
    // them.
    if (!profileData)
        return;
    if (relation == UserRelation::NotFriend)
        RequestFriend(*profileData);
    else if (relation == UserRelation::Npc)
        AfterTutorialVisitIslandPopupLayer::Open(handlers, std::move(profileData)).Forget();
}

void QRAfterTutorialPopupController::RequestFriend(const ::profile::GetProfileReply& profile)
{
    // A player without any creature gives an empty address; element 0 may only be read after the
    // list is known to have one.
    const std::string pomletImage =
        profile.pomlet_info_list().empty() ? std::string() : profile.pomlet_info_list(0).image_url();
    handlers->GetFriendHandler().Actions().RequestFriend(
        profile.mycode(),
        Localize("『ポムレットアイランド』を紹介してくれた<br>{0}さんに<br>フレンド申請しますか？",
                 OthersText(profile.hom_info().name())),
        profile.hom_info().image_url(), pomletImage, {}, {});
}

} // namespace Verant::Pomlet
