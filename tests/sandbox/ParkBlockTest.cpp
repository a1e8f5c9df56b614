#include "app/network/GrpcClientException.h"
#include "block/block.client.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "engine/net/RpcError.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Verant::Pomlet {
namespace {

// A block keeps the two apart in every room of the park, however a room is asked for, and parts two who share one.
class ParkBlockTest : public ParkServerTest {
protected:
    void Block(ParkVisitor& blocker, const ParkVisitor& blocked)
    {
        ::common::MycodeRequest request;
        request.set_mycode(blocked.mycode);
        Await(::block::BlockClient(blocker.invoker).Block(request).Response());
    }

    /// The room the server seats the player in; empty when none.
    std::string RoomOf(const ParkVisitor& player)
    {
        std::string room;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const auto* seated = Sandbox::Park::RoomOf(context, player.mid))
                room = seated->id;
        });
        return room;
    }

    void Befriend(const ParkVisitor& one, const ParkVisitor& other)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(Sandbox::Player(context, one.mid), Sandbox::Player(context, other.mid),
                                           context.Now());
        });
    }

    std::string RefusalOf(const auto& call)
    {
        try {
            Await(call.Response());
        } catch (const RpcError& error) {
            return GrpcClientException(error).StatusMessage();
        }
        return "none";
    }

    static ::roadmap::ChangeChatRoomReq Into(const std::string& areaId, const std::string& roomId = {})
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        request.set_cr_id(roomId);
        return request;
    }
    /// A key's secret room, opened by its caster, who sits in it; the caster's streams stay open until `Close`.
    struct KeyRoom {
        std::string id;
        decltype(std::declval<ParkVisitor&>().Sending()) sending;
        Hearing casterHears;

        void Close() const
        {
            sending.call->Cancel();
            casterHears.call->Cancel();
        }
    };

    /// The caster, at the level that casts keys, shares the gate's room with the other player, casts a key there and
    /// goes into the key's secret room.
    KeyRoom OpenKeyRoom(ParkVisitor& caster, ParkVisitor& other)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::Player(context, caster.mid).State<stored::Profile>().mutable_level()->set_level(10);
        });
        const std::string room = EnterGateTogether(caster, other);
        auto [casterHears] = JoinInTurn(room, caster);
        auto sending = caster.Sending();
        const nlohmann::ordered_json key{
            {"ar_id", "AREA_001_S"}, {"position", {{"x", 1}, {"y", 1}, {"z", 0}}}, {"abt", "key"}};
        Await(sending.Write(Said(room, "/ht", Trick("trick-key", key))));
        const auto cast = NextOf(casterHears, "/ht");
        std::string secretRoom;
        if (cast)
            secretRoom = nlohmann::json::parse(nlohmann::json::parse(cast->act_m())["adt"].get<std::string>())
                             .value("cr_id", "");
        EXPECT_FALSE(secretRoom.empty()) << "the key names its room";
        if (!secretRoom.empty())
            EXPECT_EQ(Await(caster.RoadMap().DirectJoinChatRoom(Into("AREA_001_S", secretRoom)).Response())->cr_id(),
                      secretRoom);
        return {secretRoom, std::move(sending), std::move(casterHears)};
    }
};

