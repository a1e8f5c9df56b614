/*
 * Issues, checks and ends players' tokens, whose records are keyed by the digest of the token's
 * text, so each lookup digests the text it is given. Ending a token clears its record, and a
 * cleared record fails the same check as an expired one.
 */
#include "sandbox/frame/Tokens.h"

#include "sandbox/frame/Refusal.h"
#include "sandbox/frame/Secrets.h"

#include <chrono>

namespace Sandbox {

constexpr std::chrono::milliseconds AccessTokenLife = std::chrono::hours(1);
constexpr std::chrono::milliseconds RefreshTokenLife = std::chrono::days(30);

IssuedToken IssueToken(Context& context, const Player& player, stored::Token::Kind kind)
{
    const auto life = kind == stored::Token::ACCESS ? AccessTokenLife : RefreshTokenLife;
    // Both sides are milliseconds: an access token adds 3,600,000 to the current time.
    IssuedToken issued{NewSecret(), context.Now() + life.count()};
    auto& token = context.Shared<stored::Token>(Digest(issued.text));
    token.set_kind(kind);
    token.set_mid(player.Mid());
    token.set_expire_at(issued.expireAt);
    return issued;
}

Player OwnerOfToken(Context& context, std::string_view text, stored::Token::Kind kind)
{
    const auto& token = context.Shared<stored::Token>(Digest(text));
    const Player owner(context, token.mid());
    // A token counts as expired from the very millisecond of expire_at; an empty record has 0
    // there.
    if (token.kind() != kind || token.expire_at() <= context.Now() || owner.Account().closed())
        throw SessionExpired();
    return owner;
}

Refusal SessionExpired()
{
    return {"AccessTokenError", "{{ログインの有効期限が切れました|Your session has expired.|登入已過期}}",
            Engine::RpcStatusCode::Unauthenticated};
}

void EndToken(Call& call, std::string_view text)
{
    // A token without its record is unknown, which refuses it as an expired one.
    std::string digest = Digest(text);
    call.Shared<stored::Token>(digest).Clear();
    call.AfterSaving([&call, digest = std::move(digest)] { call.EndStreamsOpenedWith(digest); });
}

} // namespace Sandbox
