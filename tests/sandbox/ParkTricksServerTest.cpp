#include "engine/net/RpcError.h"
#include "plump/plump.client.h"
#include "sandbox/services/ChatRoomLog.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/ParkTricks.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/PlumpRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/plump.pb.h"
#include "support/Said.h"
#include "support/game/ParkServerTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <random>

namespace Verant::Pomlet {
namespace {

using Caster = ParkVisitor;

class ParkTricksServerTest : public ParkServerTest {
protected:
    std::int64_t Dd(const Caster& caster)
    {
        stored::Wallet wallet;
        sandbox.Edit(
            [&](Sandbox::Context& context) { wallet = Sandbox::Player(context, caster.mid).State<stored::Wallet>(); });
        return wallet.free_dd() + wallet.paid_dd();
    }

    void SetDd(const Caster& caster, std::int64_t dd)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            auto& wallet = Sandbox::Player(context, caster.mid).State<stored::Wallet>();
            wallet.set_free_dd(dd);
            wallet.set_paid_dd(0);
        });
    }

    /// Lets the caster cast the secret room's key, which its level teaches.
    void TeachKeys(const Caster& caster)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::Player(context, caster.mid).State<stored::Profile>().mutable_level()->set_level(10);
        });
    }

    /// Says one line on a send stream of its own: whether the server took it.
    bool SayAlone(Caster& speaker, const ::chatstream::SendMessageStream& line)
    {
        const auto sending = speaker.Sending();
        try {
            Await(sending.Write(line));
        } catch (const RpcError&) {
            return false;
        }
        return Answered(sending);
    }

    /// Ends what a send stream says and waits for its answer: whether the server took its lines, which it did not
    /// when the stream ended with an error, as a write that the store fails ends it.
    bool Answered(const auto& sending)
    {
        try {
            Await(sending.CompleteRequests());
            return Await(sending.Response())->result();
        } catch (const RpcError&) {
            return false;
        }
    }

    /// The values that a cast left, as a listener heard them.
    static nlohmann::json BagOf(const ::chatstream::ReceiveMessageStream& cast)
    {
        return nlohmann::json::parse(nlohmann::json::parse(cast.act_m())["adt"].get<std::string>());
    }

    /// Whether the server seats the player in a room of the park.
    bool Seated(const Caster& player)
    {
        bool seated = false;
        sandbox.Edit(
            [&](Sandbox::Context& context) { seated = Sandbox::Park::RoomOf(context, player.mid) != nullptr; });
        return seated;
    }

    /// The caster puts a key to the secret area down: gives what the cast left as `hears` heard it.
    nlohmann::json PutKey(const auto& sending, const std::string& room, const auto& hears)
    {
        const nlohmann::ordered_json key{
            {"ar_id", "AREA_001_S"}, {"position", {{"x", 1}, {"y", 1}, {"z", 0}}}, {"abt", "key"}};
        Await(sending.Write(Said(room, "/ht", Trick("trick-key", key))));
        const auto cast = NextOf(hears, "/ht");
        return cast ? BagOf(*cast) : nlohmann::json::object();
    }
};

