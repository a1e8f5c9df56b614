#pragma once

#include "app/Prelude.h"

#include <cstdint>
#include <string>

namespace Verant::Pomlet {

/// A session token. The default one stands for none.
struct UserToken {
    std::string Token;
    /// Server time in Unix milliseconds.
    std::int64_t ExpireAt = 0;
};

/// What the session reads and writes of the player's account: who it is and its two tokens. The account model keeps
/// them, and persists them; it stands above the network, which knows it by this alone.
class ISessionAccount {
public:
    virtual ~ISessionAccount() = default;

    virtual const std::string& Uid() const = 0;
    virtual const UserToken& AccessToken() const = 0;
    virtual const UserToken& RefreshToken() const = 0;

    /// Forgets what belonged to the account before, as it changes.
    virtual void ChangeAccount() = 0;
    /// An empty text or a zero id keeps the value that is held.
    virtual void UpdateUserId(const std::string& newUid, std::uint64_t newMid, const std::string& newMycode) = 0;
    virtual void UpdateAccessToken(const std::string& token, std::int64_t expireAt) = 0;
    virtual void UpdateRefreshToken(const std::string& token, std::int64_t expireAt) = 0;
};

/// Where the session's wake-up leaves whether the server counts the tutorial done: the tutorial's model.
class ISessionTutorial {
public:
    virtual ~ISessionTutorial() = default;

    /// True ends the tutorial; false changes nothing.
    virtual void UpdateCompleted(bool completed) = 0;
};

} // namespace Verant::Pomlet
