/*
 * Plays signed-up players against a sandbox server and checks what the friend calls answer, along
 * with the visitor, tree and account calls that bear on them. Requests travel through the clients
 * of a Session, while sandbox.Edit reaches past them to set up or read the stored state directly.
 * The mycode joins the two ways: sign-up yields it, and PlayerByMycode finds the same player's
 * state by it. Sign-up therefore comes first, and it already leaves a friendship with Mimi, which
 * the expected counts and lists include.
 */
#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "friend/friend.client.h"
#include "island/visitor.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"

#include "tree/tree.client.h"
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using namespace ::friend_enum;

// One player's connection. Members are initialised in the order they are declared, so the invoker
// has to stay above the clients built from it.
struct Session {
    explicit Session(Sandbox::Server& sandbox)
    {
        // This runs after the clients are constructed, so they start on an invoker without a
        // channel; no call may be sent before this line is done.
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    }

    Q7Interceptor invoker{RpcLogging::Off};
    ::friend_::FriendClient friends{invoker};
    ::island::VisitorClient visitor{invoker};
    // Empty until SignUp fills it in from the sign-up's reply.
    std::string mycode;
};

class FriendServiceTest : public EngineTest {
protected:
    auto Reply(const auto& call) { return Await(call.Response()); }

    // Each call opens a channel of its own and creates another account, so one test can hold
    // several players side by side and let them act in turn.
    std::unique_ptr<Session> SignUp()
    {
        auto session = std::make_unique<Session>(sandbox);
        session->mycode = SignUpAnew(*this, session->invoker)->mycode();
        return session;
    }

    /// Befriends the player with a new account of that name, on both sides, a second after the one before.
    std::string AddFriend(const Session& player, const std::string& name, int level)
    {
        std::string mycode;
        // The lambda has to have run by the time Edit returns, since it fills in the code that is
        // returned below.
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Player other = context.CreatePlayer();
            other.State<stored::Profile>().set_hom_name(name);
            other.State<stored::Profile>().mutable_level()->set_level(level);
            const Sandbox::Player owner = context.PlayerByMycode(player.mycode);
            // The counter keeps the times apart even if the clock stands still between edits: the
            // first friend gets Now plus 1000, the third Now plus 3000. Ordering by friendship
            // then follows the order of the calls, with no ties.
            const std::int64_t since = context.Now() + static_cast<std::int64_t>(++added) * 1000;
            // Each pair names the player whose list is written and the code that goes into it, so
            // one body writes both directions.
            for (const auto& [one, code] : {std::pair{owner, other.Mycode()}, std::pair{other, owner.Mycode()}}) {
                one.State<stored::Friends>().add_mycodes(code);
                (*one.State<stored::Friends>().mutable_since())[code] = since;
            }
            mycode = other.Mycode();
        });
        return mycode;
    }

    // The offset counts entries, not pages: with a limit of 3, the second page starts at offset 3.
    static ::friend_::FriendListParam List(int offset, int limit, FriendOrderType order = FRIEND_DESC)
    {
        ::friend_::FriendListParam request;
        request.mutable_list_param()->set_offset(offset);
        request.mutable_list_param()->set_limit(limit);
        request.set_order(order);
        return request;
    }

    // Names stay in the order of the reply, so comparing the result with a vector checks the order
    // as well as the content.
    static std::vector<std::string> Names(const ::friend_::ListReply& reply)
    {
        std::vector<std::string> names;
        for (const auto& info : reply.friend_infos())
            names.push_back(info.user_info().hom().name());
        return names;
    }

    Sandbox::Server sandbox;
    // GoogleTest builds a new fixture for each test, so this counts from 0 in every one.
    int added = 0;
};

