#include "account/account.client.h"
#include "block/block.client.h"
#include "friend/friend.client.h"
#include "friend/tag.client.h"
#include "island/visitor.client.h"
#include "notice/notice.pb.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/resident.pb.h"
#include "sandbox/state/visit.pb.h"
#include "support/EngineTest.h"
#include "support/game/SecondPlayer.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace Verant::Pomlet {
namespace {

using namespace std::chrono_literals;

class FriendRequestServiceTest : public EngineTest {
protected:
    static ::friend_::SendFriendRequestRequest Ask(const std::string& mycode, const std::string& message = {},
                                                   const std::string& preset = "1")
    {
        ::friend_::SendFriendRequestRequest request;
        request.set_mycode(mycode);
        request.set_message(message);
        request.set_ap_message_id(preset);
        return request;
    }

    static ::common::MycodeRequest Code(const std::string& mycode)
    {
        ::common::MycodeRequest request;
        request.set_mycode(mycode);
        return request;
    }

    static std::vector<std::string> Codes(const auto& reply)
    {
        std::vector<std::string> codes;
        for (const auto& item : reply.requests())
            codes.push_back(item.user_info().mycode());
        return codes;
    }

    std::vector<std::string> Sent(SecondPlayer& player)
    {
        return Codes(*player.Send(::friend_::FriendClient(player.Invoker()).GetSentRequestList({})));
    }

    std::vector<std::string> Incoming(SecondPlayer& player)
    {
        return Codes(*player.Send(::friend_::FriendClient(player.Invoker()).GetIncomingRequestList({})));
    }

    static bool AreFriends(SecondPlayer& one, SecondPlayer& other)
    {
        const auto mine = one.State<stored::Friends>();
        const auto theirs = other.State<stored::Friends>();
        const bool forward = std::ranges::count(mine.mycodes(), other.Mycode()) == 1;
        const bool back = std::ranges::count(theirs.mycodes(), one.Mycode()) == 1;
        EXPECT_EQ(forward, back) << "a friendship is kept on both sides";
        return forward && back;
    }

    static bool HasNotice(SecondPlayer& player, const std::string& key)
    {
        const auto notices = player.State<::notice::NoticeList>();
        return std::ranges::any_of(notices.notice_info_list(), [&](const auto& notice) { return notice.key() == key; });
    }

    Sandbox::Server sandbox;
    SecondPlayer ann{*this, sandbox, SecondPlayer::NewAccount};
    SecondPlayer ben{*this, sandbox, SecondPlayer::NewAccount};
    ::friend_::FriendClient annFriends{ann.Invoker()};
    ::friend_::FriendClient benFriends{ben.Invoker()};
};

// A request sits on both sides with its words and raises the receiver's badge; only the one it was made to can accept
// it, which befriends both, closes it on both sides and tells the sender.
TEST_F(FriendRequestServiceTest, ARequestIsKeptOnBothSidesAndOnlyItsReceiverAcceptsIt)
{
    const auto told = [](const auto& call) {
        return std::ranges::count(call.call->ResponseHeaders(),
                                  std::pair<std::string, std::string>("q7-notice", "true"));
    };
    // What Ben's sign-up left to tell is told by his first answer.
    ben.Send(benFriends.GetIncomingRequestList({}));
    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode(), "<b>{0}</b> よろしく", "0")));
    EXPECT_EQ(Sent(ann), std::vector{ben.Mycode()});
    // Ben's next answer, whatever he asked, says that a notice waits, so that his home screen marks it; once.
    const auto first = benFriends.GetIncomingRequestList({});
    EXPECT_EQ(Codes(*ben.Send(first)), std::vector{ann.Mycode()});
    EXPECT_EQ(told(first), 1);
    const auto second = benFriends.GetIncomingRequestList({});
    ben.Send(second);
    EXPECT_EQ(told(second), 0);
    EXPECT_TRUE(HasNotice(ben, "friend"));
    const auto incoming = ben.Send(benFriends.GetIncomingRequest([&] {
        ::friend_::GetIncomingRequestRequest request;
        request.set_mycode(ann.Mycode());
        return request;
    }()));
    EXPECT_EQ(incoming->request().message(), "<b>{0}</b> よろしく");

    // Ann cannot answer her own request, nor can a third player.
    EXPECT_EQ(ann.RefusalOf(annFriends.Accept(Code(ben.Mycode()))), "NoRequest");
    SecondPlayer cat(*this, sandbox, SecondPlayer::NewAccount);
    EXPECT_EQ(cat.RefusalOf(::friend_::FriendClient(cat.Invoker()).Accept(Code(ann.Mycode()))), "NoRequest");

    ben.Send(benFriends.Accept(Code(ann.Mycode())));
    EXPECT_TRUE(AreFriends(ann, ben));
    EXPECT_TRUE(Sent(ann).empty());
    EXPECT_TRUE(Incoming(ben).empty());
    EXPECT_TRUE(HasNotice(ann, "friend_req_allow"));
    EXPECT_FALSE(HasNotice(ben, "friend")) << "no request is left to tell of";

    // Ending the friendship ends it for both.
    ben.Send(benFriends.Delete(Code(ann.Mycode())));
    EXPECT_FALSE(AreFriends(ann, ben));
    EXPECT_EQ(ben.RefusalOf(benFriends.Delete(Code(ann.Mycode()))), "NotFriend");
}

