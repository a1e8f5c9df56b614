/*
 * Takes a player from sign-up to a running session and renews the two tokens. The steps are a
 * chain of callbacks: sign-up stores the new user and signs in, sign-in stores ids, tokens and
 * language and wakes up, and wake-up stores the server's state before the caller's callback runs.
 * ReissueToken enters this chain or renews the access token alone, depending on which tokens are
 * still valid. The account store holds the tokens, and accessToken repeats the access token as a
 * value that others can read.
 */
#include "app/network/NetworkSession.h"

#include "account/account.client.h"
#include "app/core/LanguageCodeDefine.h"
#include "app/core/Q7Define.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/Version.h"
#include "app/core/device/IPManager.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/ISessionAccount.h"
#include "app/network/VersionChecker.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Reachability.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

using ::account::AccountClient;

/// A token counts as expired this much early, so that it does not run out on its way to the server.
constexpr std::int64_t TokenMarginMilliseconds = 5000;

// The default token fails on its zero expiry. The margin is exclusive: at time 100000 a token that
// expires at 105000 already counts as expired, and one at 105001 is valid.
bool IsValid(const UserToken& token)
{
    return token.ExpireAt >= 1 && !token.Token.empty() &&
           token.ExpireAt > TimeUtility::GetCurrentUnixTimestampMillis() + TokenMarginMilliseconds;
}

/// A desktop has no mobile data network, and every local network goes by the name "wifi".
const char* NetworkName()
{
    return Reachability::Get().IsOnline() ? "wifi" : "none";
}

/// Fills the fields that sign-up, sign-in and wake-up share.
template<typename Request>
Request NewDeviceRequest()
{
    Request request;
    request.set_device_id(DeviceIdWrapper::DeviceUniqueIdentifier());
    request.set_device_model(DeviceInfo::Get().Model());
    request.set_country(Q7Define::Location);
    request.set_app_id(Version::APPID);
    return request;
}

// A link of another kind leaves the request as it was. An invitation without an inviter sends an
// empty code rather than being dropped.
void AddInvitation(const DynamicLinksInfo& link, ::account::SignUpRequest& request)
{
    using namespace InviteCampaignUtils;
    if (link.Api() != InvitationApi)
        return;
    request.set_invite_mycode(link.TryGetParameter(InviterParameter).value_or(""));
    request.set_campaign_num(GetType(link.TryGetParameter(CampaignParameter)));
}

} // namespace

// The handler is held weakly because it owns this session through a Ref. accessToken is read from
// the member stores, as the parameter has been moved from by then, so stores has to be declared
// before accessToken in the class.
NetworkSession::NetworkSession(Weak<AbstractNetworkHandler> apiHandler, Stores playerStores,
                               Callback<void(std::int64_t)> onServerTime, Callback<> onLanguage)
    : handler(std::move(apiHandler)),
      stores(std::move(playerStores)),
      updateServerTime(std::move(onServerTime)),
      onChangeLanguage(std::move(onLanguage)),
      accessToken(stores.userAccount->AccessToken().Token)
{}

bool NetworkSession::HasValidAccessToken() const
{
    return IsValid(stores.userAccount->AccessToken());
}

bool NetworkSession::HasValidRefreshToken() const
{
    return IsValid(stores.userAccount->RefreshToken());
}

void NetworkSession::UpdateUserId(const std::string& uid, std::uint64_t mid, const std::string& mycode)
{
    stores.userAccount->UpdateUserId(uid, mid, mycode);
}

void NetworkSession::UpdateAccessToken(const std::string& token, std::int64_t expireAt)
{
    // Only a real token resets the count. Clearing the token, as ReissueTokenIncrement does,
    // leaves it standing, so refusals add up until a new token arrives: two in a row give 2, and
    // the next renewed token sets it back to 0.
    if (expireAt != 0 && !token.empty())
        reissueTokenCount = 0;
    // The account is written before the value changes, so whoever reacts to accessToken finds the
    // same token in the store.
    stores.userAccount->UpdateAccessToken(token, expireAt);
    accessToken.SetValue(token);
}

void NetworkSession::UpdateRefreshToken(const std::string& token, std::int64_t expireAt)
{
    stores.userAccount->UpdateRefreshToken(token, expireAt);
}