TEST_F(ParkTricksServerTest, ACastIsTheCastersOnlyForASpellItKnowsAndAMembersFirstSpellWaitsForMembers)
{
    Caster& caster = SignIn();
    const std::string room = EnterGate(caster).cr_id();
    const auto [heard] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();

    // A spell the player has not learnt, and a trick no master knows, are refused to the caster alone.
    Await(sending.Write(Said(room, "/ht", Trick("trick-ghost", {}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    Await(sending.Write(Said(room, "/ht", Trick("made-up", {}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    Await(sending.Write(Said(room, "/ht", Trick("trick-vox-star", {}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), 90004);

    // A known spell is relayed, as the caster's, whatever the message said of the ids of what it leaves.
    Await(sending.Write(Said(room, "/ht", Trick("trick-balloon", {{"command", "ふわふわ"}, {"entry_id", "mine"}}))));
    const auto cast = NextOf(heard, "/ht");
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->my_cd(), caster.mycode);
    EXPECT_EQ(cast->act_m().find("mine"), std::string::npos);

    // A cast acts through the caster's own creature, never through another player's.
    Caster& other = SignIn();
    const auto mainCreature = [&](const Caster& owner) {
        std::string uid;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& pomlet : Sandbox::Player(context, owner.mid).State<stored::Creatures>().pomlets())
                if (pomlet.member_status() == ::pomlet_enum::MAIN_POMLET)
                    uid = pomlet.pomlet_uid();
        });
        return nlohmann::ordered_json{{"myc", owner.mycode}, {"uid", uid}};
    };
    for (const auto& [creature, taken] :
         {std::pair{mainCreature(caster), true}, std::pair{mainCreature(other), false},
          std::pair{nlohmann::ordered_json{{"myc", caster.mycode}, {"uid", mainCreature(other)["uid"]}}, false}}) {
        nlohmann::ordered_json gas = nlohmann::ordered_json::parse(Trick("trick-gas", {}));
        gas["sll"] = nlohmann::ordered_json::array({creature});
        Await(sending.Write(Said(room, "/ht", gas.dump())));
        EXPECT_TRUE(NextOf(heard, taken ? "/ht" : "/sys")) << creature.dump();
    }

    // A figure brought back to its usual size, as the game does for everybody, needs no trick learnt; a growth does.
    Await(sending.Write(Said(room, "/ht", Trick("HT-big-BASIC", {{"creatureScale", "Default"}}))));
    EXPECT_TRUE(NextOf(heard, "/ht"));
    Await(sending.Write(Said(room, "/ht", Trick("HT-big-BASIC", {{"creatureScale", "Big"}}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    sending.call->Cancel();
}

// The room's log keeps a record of each trick cast there, as its caster's, in the words of its spell: not of a cast
// that was refused, nor of the size reset that the game sends for everybody.
TEST_F(ParkTricksServerTest, ACastIsRecordedInTheRoomsLogInTheWordsOfItsSpell)
{
    Caster& caster = SignIn();
    const std::string room = EnterGate(caster).cr_id();
    const auto [heard] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    Await(sending.Write(Said(room, "/ht", Trick("trick-ghost", {}))));
    ASSERT_TRUE(NextOf(heard, "/sys"));
    Await(sending.Write(Said(room, "/ht", Trick("HT-big-BASIC", {{"creatureScale", "Default"}}))));
    ASSERT_TRUE(NextOf(heard, "/ht"));
    Await(sending.Write(Said(room, "/ht", Trick("trick-balloon", {{"command", "ふわふわ"}}))));
    ASSERT_TRUE(NextOf(heard, "/ht"));

    std::vector<::chatlog::CommentInfo> tricks;
    sandbox.Edit([&](Sandbox::Context& context) {
        for (const auto& comment : Sandbox::ChatRoomLog(context, room).Comments())
            if (comment.comment_type() == ::chat_gen1_enum::CHAT_LOG_COMMENT_TYPE_HOM_TRICK &&
                comment.user_info().mycode() == caster.mycode)
                tricks.push_back(comment);
    });
    ASSERT_EQ(tricks.size(), 1U);
    EXPECT_EQ(tricks[0].message(), "{{ふわふわ|Float|飄飄}}") << "read in each reader's language";
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, DroppingsCostTheCasterAndAPickUpPaysWhatLiesThereOnce)
{
    Caster& caster = SignIn();
    Caster& picker = SignIn();
    const std::string room = EnterGateTogether(caster, picker);
    const auto [casterHears, pickerHears] = JoinInTurn(room, caster, picker);
    const auto casting = caster.Sending();
    const auto picking = picker.Sending();
    SetDd(caster, 60);
    SetDd(picker, 0);
    const nlohmann::ordered_json pile{{"qty", 50}, {"position", {{"x", 3}, {"y", 4}, {"z", 0}}}, {"abt", "verera"}};

    Await(casting.Write(Said(room, "/ht", Trick("trick-verera", pile))));
    const auto dropped = NextOf(pickerHears, "/ht");
    ASSERT_TRUE(dropped);
    const auto bag = nlohmann::json::parse(nlohmann::json::parse(dropped->act_m())["adt"].get<std::string>());
    const std::string entryId = bag.value("entry_id", "");
    EXPECT_FALSE(entryId.empty()) << "the server names the pile";
    EXPECT_EQ(Dd(caster), 10);
    // A balance that does not cover the amount is refused with the droppings' own code, and costs nothing.
    Await(casting.Write(Said(room, "/ht", Trick("trick-verera", pile))));
    EXPECT_EQ(NextOf(casterHears, "/sys")->act_p(0), 90003);
    EXPECT_EQ(Dd(caster), 10);

    // The picker claims a thousand; the pile holds fifty, and is paid once.
    Await(picking.Write(Said(room, "/obj_pu", entryId, {1000})));
    EXPECT_EQ(NextOf(pickerHears, "/obj_pu")->act_p(0), 50);
    Await(picking.Write(Said(room, "/obj_pu", entryId, {1000})));
    EXPECT_EQ(NextOf(pickerHears, "/sys")->act_p(0), 90002);
    EXPECT_EQ(Dd(picker), 50);
    casting.call->Cancel();
    picking.call->Cancel();
}

// A store that fails to save a cast or a pick-up leaves the room as it was with the wallets: no pile lies that nobody
// paid for, and none goes that nobody was paid for.
TEST_F(ParkTricksServerTest, ACastOrAPickUpThatTheStoreFailsToSaveLeavesTheRoomAndTheWalletsAsTheyWere)
{
    Caster& caster = SignIn();
    Caster& picker = SignIn();
    const std::string room = EnterGateTogether(caster, picker);
    const auto [casterHears, pickerHears] = JoinInTurn(room, caster, picker);
    SetDd(caster, 60);
    SetDd(picker, 0);
    const auto piles = [&] {
        std::vector<std::string> ids;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& entry : Sandbox::Park::FindRoom(context, room)->state)
                ids.push_back(entry.entry_id());
        });
        return ids;
    };
    const nlohmann::ordered_json pile{{"qty", 50}, {"position", {{"x", 3}, {"y", 4}, {"z", 0}}}, {"abt", "verera"}};
    const auto cast = Said(room, "/ht", Trick("trick-verera", pile));

    sandbox.FailWrites();
    EXPECT_FALSE(SayAlone(caster, cast));
    EXPECT_EQ(Dd(caster), 60);
    EXPECT_TRUE(piles().empty()) << "no pile lies that the caster did not pay for";

    ASSERT_TRUE(SayAlone(caster, cast));
    const auto dropped = NextOf(pickerHears, "/ht");
    ASSERT_TRUE(dropped);
    const std::string entryId = BagOf(*dropped).value("entry_id", "");
    EXPECT_EQ(piles(), std::vector<std::string>{entryId});
    EXPECT_EQ(Dd(caster), 10);

    sandbox.FailWrites();
    EXPECT_FALSE(SayAlone(picker, Said(room, "/obj_pu", entryId, {50})));
    EXPECT_EQ(Dd(picker), 0);
    EXPECT_EQ(piles(), std::vector<std::string>{entryId}) << "the pile that nobody was paid for still lies";
    ASSERT_TRUE(SayAlone(picker, Said(room, "/obj_pu", entryId, {50})));
    EXPECT_EQ(NextOf(pickerHears, "/obj_pu")->act_p(0), 50) << "the room hears only the pick-up that was saved";
    EXPECT_EQ(Dd(picker), 50);
    EXPECT_TRUE(piles().empty());
}

// The room hears a line or a key only once what it changed is saved: a failed save leaves no key lying and tells
// nobody a line that the log does not hold.
TEST_F(ParkTricksServerTest, WhatTheStoreFailsToSaveIsNeitherToldToTheRoomNorLeftInIt)
{
    Caster& speaker = SignIn();
    Caster& listener = SignIn();
    TeachKeys(speaker);
    const std::string room = EnterGateTogether(speaker, listener);
    const auto [speakerHears, heard] = JoinInTurn(room, speaker, listener);
    const nlohmann::ordered_json key{
        {"ar_id", "AREA_001_S"}, {"position", {{"x", 1}, {"y", 1}, {"z", 0}}}, {"abt", "key"}};

    sandbox.FailWrites();
    EXPECT_FALSE(SayAlone(speaker, Said(room, "/cht", "lost")));
    sandbox.FailWrites();
    EXPECT_FALSE(SayAlone(speaker, Said(room, "/ht", Trick("trick-key", key))));
    std::size_t lying = 1;
    sandbox.Edit([&](Sandbox::Context& context) { lying = Sandbox::Park::FindRoom(context, room)->state.size(); });
    EXPECT_EQ(lying, 0U) << "no key lies from a cast that failed";
    sandbox.FailWrites();
    EXPECT_FALSE(SayAlone(speaker, Said(room, "/ht", Trick("trick-time", {{"time", 30}}))));
    ::roadmap::StateInfoReq look;
    look.set_cr_id(room);
    EXPECT_EQ(Await(speaker.RoadMap().GetStateInfo(look).Response())->spot_state().entrylist_size(), 0)
        << "no room-wide trick runs from a cast that failed";

    ASSERT_TRUE(SayAlone(speaker, Said(room, "/cht", "kept")));
    ASSERT_TRUE(SayAlone(speaker, Said(room, "/ht", Trick("trick-key", key))));
    const auto first = Await(heard.Next());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->act_m(), "kept") << "the line that failed reached nobody";
    const auto cast = NextOf(heard, "/ht");
    ASSERT_TRUE(cast);
    std::vector<std::string> ids;
    sandbox.Edit([&](Sandbox::Context& context) {
        for (const auto& entry : Sandbox::Park::FindRoom(context, room)->state)
            ids.push_back(entry.entry_id());
    });
    EXPECT_EQ(ids, std::vector<std::string>{BagOf(*cast).value("entry_id", "")});
}

TEST_F(ParkTricksServerTest, ThePetsDroppingsThatTheStoreFailsToCountAreToldOnlyOnceTheyAre)
{
    Caster& speaker = SignIn();
    Caster& listener = SignIn();
    const std::string room = EnterGateTogether(speaker, listener);
    const auto [speakerHears, heard] = JoinInTurn(room, speaker, listener);
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::Player(context, speaker.mid).State<stored::PlumpVisit>().set_droppings_untold(1);
    });

    sandbox.FailWrites();
    EXPECT_FALSE(SayAlone(speaker, Said(room, "/pp_poop", "", {1})));
    ASSERT_TRUE(SayAlone(speaker, Said(room, "/pp_poop", "", {1})));
    ASSERT_TRUE(SayAlone(speaker, Said(room, "/pp_poop", "", {1})));
    ASSERT_TRUE(SayAlone(speaker, Said(room, "/mov", "pmt", {1, 1, 0})));
    // In the order said: one tap's droppings, told once, and then the walk.
    const auto first = Await(heard.Next());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->act(), "/pp_poop");
    const auto second = Await(heard.Next());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->act(), "/mov");
}

TEST_F(ParkTricksServerTest, AKeyGoneWithItsEmptiedRoomLeadsNobodyIn)
{
    Caster& caster = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGate(caster).cr_id();
    const auto [casterHears] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    const std::string secretRoom = PutKey(sending, room, casterHears).value("cr_id", "");
    ASSERT_FALSE(secretRoom.empty());
    sending.call->Cancel();

    // The caster's stream breaks without a goodbye and the caster does not come back: the gate's room goes with its
    // last seat once the key has stopped waiting, and the key with it.
    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, caster.mid);
    RunUntil([&] { return !Seated(caster); }, "the break heard");
    sandbox.AdvanceClock(std::chrono::milliseconds(Sandbox::Park::LostCasterGraceMs + 1000));
    ::roadmap::RoadMapClient walking(SignIn().invoker);
    ::roadmap::ChangeChatRoomReq lane;
    lane.set_ar_id("AREA_001_02");
    Await(walking.DirectJoinChatRoom(lane).Response());
    sandbox.Edit([&](Sandbox::Context& context) { EXPECT_FALSE(Sandbox::Park::FindRoom(context, room)); });
    ::roadmap::ChangeChatRoomReq down = lane;
    down.set_mv_ty("down");
    down.set_cr_id(secretRoom);
    EXPECT_NE(Await(walking.ChangeChatRoom(down).Response())->cr_id(), secretRoom);
}

// A caster whose stream breaks and whose game finds the room again within the grace keeps its key, whether the server
// hears of the break before the game asks for the room or after, and also where nobody else sat with it.
TEST_F(ParkTricksServerTest, AKeyStaysWithACasterWhoseStreamBrokeAndWhoComesBackInTime)
{
    struct Case {
        const char* what;
        bool serverHearsFirst;
        bool alone;
    };
    for (const Case& row :
         {Case{"the server hears of the break first", true, false},
          Case{"the game asks for the room first", false, false}, Case{"the caster sat alone", true, true}}) {
        SCOPED_TRACE(row.what);
        Caster& caster = SignIn();
        TeachKeys(caster);
        Caster* guest = row.alone ? nullptr : &SignIn();
        const std::string room = row.alone ? EnterGate(caster).cr_id() : EnterGateTogether(caster, *guest);
        const auto [casterHears] = JoinInTurn(room, caster);
        std::optional<Hearing> guestHears;
        if (guest)
            guestHears = guest->Join(room);
        const auto sending = caster.Sending();
        const std::string secretRoom = PutKey(sending, room, casterHears).value("cr_id", "");
        ASSERT_FALSE(secretRoom.empty());
        sending.call->Cancel();

        ::roadmap::RefreshChatRoomReq again;
        again.set_cr_id(room);
        again.set_cr_ty("gt");
        if (row.serverHearsFirst) {
            sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, caster.mid);
            if (guestHears)
                ASSERT_TRUE(NextOf(*guestHears, "/exit"));
            else
                RunUntil([&] { return !Seated(caster); }, "the break heard");
        }
        // The game comes back over a connection of its own, as it does once its streams broke.
        const auto reconnect = [&] {
            caster.invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        };
        if (row.serverHearsFirst)
            reconnect();
        EXPECT_FALSE(Await(caster.RoadMap().RefreshCurrentRoomInfo(again).Response())->usr_list().empty());
        if (!row.serverHearsFirst) {
            sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, caster.mid);
            reconnect();
        }
        const auto back = caster.Join(room);
        ASSERT_TRUE(NextOf(back, "/jin"));

        // Well past the grace, the key still lies and opens its room to whoever comes by it.
        sandbox.AdvanceClock(std::chrono::milliseconds(Sandbox::Park::LostCasterGraceMs + 1000));
        Caster& visitor = SignIn();
        ASSERT_EQ(EnterGate(visitor).cr_id(), room);
        ::roadmap::ChangeChatRoomReq join;
        join.set_ar_id("AREA_001_S");
        join.set_cr_id(secretRoom);
        EXPECT_EQ(Await(visitor.RoadMap().DirectJoinChatRoom(join).Response())->cr_id(), secretRoom);
        back.call->Cancel();
        if (guestHears)
            guestHears->call->Cancel();
    }
}

