#include "account/account.client.h"
#include "app/network/GrpcClientException.h"
#include "chatgen1/chatlog/chatlog.client.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/net/RpcError.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/park.pb.h"
#include "sandbox/state/player.pb.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"
#include "support/game/SecondPlayer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace Verant::Pomlet {
namespace {

constexpr const char* Kumo = "KUMO0003";
constexpr const char* Mimi = "MIMI0001";

using Visitor = ParkVisitor;

class ParkChatServerTest : public ParkServerTest {
protected:
    /// The residents take their seats, as they do soon after the server starts.
    ParkChatServerTest()
    {
        sandbox.AdvanceClock(std::chrono::seconds(2));
        sandbox.StepResidents();
        // Their streams of the rooms reach the server on threads of their own.
        const auto listening = [&] {
            std::size_t streams = 0;
            sandbox.Edit([&](Sandbox::Context& context) {
                for (const auto& [id, room] : Sandbox::Park::Rooms(context).rooms)
                    streams += std::ranges::count_if(room.seats, [](const auto& seat) { return seat.stream != 0; });
            });
            return streams;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const std::size_t residents = ParkResidents(sandbox);
        while (listening() < residents && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    ::roadmap::WalkRes Move(Visitor& visitor, std::string areaId, std::string move)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(std::move(areaId));
        request.set_mv_ty(std::move(move));
        return *Await(visitor.RoadMap().ChangeChatRoom(request).Response());
    }

    /// The next message of the stream of that kind; the others on the way are passed over. The residents live on
    /// while it waits, and answer what they heard.
    Ref<::chatstream::ReceiveMessageStream> NextOf(const Hearing& stream, const std::string& act) override
    {
        for (int skipped = 0; skipped < 20; ++skipped) {
            const auto next = stream.Next();
            RunUntil(
                [&] {
                    if (next.IsDone())
                        return true;
                    sandbox.AdvanceClock(std::chrono::milliseconds(100));
                    sandbox.StepResidents();
                    return false;
                },
                "a message");
            auto message = next.GetResult();
            if (!message || message->act() == act)
                return message;
        }
        return nullptr;
    }

    /// A message that the client sends after the ones under test: the listener hears it next, and nothing between
    /// but what the resident says, who answers newcomers in its own time.
    void ExpectNextIsMarker(const auto& stream)
    {
        auto next = Await(stream.Next());
        while (next && next->my_cd() == Kumo)
            next = Await(stream.Next());
        ASSERT_TRUE(next);
        EXPECT_EQ(next->act(), "/wrt");
    }

    /// Says one line on a send stream of its own, and gives the code with which the server refused it, or "none".
    std::string RefusalOfLine(Visitor& speaker, const ::chatstream::SendMessageStream& line)
    {
        const auto sending = speaker.Sending();
        try {
            Await(sending.Write(line));
            Await(sending.CompleteRequests());
            EXPECT_TRUE(Await(sending.Response())->result());
            return "none";
        } catch (const RpcError& failure) {
            const auto detail = nlohmann::json::parse(failure.Detail(), nullptr, false);
            return detail.is_object() ? detail.value("messageCode", failure.Detail()) : failure.Detail();
        }
    }

    /// What the listener hears the player say, and of its leaving, until the listener's own marker comes back.
    std::vector<std::string> HeardOfUntilMarker(Visitor& listener, const auto& stream, const std::string& room,
                                                const std::string& mycode)
    {
        const auto marker = listener.Sending();
        Await(marker.Write(Said(room, "/wrt", {}, {1})));
        std::vector<std::string> heard;
        for (auto next = Await(stream.Next()); next; next = Await(stream.Next())) {
            if (next->my_cd() == listener.mycode && next->act() == "/wrt")
                break;
            if (next->my_cd() != mycode)
                continue;
            std::string said = next->act();
            if (next->act() == "/cht")
                said += " " + next->act_m();
            if (next->act() == "/mov") {
                said += " " + next->act_m();
                for (const int value : next->act_p())
                    said += " " + std::to_string(value);
            }
            heard.push_back(said);
        }
        marker.call->Cancel();
        return heard;
    }

    /// How the stream hears the player leave, the first time: the act and the ids of the dolls left behind.
    std::string FirstLeaveOf(const auto& stream, const std::string& mycode)
    {
        for (int read = 0; read < 50; ++read) {
            const auto next = Await(stream.Next());
            if (!next)
                return "the stream ended";
            if (next->my_cd() == mycode && (next->act() == "/out" || next->act() == "/exit")) {
                std::string leave = next->act();
                for (const int doll : next->act_p())
                    leave += " " + std::to_string(doll);
                return leave;
            }
        }
        return "nothing";
    }

    /// Whether the server ends the stream, after whatever it still had to say.
    bool Ends(const auto& stream)
    {
        for (int read = 0; read < 50; ++read)
            if (!Await(stream.Next()))
                return true;
        return false;
    }
};

TEST_F(ParkChatServerTest, TheGateSeatsThePlayerBesideItsResidentAndTheStreetLeadsOnAndOut)
{
    Visitor& player = SignIn();
    const auto gate = EnterGate(player);
    EXPECT_EQ(gate.gt_id(), "GATE_001");
    ASSERT_EQ(gate.usr_list_size(), 2);
    EXPECT_EQ(gate.usr_list(0).my_cd(), player.mycode);
    EXPECT_EQ(gate.usr_list(1).my_cd(), Kumo);
    EXPECT_FALSE(gate.usr_list(1).hm_eq().hom_name().empty());
    EXPECT_TRUE(gate.fwd());
    EXPECT_FALSE(gate.bwd());

    ::roadmap::WalkReq walk;
    walk.set_gt_id("GATE_001");
    walk.set_mv_ty("fwd");
    const auto square = *Await(player.RoadMap().GoForWalk(walk).Response());
    EXPECT_EQ(square.ar_id(), "AREA_001_01");
    ASSERT_EQ(square.usr_list_size(), 2);
    EXPECT_EQ(square.usr_list(1).my_cd(), Mimi);
    ASSERT_EQ(square.pomlet_exp_change_list_size(), 1);
    EXPECT_EQ(square.pomlet_exp_change_list(0).strain_value(), 2 * Sandbox::Park::StrainPerWalk);

    struct Case {
        const char* from;
        const char* move;
        const char* area;
        const char* gate;
    };
    for (const Case& row :
         {Case{"AREA_001_01", "bwd", "", "GATE_001"}, Case{"AREA_001_01", "fwd", "AREA_001_02", ""},
          Case{"AREA_001_03", "fwd", "", "GATE_001"}, Case{"AREA_001_02", "up", "AREA_001_04", ""},
          Case{"AREA_001_02", "down", "AREA_001_S", ""}, Case{"AREA_001_S", "up", "AREA_001_02", ""}}) {
        const auto reply = Move(player, row.from, row.move);
        EXPECT_EQ(reply.ar_id(), row.area) << row.from << " " << row.move;
        EXPECT_EQ(reply.gate_id(), row.gate) << row.from << " " << row.move;
    }
    EXPECT_NE(Move(player, "AREA_001_01", "rand").ar_id(), "AREA_001_01");
    EXPECT_THAT(Move(player, "", "rand").ar_id(), testing::StartsWith("AREA_001_0")) << "from the gate";
    EXPECT_THROW(Move(player, "AREA_001_01", "up"), RpcError);

    Await(player.RoadMap().ExitChat({}).Response());
    const auto rested = EnterGate(player);
    EXPECT_EQ(rested.pomlet_exp_change_list(0).strain_value(), Sandbox::Park::StrainPerWalk);
}

TEST_F(ParkChatServerTest, ARoomRelaysWhatItsPlayersSayAsTheirsAndRefusesForbiddenWordsToTheSpeakerAlone)
{
    Visitor& listener = SignIn();
    Visitor& speaker = SignIn();
    const std::string room = EnterGateTogether(listener, speaker);
    const auto heard = listener.Join(room);
    EXPECT_EQ(NextOf(heard, "/jin")->my_cd(), listener.mycode);
    EXPECT_EQ(NextOf(heard, "/phr")->my_cd(), Kumo) << "the resident greets the first newcomer";

    const auto spoken = speaker.Join(room);
    const auto arrival = NextOf(heard, "/jin");
    EXPECT_EQ(arrival->my_cd(), speaker.mycode);
    EXPECT_NE(arrival->act_m().find("ncknm"), std::string::npos);
    // The resident tells the newcomer where it stands, and says hello.
    EXPECT_EQ(NextOf(spoken, "/init")->my_cd(), Kumo);
    EXPECT_EQ(NextOf(spoken, "/phr")->my_cd(), Kumo);

    const auto sending = speaker.Sending();
    Await(sending.Write(Said(room, "/cht", "こんにちは<b>!</b>", {0}, Kumo)));
    const auto text = NextOf(heard, "/cht");
    EXPECT_EQ(text->my_cd(), speaker.mycode) << "the server stamps the sender";
    EXPECT_EQ(text->act_m(), "こんにちは<b>!</b>");
    EXPECT_EQ(NextOf(spoken, "/cht")->my_cd(), speaker.mycode) << "the sender hears its own text back";

    for (const char* dropped :
         {"/pin", "/rec", "/sys", "/jin", "/exit", "/quest_progress", "/pos", "/coordinate", "/made-up", ""})
        Await(sending.Write(Said(room, dropped, {}, {1})));
    Await(sending.Write(Said(room, "/cht", "you IDIOT", {0})));
    Await(sending.Write(Said(room, "/wrt", {}, {1})));
    ExpectNextIsMarker(heard);
    const auto refusal = NextOf(spoken, "/sys");
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->act_p(0), 90001);

    const auto log = sandbox.State<stored::ParkChatLog>();
    EXPECT_TRUE(log.comments().empty()) << "the log belongs to nobody";
    std::vector<::chatlog::CommentInfo> roomLog;
    sandbox.Edit([&](Sandbox::Context& context) { roomLog = Sandbox::ChatRoomLog(context, room).Comments(); });
    std::vector<std::string> said;
    said.reserve(roomLog.size());
    for (const auto& comment : roomLog)
        said.push_back(comment.user_info().mycode() + ":" + comment.message());
    EXPECT_THAT(said, testing::Contains(speaker.mycode + ":こんにちは<b>!</b>"));
    EXPECT_THAT(said, testing::Not(testing::Contains(speaker.mycode + ":you IDIOT")));
    sending.call->Cancel();
}

// A message reaches the room as its kind is written: what a client adds to it, a text where its kind has none or more
// numbers than it has, goes no further than the server.
TEST_F(ParkChatServerTest, AMessageReachesTheRoomWithOnlyWhatItsKindCarries)
{
    Visitor& listener = SignIn();
    Visitor& speaker = SignIn();
    const std::string room = EnterGateTogether(listener, speaker);
    const auto [heard, spoken] = JoinInTurn(room, listener, speaker);
    const auto sending = speaker.Sending();
    struct Case {
        const char* act;
        std::string text;
        std::vector<int> numbers;
        std::string textHeard;
        std::vector<int> numbersHeard;
    };
    const std::string padding(4096, 'x');
    const std::vector<Case> cases = {
        {"/lft", "pmt", {7, 7, 7}, "pmt", {}},
        {"/wrt", padding, {5, 9, 9}, "", {1}},
        {"/wrt", "", {0}, "", {-1}},
        {"/phr", padding, {2, 9}, "", {2}},
        {"/cht", "hi", {0, 9, 9, 9}, "hi", {0}},
        {"/mov", "hom", {30, 26, 1, 9, 9}, "hom", {30, 26, 1}},
    };
    for (const Case& sent : cases) {
        Await(sending.Write(Said(room, sent.act, sent.text, sent.numbers)));
        // The gate's resident may greet or walk meanwhile.
        auto message = NextOf(heard, sent.act);
        while (message && message->my_cd() != speaker.mycode)
            message = NextOf(heard, sent.act);
        ASSERT_TRUE(message) << sent.act;
        EXPECT_EQ(message->act_m(), sent.textHeard) << sent.act;
        EXPECT_EQ(std::vector<int>(message->act_p().begin(), message->act_p().end()), sent.numbersHeard) << sent.act;
    }
    sending.call->Cancel();
}

TEST_F(ParkChatServerTest, ALineSaidIntoAFullLogIsServedAfterTheRestAndTheOldestGo)
{
    Visitor& listener = SignIn();
    Visitor& speaker = SignIn();
    const std::string room = EnterGateTogether(listener, speaker);
    const auto [heard, spoken] = JoinInTurn(room, listener, speaker);
    constexpr int Seeded = Sandbox::ChatRoomLog::MostKept + Sandbox::ChatRoomLog::PageSize;
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog log(context, room);
        for (int index = 0; index < Seeded; ++index) {
            ::chatlog::CommentInfo comment;
            comment.set_comment_id("old-" + std::to_string(index));
            comment.set_message("old " + std::to_string(index));
            comment.mutable_user_info()->set_mycode(Kumo);
            log.Append(std::move(comment));
        }
    });
    const auto sending = speaker.Sending();
    Await(sending.Write(Said(room, "/cht", "newest", {0})));
    ASSERT_EQ(NextOf(heard, "/cht")->act_m(), "newest");