// A player who left the game can no longer be asked: the request would wait for ever on a list that shows them.
TEST_F(FriendRequestServiceTest, APlayerWhoLeftTheGameIsNoOneToAsk)
{
    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    ben.Send(::account::AccountClient(ben.Invoker()).SecedeFromApp({}));
    EXPECT_TRUE(Sent(ann).empty());
    EXPECT_EQ(ann.RefusalOf(annFriends.SendFriendRequest(Ask(ben.Mycode()))), "UserNotFound");
    EXPECT_TRUE(Sent(ann).empty());
    EXPECT_TRUE(ann.State<stored::FriendRequests>().sent().empty());
}

// What a player may not ask for is refused with the game's own message, and changes nothing.
TEST_F(FriendRequestServiceTest, RequestsThatMayNotBeMadeAreRefused)
{
    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    const struct {
        ::friend_::SendFriendRequestRequest request;
        std::string refusal;
    } cases[] = {
        {Ask(ann.Mycode()), "RequestSelf"},
        {Ask(ben.Mycode()), "AlreadyRequested"},
        {Ask("NOBODY00"), "UserNotFound"},
        {Ask("MIMI0001"), "AlreadyFriend"},
        {Ask("KUMO0003", "", "no-such-preset"), "InvalidParameter"},
        {Ask("KUMO0003", std::string(201, 'a'), "0"), "InvalidParameter"},
    };
    for (const auto& [request, refusal] : cases)
        EXPECT_EQ(ann.RefusalOf(annFriends.SendFriendRequest(request)), refusal) << request.ShortDebugString();
    EXPECT_EQ(Sent(ann), std::vector{ben.Mycode()});
    // Two hundred units is the longest text there is.
    ann.Send(annFriends.SendFriendRequest(Ask("KUMO0003", std::string(200, 'a'), "0")));
    EXPECT_EQ(Sent(ann), (std::vector<std::string>{"KUMO0003", ben.Mycode()}));
}

// Withdrawing and declining close a request on both sides; asking someone who is asking already befriends the two.
TEST_F(FriendRequestServiceTest, WithdrawnAndDeclinedRequestsGoFromBothSidesAndCrossedOnesBefriend)
{
    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    ann.Send(annFriends.RequestCancel(Code(ben.Mycode())));
    EXPECT_TRUE(Incoming(ben).empty());
    EXPECT_FALSE(HasNotice(ben, "friend")) << "a withdrawn request is no longer told of";
    EXPECT_EQ(ann.RefusalOf(annFriends.RequestCancel(Code(ben.Mycode()))), "NoRequest");

    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    ben.Send(benFriends.AcceptReject(Code(ann.Mycode())));
    EXPECT_TRUE(Sent(ann).empty());
    EXPECT_FALSE(HasNotice(ben, "friend"));
    EXPECT_FALSE(AreFriends(ann, ben));

    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    EXPECT_TRUE(ben.Send(benFriends.SendFriendRequest(Ask(ann.Mycode())))->accepted());
    EXPECT_TRUE(AreFriends(ann, ben));
    EXPECT_TRUE(Sent(ann).empty() && Sent(ben).empty());
}