// Every way into a room that the protocol has, asked for by the blocker and by the one blocked: each seats the asker
// in a room where the other does not sit.
TEST_F(ParkBlockTest, NoWayIntoARoomSeatsEitherSideOfABlockBesideTheOther)
{
    sandbox.OpenClubMembers(true);
    struct Way {
        const char* what;
        /// Seats the player who is there first, and gives its room.
        std::function<std::string(ParkVisitor&)> sit;
        /// Asks for a seat as the other: gives the room the answer names, empty when it names none.
        std::function<std::string(ParkVisitor&, const std::string& room)> ask;
    };
    const auto atGate = [this](ParkVisitor& player) { return EnterGate(player).cr_id(); };
    const auto inArea = [this](const char* areaId) {
        return [this, areaId](ParkVisitor& player) { return EnterArea(player, areaId)->cr_id(); };
    };
    const auto namingIn = [this](const char* areaId) {
        return [this, areaId](ParkVisitor& player, const std::string& room) {
            return Await(player.RoadMap().DirectJoinChatRoom(Into(areaId, room)).Response())->cr_id();
        };
    };
    const Way ways[] = {
        {"the gate, its room named", atGate,
         [this](ParkVisitor& player, const std::string& room) {
             ::roadmap::GateInfoReq request;
             request.set_cr_id(room);
             return Await(player.RoadMap().GetJoinGateInfo(request).Response())->cr_id();
         }},
        {"the gate, joined again", atGate,
         [this](ParkVisitor& player, const std::string&) { return EnterGate(player).cr_id(); }},
        {"the room refreshed by its id", atGate,
         [this](ParkVisitor& player, const std::string& room) {
             ::roadmap::RefreshChatRoomReq request;
             request.set_cr_id(room);
             request.set_cr_ty("gt");
             const auto reply = Await(player.RoadMap().RefreshCurrentRoomInfo(request).Response());
             EXPECT_TRUE(reply->usr_list().empty()) << "the refresh lists nobody of a room it does not seat";
             return RoomOf(player);
         }},
        {"an area, its room named", inArea("AREA_001_01"), namingIn("AREA_001_01")},
        {"the square from the gate", inArea("AREA_001_01"),
         [this](ParkVisitor& player, const std::string& room) {
             EnterGate(player);
             ::roadmap::WalkReq request;
             request.set_gt_id("GATE_001");
             request.set_mv_ty("fwd");
             const std::string seated = Await(player.RoadMap().GoForWalk(request).Response())->cr_id();
             EXPECT_NE(seated, room);
             return seated;
         }},
        {"the mass field, its room named", inArea("AREA_001_M"), namingIn("AREA_001_M")},
        {"the club's hotel lobby, its room named", inArea("VOX_006"), namingIn("VOX_006")},
        {"a club room, its room named", inArea("VOX_001"), namingIn("VOX_001")},
    };
    for (const Way& way : ways)
        for (const bool blockerAsks : {false, true}) {
            SCOPED_TRACE(std::string(way.what) + (blockerAsks ? ", the blocker asks" : ", the blocked player asks"));
            ParkVisitor& there = SignIn();
            ParkVisitor& asker = SignIn();
            const std::string room = way.sit(there);
            ASSERT_FALSE(room.empty());
            if (blockerAsks)
                Block(asker, there);
            else
                Block(there, asker);
            const std::string seated = way.ask(asker, room);
            EXPECT_NE(seated, room);
            EXPECT_NE(RoomOf(asker), room);
            EXPECT_EQ(RoomOf(there), room);
            // Nor does the room's stream take one who has no seat in it.
            EXPECT_THROW(Await(asker.Join(room).Next()), RpcError);
        }
}

// A secret room that a key opened takes nobody on either side of a block with one who sits in it, even one who comes by
// its key, which leads into that room or nowhere: the join is refused with the chat server's code, and the asker stays
// where they sat, not led into another room of the secret area that the game would name after the key's owner.
TEST_F(ParkBlockTest, ASecretRoomTakesNobodyOnTheOtherSideOfABlockThroughItsKey)
{
    for (const bool blockerAsks : {false, true}) {
        SCOPED_TRACE(blockerAsks ? "the blocker asks" : "the blocked player asks");
        ParkVisitor& caster = SignIn();
        ParkVisitor& asker = SignIn();
        const KeyRoom keyRoom = OpenKeyRoom(caster, asker);
        ASSERT_FALSE(keyRoom.id.empty());
        const std::string& secretRoom = keyRoom.id;
        if (blockerAsks)
            Block(asker, caster);
        else
            Block(caster, asker);
        const std::string before = RoomOf(asker);
        EXPECT_EQ(RefusalOf(asker.RoadMap().DirectJoinChatRoom(Into("AREA_001_S", secretRoom))), "90302");
        EXPECT_EQ(RoomOf(asker), before);
        EXPECT_EQ(RoomOf(caster), secretRoom);
        keyRoom.Close();
    }
}

// A key leads into its own secret room or nowhere, so a key's room that has no seat left refuses the join with the chat
// server's code, and the asker stays where they sat, not led into another room of the secret area that the game would
// name after the key's owner.
TEST_F(ParkBlockTest, AFullSecretRoomTakesNobodyMoreThroughItsKey)
{
    ParkVisitor& caster = SignIn();
    ParkVisitor& asker = SignIn();
    const KeyRoom keyRoom = OpenKeyRoom(caster, asker);
    ASSERT_FALSE(keyRoom.id.empty());
    const std::string& secretRoom = keyRoom.id;
    // The caster's seat stands in for the room's other guests.
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::Park::ParkRoom& keyRoom = *Sandbox::Park::FindRoom(context, secretRoom);
        while (keyRoom.seats.size() < Sandbox::Park::SeatsPerRoom)
            keyRoom.seats.push_back(keyRoom.seats.front());
    });
    const std::string before = RoomOf(asker);
    EXPECT_EQ(RefusalOf(asker.RoadMap().DirectJoinChatRoom(Into("AREA_001_S", secretRoom))), "90205");
    EXPECT_EQ(RoomOf(asker), before);
    keyRoom.Close();
}