    // Whatever a resident said meanwhile, the seeded lines run in order up to the new one, which is the newest.
    ::chatlog::ChatLogReq request;
    request.set_room_id(room);
    request.mutable_list_param()->set_limit(10);
    const auto page = Await(::chatlog::ChatLogClient(listener.invoker).GetChatLog(request).Response());
    EXPECT_EQ(page->chat_log_info().comment_num(), Sandbox::ChatRoomLog::MostKept);
    std::vector<std::string> said;
    for (const auto& comment : page->comment_infos())
        if (comment.user_info().mycode() != Kumo || comment.message().starts_with("old "))
            said.push_back(comment.message());
    ASSERT_GE(said.size(), 3);
    EXPECT_THAT(
        std::vector(said.end() - 3, said.end()),
        testing::ElementsAre("old " + std::to_string(Seeded - 2), "old " + std::to_string(Seeded - 1), "newest"));
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::ChatRoomLog log(context, room);
        EXPECT_EQ(log.Find("old-" + std::to_string(Seeded - Sandbox::ChatRoomLog::MostKept)), nullptr);
        EXPECT_EQ(context.Shared<stored::ParkChatLogPage>("park-log/" + room + "/0").comments_size(), 0)
            << "a page that keeps nothing is let go";
    });
    sending.call->Cancel();
}