void NetworkSession::SignUpAsync(const std::optional<DynamicLinksInfo>& info, Callback<> callback,
                                 ErrorCallback errorCallback)
{
    auto request = NewDeviceRequest<::account::SignUpRequest>();
    request.set_lang(StoredLanguage());
    request.set_client_version(Version::Text);
    request.set_device_lang(LanguageCodeDefine::GetLanguageCode(DeviceInfo::Get().Language()));
    request.set_time_zone(TimeUtility::GetLocalTimeZoneOffsetToUtc());
    if (info)
        AddInvitation(*info, request);

    // The callbacks are captured by copy, because the answer comes after this method's arguments
    // may be gone.
    const auto onReply = [=, this](const ::account::SignUpReply& reply) {
        // The order matters: the old account's data is forgotten first, then the new ids are
        // stored, and only then does the sign-in start, since it reads the uid back from the
        // store.
        stores.userAccount->ChangeAccount();
        UpdateUserId(reply.uid(), reply.mid(), reply.mycode());
        SignInAsync(callback, errorCallback);
    };
    handler->AsyncNoAuthUnaryCall(
        [request](CallInvoker& invoker) { return AccountClient(invoker).NoAuthSignUp(request); }, {this, onReply},
        Forward(errorCallback), NetworkErrorNotifyRule::Ignore);
}

void NetworkSession::SignInAsync(Callback<> callback, ErrorCallback errorCallback)
{
    // Signs in again as the stored user, by uid alone and without asking for a change of account.
    SignInAsyncInternal({.uid = stores.userAccount->Uid()}, callback, errorCallback);
}

void NetworkSession::SignInAsync(const std::string& loginId, const std::string& password, Callback<> callback,
                                 ErrorCallback errorCallback)
{
    // A login id may belong to another player, so this way marks the account as changing and sends
    // no stored uid.
    SignInAsyncInternal({.loginId = loginId, .password = password, .changeAccount = true}, callback, errorCallback);
}

void NetworkSession::SignInAsyncInternal(const Credentials& credentials, Callback<> callback,
                                         ErrorCallback errorCallback)
{
    auto request = NewDeviceRequest<::account::SignInRequest>();
    request.set_login_id(credentials.loginId);
    request.set_password(credentials.password);
    request.set_uid(credentials.uid);
    request.set_lang(StoredLanguage());
    request.set_time_zone(TimeUtility::GetLocalTimeZoneOffsetToUtc());

    const auto onReply = [=, this, changeAccount = credentials.changeAccount](const ::account::SignInReply& reply) {
        // Done only once the server has accepted the sign-in, so a failed one leaves the present
        // account untouched. It has to come before StoreSignIn, which would otherwise have its new
        // ids and tokens forgotten again.
        if (changeAccount)
            stores.userAccount->ChangeAccount();
        StoreSignIn(reply);
        WakeupAsync(callback, errorCallback);
    };
    // The hold lasts until this method returns, so it covers the handing over of the call and not
    // the wait for its answer. The sign-in is often started from within another call's reply.
    const Hold jumpQueue = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    handler->AsyncNoAuthUnaryCall(
        [request](CallInvoker& invoker) { return AccountClient(invoker).NoAuthSignIn(request); }, {this, onReply},
        Forward(errorCallback), NetworkErrorNotifyRule::Ignore);
}

void NetworkSession::StoreSignIn(const ::account::SignInReply& reply)
{
    UpdateUserId(reply.uid(), reply.mid(), reply.mycode());
    UpdateAccessToken(reply.access_token(), reply.access_token_expire_at());
    UpdateRefreshToken(reply.refresh_token(), reply.refresh_token_expire_at());
    // The server's language wins over the device's. It is saved before the callback runs, so that
    // a listener reading the setting gets the new one: with "ja" stored and "en" in the reply,
    // "en" is there first. Equal languages cause no callback.
    if (reply.lang() != StoredLanguage()) {
        stores.localData->SetString(LocalSaveKey::Language, reply.lang());
        onChangeLanguage();
    }
}

void NetworkSession::WakeupAsync(Callback<> callback, ErrorCallback errorCallback)
{
    auto request = NewDeviceRequest<::account::WakeupRequest>();
    request.set_client_version(Version::Text);
    request.set_os(DeviceInfo::Get().OperatingSystem());
    request.set_network(NetworkName());
    request.set_uid(stores.userAccount->Uid());

    const auto onReply = [=, this](const ::account::WakeupReply& reply) {
        // Storing the reply can end in a VersionException. It is handed to errorCallback in place
        // of the success callback, so the caller hears of exactly one outcome; other exceptions
        // are not caught here.
        try {
            StoreWakeup(reply);
        } catch (const VersionException&) {
            errorCallback(std::current_exception());
            return;
        }
        callback();
    };
    const Hold jumpQueue = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    handler->AsyncNoAuthUnaryCall([request](CallInvoker& invoker) { return AccountClient(invoker).Wakeup(request); },
                                  {this, onReply}, Forward(errorCallback), NetworkErrorNotifyRule::Ignore);
}

