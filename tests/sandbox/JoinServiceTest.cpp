/*
 * Checks how friends find and follow each other through the park, with several signed-up players
 * on one sandbox server. Friendships and blocks are written straight into the server's state,
 * while walks, joins, moves and the privacy setting go through the RPC clients. Replies and
 * refusal codes are then held against the seat that the server itself records, so that a refusal
 * which still moved somebody would be caught.
 */
#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "app/network/Q7Interceptor.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/net/RpcError.h"
#include "friend/join.client.h"
#include "sandbox/Server.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/friend.pb.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "user/user_setting.client.h"

#include <string>

namespace Verant::Pomlet {
namespace {

// One player's connection with its clients. The invoker comes before the clients that are built
// from it, and mycode stays empty until the fixture's SignUp fills it in.
struct Session {
    explicit Session(Sandbox::Server& sandbox)
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    }

    Q7Interceptor invoker{RpcLogging::Off};
    ::roadmap::RoadMapClient roadMap{invoker};
    ::friend_::JoinClient join{invoker};
    std::string mycode;
};

class JoinServiceTest : public EngineTest {
protected:
    // The session lives on the heap because its clients are built from its own invoker: the
    // pointer can be moved about, as into the crowd of the full room test, while the session keeps
    // its address.
    std::unique_ptr<Session> SignUp()
    {
        auto session = std::make_unique<Session>(sandbox);
        session->mycode = SignUpAnew(*this, session->invoker)->mycode();
        return session;
    }

    // Makes the friendship by the server's own rule inside one edit, with no request to send or
    // accept.
    void Befriend(const Session& one, const Session& other)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(one.mycode), context.PlayerByMycode(other.mycode),
                                           context.Now());
        });
    }

    ::roadmap::WalkRes WalkTo(Session& session, const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        return *Await(session.roadMap.DirectJoinChatRoom(request).Response());
    }

    /// The refusal's code of a join of that friend at that area.
    std::string JoinRefusal(Session& session, const std::string& areaId, const std::string& friendMycode)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        request.set_fr_myc(friendMycode);
        // A join that succeeds really moves the player, so the order of calls to this helper
        // matters within a test. Success gives "joined", a refusal gives the code carried as
        // status message.
        try {
            Await(session.roadMap.DirectJoinChatRoom(request).Response());
        } catch (const RpcError& error) {
            return GrpcClientException(error).StatusMessage();
        }
        return "joined";
    }

    // Each row reads mycode@type:area, so a friend walking in AREA_001_02 appears as their mycode
    // followed by "@ar:AREA_001_02". An empty search text leaves the list unfiltered by name.
    std::vector<std::string> Listed(Session& session, const std::string& search = {})
    {
        ::friend_::JoinListParam request;
        request.mutable_list_param()->set_limit(50);
        request.set_search_type(::friend_enum::NICKNAME);
        request.set_search_text(search);
        request.add_inclusion_list(::friend_enum::FFT_NONE);
        std::vector<std::string> rows;
        const auto reply = Await(session.join.GetJoinList(request).Response());
        for (const auto& info : reply->join_friend_info_list())
            rows.push_back(info.friend_info().user_info().mycode() + "@" + info.chat_room_type() + ":" +
                           info.area_id());
        return rows;
    }

    // Reads the seat from the server's state instead of trusting a reply. A player who sits
    // nowhere gives an empty string, which the tests use to show that a refused join seated
    // nobody.
    std::string RoomOf(const Session& session)
    {
        std::string room;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const auto* seat = Sandbox::Park::RoomOf(context, context.PlayerByMycode(session.mycode).Mid()))
                room = seat->id;
        });
        return room;
    }

    /// The player hides where they are from the join lists, in the settings.
    void HideWhereabouts(Session& session)
    {
        ::user::SetUserSettingBoolsRequest hide;
        auto& entry = *hide.add_settings();
        entry.set_key(::user_setting_enum::FRIEND_JOIN_HIDDEN);
        entry.set_value(true);
        Await(::user::UserSettingClient(session.invoker).SetUserSettingsBool(hide).Response());
    }

    // The sessions are locals of the tests, so they are gone before the server is destroyed with
    // the fixture.
    Sandbox::Server sandbox;
};

TEST_F(JoinServiceTest, TheListHoldsTheFriendsInTheParkWithTheirRoomsButNotThoseWhoHideIt)
{
    auto player = SignUp();
    auto walker = SignUp();
    auto hider = SignUp();
    auto stranger = SignUp();
    Befriend(*player, *walker);
    Befriend(*player, *hider);
    WalkTo(*walker, "AREA_001_02");
    WalkTo(*hider, "AREA_001_02");
    WalkTo(*stranger, "AREA_001_02");
    HideWhereabouts(*hider);

    // The walker is looked up by the whole row, which checks the area too. The hider and the
    // stranger are looked up by mycode alone, since a row of any kind for them would be wrong.
    const auto rows = Listed(*player);
    EXPECT_NE(std::ranges::find(rows, walker->mycode + "@ar:AREA_001_02"), rows.end());
    EXPECT_EQ(std::ranges::find_if(rows, [&](const std::string& row) { return row.starts_with(hider->mycode); }),
              rows.end());
    EXPECT_EQ(std::ranges::find_if(rows, [&](const std::string& row) { return row.starts_with(stranger->mycode); }),
              rows.end());
    EXPECT_TRUE(Listed(*player, "no such name at all").empty());

    // Nor can the one who hides be followed by naming them: to a join they are nowhere, and nobody is seated.
    EXPECT_EQ(JoinRefusal(*player, "AREA_001_02", hider->mycode), "90300");
    EXPECT_EQ(RoomOf(*player), "");
    // The same area with a friend who does not hide is joined, so the refusal above came from the
    // setting and not from the place.
    EXPECT_EQ(JoinRefusal(*player, "AREA_001_02", walker->mycode), "joined");
}