TEST_F(ParkTricksServerTest, DroppingsStayForThePickerWhenTheCasterWalksOnOrLeavesThePark)
{
    Caster& caster = SignIn();
    Caster& picker = SignIn();
    const std::string room = EnterGateTogether(caster, picker);
    const auto [pickerHears, casterHears] = JoinInTurn(room, picker, caster);
    const auto casting = caster.Sending();
    SetDd(caster, 100);
    SetDd(picker, 0);
    std::vector<std::string> piles;
    for (int pile = 0; pile < 2; ++pile) {
        const nlohmann::ordered_json bag{
            {"qty", 30}, {"position", {{"x", 3}, {"y", 4 + pile}, {"z", 0}}}, {"abt", "verera"}};
        Await(casting.Write(Said(room, "/ht", Trick("trick-verera", bag))));
        const auto dropped = NextOf(pickerHears, "/ht");
        ASSERT_TRUE(dropped);
        piles.push_back(nlohmann::json::parse(nlohmann::json::parse(dropped->act_m())["adt"].get<std::string>())
                            .value("entry_id", ""));
    }
    casting.call->Cancel();

    // The caster walks on into the street: the first pile still lies, and pays its picker.
    ::roadmap::RoadMapClient walking(caster.invoker);
    ::roadmap::WalkReq walk;
    walk.set_gt_id("GATE_001");
    walk.set_mv_ty("fwd");
    Await(walking.GoForWalk(walk).Response());
    const auto picking = picker.Sending();
    Await(picking.Write(Said(room, "/obj_pu", piles[0], {30})));
    EXPECT_EQ(NextOf(pickerHears, "/obj_pu")->act_p(0), 30);
    // It leaves the park: the second does too.
    Await(walking.ExitChat({}).Response());
    Await(picking.Write(Said(room, "/obj_pu", piles[1], {30})));
    EXPECT_EQ(NextOf(pickerHears, "/obj_pu")->act_p(0), 30);
    EXPECT_EQ(Dd(picker), 60);
    EXPECT_EQ(Dd(caster), 40);
    picking.call->Cancel();
}