void NetworkSession::StoreWakeup(const ::account::WakeupReply& reply)
{
    // The server time, the tutorial and the hotel flag are stored before the version check, so
    // they are kept even when the check throws. The review flag is not written in that case.
    updateServerTime(reply.server_time());
    stores.tutorialModel->UpdateCompleted(reply.tutorial_completed());
    // Only ever set here: a false in the reply leaves a flag that was stored earlier as it is.
    if (reply.vox_hotel_checked_out())
        stores.localData->SetBool(LocalSaveKey::ShowIslandHotelCheckedOut, true);

    const VersionChecker gate(reply.minimum_version(), reply.current_version(), reply.review_version());
    stores.temporaryData->Add(TemporaryKey::Review, gate.Check(Version::Text) == VersionStatus::Review);
}

void NetworkSession::LinkAsync(const std::string& loginId, const std::string& password, Callback<> callback,
                               ErrorCallback errorCallback)
{
    ::account::LinkRequest request;
    request.set_login_id(loginId);
    request.set_password(password);
    // Linking stores the uid from the reply but takes no new tokens and does not wake up, unlike
    // the sign-in with the same credentials.
    const auto onReply = [=, this](const ::account::LinkReply& reply) {
        UpdateUserId(reply.uid());
        callback();
    };
    handler->AsyncNoAuthUnaryCall(
        [request](CallInvoker& invoker) { return AccountClient(invoker).LinkAccount(request); }, {this, onReply},
        Forward(errorCallback), NetworkErrorNotifyRule::OpenTiming);
}

// Takes the shortest way to two valid tokens. The refresh token is tested first, so an expired one
// leads to a full sign-in even while the access token is still good. With only the access token
// expired it is renewed alone, and with both valid the callback runs at once, before this method
// returns.
void NetworkSession::ReissueToken(Callback<> callback, ErrorCallback errorCallback)
{
    if (!HasValidRefreshToken())
        SignInAsync(callback, errorCallback);
    else if (!HasValidAccessToken())
        RefreshAccessToken(callback, errorCallback);
    else
        callback();
}

void NetworkSession::RefreshAccessToken(Callback<> callback, ErrorCallback errorCallback)
{
    // Read for each attempt: a refused renewal is repeated after a sign-in has replaced the refresh token.
    const auto renew = [userAccount = stores.userAccount](CallInvoker& invoker) {
        ::account::RefreshTokenRequest request;
        request.set_refresh_token(userAccount->RefreshToken().Token);
        return AccountClient(invoker).NoAuthRefreshAccessToken(request);
    };
    // The reply brings an access token only; the refresh token stays the one that was sent.
    // Storing the new token also resets the reissue count, before the caller goes on.
    const auto onReply = [=, this](const ::account::RefreshAccessTokenReply& reply) {
        UpdateAccessToken(reply.access_token(), reply.access_token_expire_at());
        callback();
    };
    const Hold jumpQueue = AbstractNetworkHandler::NotCheckDuplicateTemporarily();
    handler->AsyncNoAuthUnaryCall(renew, {this, onReply}, Forward(errorCallback), NetworkErrorNotifyRule::OpenTiming);
}

// Drops the tokens that a refusal has proved useless, which decides what ReissueToken does next.
// After an ordinary call only the access token goes, so a valid refresh token leads to a renewal.
// When the refused call was the renewal itself, the refresh token goes too, and the next step is a
// sign-in.
void NetworkSession::ReissueTokenIncrement(std::type_index replyType)
{
    UpdateAccessToken({}, 0);
    if (replyType == typeid(::account::RefreshAccessTokenReply))
        UpdateRefreshToken({}, 0);
    ++reissueTokenCount;
}

// Wraps a call's error as an exception_ptr, the form in which WakeupAsync also reports a
// VersionException, so that one errorCallback takes both. GrpcClientException::MessageCodeOf and
// IsRefusal can read the result.
NetworkErrorCallback NetworkSession::Forward(ErrorCallback errorCallback)
{
    return {this, [errorCallback](const GrpcClientException& error) { errorCallback(std::make_exception_ptr(error)); }};
}

std::string NetworkSession::StoredLanguage() const
{
    return stores.localData->GetString(LocalSaveKey::Language);
}

} // namespace Verant::Pomlet