TEST_F(ParkChatServerTest, AStreamThatEndsUnannouncedIsRelayedAsAnExitAndAGoodbyeIsNot)
{
    Visitor& listener = SignIn();
    Visitor& leaver = SignIn();
    Visitor& polite = SignIn();
    const std::string room = EnterGateTogether(listener, leaver, polite);
    const auto [heard, dropped, staying] = JoinInTurn(room, listener, leaver, polite);
    EXPECT_EQ(NextOf(heard, "/jin")->my_cd(), leaver.mycode);
    EXPECT_EQ(NextOf(heard, "/jin")->my_cd(), polite.mycode);

    dropped.call->Cancel();
    const auto exit = NextOf(heard, "/exit");
    EXPECT_EQ(exit->my_cd(), leaver.mycode);
    ::chatroom::ChatJoinUserReq lookUp;
    lookUp.set_cr_id(room);
    lookUp.set_my_cd(leaver.mycode);
    EXPECT_FALSE(
        Await(::chatroom::ChatRoomClient(listener.invoker).GetChatJoinUserInfo(lookUp).Response())->has_chat_usr())
        << "who went is no longer in the room";
    lookUp.set_my_cd(Kumo);
    EXPECT_EQ(
        Await(::chatroom::ChatRoomClient(listener.invoker).GetChatJoinUserInfo(lookUp).Response())->chat_usr().my_cd(),
        Kumo);
    // The one whose stream ended is seated nowhere until it joins again: it learns no look, and is not refused.
    const auto unseated = Await(::chatroom::ChatRoomClient(leaver.invoker).GetChatJoinUserInfo(lookUp).Response());
    ASSERT_TRUE(unseated);
    EXPECT_FALSE(unseated->has_chat_usr());

    const auto sending = polite.Sending();
    Await(sending.Write(Said(room, "/out", R"({"key_delete":true})", {-1, -1})));
    EXPECT_EQ(NextOf(heard, "/out")->my_cd(), polite.mycode);
    staying.call->Cancel();
    sending.call->Cancel();
    const auto marker = listener.Sending();
    Await(marker.Write(Said(room, "/wrt", {}, {1})));
    ExpectNextIsMarker(heard);
    marker.call->Cancel();
}