// A room that its last player leaves keeps the droppings that lie in it, and whoever comes in next finds them there.
TEST_F(ParkTricksServerTest, DroppingsLeftInARoomThatEmptiesWaitThereForWhoeverComesNext)
{
    Caster& caster = SignIn();
    const std::string room = EnterGate(caster).cr_id();
    const auto [casterHears] = JoinInTurn(room, caster);
    const auto casting = caster.Sending();
    SetDd(caster, 100);
    const nlohmann::ordered_json pile{{"qty", 40}, {"position", {{"x", 3}, {"y", 4}, {"z", 0}}}, {"abt", "verera"}};
    Await(casting.Write(Said(room, "/ht", Trick("trick-verera", pile))));
    const auto dropped = NextOf(casterHears, "/ht");
    ASSERT_TRUE(dropped);
    const std::string entryId = BagOf(*dropped).value("entry_id", "");
    casting.call->Cancel();
    Await(::roadmap::RoadMapClient(caster.invoker).ExitChat({}).Response());
    EXPECT_EQ(Dd(caster), 60);

    Caster& picker = SignIn();
    SetDd(picker, 0);
    ASSERT_EQ(EnterGate(picker).cr_id(), room) << "the room with the pile is the gate's";
    const auto [pickerHears] = JoinInTurn(room, picker);
    const auto picking = picker.Sending();
    Await(picking.Write(Said(room, "/obj_pu", entryId, {40})));
    // The answer comes next: the pick-up relayed, or the refusal of a pile that is gone.
    const auto picked = Await(pickerHears.Next());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->act(), "/obj_pu");
    EXPECT_EQ(picked->act_p(0), 40);
    EXPECT_EQ(Dd(picker), 40) << "the dd that the pile cost is the picker's, not gone";
    picking.call->Cancel();
}