TEST_F(FriendServiceTest, ANewPlayerIsFriendsWithMimiOnBothSidesFromTheStart)
{
    const auto player = SignUp();
    const auto reply = Reply(player->friends.GetFriendList(List(0, 50)));
    // An assertion rather than an expectation, because entry 0 is read next and must exist.
    ASSERT_EQ(reply->friend_infos_size(), 1);
    const auto& mimi = reply->friend_infos(0);
    EXPECT_EQ(mimi.user_info().mycode(), "MIMI0001");
    EXPECT_TRUE(mimi.user_info().is_friend());
    EXPECT_GT(mimi.create_time(), 0);
    // A next offset of -1 says that no further page follows.
    EXPECT_EQ(reply->next_offset(), -1);
    EXPECT_EQ(reply->friend_num(), 1);
    // The difference is what the player can still send, so the check holds whatever the limit and
    // the total are by themselves.
    EXPECT_EQ(reply->send_coin_present_limit() - reply->send_coin_present_total(), 5);
    EXPECT_EQ(Reply(player->friends.GetFriendCount({}))->friend_num(), 1);
    // Mimi has no Session here, so her side of the friendship is read from the stored state.
    sandbox.Edit([&](Sandbox::Context& context) {
        const auto& mimiFriends = context.PlayerByMycode("MIMI0001").State<stored::Friends>();
        EXPECT_EQ(mimiFriends.since().count(player->mycode), 1U);
    });
}

TEST_F(FriendServiceTest, TheListComesInTheOrderAskedForInPagesWithTheFilteredCount)
{
    const auto player = SignUp();
    AddFriend(*player, "Bea", 3);
    AddFriend(*player, "Cid", 9);
    AddFriend(*player, "Abe", 5);

    EXPECT_EQ(Names(*Reply(player->friends.GetFriendList(List(0, 50, NAME_ASC)))),
              (std::vector<std::string>{"Abe", "Bea", "Cid", "Mimi"}));
    // By age the friends are Mimi, Bea, Cid, Abe. Newest first with a limit of 2 leaves Abe and
    // Cid.
    EXPECT_EQ(Names(*Reply(player->friends.GetFriendList(List(0, 2, FRIEND_DESC)))),
              (std::vector<std::string>{"Abe", "Cid"}));
    EXPECT_EQ(Names(*Reply(player->friends.GetFriendList(List(0, 1, PLAYER_LV_DESC)))),
              (std::vector<std::string>{"Cid"}));

    // Oldest first, this page holds Mimi, Bea and Cid at list numbers 0 to 2, and the next offset
    // points at Abe, who is alone on the last page.
    const auto first = Reply(player->friends.GetFriendList(List(0, 3, FRIEND_ASC)));
    EXPECT_EQ(first->next_offset(), 3);
    EXPECT_EQ(first->friend_infos(2).list_no(), 2);
    const auto last = Reply(player->friends.GetFriendList(List(3, 3, FRIEND_ASC)));
    EXPECT_EQ(Names(*last), (std::vector<std::string>{"Abe"}));
    EXPECT_EQ(last->next_offset(), -1);

    auto searched = List(0, 50);
    searched.set_search_type(NICKNAME);
    // The lower-case letter matches inside "Abe" and at the start of "Bea", so the search ignores
    // case and position. The order is still newest friend first.
    searched.set_search_text("b");
    const auto found = Reply(player->friends.GetFriendList(searched));
    EXPECT_EQ(Names(*found), (std::vector<std::string>{"Abe", "Bea"}));
    // The total ignores the search and counts all four friends; only the filtered number shrinks
    // to the two matches.
    EXPECT_EQ(found->friend_num(), 4);
    EXPECT_EQ(found->friend_filtered_num(), 2);

    // Mimi's ripe tree can be harvested; the new friends have none to pick.
    auto harvestable = List(0, 50);
    harvestable.add_inclusion_list(HARVESTABLE);
    EXPECT_EQ(Reply(player->friends.GetFriendList(harvestable))->friend_filtered_num(), 1);
}

