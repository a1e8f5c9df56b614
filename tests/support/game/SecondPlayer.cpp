/*
 * Plays another person against the sandbox through the same RPC calls that a game client makes.
 * Construction attaches a channel, finds or creates an account and signs in; the token goes to the
 * invoker, which every later call uses. Where a call needs a state that play would take long to
 * reach, the stored player is edited first and the call sent after.
 */
#include "support/game/SecondPlayer.h"

#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "care/care.client.h"
#include "engine/net/RpcError.h"
#include "friend/friend.client.h"
#include "island/visitor.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/resident.pb.h"
#include "tree/tree.client.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// A belly that leaves a few dd on the potty.
constexpr int FullBelly = 50;

Ref<RpcChannel> ChannelTo(Sandbox::Server& sandbox)
{
    // A connection of its own, as another device has, rather than the one that gRPC would share between the channels
    // of a process: a network that fails under this player fails under no other.
    return Make<RpcChannel>(
        RpcChannelSettings{.address = sandbox.RpcAddress(), .options = {{"grpc.use_local_subchannel_pool", 1}}});
}

} // namespace

SecondPlayer::SecondPlayer(EngineTest& owner, Sandbox::Server& server, std::string_view neighbour)
    : test(owner), sandbox(server)
{
    invoker.Attach(ChannelTo(sandbox));
    sandbox.Edit([&](Sandbox::Context& context) {
        const auto player =
            context.FindPlayer([&](const stored::Account& account) { return account.neighbour() == neighbour; });
        // Thrown inside the edit, so a mistyped neighbour stops the constructor before any sign-in
        // is tried.
        if (!player)
            throw std::invalid_argument("The sample world has no neighbour " + std::string(neighbour));
        // These are copied out because `SignIn` sends them after the edit is over; language and
        // time zone stay those that the account already has.
        uid = player->Account().uid();
        lang = player->Account().lang();
        timeZone = player->Account().time_zone();
    });
    SignIn();
}

SecondPlayer::SecondPlayer(EngineTest& owner, Sandbox::Server& server, NewAccountTag, std::string language)
    : test(owner), sandbox(server), lang(std::move(language))
{
    invoker.Attach(ChannelTo(sandbox));
    ::account::SignUpRequest request;
    request.set_lang(lang);
    // Signing up yields just the uid. The code, the id and the token come from the sign-in that
    // follows, and the time zone is sent empty for a new account.
    uid = Send(::account::AccountClient(invoker).NoAuthSignUp(request))->uid();
    SignIn();
}

void SecondPlayer::SignIn()
{
    ::account::SignInRequest request;
    request.set_uid(uid);
    request.set_lang(lang);
    request.set_time_zone(timeZone);
    const auto session = Send(::account::AccountClient(invoker).NoAuthSignIn(request));
    // Replaces the token on the same invoker, so clients made from it after a repeated sign-in use
    // the new one without a new channel.
    invoker.SetAccessToken(session->access_token());
    mycode = session->mycode();
    mid = session->mid();
}

// The request names the other by code, and the other accepts by naming this player. The order
// matters: there must be a request before it can be accepted.
void SecondPlayer::Befriend(SecondPlayer& other)
{
    ::friend_::SendFriendRequestRequest ask;
    ask.set_mycode(other.Mycode());
    ask.set_ap_message_id("1");
    Send(::friend_::FriendClient(invoker).SendFriendRequest(ask));
    ::common::MycodeRequest accept;
    accept.set_mycode(mycode);
    other.Send(::friend_::FriendClient(other.Invoker()).Accept(accept));
}

void SecondPlayer::Visit(const std::string& owner)
{
    ::island::VisitorHomeParam home;
    home.set_mycode(owner);
    Send(::island::VisitorClient(invoker).GetVisitorHome(home));
}

void SecondPlayer::WaterTreeOf(const std::string& owner)
{
    // The visit comes first, so that the player stands on that island when the call for its tree
    // arrives.
    Visit(owner);
    ::common::MycodeRequest tree;
    tree.set_mycode(owner);
    Send(::tree::TreeClient(invoker).WaterV2(tree));
}

void SecondPlayer::HarvestTreeOf(const std::string& owner)
{
    Visit(owner);
    ::common::MycodeRequest tree;
    tree.set_mycode(owner);
    Send(::tree::TreeClient(invoker).HarvestV2(tree));
}

int SecondPlayer::Potty()
{
    ::care::ToiletRequestParam potty;
    Edit([&](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET) {
                // Raises a belly but never lowers it: 30 becomes 50, while 80 stays 80.
                pomlet.mutable_feed_info()->set_satiation(std::max(pomlet.feed_info().satiation(), FullBelly));
                // Zero lies before any present time, so the potty is due at once.
                pomlet.mutable_toilet_info()->set_next_update_time(0);
                potty.set_pomlet_uid(pomlet.pomlet_uid());
            }
    });
    // Sent only after the edit has ended, since the server must find the changed belly and time
    // when it handles the call.
    return static_cast<int>(Send(::care::CareClient(invoker).Toilet(potty))->toilet_info().excreted_dd());
}

void SecondPlayer::Shower()
{
    ::care::ShowerRequestParam wash;
    // Only reads the state, to learn which creature the request must name.
    Edit([&](Sandbox::Player player) {
        for (const auto& pomlet : player.State<stored::Creatures>().pomlets())
            if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                wash.set_pomlet_uid(pomlet.pomlet_uid());
    });
    Send(::care::CareClient(invoker).Shower(wash));
}

void SecondPlayer::EmptyBelly()
{
    Edit([](Sandbox::Player player) {
        // Takes the first stored creature, whether or not it is the main one, so the player must
        // have at least one.
        player.State<stored::Creatures>().mutable_pomlets(0)->mutable_feed_info()->set_satiation(0);
    });
}

void SecondPlayer::Edit(const std::function<void(Sandbox::Player)>& edit)
{
    // Finds the player by the code that `SignIn` stored, so it works only once signed in.
    sandbox.Edit([&](Sandbox::Context& context) { edit(context.PlayerByMycode(mycode)); });
}

void SecondPlayer::Hold(const std::string& itemId, int stock)
{
    Edit([&](Sandbox::Player player) {
        // Appends an entry of its own and does not look for one with the same id: holding 2 and
        // adding 3 leaves two entries, not one of 5.
        auto& item = *player.State<stored::Inventory>().add_items();
        item.set_id(itemId);
        item.set_stock(stock);
    });
}

std::string SecondPlayer::RefusalOf(const Task<>& answer)
{
    try {
        test.Await(answer);
        // Reached only when the await did not throw. Errors other than `RpcError` pass through to
        // the test.
        return "none";
    } catch (const RpcError& error) {
        return GrpcClientException(error).StatusMessage();
    }
}

std::size_t ParkResidents(Sandbox::Server& sandbox)
{
    std::size_t residents = 0;
    sandbox.Edit([&](Sandbox::Context& context) {
        for (const Sandbox::Player& player : context.Players()) {
            if (!player.IsNeighbour())
                continue;
            const auto& habits = context.World<stored::Resident>("neighbours/" + player.Account().neighbour()).habits();
            // `any_of` adds one or nothing, so a neighbour with several such habits still counts
            // once.
            residents += std::ranges::any_of(habits, [](const auto& habit) { return habit.act() == "live-in-park"; });
        }
    });
    return residents;
}

} // namespace Verant::Pomlet
