#pragma once

#include "sandbox/frame/Call.h"
#include "sandbox/frame/Refusal.h"

namespace Sandbox {

struct IssuedToken {
    std::string text;
    std::int64_t expireAt;
};

/// A new token for the player. Only its digest is stored.
IssuedToken IssueToken(Context& context, const Player& player, stored::Token::Kind kind);

/// The player whom the token was issued to. Refuses the call as unauthenticated when the token is unknown, of the
/// other kind or expired, or when its account has been closed.
Player OwnerOfToken(Context& context, std::string_view text, stored::Token::Kind kind);

/// The refusal of a call whose access token is unknown, expired or ended.
Refusal SessionExpired();

/// Ends the token at once: whoever brings it later is refused as with an expired one, and once that is saved every
/// stream that was opened with it ends too, of whichever kind, as unauthenticated.
void EndToken(Call& call, std::string_view text);

} // namespace Sandbox