// A player who signs out, or leaves the game, leaves the room with the token: the room's stream opened with it ends as
// unauthenticated and carries no more lines, the stream of lines takes none, and the room hears the player go.
TEST_F(ParkChatServerTest, AnEndedTokenEndsTheRoomsStreamsOpenedWithIt)
{
    for (const bool secedes : {false, true}) {
        SCOPED_TRACE(secedes ? "leaving the game" : "a sign-out");
        Visitor& listener = SignIn();
        Visitor& leaver = SignIn();
        const std::string room = EnterGateTogether(listener, leaver);
        const auto [heard, leaving] = JoinInTurn(room, listener, leaver);
        ASSERT_EQ(NextOf(heard, "/jin")->my_cd(), leaver.mycode);
        const auto sending = leaver.Sending();
        Await(sending.Write(Said(room, "/wrt", {}, {1})));
        ASSERT_TRUE(NextOf(heard, "/wrt"));

        ::account::AccountClient account(leaver.invoker);
        if (secedes)
            Await(account.SecedeFromApp({}).Response());
        else
            Await(account.SignOut({}).Response());
        EXPECT_EQ(NextOf(heard, "/exit")->my_cd(), leaver.mycode);
        const auto marker = listener.Sending();
        Await(marker.Write(Said(room, "/wrt", {}, {2})));
        ExpectNextIsMarker(heard);
        int lines = 0;
        try {
            while (const auto message = Await(leaving.Next()))
                lines += message->act() == "/wrt" ? 1 : 0;
            ADD_FAILURE() << "the room's stream ends as if nothing were wrong";
        } catch (const RpcError& error) {
            EXPECT_EQ(error.Code(), RpcStatusCode::Unauthenticated);
        }
        EXPECT_EQ(lines, 1) << "only the line said before the token ended";
        EXPECT_THROW(Await(sending.Response()), RpcError) << "the stream of lines goes on";
        heard.call->Cancel();
        marker.call->Cancel();
    }
}

TEST_F(ParkChatServerTest, AFigureOrADollPutOffTheRoomsGroundIsShownToNobody)
{
    Visitor& listener = SignIn();
    Visitor& mover = SignIn();
    const std::string room = EnterGateTogether(listener, mover);
    const auto [heard, moverHears] = JoinInTurn(room, listener, mover);
    const auto sending = mover.Sending();
    struct Move {
        std::string figure;
        std::vector<int> values;
    };
    // The ground is 60 cells a side from 0; a figure faces one of two ways.
    for (const Move& move :
         {Move{"pmt", {3, 4, 1}}, Move{"hom", {59, 59, 0}}, Move{"hom", {60, 3, 0}}, Move{"pmt", {3, -1, 0}},
          Move{"hom", {3, 3, 2}}, Move{"hat", {3, 3, 0}}, Move{"pmt", {3, 3}}})
        Await(sending.Write(Said(room, "/mov", move.figure, move.values)));
    for (const char* figure : {"pmt", "hat"})
        Await(sending.Write(Said(room, "/lft", figure)));
    const auto cell = [](int x, int y) { return nlohmann::json{{"x", x}, {"y", y}, {"z", 0}}; };
    for (const nlohmann::json& arrival :
         {nlohmann::json{{"homPosition", cell(1, 1)}, {"pomletPosition", cell(70, 1)}},
          nlohmann::json{{"homPosition", "by the pond"}}, nlohmann::json{{"homPosition", cell(-5, 2)}},
          nlohmann::json{{"homPosition", cell(1, 1)}, {"pomletPosition", cell(2, 2)}}})
        Await(sending.Write(Said(room, "/init", arrival.dump())));
    // All of them are taken before the listener's marker.
    Await(sending.CompleteRequests());
    EXPECT_TRUE(Await(sending.Response())->result());
    EXPECT_THAT(HeardOfUntilMarker(listener, heard, room, mover.mycode),
                testing::ElementsAre("/jin", "/mov pmt 3 4 1", "/mov hom 59 59 0", "/lft", "/init"));

    // Dolls stand where the figures stood, which is on the ground too.
    ::roadmap::ReserveChatRoomReq reserve;
    reserve.set_cr_id(room);
    reserve.mutable_hom_pos()->set_pos_x(60);
    EXPECT_THROW(Await(mover.RoadMap().ReserveChatRoom(reserve).Response()), RpcError);
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Park::ParkSeat* seat = Sandbox::Park::FindRoom(context, room)->SeatOf(mover.mid);
        ASSERT_TRUE(seat);
        EXPECT_FALSE(seat->keptUntil) << "no place kept";
    });
    moverHears.call->Cancel();
    heard.call->Cancel();
}

TEST_F(ParkChatServerTest, APlaceKeptForDressingUpShowsDollsToNewcomersUntilThePlayerSitsDownAgain)
{
    Visitor& dresser = SignIn();
    Visitor& newcomer = SignIn();
    const std::string room = EnterGate(dresser).cr_id();
    ::roadmap::ReserveChatRoomReq reserve;
    reserve.set_cr_id(room);
    reserve.mutable_hom_pos()->set_pos_x(30);
    const auto dolls = *Await(dresser.RoadMap().ReserveChatRoom(reserve).Response());
    EXPECT_GE(dolls.dummy_doll_id_hom(), 1);
    EXPECT_GE(dolls.dummy_doll_id_pomlet(), 1);
    const auto seen = EnterGate(newcomer);
    ASSERT_EQ(seen.cr_id(), room);
    EXPECT_EQ(seen.area_state().entrylist_size(), 2);
    EXPECT_NE(seen.area_state().entrylist(0).additinal_json().find(dresser.mycode), std::string::npos);

    ::roadmap::GateInfoReq back;
    back.set_cr_id(room);
    EXPECT_EQ(Await(dresser.RoadMap().GetJoinGateInfo(back).Response())->cr_id(), room) << "the kept seat";
    EXPECT_EQ(EnterGate(newcomer).area_state().entrylist_size(), 0) << "no doll for a player who is back";

    // A place kept for longer than half an hour is given up, dolls and all.
    Await(dresser.RoadMap().ReserveChatRoom(reserve).Response());
    sandbox.AdvanceClock(std::chrono::minutes(31));
    Visitor& later = SignIn();
    const auto found = EnterGate(later);
    EXPECT_EQ(found.area_state().entrylist_size(), 0);
    sandbox.Edit([&](Sandbox::Context& context) { EXPECT_FALSE(Sandbox::Park::RoomOf(context, dresser.mid)); });
}

