#include "account/account.client.h"
#include "enum/tutorial_enum.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/frame/Tokens.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/HotelRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/TradeRules.h"

#include <algorithm>

namespace Sandbox {

namespace {

constexpr std::size_t ShortestCredential = 6;

std::optional<Player> FindByLoginId(Context& context, const std::string& loginId)
{
    return context.FindPlayer([&](const stored::Account& account) { return account.login_id() == loginId; });
}

Player PlayerWithPassword(Context& context, const std::string& loginId, const std::string& password)
{
    const auto player = FindByLoginId(context, loginId);
    if (!player || HashPassword(password, player->Account().password_salt()) != player->Account().password_hash()) {
        throw Refusal("AccountInvalidLoginIDorPassword",
                      "{{IDまたはパスワードが違います|The ID or the password is wrong.|ID或密碼錯誤}}");
    }
    return *player;
}

Player PlayerWithUid(Context& context, const std::string& uid)
{
    const auto player = context.FindPlayer([&](const stored::Account& account) { return account.uid() == uid; });
    if (!player) {
        throw Refusal("AccountNotAbleToLogin",
                      "{{このアカウントではログインできません|This account can't log in.|此帳號無法登入}}");
    }
    return *player;
}

// An answer kept for a repeat of its call is stored without the uid and the tokens that it gives: the uid is read
// again from the account, while a token, stored as its digest alone, is given by no stored answer.
[[maybe_unused]] const bool secretsOfAnswers =
    Registry::Instance().AddAnswerSecrets(
        ::account::Account::NoAuthSignUp, [](::account::SignUpReply& reply) { reply.clear_uid(); },
        [](Call& call, ::account::SignUpReply& reply) { reply.set_uid(Player(call, reply.mid()).Account().uid()); }) &&
    Registry::Instance().AddAnswerSecrets(::account::Account::NoAuthSignIn,
                                          [](::account::SignInReply& reply) {
                                              reply.clear_access_token();
                                              reply.clear_refresh_token();
                                              reply.clear_uid();
                                          }) &&
    Registry::Instance().AddAnswerSecrets(
        ::account::Account::NoAuthRefreshAccessToken,
        [](::account::RefreshAccessTokenReply& reply) { reply.clear_access_token(); }) &&
    Registry::Instance().AddAnswerSecrets(
        ::account::Account::LinkAccount, [](::account::LinkReply& reply) { reply.clear_uid(); },
        [](Call& call, ::account::LinkReply& reply) { reply.set_uid(call.Caller().Account().uid()); });

// A password that a keyed request carries is kept, to tell the request's repeat from another, only under the slow
// salted hash that the accounts' own passwords have. The uids and tokens that requests carry are drawn too long to be
// guessed, and the store holds them, or their digests, in any case.
template<typename Request>
std::string TakePassword(Request& request)
{
    std::string password = request.password();
    request.clear_password();
    return password;
}

[[maybe_unused]] const bool secretsOfRequests =
    Registry::Instance().AddRequestSecrets(::account::Account::NoAuthSignIn, &TakePassword<::account::SignInRequest>) &&
    Registry::Instance().AddRequestSecrets(::account::Account::LinkAccount, &TakePassword<::account::LinkRequest>);

} // namespace

SANDBOX_CALL(::account::Account::NoAuthSignUp)
{
    stored::Account fields;
    fields.set_lang(request.lang());
    fields.set_time_zone(request.time_zone());
    fields.set_newcomer(call.OpensNewcomers());
    fields.set_seasoned(!call.OpensNewcomers() && call.OpensSeasoned());
    if (fields.seasoned())
        fields.set_seasoned_as(call.NextSeasonedPlayer());
    const Player player = call.CreatePlayer(fields);
    if (call.OpensClubMembers()) {
        constexpr std::int64_t AYear = 365LL * 24 * 60 * 60 * 1000;
        player.State<stored::Profile>().set_club_expires_at(call.Now() + AYear);
        // A furnished account has its first steps behind it, so a member finds what a member who finished them does.
        if (!call.OpensNewcomers())
            HotelRules::WelcomeMember(call, player);
    }
    reply.set_uid(player.Account().uid());
    reply.set_mid(player.Mid());
    reply.set_mycode(player.Mycode());
}

SANDBOX_CALL(::account::Account::NoAuthSignIn)
{
    call.SpeakIn(request.lang());
    const bool isTakeover = !request.login_id().empty();
    const Player player = isTakeover ? PlayerWithPassword(call, request.login_id(), request.password())
                                     : PlayerWithUid(call, request.uid());
    stored::Account& account = player.Account();
    // A device that takes an account over adopts its language; the account's own device has the last word.
    if (!isTakeover && !request.lang().empty())
        account.set_lang(request.lang());
    account.set_time_zone(request.time_zone());
    reply.set_before_login_time(std::to_string(account.signed_in_at()));
    account.set_signed_in_at(call.Now());

    const IssuedToken access = IssueToken(call, player, stored::Token::ACCESS);
    const IssuedToken refresh = IssueToken(call, player, stored::Token::REFRESH);
    reply.set_access_token(access.text);
    reply.set_access_token_expire_at(access.expireAt);
    reply.set_refresh_token(refresh.text);
    reply.set_refresh_token_expire_at(refresh.expireAt);
    reply.set_mid(player.Mid());
    reply.set_uid(account.uid());
    reply.set_mycode(account.mycode());
    reply.set_lang(account.lang());
    reply.set_time_zone(account.time_zone());
}

SANDBOX_CALL(::account::Account::NoAuthRefreshAccessToken)
{
    const Player player = OwnerOfToken(call, request.refresh_token(), stored::Token::REFRESH);
    const IssuedToken access = IssueToken(call, player, stored::Token::ACCESS);
    reply.set_access_token(access.text);
    reply.set_access_token_expire_at(access.expireAt);
}

SANDBOX_CALL(::account::Account::Wakeup)
{
    reply = call.World<::account::WakeupReply>("settings");
    reply.set_server_time(call.Now());
    reply.set_tutorial_completed(call.State<stored::Profile>().tutorial_step() >= ::tutorial_enum::TUTORIAL_COMPLETE);
    // A stay that the end of the membership ended is told once.
    HotelRules::CheckOutIfExpired(call, call.Caller());
    if (stored::HotelStay& stay = call.State<stored::HotelStay>(); stay.checked_out_untold()) {
        reply.set_vox_hotel_checked_out(true);
        stay.set_checked_out_untold(false);
    }
}

SANDBOX_CALL(::account::Account::LinkAccount)
{
    // The game's fields take printable ASCII only, without spaces; a pair that another client made up is refused, so
    // that no ID holds what the login popup cannot type.
    for (const std::string* credential : {&request.login_id(), &request.password()}) {
        if (credential->size() < ShortestCredential ||
            !std::ranges::all_of(*credential, [](unsigned char c) { return c >= '!' && c <= '~'; })) {
            throw Refusal("InvalidParameter",
                          "{{半角英数字6文字以上で入力してください|Please enter at least 6 letters or digits.|"
                          "請輸入6個以上的半形英數字}}",
                          Engine::RpcStatusCode::InvalidArgument);
        }
    }
    if (const auto holder = FindByLoginId(call, request.login_id()); holder && *holder != call.Caller()) {
        throw Refusal("AccountLoginIDAlreadyExists",
                      "{{このIDはすでに使われています|That ID is already in use.|此ID已被使用}}");
    }

    stored::Account& account = call.Caller().Account();
    account.set_login_id(request.login_id());
    account.set_password_salt(NewSecret());
    account.set_password_hash(HashPassword(request.password(), account.password_salt()));
    reply.set_uid(account.uid());
}

SANDBOX_CALL(::account::Account::GetAccount)
{
    reply.set_login_id(call.Caller().Account().login_id());
}

SANDBOX_CALL(::account::Account::RegistPushToken)
{
    call.Caller().Account().set_push_token(request.push_token());
}

SANDBOX_CALL(::account::Account::SwitchLang)
{
    call.Caller().Account().set_lang(request.lang());
}

// The player gives up the token the call came with: it ends now, rather than at the end of its hour.
SANDBOX_CALL(::account::Account::SignOut)
{
    EndToken(call, call.AccessToken());
}

SANDBOX_CALL(::account::Account::SecedeFromApp)
{
    // A closed account is no one's friend any more, and trades with no one.
    FriendRules::UnfriendAll(call, call.Caller());
    TradeRules::CancelAllOf(call, call.Caller());
    call.Caller().Account().set_closed(true);
    // Its tokens open nothing more, and what they opened ends: no room goes on telling one who left the game.
    call.AfterSaving([&call, mid = call.Caller().Mid()] { call.EndStreamsOpenedBy(mid); });
}

} // namespace Sandbox