// A block ends the friendship and the requests between the two; the blocked player can ask the blocker for nothing
// and finds no way to the blocker's island, until the block is lifted.
TEST_F(FriendRequestServiceTest, ABlockedPlayerCanNoLongerReachTheBlocker)
{
    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    ben.Send(benFriends.Accept(Code(ann.Mycode())));
    ben.Send(benFriends.SendFriendRequest(Ask("KUMO0003")));
    const ::block::BlockClient annBlocks(ann.Invoker());
    ann.Send(annBlocks.Block(Code(ben.Mycode())));
    EXPECT_FALSE(AreFriends(ann, ben));
    const auto list = ann.Send(annBlocks.GetBlockList({}));
    ASSERT_EQ(list->block_user_infos_size(), 1);
    EXPECT_EQ(list->block_user_infos(0).user_info().mycode(), ben.Mycode());

    EXPECT_EQ(ben.RefusalOf(benFriends.SendFriendRequest(Ask(ann.Mycode()))), "UserNotFound");
    EXPECT_EQ(ann.RefusalOf(annFriends.SendFriendRequest(Ask(ben.Mycode()))), "BlockingUser");
    ::island::VisitorHomeParam visit;
    visit.set_mycode(ann.Mycode());
    EXPECT_EQ(ben.RefusalOf(::island::VisitorClient(ben.Invoker()).GetVisitorHome(visit)), "VisitorNotFound");
    // Ben's other requests stay.
    EXPECT_EQ(Sent(ben), std::vector<std::string>{"KUMO0003"});

    ann.Send(annBlocks.Unblock(Code(ben.Mycode())));
    EXPECT_EQ(ann.Send(annBlocks.GetBlockList({}))->block_num(), 0);
    ben.Send(benFriends.SendFriendRequest(Ask(ann.Mycode())));
    EXPECT_EQ(Incoming(ann), std::vector{ben.Mycode()});
}

// Kumo accepts the requests that reach him by his habit, through the same calls as the game; both sides see it after
// the sandbox starts again.
TEST_F(FriendRequestServiceTest, KumoAcceptsTheRequestsThatReachHimAndTheFriendshipOutlivesARestart)
{
    sandbox.Edit([](Sandbox::Context& context) {
        for (const Sandbox::Player& neighbour : context.Players())
            if (neighbour.IsNeighbour())
                context.EditWorld<stored::Resident>("neighbours/" + neighbour.Account().neighbour()).Clear();
        auto& kumo = context.EditWorld<stored::Resident>("neighbours/kumo");
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
            R"(seed: 3 habits { act: "answer-friend-requests" every_seconds: 60 })", &kumo));
    });
    ann.Send(annFriends.SendFriendRequest(Ask("KUMO0003")));
    sandbox.AdvanceClock(2min);
    ASSERT_EQ(sandbox.StepResidents(), 1);
    EXPECT_TRUE(Sent(ann).empty());
    EXPECT_TRUE(HasNotice(ann, "friend_req_allow"));

    sandbox.Stop();
    sandbox.Start();
    ann.SignIn();
    const auto friends = ann.State<stored::Friends>();
    EXPECT_EQ(std::ranges::count(friends.mycodes(), "KUMO0003"), 1);
    bool kumoHasAnn = false;
    sandbox.Edit([&](Sandbox::Context& context) {
        const auto& kumos = context.PlayerByMycode("KUMO0003").State<stored::Friends>().mycodes();
        kumoHasAnn = std::ranges::count(kumos, ann.Mycode()) == 1;
    });
    EXPECT_TRUE(kumoHasAnn);
}

// A tag keeps its name as typed and counts the friends under it; only friends go under one, each under one alone.
TEST_F(FriendRequestServiceTest, TagsKeepTheirNamesAndOnlyFriendsEachUnderOneTag)
{
    ann.Send(annFriends.SendFriendRequest(Ask(ben.Mycode())));
    ben.Send(benFriends.Accept(Code(ann.Mycode())));
    const ::friend_::TagClient tags(ann.Invoker());
    ::friend_::ChangeTagPropertiesRequest name;
    name.set_tag_id(::friend_enum::TAGID_2);
    name.set_tag_name("<i>{0}</i>");
    ann.Send(tags.ChangeTagProperties(name));
    name.set_tag_id(::friend_enum::TAGID_ALL);
    EXPECT_EQ(ann.RefusalOf(tags.ChangeTagProperties(name)), "InvalidParameter");

    ::friend_::AssociateTagToFriendsRequest members;
    members.set_tag_id(::friend_enum::TAGID_0);
    members.add_tgt_mycode_list(ben.Mycode());
    ann.Send(tags.AssociateTagToFriends(members));
    members.set_tag_id(::friend_enum::TAGID_2);
    ann.Send(tags.AssociateTagToFriends(members));
    members.add_tgt_mycode_list("KUMO0003");
    EXPECT_EQ(ann.RefusalOf(tags.AssociateTagToFriends(members)), "NotFriend");

    const auto states = ann.Send(tags.GetTagStateList({}));
    ASSERT_EQ(states->tag_state_list_size(), 5);
    EXPECT_EQ(states->tag_state_list(0).associated_cnt(), 0);
    EXPECT_EQ(states->tag_state_list(0).tag_name(), "");
    EXPECT_EQ(states->tag_state_list(2).associated_cnt(), 1);
    EXPECT_EQ(states->tag_state_list(2).tag_name(), "<i>{0}</i>");
}

} // namespace
} // namespace Verant::Pomlet