// Following a friend is refused with the chat server's code when a block stands between the follower and the friend,
// or anybody who sits in the friend's room: the follower asked to sit beside them.
TEST_F(ParkBlockTest, AJoinOfAFriendWhoseRoomSeatsOneOnTheOtherSideOfABlockIsRefused)
{
    ParkVisitor& follower = SignIn();
    ParkVisitor& friendly = SignIn();
    ParkVisitor& stranger = SignIn();
    Befriend(follower, friendly);
    const std::string room = EnterGateTogether(friendly, stranger);
    Block(stranger, follower);
    ::roadmap::GateInfoReq join;
    join.set_fr_myc(friendly.mycode);
    EXPECT_EQ(RefusalOf(follower.RoadMap().GetJoinGateInfo(join)), "90302");
    EXPECT_EQ(RefusalOf(follower.RoadMap().DirectJoinChatRoom([&] {
                  auto request = Into("AREA_001_01");
                  request.set_fr_myc(friendly.mycode);
                  return request;
              }())),
              "90300")
        << "the friend sits at the gate, not in the square";
    EXPECT_EQ(RoomOf(follower), "");
    EXPECT_EQ(RoomOf(friendly), room);
}

// A block made while the two sit in one room parts them at once: the blocked player is seated in another room of the
// same place, the blocker hears them go as anyone goes, the blocked one's stream of the room ends and nothing they say
// reaches the blocker any more. Either way round.
TEST_F(ParkBlockTest, ABlockMadeInOneRoomSeatsTheBlockedPlayerInAnotherRoomOfThePlace)
{
    for (const bool inMassField : {false, true}) {
        SCOPED_TRACE(inMassField ? "in the mass field" : "at the gate");
        ParkVisitor& blocker = SignIn();
        ParkVisitor& blocked = SignIn();
        std::string room;
        if (inMassField) {
            room = EnterArea(blocker, "AREA_001_M")->cr_id();
            ASSERT_EQ(EnterArea(blocked, "AREA_001_M")->cr_id(), room);
        } else {
            room = EnterGateTogether(blocker, blocked);
        }
        const auto [blockerHears, blockedHears] = JoinInTurn(room, blocker, blocked);
        Block(blocker, blocked);

        const auto gone = NextOf(blockerHears, "/exit");
        ASSERT_TRUE(gone);
        EXPECT_EQ(gone->my_cd(), blocked.mycode);
        EXPECT_FALSE(NextOf(blockedHears, "/never")) << "the blocked player's stream of the room ends";
        const std::string moved = RoomOf(blocked);
        EXPECT_FALSE(moved.empty());
        EXPECT_NE(moved, room);
        EXPECT_EQ(RoomOf(blocker), room);

        // The blocked player's game finds its room again, as after any break: the old room lists nobody for it, and
        // it sits down where the server seated it.
        ::roadmap::RefreshChatRoomReq again;
        again.set_cr_id(room);
        again.set_cr_ty("gt");
        EXPECT_TRUE(Await(blocked.RoadMap().RefreshCurrentRoomInfo(again).Response())->usr_list().empty());
        const std::string back = inMassField ? EnterArea(blocked, "AREA_001_M")->cr_id() : EnterGate(blocked).cr_id();
        EXPECT_EQ(back, moved);
        const auto newHears = blocked.Join(moved);
        ASSERT_TRUE(NextOf(newHears, "/jin"));

        // A line said into the blocker's room is not taken from one who sits elsewhere.
        const auto sending = blocked.Sending();
        Await(sending.Write(Said(room, "/wrt", {}, {1})));
        EXPECT_THROW(Await(sending.Response()), RpcError);
        const auto marker = blocker.Sending();
        Await(marker.Write(Said(room, "/wrt", {}, {2})));
        const auto next = NextOf(blockerHears, "/wrt");
        ASSERT_TRUE(next);
        EXPECT_EQ(next->my_cd(), blocker.mycode);
        newHears.call->Cancel();
        blockerHears.call->Cancel();
    }
}

// A key's secret room is entered through its key alone, so a block made there leads the blocked player back out to the
// room where the key lies, not into another room of the secret area that no key opened: the key's room, found again,
// lists nobody for them and seats them nowhere new, and the way out leads into the room where they now sit.
TEST_F(ParkBlockTest, ABlockMadeInASecretRoomSeatsTheBlockedPlayerWhereItsKeyLies)
{
    ParkVisitor& caster = SignIn();
    ParkVisitor& guest = SignIn();
    const KeyRoom keyRoom = OpenKeyRoom(caster, guest);
    ASSERT_FALSE(keyRoom.id.empty());
    const std::string gate = RoomOf(guest);
    ASSERT_EQ(Await(guest.RoadMap().DirectJoinChatRoom(Into("AREA_001_S", keyRoom.id)).Response())->cr_id(),
              keyRoom.id);
    Block(caster, guest);
    EXPECT_EQ(RoomOf(guest), gate);

    ::roadmap::RefreshChatRoomReq again;
    again.set_cr_id(keyRoom.id);
    again.set_cr_ty("ar");
    EXPECT_TRUE(Await(guest.RoadMap().RefreshCurrentRoomInfo(again).Response())->usr_list().empty());
    EXPECT_EQ(RoomOf(guest), gate) << "not seated in a room of the secret area";
    EXPECT_EQ(EnterGate(guest).cr_id(), gate);
    EXPECT_EQ(RoomOf(caster), keyRoom.id);
    keyRoom.Close();
}