TEST_F(JoinServiceTest, AJoinLandsInTheFriendsOwnRoomAndIsRefusedWhereTheFriendCannotBeFollowed)
{
    auto player = SignUp();
    auto friendPlayer = SignUp();
    auto stranger = SignUp();
    Befriend(*player, *friendPlayer);
    WalkTo(*friendPlayer, "AREA_001_03");
    WalkTo(*stranger, "AREA_001_03");

    // The stranger stands in the very area they ask for, so only the missing friendship can refuse
    // them. The next call has the friendship but the wrong area, and gets a different code.
    EXPECT_EQ(JoinRefusal(*stranger, "AREA_001_03", friendPlayer->mycode), "90301") << "not a friend";
    EXPECT_EQ(JoinRefusal(*player, "AREA_001_02", friendPlayer->mycode), "90300") << "the friend is elsewhere";
    EXPECT_EQ(RoomOf(*player), "") << "a refused join seats nobody";
    EXPECT_EQ(JoinRefusal(*player, "AREA_001_03", friendPlayer->mycode), "joined");
    // Being in the same area is not enough, as an area can have several rooms; the room ids must
    // match.
    EXPECT_EQ(RoomOf(*player), RoomOf(*friendPlayer));

    WalkTo(*friendPlayer, "AREA_001_S");
    EXPECT_EQ(JoinRefusal(*player, "AREA_001_S", friendPlayer->mycode), "90208") << "a secret room";
    EXPECT_EQ(RoomOf(*player), WalkTo(*player, "AREA_001_03").cr_id()) << "the player stays where they were";
}

// A move along the street that names a player to follow follows only a friend who lets it, as a join does: a stranger
// is refused with the chat server's code and seated nowhere new, and a friend who hides where they are is not followed,
// the move seating the player as any move does.
TEST_F(JoinServiceTest, AMoveFollowsOnlyAFriendWhoLetsIt)
{
    auto followed = SignUp();
    auto bystander = SignUp();
    auto friendly = SignUp();
    auto stranger = SignUp();
    Befriend(*followed, *friendly);
    // The followed player sits in the mass field's second room, apart from the first, which has seats to spare.
    const std::string first = WalkTo(*bystander, "AREA_001_M").cr_id();
    // The block is what parts the two: with the bystander blocked, the followed player is seated
    // in another room than the first. The ASSERT stops the test if they share one, since the
    // checks below depend on telling the rooms apart.
    sandbox.Edit([&](Sandbox::Context& context) {
        context.PlayerByMycode(followed->mycode).State<stored::Blocks>().add_mycodes(bystander->mycode);
    });
    const std::string second = WalkTo(*followed, "AREA_001_M").cr_id();
    ASSERT_NE(second, first);
    // Walks the mover to AREA_001_03 first, so that every call starts from a known room. The
    // result is either the id of the room reached or the refusal code, both as plain strings.
    const auto MoveUp = [&](Session& mover) {
        const std::string from = WalkTo(mover, "AREA_001_03").cr_id();
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id("AREA_001_03");
        request.set_mv_ty("up");
        request.set_fr_myc(followed->mycode);
        try {
            return Await(mover.roadMap.ChangeChatRoom(request).Response())->cr_id();
        } catch (const RpcError& error) {
            EXPECT_EQ(RoomOf(mover), from) << "a refused move seats nobody elsewhere";
            return GrpcClientException(error).StatusMessage();
        }
    };
    EXPECT_EQ(MoveUp(*friendly), second) << "a friend follows a friend";
    EXPECT_EQ(MoveUp(*stranger), "90301");

    HideWhereabouts(*followed);
    // The move still succeeds, but lands in the first room, where a mover goes when nobody is
    // followed. Before the setting was changed the same friend landed in the second.
    EXPECT_EQ(MoveUp(*friendly), first) << "a friend who hides where they are";
}

TEST_F(JoinServiceTest, AFriendsFullRoomIsRefusedRatherThanAnotherRoomOfThePlace)
{
    auto player = SignUp();
    auto friendPlayer = SignUp();
    Befriend(*player, *friendPlayer);
    WalkTo(*friendPlayer, "AREA_001_03");
    std::vector<std::unique_ptr<Session>> crowd;
    // The one added is the friend, who already has a seat. If a room held 4, the loop would stop
    // at a crowd of 3, which fills the room exactly.
    while (crowd.size() + 1 < Sandbox::Park::SeatsPerRoom)
        WalkTo(*crowd.emplace_back(SignUp()), "AREA_001_03");
    // If the last of the crowd had spilled into another room, the friend's room would not be full
    // and the refusal below would prove nothing.
    ASSERT_EQ(RoomOf(*crowd.back()), RoomOf(*friendPlayer));

    EXPECT_EQ(JoinRefusal(*player, "AREA_001_03", friendPlayer->mycode), "90303");
    EXPECT_EQ(RoomOf(*player), "");
}

} // namespace
} // namespace Verant::Pomlet
