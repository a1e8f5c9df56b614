#pragma once

#include "app/Prelude.h"
#include "app/qr/QRDataHolder.h"
#include "engine/core/ScopeGuard.h"

#include <optional>
#include <string>

namespace profile {
class GetProfileReply;
}

namespace Verant::Pomlet {

class IGetQRHandlers;

/// Takes the text of a code that was read.
class IQRContentReceiver {
public:
    virtual ~IQRContentReceiver() = default;
    virtual void ReceiveQRContent(std::string content) = 0;
};

/// Shows what a read code led to. The profile is empty for `Unreadable` and `Myself`.
class IQRPopupDataReceiver {
public:
    virtual ~IQRPopupDataReceiver() = default;
    virtual void OnReceive(Ref<const ::profile::GetProfileReply> profileData, QRDataHolder::UserRelation relation) = 0;
};

/// The rules that turn a read text into a player.
namespace QRReadModel {

/// Whether the text can be one of our invitation links: it begins with the invitation host and goes on after it.
bool IsValid(const std::string& qrContent);
/// The inviting player's code in an invitation link, resolving a short link first. Nothing for a link that cannot be
/// resolved, is no invitation or names nobody.
Task<std::optional<std::string>> RequestUserMyCode(std::string url);
/// The player's profile, an empty one that says only that the player has left, or nothing after another error.
Task<Ref<const ::profile::GetProfileReply>> LoadProfileData(Ref<IGetQRHandlers> handlers, std::string mycode);
QRDataHolder::UserRelation GetUserRelation(const ::profile::GetProfileReply& profile);

} // namespace QRReadModel

/// Resolves one read text, from the camera or from a link that opened the game, into a player and how the reader
/// stands to them, and hands both to its receiver exactly once. Only our own links are followed: any other text is
/// data that is said to be unreadable.
class QRReadController final : public Object, public IQRContentReceiver {
public:
    QRReadController(Ref<IGetQRHandlers> handlers, Ref<IQRPopupDataReceiver> popupDataReceiver);

    void ReceiveQRContent(std::string content) override;

private:
    Task<> Resolve(std::string content);
    Task<> Receive(std::optional<std::string> mycode);
    void SendQRUserData(Ref<const ::profile::GetProfileReply> profile, QRDataHolder::UserRelation relation);

    Ref<IGetQRHandlers> handlers;
    Ref<IQRPopupDataReceiver> popupDataReceiver;
    Hold loading;
};

} // namespace Verant::Pomlet