// After a block the blocked player reads nothing more of the room that the two shared, where the blocker stays: neither
// the lines said there after the block nor what lies there.
TEST_F(ParkBlockTest, ABlockEndsTheBlockedPlayersReadingOfTheRoomTheTwoShared)
{
    ParkVisitor& blocker = SignIn();
    ParkVisitor& blocked = SignIn();
    const std::string room = EnterGateTogether(blocker, blocked);
    const auto [blockerHears, blockedHears] = JoinInTurn(room, blocker, blocked);
    Block(blocker, blocked);
    ASSERT_NE(RoomOf(blocked), room);
    const auto sending = blocker.Sending();
    Await(sending.Write(Said(room, "/cht", "after the block", {0})));
    ASSERT_TRUE(NextOf(blockerHears, "/cht"));

    ::chatlog::ChatLogReq log;
    log.set_room_id(room);
    log.mutable_list_param()->set_limit(10);
    ::roadmap::StateInfoReq state;
    state.set_cr_id(room);
    EXPECT_EQ(RefusalOf(::chatlog::ChatLogClient(blocked.invoker).GetChatLog(log)), "NotInRoom");
    EXPECT_EQ(RefusalOf(blocked.RoadMap().GetStateInfo(state)), "NotInRoom");
    EXPECT_EQ(RefusalOf(::chatlog::ChatLogClient(blocker.invoker).GetChatLog(log)), "none") << "the blocker's own room";
    blockerHears.call->Cancel();
}

// In a room that the blocked player may still read, one it left of its own will, nothing that the blocker leaves there
// reaches them: a line keeps its place in the log with neither its words nor its writer's look, and the dolls of the
// blocker's kept place do not stand there for them. Anybody else reads and sees them.
TEST_F(ParkBlockTest, NothingTheBlockerLeavesInARoomReachesTheBlockedPlayer)
{
    ParkVisitor& blocker = SignIn();
    ParkVisitor& blocked = SignIn();
    ParkVisitor& bystander = SignIn();
    const std::string room = EnterGate(blocked).cr_id();
    EnterArea(blocked, "AREA_001_01");
    Block(blocker, blocked);
    ASSERT_EQ(EnterGate(blocker).cr_id(), room);
    ASSERT_EQ(EnterGate(bystander).cr_id(), room);
    const auto [hears] = JoinInTurn(room, blocker);
    const auto sending = blocker.Sending();
    Await(sending.Write(Said(room, "/cht", "not for you", {0})));
    ASSERT_TRUE(NextOf(hears, "/cht"));
    ::roadmap::ReserveChatRoomReq reserve;
    reserve.set_cr_id(room);
    Await(blocker.RoadMap().ReserveChatRoom(reserve).Response());
    hears.call->Cancel();

    ::chatlog::ChatLogReq log;
    log.set_room_id(room);
    log.mutable_list_param()->set_limit(10);
    ::roadmap::StateInfoReq state;
    state.set_cr_id(room);
    for (ParkVisitor* reader : {&blocked, &bystander}) {
        const bool kept = reader == &blocked;
        SCOPED_TRACE(kept ? "the blocked player reads" : "a bystander reads");
        const auto page = Await(::chatlog::ChatLogClient(reader->invoker).GetChatLog(log).Response());
        ASSERT_EQ(page->comment_infos_size(), 1) << "the line keeps its place for every reader";
        const auto& line = page->comment_infos(0);
        EXPECT_EQ(line.user_info().mycode(), blocker.mycode);
        EXPECT_EQ(line.user_info().is_block_from(), kept);
        EXPECT_EQ(line.message(), kept ? "" : "not for you");
        EXPECT_EQ(line.user_info().has_hom(), !kept);
        EXPECT_EQ(line.user_info().has_pomlet(), !kept);
        const auto lying = Await(reader->RoadMap().GetStateInfo(state).Response());
        EXPECT_EQ(lying->area_state().entrylist_size(), kept ? 0 : 2) << "the blocker's dolls";
    }
}

} // namespace
} // namespace Verant::Pomlet