TEST_F(ParkChatServerTest, APlaceKeptForDressingUpThatTheStoreFailsToSaveIsNeitherKeptNorShown)
{
    Visitor& dresser = SignIn();
    const std::string room = EnterGate(dresser).cr_id();
    ::roadmap::ReserveChatRoomReq reserve;
    reserve.set_cr_id(room);
    sandbox.FailWrites();
    EXPECT_THROW(Await(dresser.RoadMap().ReserveChatRoom(reserve).Response()), RpcError);
    sandbox.Edit([&](Sandbox::Context& context) {
        const Sandbox::Park::ParkRoom* seated = Sandbox::Park::FindRoom(context, room);
        ASSERT_TRUE(seated && seated->SeatOf(dresser.mid));
        EXPECT_FALSE(seated->SeatOf(dresser.mid)->keptUntil);
        EXPECT_TRUE(seated->state.empty()) << "no doll stands for a place that was not kept";
    });
}

// Whoever stayed in the room saw the dresser's dolls fall in with the goodbye, and is told once when the place goes,
// however it goes, as a newcomer finds the room without them. A place that lapses goes on the server's clock, with
// nobody doing anything in the park meanwhile.
TEST_F(ParkChatServerTest, APlaceKeptForDressingUpThatIsGivenUpIsToldToTheRoomOnce)
{
    enum class Way { Lapsed, SatElsewhere, LeftThePark };
    for (const Way way : {Way::Lapsed, Way::SatElsewhere, Way::LeftThePark}) {
        SCOPED_TRACE(static_cast<int>(way));
        Visitor& listener = SignIn();
        Visitor& dresser = SignIn();
        const std::string room = EnterGateTogether(listener, dresser);
        const auto [heard, dressing] = JoinInTurn(room, listener, dresser);
        ASSERT_EQ(NextOf(heard, "/jin")->my_cd(), dresser.mycode);
        ::roadmap::ReserveChatRoomReq reserve;
        reserve.set_cr_id(room);
        const auto dolls = *Await(dresser.RoadMap().ReserveChatRoom(reserve).Response());
        const auto sending = dresser.Sending();
        // The goodbye leaves the dolls that the server gave, whichever it names.
        Await(sending.Write(Said(room, "/out", R"({"key_delete":false})", {9, 9})));
        ASSERT_EQ(FirstLeaveOf(heard, dresser.mycode), "/out " + std::to_string(dolls.dummy_doll_id_hom()) + " " +
                                                           std::to_string(dolls.dummy_doll_id_pomlet()));
        switch (way) {
        case Way::Lapsed:
            sandbox.AdvanceClock(std::chrono::minutes(31));
            break;
        case Way::SatElsewhere: {
            ::roadmap::WalkReq walk;
            walk.set_gt_id("GATE_001");
            walk.set_mv_ty("fwd");
            Await(dresser.RoadMap().GoForWalk(walk).Response());
            break;
        }
        case Way::LeftThePark:
            Await(dresser.RoadMap().ExitChat({}).Response());
            break;
        }
        EXPECT_EQ(FirstLeaveOf(heard, dresser.mycode), "/exit -1 -1");
        EXPECT_THAT(HeardOfUntilMarker(listener, heard, room, dresser.mycode), testing::IsEmpty());
        const auto found = EnterGate(SignIn());
        ASSERT_EQ(found.cr_id(), room);
        EXPECT_EQ(found.area_state().entrylist_size(), 0);
        sending.call->Cancel();
        dressing.call->Cancel();
        heard.call->Cancel();
        Await(listener.RoadMap().ExitChat({}).Response());
    }
}

// A player given the room's list, as on coming in or finding the room again, joins its stream a moment later: whoever
// went in between is told to that join's stream, once, and to nobody else again.
TEST_F(ParkChatServerTest, AGoodbyeBetweenTheListAndTheJoinReachesTheJoiner)
{
    Visitor& staying = SignIn();
    Visitor& leaving = SignIn();
    Visitor& dressing = SignIn();
    Visitor& late = SignIn();
    const std::string room = EnterGateTogether(staying, leaving, dressing);
    const auto [heard, left, dressed] = JoinInTurn(room, staying, leaving, dressing);
    ASSERT_EQ(EnterGate(late).cr_id(), room);

    left.call->Cancel();
    ASSERT_EQ(FirstLeaveOf(heard, leaving.mycode), "/exit -1 -1");
    ::roadmap::ReserveChatRoomReq reserve;
    reserve.set_cr_id(room);
    const auto dolls = *Await(dressing.RoadMap().ReserveChatRoom(reserve).Response());
    const auto sending = dressing.Sending();
    Await(sending.Write(
        Said(room, "/out", R"({"key_delete":false})", {dolls.dummy_doll_id_hom(), dolls.dummy_doll_id_pomlet()})));
    ASSERT_EQ(FirstLeaveOf(heard, dressing.mycode).substr(0, 4), "/out");

    const Hearing joined = HeardArriving(room, late);
    EXPECT_EQ(FirstLeaveOf(joined, leaving.mycode), "/exit -1 -1");
    EXPECT_EQ(FirstLeaveOf(joined, dressing.mycode),
              "/out " + std::to_string(dolls.dummy_doll_id_hom()) + " " + std::to_string(dolls.dummy_doll_id_pomlet()));
    EXPECT_THAT(HeardOfUntilMarker(late, joined, room, leaving.mycode), testing::IsEmpty());
    EXPECT_THAT(HeardOfUntilMarker(staying, heard, room, leaving.mycode), testing::IsEmpty()) << "told once";
    const Hearing again = HeardArriving(room, late);
    EXPECT_THAT(HeardOfUntilMarker(late, again, room, leaving.mycode), testing::IsEmpty()) << "a later join hears none";
    for (const Hearing* stream : {&heard, &dressed, &joined, &again})
        stream->call->Cancel();
    sending.call->Cancel();
}

