/*
 * Turns scanned QR content into a profile and the player's relation to it. The content is checked
 * against our prefix, resolved to a code, compared with the player's own code and only then looked
 * up on the server. Results, failures included, go through SendQRUserData to the receiver, and the
 * controller returns nothing to its caller.
 */
#include "app/qr/read/QRReadController.h"

#include "app/core/DynamicLinksInfo.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/network/INetworkHandler.h"
#include "app/qr/IGetQRHandlers.h"
#include "engine/core/Shared.h"
#include "profile/profile.client.h"

namespace Verant::Pomlet {

using UserRelation = QRDataHolder::UserRelation;

namespace {

constexpr const char* SecededMessageCode = "SpecifiedUserAlreadySeceded";

} // namespace

bool QRReadModel::IsValid(const std::string& qrContent)
{
    // An empty prefix would match any text, so it makes all content invalid. Content equal to the
    // prefix is refused as well, since nothing follows it.
    const std::string prefix = QRDataHolder::ContentPrefix();
    return !prefix.empty() && qrContent.size() > prefix.size() && qrContent.starts_with(prefix);
}

Task<std::optional<std::string>> QRReadModel::RequestUserMyCode(std::string url)
{
    // A short link is fetched (it begins with our own host, which was checked); where it leads is only read.
    const std::optional<DynamicLinksInfo> info = co_await DynamicLinksInfo::Resolve(std::move(url));
    // A link that resolves but names another API is treated like one that does not resolve;
    // Receive reports both as Unreadable.
    if (!info || info->Api() != QRDataHolder::InviteAPIName)
        co_return std::nullopt;
    co_return info->TryGetParameter(QRDataHolder::MycodeParameterName);
}

Task<Ref<const ::profile::GetProfileReply>> QRReadModel::LoadProfileData(Ref<IGetQRHandlers> handlers,
                                                                         std::string mycode)
{
    ::profile::GetProfileRequest request;
    request.set_mycode(std::move(mycode));
    request.set_available_user_block_to(true);
    request.set_available_user_block_from(true);
    // The lambda holds its own copy of the request, so it does not depend on this function's
    // local.
    const auto result = co_await handlers->GetNetworkHandler().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::profile::ProfileClient(invoker).GetProfile(request); });
    if (!result.Error)
        co_return result.Result;
    // A player who has left comes back as an error, not as a reply. It is turned into a reply with
    // just the status set, so that GetUserRelation can answer Seceded; other errors give null.
    if (result.Error->StatusMessage() == SecededMessageCode) {
        const auto seceded = MakeShared<::profile::GetProfileReply>();
        seceded->set_user_status_code(::profile_enum::SECEDED);
        co_return seceded;
    }
    co_return nullptr;
}

UserRelation QRReadModel::GetUserRelation(const ::profile::GetProfileReply& profile)
{
    // The first match wins, so the order is a rule. The reply made for a player who has left holds
    // nothing but this status, and a friend whom the player blocks counts as Blocking, not as
    // Friend.
    if (profile.user_status_code() == ::profile_enum::SECEDED)
        return UserRelation::Seceded;
    if (profile.is_blocking())
        return UserRelation::Blocking;
    if (profile.be_blocked())
        return UserRelation::Blocked;
    if (profile.verification_icon_type() != ::profile_enum::NONE)
        return UserRelation::Npc;
    switch (profile.friend_status()) {
    case ::friend_enum::NONE_FRIEND:
    // A request still waiting for acceptance counts as no friendship yet.
    case ::friend_enum::ACCEPTING:
        return UserRelation::NotFriend;
    case ::friend_enum::FRIEND:
        return UserRelation::Friend;
    case ::friend_enum::APPLYING:
        return UserRelation::Applying;
    // A status not listed above is reported as Unreadable, though the profile itself did load.
    default:
        return UserRelation::Unreadable;
    }
}

QRReadController::QRReadController(Ref<IGetQRHandlers> qrHandlers, Ref<IQRPopupDataReceiver> receiver)
    : handlers(std::move(qrHandlers)), popupDataReceiver(std::move(receiver))
{}

void QRReadController::ReceiveQRContent(std::string content)
{
    if (!QRReadModel::IsValid(content)) {
        SendQRUserData(nullptr, UserRelation::Unreadable);
        return;
    }
    Resolve(std::move(content)).Forget();
}

Task<> QRReadController::Resolve(std::string content)
{
    // Held until the result is handed over, whichever way the resolution ends.
    loading = co_await handlers->GetLayerHandler().HoldLoading(LoadingType::Normal);
    co_await Receive(co_await QRReadModel::RequestUserMyCode(std::move(content)));
}

Task<> QRReadController::Receive(std::optional<std::string> mycode)
{
    if (!mycode || mycode->empty()) {
        SendQRUserData(nullptr, UserRelation::Unreadable);
        co_return;
    }
    // The player's own code is answered without asking the server, and so without a profile.
    if (*mycode == QRDataHolder::Instance().MyMycode()) {
        SendQRUserData(nullptr, UserRelation::Myself);
        co_return;
    }
    const Ref<const ::profile::GetProfileReply> profile = co_await QRReadModel::LoadProfileData(handlers, *mycode);
    if (profile)
        SendQRUserData(profile, QRReadModel::GetUserRelation(*profile));
    else
        SendQRUserData(nullptr, UserRelation::Unreadable);
}

void QRReadController::SendQRUserData(Ref<const ::profile::GetProfileReply> profile, UserRelation relation)
{
    // Let go before the receiver is called, so that it does not run under the loading display.
    loading.Release();
    // The profile is null for Myself and for each failure, so the receiver must go by the relation
    // first.
    popupDataReceiver->OnReceive(std::move(profile), relation);
}

} // namespace Verant::Pomlet
