#pragma once

#include "app/qr/read/QRReadController.h"

namespace Verant::Pomlet {

class QRReadCompletedPopupLayer;
class QRReadMessagePopupLayer;

/// Shows a read's result: the player with what the reader may do next, or why the code leads nowhere.
class QRReadPopupController final : public Object, public IQRPopupDataReceiver {
public:
    /// `onFailedRead` runs when the reader confirms an unreadable code; it may be empty.
    QRReadPopupController(Ref<IGetQRHandlers> handlers, Callback<> onFailedRead);

    void OnReceive(Ref<const ::profile::GetProfileReply> profileData, QRDataHolder::UserRelation relation) override;

private:
    Task<> OpenReadCompletePopupLayer(Ref<const ::profile::GetProfileReply> profile,
                                      QRDataHolder::UserRelation relation);
    Task<> OpenReadMessagePopupLayer(Ref<const ::profile::GetProfileReply> profile,
                                     QRDataHolder::UserRelation relation);

    Ref<IGetQRHandlers> handlers;
    Weak<QRReadCompletedPopupLayer> qrReadCompletedPopupLayer;
    Weak<QRReadMessagePopupLayer> qrReadMessagePopupLayer;
    Callback<> onFailedRead;
};

/// Follows the invitation of a player who has just finished the first run: the inviter's friendship is offered at
/// once, and an official account's island to visit.
class QRAfterTutorialPopupController final : public Object, public IQRPopupDataReceiver {
public:
    explicit QRAfterTutorialPopupController(Ref<IGetQRHandlers> handlers);

    void OnReceive(Ref<const ::profile::GetProfileReply> profileData, QRDataHolder::UserRelation relation) override;

private:
    void RequestFriend(const ::profile::GetProfileReply& profile);

    Ref<IGetQRHandlers> handlers;
};

} // namespace Verant::Pomlet