TEST_F(ParkChatServerTest, OnlyAPlayerSeatedInARoomHearsIt)
{
    Visitor& player = SignIn();
    Visitor& stranger = SignIn();
    const std::string room = EnterGate(player).cr_id();
    EXPECT_THROW(NextOf(stranger.Join(room), "/jin"), RpcError);
    stranger.mycode = player.mycode;
    EXPECT_THROW(NextOf(stranger.Join(room), "/jin"), RpcError) << "nor under another player's code";
}

TEST_F(ParkChatServerTest, EachWayOfLeavingEndsThatSeatAloneAndTellsItsRoomOnce)
{
    enum class Way { Walk, Goodbye, StreamEnd, LeavePark };
    for (const auto& [way, told] :
         {std::pair{Way::Walk, "/exit -1 -1"}, std::pair{Way::Goodbye, "/out -1 -1"},
          std::pair{Way::StreamEnd, "/exit -1 -1"}, std::pair{Way::LeavePark, "/exit -1 -1"}}) {
        SCOPED_TRACE(static_cast<int>(way));
        Visitor& listener = SignIn();
        Visitor& leaver = SignIn();
        const std::string room = EnterGateTogether(listener, leaver);
        const auto [heard, left] = JoinInTurn(room, listener, leaver);
        ASSERT_EQ(NextOf(heard, "/jin")->my_cd(), leaver.mycode);
        const auto sending = leaver.Sending();
        std::string newRoom;
        switch (way) {
        case Way::Walk: {
            ::roadmap::WalkReq walk;
            walk.set_gt_id("GATE_001");
            walk.set_mv_ty("fwd");
            newRoom = Await(leaver.RoadMap().GoForWalk(walk).Response())->cr_id();
            break;
        }
        case Way::Goodbye:
            // Dolls that the server keeps no place for are not passed on.
            Await(sending.Write(Said(room, "/out", R"({"key_delete":true})", {2, 3})));
            break;
        case Way::StreamEnd:
            left.call->Cancel();
            break;
        case Way::LeavePark:
            Await(leaver.RoadMap().ExitChat({}).Response());
            break;
        }
        EXPECT_EQ(FirstLeaveOf(heard, leaver.mycode), told);
        if (way != Way::StreamEnd)
            EXPECT_TRUE(Ends(left)) << "the stream of a seat that is no more hears the room no more";
        // A goodbye that comes late, after the move, is not heard again.
        Await(sending.Write(Said(room, "/out", R"({"key_delete":true})", {-1, -1})));
        EXPECT_THAT(HeardOfUntilMarker(listener, heard, room, leaver.mycode), testing::IsEmpty());

        Visitor& newcomer = SignIn();
        const auto gate = EnterGate(newcomer);
        ASSERT_EQ(gate.cr_id(), room);
        for (const auto& user : gate.usr_list())
            EXPECT_NE(user.my_cd(), leaver.mycode) << "who went is listed to nobody";
        if (way == Way::Walk) {
            // The seat that the player moved to is its own: the old one's end leaves it alone.
            ::chatstream::JoinChatRoomReq join;
            join.set_cr_id(newRoom);
            join.set_cr_ty("ar");
            join.set_my_cd(leaver.mycode);
            const auto there = ::chatstream::ChatStreamClient(leaver.invoker).JoinChatRoom(join);
            EXPECT_EQ(NextOf(there, "/jin")->my_cd(), leaver.mycode);
            there.call->Cancel();
        }
        sending.call->Cancel();
        heard.call->Cancel();
    }
}