TEST_F(ParkTricksServerTest, ARoomWideTrickStaysInTheRoomsStateUntilItEnds)
{
    Caster& caster = SignIn();
    const std::string room = EnterGate(caster).cr_id();
    const auto [heard] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    Await(sending.Write(Said(room, "/ht", Trick("trick-time", {{"time", 30}, {"command", "チクタク"}}))));
    ASSERT_TRUE(NextOf(heard, "/ht"));

    ::roadmap::StateInfoReq request;
    request.set_cr_id(room);
    const auto state = [&] {
        return *Await(::roadmap::RoadMapClient(caster.invoker).GetStateInfo(request).Response());
    };
    const auto running = state();
    ASSERT_EQ(running.spot_state().entrylist_size(), 1);
    const auto& entry = running.spot_state().entrylist(0);
    EXPECT_NE(entry.id_spot_local(), 0);
    EXPECT_EQ(entry.zodovodi_entry().zodovodi_id(), "trick-time");
    EXPECT_EQ(entry.effective_dur(), 30'000);
    EXPECT_EQ(entry.additinal_json().find("command"), std::string::npos) << "a command counts only in a live cast";

    sandbox.AdvanceClock(std::chrono::seconds(31));
    EXPECT_EQ(state().spot_state().entrylist_size(), 0);

    // Any other lasts what the master says, whatever time its caster named.
    Await(sending.Write(Said(room, "/ht", Trick("trick-balloon", {{"time", 86'400}}))));
    ASSERT_TRUE(NextOf(heard, "/ht"));
    const auto floating = state();
    ASSERT_EQ(floating.spot_state().entrylist_size(), 1);
    EXPECT_EQ(floating.spot_state().entrylist(0).effective_dur(), 10'000);
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, HowLongATrickLastsAndTheWordsItShowsAreBoundedByTheServer)
{
    Caster& caster = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGate(caster).cr_id();
    const auto [heard] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    const auto cast = [&](const std::string& id, const nlohmann::ordered_json& extra,
                          const nlohmann::ordered_json& bag) {
        nlohmann::ordered_json trick{{"htid", id}, {"adt", bag.dump()}};
        if (extra.is_object())
            trick.update(extra);
        Await(sending.Write(Said(room, "/ht", trick.dump())));
    };
    const auto relayed = [&] {
        const auto message = NextOf(heard, "/ht");
        return message ? nlohmann::json::parse(message->act_m()) : nlohmann::json();
    };
    const auto refused = [&] {
        const auto message = NextOf(heard, "/sys");
        return message && message->act_p(0) == -1;
    };

    // A rain lasts what the master says, whatever lifetime its caster named.
    cast("trick-rain", {{"ttlsec", 86400}}, {});
    EXPECT_FALSE(relayed().contains("ttlsec"));
    // The countdown's seconds are its lifetime, within what the number input offers.
    cast("trick-time", {{"ttlsec", 86400}}, {{"time", 30}});
    EXPECT_EQ(relayed().value("ttlsec", 0), 30);
    for (const nlohmann::ordered_json& time : {nlohmann::ordered_json(4), nlohmann::ordered_json(61),
                                               nlohmann::ordered_json("30"), nlohmann::ordered_json()}) {
        cast("trick-time", {}, {{"time", time}});
        EXPECT_TRUE(refused()) << time;
    }
    // A board takes 20 characters and a bomb 10, white space aside, and neither takes none.
    cast("trick-teach", {{"txt", "こんにちは みなさん、ようこそ、この公園へ"}}, {});
    EXPECT_EQ(relayed().value("txt", ""), "こんにちは みなさん、ようこそ、この公園へ");
    cast("trick-teach", {{"txt", "こんにちは みなさん、ようこそ、この公園へ！"}}, {});
    EXPECT_TRUE(refused());
    cast("trick-bomb", {{"txt", "ABCDEFGHIJK"}}, {});
    EXPECT_TRUE(refused());
    cast("trick-bomb", {}, {});
    EXPECT_TRUE(refused());
    cast("trick-bomb", {{"txt", "ABCDEFGHIJ"}}, {});
    EXPECT_EQ(relayed().value("txt", ""), "ABCDEFGHIJ");
    // The command that cast it was typed into the chat's bar, which holds 20 characters, white space aside.
    cast("trick-balloon", {}, {{"command", "ふわふわ ふわふわ ふわふわ ふわふわ ふわふわ"}});
    EXPECT_TRUE(relayed().is_object());
    for (const nlohmann::ordered_json& command :
         {nlohmann::ordered_json("ふわふわふわふわふわふわふわふわふわふわふ"),
          nlohmann::ordered_json(std::string(2'000, ' ') + "ふわふわ"), nlohmann::ordered_json(12)}) {
        cast("trick-balloon", {}, {{"command", command}});
        EXPECT_TRUE(refused()) << command.dump().substr(0, 40);
    }
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, ACastNamesOnlyPlayersInTheRoomAndACupidsTargetMustBeHere)
{
    Caster& caster = SignIn();
    Caster& other = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGateTogether(caster, other);
    const auto [heard, otherHears] = JoinInTurn(room, caster, other);
    const auto sending = caster.Sending();
    const auto cupid = [&](const std::string& target) {
        const nlohmann::ordered_json trick{
            {"htid", "trick-cupid"}, {"tu1mycl", {target}}, {"adt", R"({"pomletLevel":1})"}};
        Await(sending.Write(Said(room, "/ht", trick.dump())));
    };
    for (const std::string& target : {caster.mycode, std::string("NOBODY01")}) {
        cupid(target);
        EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1) << target;
    }
    cupid(other.mycode);
    ASSERT_TRUE(NextOf(otherHears, "/ht"));

    // A sleep that names a creature of someone elsewhere reaches the room without it.
    const nlohmann::ordered_json sleep{
        {"htid", "trick-sleep"},
        {"tl1l", {{{"myc", other.mycode}, {"uid", "u1"}}, {{"myc", "NOBODY01"}, {"uid", "u2"}}}},
        {"adt", "{}"}};
    Await(sending.Write(Said(room, "/ht", sleep.dump())));
    const auto slept = NextOf(otherHears, "/ht");
    ASSERT_TRUE(slept);
    const auto targets = nlohmann::json::parse(slept->act_m())["tl1l"];
    ASSERT_EQ(targets.size(), 1U);
    EXPECT_EQ(targets[0]["myc"], other.mycode);
    sending.call->Cancel();
}

// Anyone in the room may open a player's gift, the one trick that a reaction reaches; a reaction reaches nothing else,
// and carries on only what the game writes of it.
TEST_F(ParkTricksServerTest, AReactionOpensOnlyTheGiftOfAPlayerHereAndCarriesNothingElse)
{
    Caster& caster = SignIn();
    Caster& opener = SignIn();
    const std::string room = EnterGateTogether(caster, opener);
    const auto [heard, openerHears] = JoinInTurn(room, caster, opener);
    const auto sending = opener.Sending();
    const auto reaction = [](const std::string& trick, const std::string& of, const std::string& type) {
        return nlohmann::ordered_json{{"htid", trick}, {"imyc", of}, {"at", type}, {"adt", "{}"}};
    };
    for (const std::string& refused :
         {reaction("trick-rain", caster.mycode, "Open").dump(), reaction("trick-gift", "NOBODY01", "Open").dump(),
          reaction("trick-gift", caster.mycode, "Shake").dump(), std::string(R"({"htid":"trick-gift"})"),
          std::string("not a reaction")})
        Await(sending.Write(Said(room, "/ht_react", refused)));
    auto padded = reaction("trick-gift", caster.mycode, "Open");
    padded["adt"] = nlohmann::ordered_json{{"state", std::string(64 * 1024, 'x')}}.dump();
    padded["extra"] = "<b>shown to everyone</b>";
    Await(sending.Write(Said(room, "/ht_react", padded.dump(), {}, caster.mycode)));

    const auto opened = NextOf(heard, "/ht_react");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->my_cd(), opener.mycode);
    EXPECT_EQ(nlohmann::ordered_json::parse(opened->act_m()), reaction("trick-gift", caster.mycode, "Open"));
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, AKeyLeadsToItsCastersSecretRoomUntilTheCasterLeaves)
{
    Caster& caster = SignIn();
    Caster& guest = SignIn();
    Caster& visitor = SignIn();
    sandbox.Edit([&](Sandbox::Context& context) {
        Sandbox::Player(context, caster.mid).State<stored::Profile>().mutable_level()->set_level(10);
    });
    const std::string room = EnterGateTogether(caster, guest, visitor);
    const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
    const auto sending = caster.Sending();
    const nlohmann::ordered_json key{
        {"ar_id", "AREA_001_S"}, {"position", {{"x", 1}, {"y", 1}, {"z", 0}}}, {"abt", "key"}, {"ncknm", "x"}};
    Await(sending.Write(Said(room, "/ht", Trick("trick-key", key))));
    const auto cast = NextOf(heard, "/ht");
    ASSERT_TRUE(cast);
    const auto bag = nlohmann::json::parse(nlohmann::json::parse(cast->act_m())["adt"].get<std::string>());
    const std::string secretRoom = bag.value("cr_id", "");
    ASSERT_FALSE(secretRoom.empty());

    ::roadmap::ChangeChatRoomReq join;
    join.set_ar_id("AREA_001_S");
    join.set_cr_id(secretRoom);
    EXPECT_EQ(Await(::roadmap::RoadMapClient(visitor.invoker).DirectJoinChatRoom(join).Response())->cr_id(),
              secretRoom);

    // The caster says goodbye: the key goes with it, and nobody else can use it.
    Await(sending.Write(Said(room, "/out", R"({"key_delete":true})", {-1, -1})));
    const auto leave = NextOf(heard, "/out");
    ASSERT_TRUE(leave);
    EXPECT_EQ(nlohmann::json::parse(leave->act_m()).value("kind", ""), "key");
    try {
        Await(::roadmap::RoadMapClient(guest.invoker).DirectJoinChatRoom(join).Response());
        ADD_FAILURE() << "a gone key still opened its room";
    } catch (const RpcError& failure) {
        EXPECT_EQ(nlohmann::json::parse(failure.Detail()).value("messageCode", ""), "90206");
    }
    sending.call->Cancel();
}

// A caster who goes without a goodbye, the park left or its connection lost and not found again in time, takes its
// key as surely as one who says it: the room hears which key went, and the key opens nothing more.
TEST_F(ParkTricksServerTest, AKeyGoesWithItsCasterWhoLeavesWithoutAGoodbye)
{
    for (const bool dropped : {true, false}) {
        SCOPED_TRACE(dropped ? "the stream breaks" : "the park is left");
        Caster& caster = SignIn();
        Caster& guest = SignIn();
        TeachKeys(caster);
        const std::string room = EnterGateTogether(caster, guest);
        const auto [heard, casterHears] = JoinInTurn(room, guest, caster);
        const auto sending = caster.Sending();
        const nlohmann::json bag = PutKey(sending, room, heard);
        const std::string secretRoom = bag.value("cr_id", "");
        ASSERT_FALSE(secretRoom.empty());

        if (dropped) {
            sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, caster.mid);
            // The caster went without a word, and the key waits a while for it to come back.
            const auto went = NextOf(heard, "/exit");
            ASSERT_TRUE(went);
            EXPECT_EQ(nlohmann::json::parse(went->act_m()).value("kind", ""), "");
            sandbox.AdvanceClock(std::chrono::milliseconds(Sandbox::Park::LostCasterGraceMs + 1000));
        } else {
            Await(caster.RoadMap().ExitChat({}).Response());
        }
        const auto gone = NextOf(heard, "/exit");
        ASSERT_TRUE(gone);
        const auto told = nlohmann::json::parse(gone->act_m());
        EXPECT_EQ(told.value("kind", ""), "key");
        EXPECT_EQ(told.value("entry_id", ""), bag.value("entry_id", "")) << "the room is told which key to take away";
        std::size_t lying = 1;
        sandbox.Edit([&](Sandbox::Context& context) { lying = Sandbox::Park::FindRoom(context, room)->state.size(); });
        EXPECT_EQ(lying, 0U);
        ::roadmap::ChangeChatRoomReq join;
        join.set_ar_id("AREA_001_S");
        join.set_cr_id(secretRoom);
        try {
            Await(guest.RoadMap().DirectJoinChatRoom(join).Response());
            ADD_FAILURE() << "a gone key still opened its room";
        } catch (const RpcError& failure) {
            EXPECT_EQ(nlohmann::json::parse(failure.Detail()).value("messageCode", ""), "90206");
        }
        sending.call->Cancel();
    }
}

// A key's room that nobody can come into any more goes once it empties: the droppings that lay there, which nobody can
// pick up now, go back to whoever dropped them rather than out of the world.
TEST_F(ParkTricksServerTest, DroppingsInAKeysRoomThatGoesForGoodGoBackToTheirCaster)
{
    Caster& caster = SignIn();
    Caster& visitor = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGateTogether(caster, visitor);
    const auto [casterHears] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    const std::string secretRoom = PutKey(sending, room, casterHears).value("cr_id", "");
    ASSERT_FALSE(secretRoom.empty());
    ::roadmap::ChangeChatRoomReq join;
    join.set_ar_id("AREA_001_S");
    join.set_cr_id(secretRoom);
    ASSERT_EQ(Await(visitor.RoadMap().DirectJoinChatRoom(join).Response())->cr_id(), secretRoom);
    const auto [visitorHears] = JoinInTurn(secretRoom, visitor);
    SetDd(visitor, 50);
    const nlohmann::ordered_json pile{{"qty", 40}, {"position", {{"x", 2}, {"y", 2}, {"z", 0}}}, {"abt", "verera"}};
    ASSERT_TRUE(SayAlone(visitor, Said(secretRoom, "/ht", Trick("trick-verera", pile))));
    ASSERT_TRUE(NextOf(visitorHears, "/ht"));
    EXPECT_EQ(Dd(visitor), 10);

    Await(sending.Write(Said(room, "/out", "{}", {-1, -1})));
    ASSERT_FALSE(NextOf(casterHears, "/out")) << "the goodbye ends the caster's own stream";
    Await(visitor.RoadMap().ExitChat({}).Response());
    bool roomGone = false;
    sandbox.Edit([&](Sandbox::Context& context) { roomGone = !Sandbox::Park::FindRoom(context, secretRoom); });
    EXPECT_TRUE(roomGone);
    EXPECT_EQ(Dd(visitor), 50);
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, AGoodbyeTakesOnlyTheLeaversOwnKeyWhateverItNames)
{
    Caster& caster = SignIn();
    Caster& guest = SignIn();
    Caster& leaver = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGateTogether(caster, guest, leaver);
    const auto [heard, casterHears, leaverHears] = JoinInTurn(room, guest, caster, leaver);
    const auto casting = caster.Sending();
    const auto bag = PutKey(casting, room, heard);
    const std::string entryId = bag.value("entry_id", "");
    ASSERT_FALSE(entryId.empty());

    // Another player's goodbye that names the caster's key tells the room of no key, and the key stays.
    const auto leaving = leaver.Sending();
    const nlohmann::json forged{{"key_delete", true}, {"kind", "key"}, {"entry_id", entryId}};
    Await(leaving.Write(Said(room, "/out", forged.dump(), {-1, -1})));
    const auto leave = NextOf(heard, "/out");
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->my_cd(), leaver.mycode);
    const auto said = nlohmann::json::parse(leave->act_m());
    EXPECT_FALSE(said.contains("kind"));
    EXPECT_FALSE(said.contains("entry_id"));
    ::roadmap::ChangeChatRoomReq join;
    join.set_ar_id("AREA_001_S");
    join.set_cr_id(bag.value("cr_id", ""));
    EXPECT_EQ(Await(::roadmap::RoadMapClient(guest.invoker).DirectJoinChatRoom(join).Response())->cr_id(),
              join.cr_id());
    casting.call->Cancel();
    leaving.call->Cancel();
}

TEST_F(ParkTricksServerTest, DroppingsAndAKeyLieOnlyOnTheRoomsGround)
{
    Caster& caster = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGate(caster).cr_id();
    const auto [heard] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    SetDd(caster, 60);

    const nlohmann::ordered_json faraway{{"x", 60}, {"y", 2}, {"z", 0}};
    Await(sending.Write(
        Said(room, "/ht", Trick("trick-verera", {{"qty", 10}, {"position", faraway}, {"abt", "verera"}}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    Await(sending.Write(
        Said(room, "/ht", Trick("trick-key", {{"ar_id", "AREA_001_S"}, {"position", faraway}, {"abt", "key"}}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    EXPECT_EQ(Dd(caster), 60) << "nothing paid for a pile nobody could reach";
    sandbox.Edit(
        [&](Sandbox::Context& context) { EXPECT_TRUE(Sandbox::Park::FindRoom(context, room)->state.empty()); });

    // Flowers grow on the ground too.
    const nlohmann::ordered_json near{{"x", 30}, {"y", 30}, {"z", 0}};
    Await(sending.Write(Said(room, "/ht", Trick("trick-flower", {{"positions", {near, faraway}}, {"randomSeed", 1}}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    Await(sending.Write(Said(room, "/ht", Trick("trick-flower", {{"positions", {near, near}}, {"randomSeed", 1}}))));
    EXPECT_TRUE(NextOf(heard, "/ht"));
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, AMassFieldTakesNoKeyAndNoPairButTheOtherTricks)
{
    Caster& caster = SignIn();
    TeachKeys(caster);
    const std::string room = EnterArea(caster, "AREA_001_M")->cr_id();
    const auto [heard] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();

    const nlohmann::ordered_json key{
        {"ar_id", "AREA_001_S"}, {"position", {{"x", 1}, {"y", 1}, {"z", 0}}}, {"abt", "key"}};
    Await(sending.Write(Said(room, "/ht", Trick("trick-key", key))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    Await(sending.Write(Said(room, "/ht", Trick("trick-pair", {{"attachType", "Hug"}}))));
    EXPECT_EQ(NextOf(heard, "/sys")->act_p(0), -1);
    bool keyLies = true;
    sandbox.Edit([&](Sandbox::Context& context) {
        keyLies = Sandbox::Park::HoldsKeyOf(*Sandbox::Park::FindRoom(context, room), caster.mycode);
    });
    EXPECT_FALSE(keyLies);

    Await(sending.Write(Said(room, "/ht", Trick("trick-balloon", {}))));
    EXPECT_TRUE(NextOf(heard, "/ht"));
    sending.call->Cancel();
}

TEST_F(ParkTricksServerTest, AKeysRoomTakesOnlyThoseWhoComeThroughItsKey)
{
    Caster& caster = SignIn();
    Caster& walker = SignIn();
    TeachKeys(caster);
    const std::string room = EnterGate(caster).cr_id();
    const auto [casterHears] = JoinInTurn(room, caster);
    const auto sending = caster.Sending();
    // A key opens a room of the secret area only: for another area it is refused to its caster.
    const nlohmann::ordered_json lanesKey{
        {"ar_id", "AREA_001_02"}, {"position", {{"x", 1}, {"y", 1}, {"z", 0}}}, {"abt", "key"}};
    Await(sending.Write(Said(room, "/ht", Trick("trick-key", lanesKey))));
    EXPECT_EQ(NextOf(casterHears, "/sys")->act_p(0), -1);
    const std::string secretRoom = PutKey(sending, room, casterHears).value("cr_id", "");
    ASSERT_FALSE(secretRoom.empty());

    // Whoever walks down into the secret area, or asks for it by name, sits in a room of its own, not the key's.
    ::roadmap::ChangeChatRoomReq lane;
    lane.set_ar_id("AREA_001_02");
    ::roadmap::RoadMapClient walking(walker.invoker);
    Await(walking.DirectJoinChatRoom(lane).Response());
    ::roadmap::ChangeChatRoomReq down;
    down.set_ar_id("AREA_001_02");
    down.set_mv_ty("down");
    const auto walkedIn = Await(walking.ChangeChatRoom(down).Response());
    EXPECT_EQ(walkedIn->ar_id(), "AREA_001_S");
    EXPECT_NE(walkedIn->cr_id(), secretRoom);
    ::roadmap::ChangeChatRoomReq area;
    area.set_ar_id("AREA_001_S");
    EXPECT_NE(Await(::roadmap::RoadMapClient(SignIn().invoker).DirectJoinChatRoom(area).Response())->cr_id(),
              secretRoom);
    // Naming the key's room is not coming through its key, which lies in the caster's room: through the key, anyone
    // comes in, and may sit down there again.
    area.set_cr_id(secretRoom);
    EXPECT_NE(Await(walking.DirectJoinChatRoom(area).Response())->cr_id(), secretRoom);
    ::roadmap::RefreshChatRoomReq guessed;
    guessed.set_cr_id(secretRoom);
    EXPECT_EQ(Await(walking.RefreshCurrentRoomInfo(guessed).Response())->usr_list_size(), 0);
    ::roadmap::StateInfoReq looking;
    looking.set_cr_id(secretRoom);
    EXPECT_THROW(Await(walking.GetStateInfo(looking).Response()), RpcError) << "nor what lies there";
    ASSERT_EQ(EnterGate(walker).cr_id(), room);
    EXPECT_EQ(Await(walking.DirectJoinChatRoom(area).Response())->cr_id(), secretRoom);
    EXPECT_NO_THROW(Await(walking.GetStateInfo(looking).Response()));
    Await(walking.DirectJoinChatRoom(lane).Response());
    EXPECT_EQ(Await(walking.DirectJoinChatRoom(area).Response())->cr_id(), secretRoom);

    // Once the key goes with its caster, the room takes nobody more, however a client names it; who is in stays.
    Await(sending.Write(Said(room, "/out", "{}", {-1, -1})));
    ASSERT_FALSE(NextOf(casterHears, "/out")) << "the goodbye ends the caster's own stream";
    ::roadmap::RoadMapClient late(SignIn().invoker);
    Await(late.DirectJoinChatRoom(lane).Response());
    down.set_cr_id(secretRoom);
    EXPECT_NE(Await(late.ChangeChatRoom(down).Response())->cr_id(), secretRoom);
    ::roadmap::RefreshChatRoomReq refresh;
    refresh.set_cr_id(secretRoom);
    EXPECT_EQ(Await(walking.RefreshCurrentRoomInfo(refresh).Response())->usr_list_size(), 1);
    sending.call->Cancel();
}

// Three players drop dd and pick them up in one room, in an order drawn from a seed: amounts that the balance covers or
// not, out of range or not numbers, pick-ups of piles that lie, that went, that never were or that are a key, two at
// once of one pile, and now and then a store that fails to save. After each the dd of the whole park, in the wallets
// and in the piles, are what they were.
TEST_F(ParkTricksServerTest, TheParksDdAreNeverMadeOrLostWhateverTheClientsSay)
{
    std::array<Caster*, 3> players{&SignIn(), &SignIn(), &SignIn()};
    TeachKeys(*players[0]);
    const std::string room = EnterGateTogether(*players[0], *players[1], *players[2]);
    const auto hearing = JoinInTurn(room, *players[0], *players[1], *players[2]);
    for (std::size_t index = 0; index < players.size(); ++index)
        SetDd(*players[index], 400 * static_cast<std::int64_t>(index + 1));
    const auto inRoom = [&] {
        std::vector<std::string> ids;
        std::int64_t dd = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const auto& entry : Sandbox::Park::FindRoom(context, room)->state) {
                ids.push_back(entry.entry_id());
                dd += nlohmann::json::parse(entry.additinal_json()).value("qty", 0);
            }
        });
        return std::pair{ids, dd};
    };
    const auto worldDd = [&] {
        std::int64_t sum = inRoom().second;
        for (const Caster* player : players)
            sum += Dd(*player);
        return sum;
    };
    const std::int64_t total = worldDd();
    {
        const auto sending = players[0]->Sending();
        PutKey(sending, room, hearing[0]);
        sending.call->Cancel();
    }

    std::mt19937 random(20270102);
    const auto draw = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    const std::vector<nlohmann::ordered_json> amounts{30, 1, 45, 80, 250, 1000, 0, -5, 5000, 2147483648LL, "40", 12.5};
    std::vector<std::string> gone{"trick-999", ""};
    for (int act = 0; act < 120; ++act) {
        const std::size_t who = draw(players.size());
        Caster& player = *players[who];
        const auto lying = inRoom().first;
        if (draw(8) == 0)
            sandbox.FailWrites();
        switch (const std::size_t kind = draw(20); kind < 8 ? 0 : kind < 15 ? 1 : 2) {
        case 0: {
            const nlohmann::ordered_json pile{{"qty", amounts[draw(amounts.size())]},
                                              {"position", {{"x", 3}, {"y", 4}, {"z", 0}}},
                                              {"abt", "verera"}};
            SayAlone(player, Said(room, "/ht", Trick("trick-verera", pile)));
            break;
        }
        case 1: {
            const bool stale = lying.empty() || draw(3) == 0;
            const std::string id = stale ? gone[draw(gone.size())] : lying[draw(lying.size())];
            SayAlone(player, Said(room, "/obj_pu", id, {static_cast<int>(draw(2000))}));
            break;
        }
        default: {
            // Two players reach for one pile at once, each on a stream of its own.
            if (lying.empty())
                break;
            const std::string& id = lying[draw(lying.size())];
            Caster& other = *players[(who + 1 + draw(players.size() - 1)) % players.size()];
            const auto first = player.Sending();
            const auto second = other.Sending();
            Await(first.Write(Said(room, "/obj_pu", id, {50})));
            Await(second.Write(Said(room, "/obj_pu", id, {50})));
            // Which of them took it, if either, is told by what the room and the wallets hold after.
            for (const auto* sending : {&first, &second})
                Answered(*sending);
            break;
        }
        }
        sandbox.FailWrites(0);
        const auto after = inRoom().first;
        for (const std::string& id : lying)
            if (std::ranges::find(after, id) == after.end())
                gone.push_back(id);
        ASSERT_EQ(worldDd(), total) << "after act " << act << " of " << player.mycode;
    }
}

} // namespace
} // namespace Verant::Pomlet