TEST_F(FriendServiceTest, SearchesFindPartsOfNamesOrWholeCodesAndTreatTheTextAsData)
{
    const auto player = SignUp();
    ::friend_::FriendListParam byCode;
    byCode.set_search_type(MYCODE);
    // Typed in lower case, the whole code still finds KUMO0003, who is a stranger to the player:
    // this search is not limited to friends.
    byCode.set_search_text("kumo0003");
    const auto kumo = Reply(player->friends.GetUserList(byCode));
    ASSERT_EQ(kumo->friend_infos_size(), 1);
    EXPECT_FALSE(kumo->friend_infos(0).user_info().is_friend());

    // Part of a code finds no one, unlike part of a name.
    byCode.set_search_text("KUMO");
    EXPECT_EQ(Reply(player->friends.GetUserList(byCode))->friend_infos_size(), 0);

    ::friend_::FriendListParam byName;
    byName.set_search_type(NICKNAME);
    // Read as a pattern, "%" would match every name, and the quoted text would be true for every
    // row; as plain text they occur in no name.
    for (const std::string text : {"' OR 1=1 --", "%", "<color=red>"}) {
        byName.set_search_text(text);
        EXPECT_EQ(Reply(player->friends.GetUserList(byName))->friend_infos_size(), 0) << text;
    }

    // The search tab recommends strangers, never the player or a friend.
    const auto featured = Reply(player->friends.GetFeaturedList({}));
    for (const auto& info : featured->friend_infos()) {
        EXPECT_NE(info.user_info().mycode(), player->mycode);
        EXPECT_FALSE(info.user_info().is_friend());
    }
}

// Neither side of a block finds or is recommended the other, whoever blocked; nor is a newcomer without a name.
TEST_F(FriendServiceTest, BlockedPlayersAndNamelessNewcomersAreNeitherFoundNorRecommended)
{
    const auto player = SignUp();
    const auto other = SignUp();
    std::string nameless;
    sandbox.Edit([&](Sandbox::Context& context) {
        // Both need a name first, because a nameless player is not recommended and the checks
        // before the block expect to see one of them.
        context.PlayerByMycode(player->mycode).State<stored::Profile>().set_hom_name("Amber");
        context.PlayerByMycode(other->mycode).State<stored::Profile>().set_hom_name("Basil");
        const Sandbox::Player newcomer = context.CreatePlayer();
        newcomer.State<stored::Profile>().set_hom_name("");
        nameless = newcomer.Mycode();
    });
    const auto featuredOf = [&](const Session& session) {
        std::vector<std::string> codes;
        // The reply is kept in a variable because the loop walks a list inside it, which must
        // outlive the loop.
        const auto featured = Reply(session.friends.GetFeaturedList({}));
        for (const auto& info : featured->friend_infos())
            codes.push_back(info.user_info().mycode());
        return codes;
    };
    const auto finds = [&](const Session& session, const std::string& code) {
        ::friend_::FriendListParam byCode;
        byCode.set_search_type(MYCODE);
        byCode.set_search_text(code);
        return Reply(session.friends.GetUserList(byCode))->friend_infos_size() == 1;
    };
    // Seen and found before the block, the other player's absence afterwards can be put down to
    // the block alone.
    EXPECT_THAT(featuredOf(*player), testing::Contains(other->mycode));
    EXPECT_THAT(featuredOf(*player), testing::Not(testing::Contains(nameless)));
    EXPECT_TRUE(finds(*player, other->mycode));

    sandbox.Edit([&](Sandbox::Context& context) {
        // The block is stored on the other player's side only, yet the loop below expects both
        // directions to be closed.
        context.PlayerByMycode(other->mycode).State<stored::Blocks>().add_mycodes(player->mycode);
    });
    for (const auto& [looker, sought] : {std::pair{player.get(), other.get()}, std::pair{other.get(), player.get()}}) {
        EXPECT_THAT(featuredOf(*looker), testing::Not(testing::Contains(sought->mycode)));
        EXPECT_FALSE(finds(*looker, sought->mycode));
    }
}

