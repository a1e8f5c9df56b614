#pragma once

#include "app/core/DynamicLinksInfo.h"
#include "app/network/ServerCaller.h"
#include "engine/reactive/ReactiveProperty.h"

#include <cstdint>
#include <string>
#include <typeindex>

namespace account {
class SignInReply;
class WakeupReply;
} // namespace account

namespace Verant::Pomlet {

class AbstractNetworkHandler;
class ISessionAccount;
class ISessionTutorial;
class TemporaryData;
class UserPrefs;

/// The player's login with one game API server: signs up and in, and keeps the access token valid.
/// Each operation ends in one of its two callbacks, unless its failure returns the player to the title. The error is a
/// `GrpcClientException` or, from a wake-up, a `VersionException`. The server clock must have been set first.
class NetworkSession final : public Object {
public:
    using ErrorCallback = Callback<void(std::exception_ptr)>;

    /// Where the session keeps what the server tells it.
    struct Stores {
        Ref<ISessionAccount> userAccount;
        Ref<ISessionTutorial> tutorialModel;
        Ref<TemporaryData> temporaryData;
        Ref<UserPrefs> localData;
    };

    /// `onLanguage` runs when a sign-in has changed the stored language.
    NetworkSession(Weak<AbstractNetworkHandler> apiHandler, Stores playerStores,
                   Callback<void(std::int64_t)> onServerTime, Callback<> onLanguage);

    const ReactiveProperty<std::string>& AccessToken() const { return accessToken; }
    /// How many tokens in a row the server has refused.
    int ReissueCount() const { return reissueTokenCount; }

    /// A token is valid while it has more than five seconds left on the server clock.
    bool HasValidToken() const { return HasValidAccessToken() && HasValidRefreshToken(); }
    bool HasValidAccessToken() const;
    bool HasValidRefreshToken() const;

    /// An empty or zero argument keeps the value held before.
    void UpdateUserId(const std::string& uid, std::uint64_t mid = 0, const std::string& mycode = {});
    void UpdateAccessToken(const std::string& token, std::int64_t expireAt);
    void UpdateRefreshToken(const std::string& token, std::int64_t expireAt);

    /// Creates an account and signs in to it. `info` is the link that opened the game, if any.
    void SignUpAsync(const std::optional<DynamicLinksInfo>& info, Callback<> callback, ErrorCallback errorCallback);
    /// Signs in to the device's own account and wakes the session up.
    void SignInAsync(Callback<> callback, ErrorCallback errorCallback);
    /// The same for the account with this login, which the device takes over.
    void SignInAsync(const std::string& loginId, const std::string& password, Callback<> callback,
                     ErrorCallback errorCallback);
    /// Reports the device, learns the server time and passes the version gate.
    void WakeupAsync(Callback<> callback, ErrorCallback errorCallback);
    /// Sets the login with which another device can take the account over. Its errors raise a popup.
    void LinkAsync(const std::string& loginId, const std::string& password, Callback<> callback,
                   ErrorCallback errorCallback);

    /// Makes sure of a valid access token: at once, by renewing it, or by signing in again.
    void ReissueToken(Callback<> callback, ErrorCallback errorCallback);
    /// Spends the access token after a call with that reply type was refused, and the refresh token too when the call
    /// was the renewal.
    void ReissueTokenIncrement(std::type_index replyType);

private:
    /// Either the device's uid, or the login of the account to take over.
    struct Credentials {
        std::string loginId = {};
        std::string password = {};
        std::string uid = {};
        bool changeAccount = false;
    };

    void SignInAsyncInternal(const Credentials& credentials, Callback<> callback, ErrorCallback errorCallback);
    void StoreSignIn(const ::account::SignInReply& reply);
    void StoreWakeup(const ::account::WakeupReply& reply);
    void RefreshAccessToken(Callback<> callback, ErrorCallback errorCallback);
    NetworkErrorCallback Forward(ErrorCallback errorCallback);
    std::string StoredLanguage() const;

    Weak<AbstractNetworkHandler> handler;
    Stores stores;
    Callback<void(std::int64_t)> updateServerTime;
    Callback<> onChangeLanguage;
    int reissueTokenCount = 0;
    ReactiveProperty<std::string> accessToken;
};

} // namespace Verant::Pomlet