TEST_F(ParkChatServerTest, ALineThatTheRoomCannotTakeIsRefusedToItsSpeakerAndNeitherRelayedNorLogged)
{
    Visitor& listener = SignIn();
    Visitor& speaker = SignIn();
    Visitor& stranger = SignIn();
    const std::string room = EnterGateTogether(listener, speaker);
    const auto [heard] = JoinInTurn(room, listener);
    EXPECT_EQ(RefusalOfLine(speaker, Said(room, "/cht", "hello", {0})), "NotJoined") << "seated, but deaf to the room";
    EXPECT_EQ(RefusalOfLine(stranger, Said(room, "/cht", "hello", {0})), "NotSeated");
    const auto [listening] = JoinInTurn(room, speaker);
    EXPECT_EQ(RefusalOfLine(speaker, Said(room + "0", "/cht", "hello", {0})), "NotSeated") << "in another room";

    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと";
    const std::string spaced = "a b c d e f g h i j k l m n o p q r s t";
    struct Line {
        std::string text;
        int reply;
        /// The code of its refusal; 0 for a line the room takes.
        int refused;
    };
    constexpr int TooLong = 90006;
    constexpr int Blank = 90007;
    for (const Line& line : {Line{twenty, 0, 0}, Line{twenty + "な", 0, TooLong}, Line{spaced, 0, 0},
                             Line{twenty + "," + listener.mycode, 1, 0}, Line{std::string(100'000, 'a'), 0, TooLong},
                             Line{std::string(2'000, ' ') + "hi", 0, TooLong}, Line{" \t\n　", 0, Blank},
                             Line{"," + listener.mycode, 1, Blank}}) {
        EXPECT_EQ(RefusalOfLine(speaker, Said(room, "/cht", line.text, {line.reply})), "none")
            << line.text.substr(0, 40);
        // The speaker hears its refusal at once on the room's stream.
        if (line.refused != 0) {
            const auto refusal = NextOf(listening, "/sys");
            ASSERT_TRUE(refusal) << line.text.substr(0, 40);
            EXPECT_EQ(refusal->act_p(0), line.refused);
        }
    }

    EXPECT_THAT(
        HeardOfUntilMarker(listener, heard, room, speaker.mycode),
        testing::ElementsAre("/jin", "/cht " + twenty, "/cht " + spaced, "/cht " + twenty + "," + listener.mycode));
    std::vector<::chatlog::CommentInfo> log;
    sandbox.Edit([&](Sandbox::Context& context) { log = Sandbox::ChatRoomLog(context, room).Comments(); });
    std::vector<std::string> said;
    for (const auto& comment : log)
        if (comment.user_info().mycode() == speaker.mycode)
            said.push_back(comment.message());
    EXPECT_THAT(said, testing::ElementsAre(twenty, spaced, twenty));
    listening.call->Cancel();
    heard.call->Cancel();
}

// The game keeps its stream of lines open for the whole stay in a room: a line that the room does not take, too long
// or no UTF-8 at all, is told to its speaker at once, while the stream is still open, and the lines behind it are said.
TEST_F(ParkChatServerTest, ALineTheRoomDoesNotTakeIsToldToItsSpeakerAtOnceAndTheLinesBehindItAreSaid)
{
    struct Refused {
        std::string line;
        int code;
    };
    for (const Refused& refused : {Refused{std::string(100, 'a'), 90006}, Refused{"\xFF\xFEhi\xC3", 90001}}) {
        SCOPED_TRACE(refused.code);
        Visitor& listener = SignIn();
        Visitor& speaker = SignIn();
        const std::string room = EnterGateTogether(listener, speaker);
        const auto [heard, listening] = JoinInTurn(room, listener, speaker);

        const auto sending = speaker.Sending();
        Await(sending.Write(Said(room, "/cht", "before", {0})));
        Await(sending.Write(Said(room, "/cht", refused.line, {0})));
        const auto refusal = NextOf(listening, "/sys");
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->act_p(0), refused.code);
        EXPECT_EQ(refusal->my_cd(), speaker.mycode);
        Await(sending.Write(Said(room, "/cht", "after", {0})));
        Await(sending.CompleteRequests());
        EXPECT_TRUE(Await(sending.Response())->result()) << "nothing is left to tell at its end";
        EXPECT_THAT(HeardOfUntilMarker(listener, heard, room, speaker.mycode),
                    testing::ElementsAre("/jin", "/cht before", "/cht after"));
        listening.call->Cancel();
        heard.call->Cancel();
    }
}

// A write on a stream is over once the line is on its way: a test that is to find what the line did waits until the
// server counts it handled, whether the room took it, refused it, or ended the stream over it.
TEST_F(ParkChatServerTest, EachLineIsCountedHandledOnceTheServerIsThroughWithIt)
{
    Visitor& speaker = SignIn();
    Visitor& stranger = SignIn();
    const std::string room = EnterGateTogether(speaker);
    const auto [listening] = JoinInTurn(room, speaker);
    const auto& method = ::chatstream::ChatStream::SendMessage;
    const auto sending = speaker.Sending();

    Await(sending.Write(Said(room, "/cht", "hello", {0})));
    ASSERT_TRUE(sandbox.AwaitHandled(method, speaker.mid, 1));
    std::vector<::chatlog::CommentInfo> log;
    sandbox.Edit([&](Sandbox::Context& context) { log = Sandbox::ChatRoomLog(context, room).Comments(); });
    ASSERT_FALSE(log.empty()) << "counted before it was kept";
    EXPECT_EQ(log.back().message(), "hello");

    Await(sending.Write(Said(room, "/cht", std::string(100, 'a'), {0})));
    EXPECT_TRUE(sandbox.AwaitHandled(method, speaker.mid, 2)) << "a line that the room refuses";
    EXPECT_EQ(RefusalOfLine(stranger, Said(room, "/cht", "hello", {0})), "NotSeated");
    EXPECT_TRUE(sandbox.AwaitHandled(method, stranger.mid, 1)) << "a line that ends its stream";
    EXPECT_EQ(sandbox.Handled(method, speaker.mid), 2) << "each player's own";
    sending.call->Cancel();
    listening.call->Cancel();
}

TEST_F(ParkChatServerTest, ANewerJoinOrARefreshTakesTheSeatsStreamOverAndTheOlderStreamsEndSaysNothing)
{
    Visitor& listener = SignIn();
    Visitor& player = SignIn();
    const std::string room = EnterGateTogether(listener, player);
    const auto [heard, first] = JoinInTurn(room, listener, player);
    const auto second = player.Join(room);
    NextOf(second, "/jin");
    EXPECT_TRUE(Ends(first)) << "one stream a seat";

    // A client whose streams broke finds its room again: the broken stream's end, whenever it comes, is no leave.
    ::roadmap::RefreshChatRoomReq refresh;
    refresh.set_cr_id(room);
    EXPECT_EQ(Await(player.RoadMap().RefreshCurrentRoomInfo(refresh).Response())->usr_list(0).my_cd(), player.mycode);
    second.call->Cancel();
    const auto third = player.Join(room);
    NextOf(third, "/jin");
    EXPECT_THAT(HeardOfUntilMarker(listener, heard, room, player.mycode), testing::Each(testing::Eq("/jin")));

    third.call->Cancel();
    EXPECT_EQ(FirstLeaveOf(heard, player.mycode), "/exit -1 -1");
    heard.call->Cancel();
}

// A game that starts anew sits down in the gate where the player sits already, while the stream of its last start
// still stands on a connection that breaks only now: the end of that stream is no leave of the seat taken again.
TEST_F(ParkChatServerTest, AStreamThatEndsAfterThePlayerSatDownAgainLeavesTheSeatTakenAgain)
{
    Visitor& listener = SignIn();
    Visitor& player = SignIn();
    const std::string room = EnterGateTogether(listener, player);
    const auto [heard, earlier] = JoinInTurn(room, listener, player);

    // The game started anew speaks over a connection of its own: breaking the old one, which the earlier stream
    // stands on, leaves the new game's calls alone, where a call of its own on the broken connection would fail.
    player.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
    ASSERT_EQ(EnterGate(player).cr_id(), room);
    earlier.call->Cancel();
    // Until the server has finished with the earlier stream.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, player.mid) > 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const auto again = player.Join(room);
    ASSERT_TRUE(NextOf(again, "/jin")) << "the seat taken again is joined";
    EXPECT_THAT(HeardOfUntilMarker(listener, heard, room, player.mycode), testing::Each(testing::Eq("/jin")));
    again.call->Cancel();
    heard.call->Cancel();
}

TEST_F(ParkChatServerTest, TheMassFieldSeatsACrowdInOneRoomAndGivesEachTheLowestFreeSlot)
{
    ::roadmap::ChangeChatRoomReq field;
    field.set_ar_id("AREA_001_M");
    std::vector<::roadmap::WalkRes> entered;
    entered.reserve(22);
    for (int i = 0; i < 22; ++i)
        entered.push_back(*Await(SignIn().RoadMap().DirectJoinChatRoom(field).Response()));
    // More than an ordinary room holds, all in one: a crowd meets there.
    for (const auto& reply : entered) {
        EXPECT_EQ(reply.cr_id(), entered.front().cr_id());
        EXPECT_EQ(reply.ar_id(), "AREA_001_M");
    }
    // The meadow folk sat down first, in the lowest slots.
    const int seated = entered.front().mass_field_hom_index();
    EXPECT_GT(seated, 0);
    EXPECT_EQ(entered.front().usr_list_size(), seated + 1);
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(entered[i].mass_field_hom_index(), seated + i) << "the first fill the slots, the rest come after";

    // The slot of one who leaves is the next newcomer's; a refresh keeps the own one.
    Visitor& leaving = *visitors[3];
    Await(leaving.RoadMap().ExitChat({}).Response());
    EXPECT_EQ(Await(SignIn().RoadMap().DirectJoinChatRoom(field).Response())->mass_field_hom_index(), seated + 3);
    ::roadmap::RefreshChatRoomReq refresh;
    refresh.set_cr_id(entered.front().cr_id());
    EXPECT_EQ(Await(visitors[5]->RoadMap().RefreshCurrentRoomInfo(refresh).Response())->mass_field_hom_index(),
              seated + 5);

    // An ordinary area gives no slot.
    ::roadmap::ChangeChatRoomReq lane;
    lane.set_ar_id("AREA_001_02");
    EXPECT_EQ(Await(SignIn().RoadMap().DirectJoinChatRoom(lane).Response())->mass_field_hom_index(), 0);
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

/// The members' club's areas in the park's chat server.
class ParkClubServerTest : public ParkChatServerTest {
protected:
    /// The refusal's code of a direct join of that area, or "joined".
    std::string DirectJoinRefusal(Visitor& visitor, const std::string& areaId)
    {
        ::roadmap::ChangeChatRoomReq request;
        request.set_ar_id(areaId);
        try {
            Await(visitor.RoadMap().DirectJoinChatRoom(request).Response());
        } catch (const RpcError& error) {
            return GrpcClientException(error).StatusMessage();
        }
        return "joined";
    }
};

TEST_F(ParkClubServerTest, TheClubsAreasSeatMembersOnlyHoweverTheyAreAskedFor)
{
    Visitor& player = SignIn();
    // The way to the club is open to everyone; the club itself is not, whether asked for directly or walked into.
    EXPECT_EQ(DirectJoinRefusal(player, "PARK_003"), "joined");
    EXPECT_EQ(DirectJoinRefusal(player, "VOX_001"), "VoxMembershipExpired");
    EXPECT_EQ(DirectJoinRefusal(player, "VOX_006"), "VoxMembershipExpired");

    const auto membership = [&](std::int64_t expiresAt) {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::Player(context, player.mid).State<stored::Profile>().set_club_expires_at(expiresAt);
        });
    };
    membership(sandbox.Now() + 60'000);
    EXPECT_EQ(DirectJoinRefusal(player, "VOX_001"), "joined");
    // A membership that has run out by the server's clock keeps the player out again.
    sandbox.AdvanceClock(std::chrono::minutes(2));
    EXPECT_EQ(DirectJoinRefusal(player, "VOX_002"), "VoxMembershipExpired");

    sandbox.OpenClubMembers(true);
    Visitor& member = SignIn();
    EXPECT_EQ(DirectJoinRefusal(member, "VOX_006"), "joined") << "a sample member of the club";

    // Nor does a refresh of a club room that the outsider does not sit in seat it there.
    ::roadmap::RefreshChatRoomReq refresh;
    ::roadmap::ChangeChatRoomReq club;
    club.set_ar_id("VOX_006");
    refresh.set_cr_id(Await(member.RoadMap().DirectJoinChatRoom(club).Response())->cr_id());
    try {
        Await(player.RoadMap().RefreshCurrentRoomInfo(refresh).Response());
        ADD_FAILURE() << "an outsider sat down in the club";
    } catch (const RpcError& error) {
        EXPECT_EQ(GrpcClientException(error).StatusMessage(), "VoxMembershipExpired");
    }
    EXPECT_EQ(Await(member.RoadMap().RefreshCurrentRoomInfo(refresh).Response())->usr_list_size(), 1);
}

} // namespace
} // namespace Verant::Pomlet