// A player already asked is recommended no more while the request waits, so that the search's list offers no request
// that could only be refused as one sent already; withdrawn, the request leaves them recommended again.
TEST_F(FriendServiceTest, APlayerAskedAlreadyIsNotRecommendedWhileTheRequestWaits)
{
    const auto player = SignUp();
    const auto other = SignUp();
    const auto featured = [&] {
        std::vector<std::string> codes;
        const auto reply = Reply(player->friends.GetFeaturedList({}));
        for (const auto& info : reply->friend_infos())
            codes.push_back(info.user_info().mycode());
        return codes;
    };
    // Without this starting point, the absence checked after the request would prove nothing.
    ASSERT_THAT(featured(), testing::Contains(other->mycode));
    ::friend_::SendFriendRequestRequest ask;
    ask.set_mycode(other->mycode);
    ask.set_ap_message_id("0");
    Reply(player->friends.SendFriendRequest(ask));
    EXPECT_THAT(featured(), testing::Not(testing::Contains(other->mycode)));

    ::common::MycodeRequest withdraw;
    withdraw.set_mycode(other->mycode);
    Reply(player->friends.RequestCancel(withdraw));
    EXPECT_THAT(featured(), testing::Contains(other->mycode));
}

TEST_F(FriendServiceTest, TheLaboratoryIsTheOfficialIslandAndVisitorsComeLatestFirstWithWhatTheyDid)
{
    const auto player = SignUp();
    const auto officials = Reply(player->friends.GetOfficialIslandList({}));
    ASSERT_EQ(officials->list_size(), 1);
    EXPECT_EQ(officials->list(0).user_info().mycode(), "LABO0000");
    EXPECT_EQ(officials->list(0).user_info().verification_icon_type(), ::profile_enum::OFFICIAL_OWNER);

    const auto first = SignUp();
    const auto second = SignUp();
    ::island::VisitorHomeParam home;
    home.set_mycode(player->mycode);
    Reply(first->visitor.GetVisitorHome(home));
    Reply(second->visitor.GetVisitorHome(home));
    ::tree::TreeClient tree(first->invoker);
    ::common::MycodeRequest water;
    water.set_mycode(player->mycode);
    // The first visitor waters after the second has arrived and is still listed second, so the
    // order goes by the visit and not by the latest action.
    Reply(tree.WaterV2(water));

    const auto visitors = Reply(player->visitor.ReturnList({}));
    ASSERT_EQ(visitors->visitors_size(), 2);
    EXPECT_EQ(visitors->visitors(0).user_info().mycode(), second->mycode);
    EXPECT_EQ(visitors->visitors(1).user_info().mycode(), first->mycode);
    EXPECT_EQ(visitors->visitors(1).visitor_action_type(), ::visitor_enum::VAT_WATER);
    EXPECT_EQ(visitors->next_offset(), -1);
}

TEST_F(FriendServiceTest, AClosedAccountIsNoOnesFriendAnyMore)
{
    const auto player = SignUp();
    const auto leaving = SignUp();
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Player one = context.PlayerByMycode(player->mycode);
        const Sandbox::Player other = context.PlayerByMycode(leaving->mycode);
        // Only the codes are added, without a time in the since map; the count of 2 below, Mimi
        // and the leaver, shows that it does not need one.
        for (const auto& [side, code] : {std::pair{one, other.Mycode()}, std::pair{other, one.Mycode()}})
            side.State<stored::Friends>().add_mycodes(code);
    });
    EXPECT_EQ(Reply(player->friends.GetFriendCount({}))->friend_num(), 2);
    Reply(::account::AccountClient(leaving->invoker).SecedeFromApp({}));
    EXPECT_EQ(Reply(player->friends.GetFriendCount({}))->friend_num(), 1);
    EXPECT_EQ(Names(*Reply(player->friends.GetFriendList(List(0, 50)))), std::vector<std::string>{"Mimi"});
    sandbox.Edit([&](Sandbox::Context& context) {
        // Mimi befriended the leaver at sign-up, so closing an account has to clear that side's
        // since entry too, not just the lists of those who befriended it later.
        EXPECT_EQ(context.PlayerByMycode("MIMI0001").State<stored::Friends>().since().count(leaving->mycode), 0U);
    });
}

} // namespace
} // namespace Verant::Pomlet
