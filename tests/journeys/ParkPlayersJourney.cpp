#include "support/game/ParkGameJourney.h"

#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/chatuser/chatuser.pb.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/RpcError.h"
#include "engine/scene/Scenes.h"
#include "fashion/fashion.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/ParkRules.h"
#include "support/SoundCheck.h"
#include "support/game/ParkRoomGuest.h"
// After the scene, whose services name the game's namespace.
#include "app/care/Verera.h"
#include "app/creatures/IslandPomletAgent.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPlayerCreatureProperties.h"
#include "app/park/player/ParkPomlet.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <set>

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkPlayer;
using Park::ParkScene;

/// A second player in the park's gate beside the game's player, speaking on its own streams.
class ParkPlayersJourney : public ParkGameJourney {
protected:
    /// Has the other player say that its pair stands at (30, 26), and waits until the room shows it.
    Ref<ParkPlayer> Stand(ParkRoomGuest& other, const ParkHandlerBase& room)
    {
        other.StandAt({30, 26, 0}, {34, 27, 0});
        return WaitForPlayer(room, other.Player().Mycode());
    }

    /// The same, once the other has jumped in and stands ready, and the own pair too, which jumps aside from her when
    /// it landed where she stands: a jump takes no back key and no walk on.
    Ref<ParkPlayer> StandReady(ParkRoomGuest& other, const ParkHandlerBase& room)
    {
        const Ref<ParkPlayer> player = Stand(other, room);
        RunUntil([&] { return player->Ready() && room.Players().IsSelfReady(); }, "the visitor jumped in");
        return player;
    }

    /// How most of these begin: the game's player in the park's gate, and Mimi standing ready beside the own pair.
    struct WithMimi {
        explicit WithMimi(ParkPlayersJourney& journey)
            : park(journey.EnterThePark()),
              room(*park->Handler()),
              mimi(journey, journey.sandbox, "mimi"),
              she(mimi.Player().Mycode()),
              shown(journey.StandReady(mimi, room))
        {}

        Ref<ParkScene> park;
        ParkHandlerBase& room;
        ParkRoomGuest mimi;
        std::string she;
        Ref<ParkPlayer> shown;
    };

    Ref<ParkPlayer> WaitForPlayer(const ParkHandlerBase& room, const std::string& mycode)
    {
        Ref<ParkPlayer> found;
        RunUntil(
            [&] {
                found = room.Players().Get(mycode);
                return found && found->Appeared().Value();
            },
            "a player in the room");
        return found;
    }

    /// Within a listening action, waits until the clip has begun. The first time a clip sounds it is fetched first,
    /// which takes the machine's time rather than the game's, so it may begin early or late in what it sounds over,
    /// and a short one may have ended by the time the wait begins.
    void WaitForSound(const std::string& clip)
    {
        RunUntil([&] { return SoundCheck::HasBegun(clip); }, clip);
    }

    /// Who the server lists to a player who comes into the room now, besides that player.
    std::vector<std::string> ListedToANewcomer(const std::string& areaId)
    {
        SecondPlayer newcomer(*this, sandbox, "sora");
        ::roadmap::ChangeChatRoomReq into;
        into.set_ar_id(areaId);
        const auto users =
            areaId.empty()
                ? newcomer.Send(::roadmap::RoadMapClient(newcomer.Invoker()).GetJoinGateInfo({}))->usr_list()
                : newcomer.Send(::roadmap::RoadMapClient(newcomer.Invoker()).DirectJoinChatRoom(into))->usr_list();
        std::vector<std::string> listed;
        for (const auto& user : users)
            if (user.my_cd() != newcomer.Mycode())
                listed.push_back(user.my_cd());
        newcomer.Send(::roadmap::RoadMapClient(newcomer.Invoker()).ExitChat({}));
        return listed;
    }

    /// The others whom the server seats in the room and shows to whoever comes in: those who have not stepped out.
    std::set<std::string> SeatedBesides(const std::string& roomId, const std::string& self)
    {
        std::set<std::string> codes;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const Sandbox::Park::ParkRoom* seated = Sandbox::Park::FindRoom(context, roomId))
                for (const auto& seat : seated->seats)
                    if (!seat.keptUntil && Sandbox::Player(context, seat.mid).Mycode() != self)
                        codes.insert(Sandbox::Player(context, seat.mid).Mycode());
        });
        return codes;
    }

    /// Whether the server seats the player in that room and its join's stream listens there.
    bool JoinedOnTheServer(std::uint64_t mid, const std::string& roomId)
    {
        bool joined = false;
        sandbox.Edit([&](Sandbox::Context& context) {
            const Sandbox::Park::ParkRoom* seated = Sandbox::Park::RoomOf(context, mid);
            joined = seated && seated->id == roomId && seated->SeatOf(mid)->stream != 0;
        });
        return joined;
    }

    /// Waits until the room shows whom the server seats there and nobody else, each player ready where it said its
    /// avatar stands, and no doll of any of them.
    void ExpectAsTheServerSeats(const ParkHandlerBase& room, const std::map<std::string, CellPosition>& standing,
                                std::string_view when)
    {
        std::string difference;
        const auto agree = [&] {
            const std::set<std::string> server = SeatedBesides(room.RoomId(), room.Players().Self()->MyCode());
            std::set<std::string> shown;
            for (const Ref<ParkPlayer>& player : room.Players()) {
                if (player->Self())
                    continue;
                shown.insert(player->MyCode());
                const auto said = standing.find(player->MyCode());
                if (!player->Ready() || !player->Diz() || !player->Diz()->SafeActiveSelf() ||
                    (said != standing.end() && player->Diz()->GetCellPosition() != said->second)) {
                    const CellPosition at = player->Diz() ? player->Diz()->GetCellPosition() : CellPosition{-1, -1, -1};
                    difference = Format("{0} not yet ready where it stands, at {1}, {2}{3}", player->MyCode(), at.x,
                                        at.y, player->Ready() ? "" : ", not ready");
                    return false;
                }
                if (room.Dolls().Has(player->MyCode())) {
                    difference = player->MyCode() + " shown beside its dolls";
                    return false;
                }
            }
            difference = Format("the server seats {0}, the room shows {1}", Join({server.begin(), server.end()}, " "),
                                Join({shown.begin(), shown.end()}, " "));
            return server == shown;
        };
        // What the server says reaches the room in its own time, over the room's streams from the sandbox's threads:
        // the two agree once they have for a second of the game's time. The wait keeps to the real clock once its
        // frames run ahead of it, as every wait on a listening stream does, so that a slow relay is not outrun.
        const bool agreed = StepUntilHeldFor(agree, 1, 30);
        EXPECT_TRUE(agreed) << when << ": " << difference;
        EXPECT_FALSE(ShowsText("通信エラー")) << when;
    }

    /// Breaks the game's streams under the room while its finding the room again is held, and gives the game's mid:
    /// what the others do until `FindTheRoomAgain` goes unheard by the game.
    std::uint64_t BreakTheRoom()
    {
        std::uint64_t mid = 0;
        sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
        const int refreshes = sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo);
        sandbox.Inject(::roadmap::RoadMap::RefreshCurrentRoomInfo, Sandbox::Fault::Hold());
        sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
        RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) > refreshes; },
                 "the game finding the room again");
        return mid;
    }

    /// Lets the game find the room again after `BreakTheRoom`, and waits until its join listens there.
    void FindTheRoomAgain(std::uint64_t mid, const ParkHandlerBase& room)
    {
        sandbox.Release();
        RunUntil([&] { return JoinedOnTheServer(mid, room.RoomId()); }, "the game back in the room");
    }

    /// The entries of what lies in the room as the server keeps them, and as the game has them, each sorted.
    std::vector<std::string> LyingOnTheServer(const std::string& roomId)
    {
        std::vector<std::string> entries;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const Sandbox::Park::ParkRoom* seated = Sandbox::Park::FindRoom(context, roomId))
                for (const auto& entry : seated->state)
                    if (entry.has_object_entry())
                        entries.push_back(entry.entry_id());
        });
        std::ranges::sort(entries);
        return entries;
    }

    static std::vector<std::string> LyingInTheGame(const ParkHandlerBase& room)
    {
        std::vector<std::string> entries;
        for (const Park::AreaStateObjectInfo& lying : room.GetAreaStateObjectHandler()->Objects())
            entries.push_back(lying.entryId);
        std::ranges::sort(entries);
        return entries;
    }

    /// Has the player's creature drop a pile of that many dd where it stands, as its game casts the trick.
    static void DropDd(ParkRoomGuest& guest, const ParkPlayer& shown, int amount)
    {
        const std::string& mycode = guest.Player().Mycode();
        guest.Send(Park::ParkChatRoomZodOvodiMessage(
            mycode, Park::ZodOvodiActionParameters::CreateForVerEra("trick-verera", mycode, "", amount,
                                                                    shown.Pomlet()->GetCellPosition(), 0.5f,
                                                                    shown.Pomlet()->PomletUid())
                        .ToJson()));
    }

    /// How many copies of the trick run in the room, and on whom.
    static int Running(const ParkHandlerBase& room, Park::ZodOvodiActionType type)
    {
        return static_cast<int>(room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(type).size());
    }

    /// Whether the first node of that name is on the screen.
    bool Shown(std::string_view target)
    {
        const auto found = FindAll(target);
        return !found.empty() && found.front()->IsActiveInHierarchy();
    }

    static bool Shows(const ParkHandlerBase& room, std::string_view doll)
    {
        const Ref<Node> found = room.SceneTransform()->FindDescendant(doll, Search::ActiveOnly);
        return found && !found->IsDestroyed();
    }
};

// The look of a player who comes in is lost: with the connection, which the room finds again with its players, or
// refused or answered empty, after which her next message asks again. She comes to stand in the room all the same.
TEST_F(ParkPlayersJourney, APlayerWhoseLookIsLostOnTheWayInIsShownAllTheSame)
{
    const Ref<ParkScene> park = EnterThePark();
    for (const auto& [name, fault] : {std::pair("cut off", Sandbox::Fault::Status(RpcStatusCode::Unavailable, "cut")),
                                      std::pair("refused", Sandbox::Fault::Status(RpcStatusCode::Internal, "no")),
                                      std::pair("no look", Sandbox::Fault::Reply(::chatroom::ChatJoinUserRes()))}) {
        SCOPED_TRACE(name);
        const int asked = sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo);
        sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, fault);
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        RunUntil([&] { return sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo) > asked; }, "the look");
        const Ref<ParkScene> now = WaitForRoom("the room");
        StandInTheGate(mimi, *now->Handler());
        EXPECT_FALSE(now->Handler()->Players().Get("") || ShowsText("通信エラー")) << "no figure of nobody, no error";
    }
}

// The look of a player who comes in is lost once the room has heard where the player stands, with nothing more said
// after: the room asks for the look again and shows the player where it said, rather than letting go of what it heard.
TEST_F(ParkPlayersJourney, APlayerWhoseLookIsLostAfterSayingWhereItStandsIsShownThere)
{
    const Ref<ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    using Sandbox::Fault;
    for (const auto& [name, fault] :
         {std::pair("cut off", Fault::Status(RpcStatusCode::Unavailable, "cut")),
          std::pair("answer lost", Fault::Status(RpcStatusCode::Unknown).AfterHandling())}) {
        SCOPED_TRACE(name);
        sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, fault.Held());
        std::string mycode;
        {
            ParkRoomGuest mimi(*this, sandbox, "mimi");
            mycode = mimi.Player().Mycode();
            RunUntil([&] { return static_cast<bool>(room.Players().Get(mycode)); }, "Mimi's look asked for");
            mimi.StandAt({30, 26, 0}, {34, 27, 0});
            RunUntil(
                [&] {
                    const Ref<ParkPlayer> heard = room.Players().Get(mycode);
                    return heard && heard->InitialCreatureProperties();
                },
                "where Mimi stands heard");
            sandbox.Release();
            RunUntil(
                [&] {
                    const Ref<ParkPlayer> shown = room.Players().Get(mycode);
                    return shown && shown->Appeared().Value() && shown->Ready();
                },
                "Mimi shown");
            EXPECT_EQ(room.Players().Get(mycode)->Diz()->GetCellPosition(), (CellPosition{30, 26, 0}));
            EXPECT_FALSE(ShowsText("通信エラー"));
        }
        RunUntil([&] { return !room.Players().Get(mycode); }, "Mimi gone");
    }
}

// Two who stepped out side by side leave dolls that overlap: where both are, the one drawn in front takes the tap.
TEST_F(ParkPlayersJourney, OverlappingDollsGiveATapToTheOneInFront)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    // Mimi stands in front, lower on the screen, and Kumo a step behind her.
    const CellPosition front{30, 26, 0};
    CellPosition behind{31, 27, 0};
    if (Cell::ToScreenSpace(behind).y < Cell::ToScreenSpace(front).y)
        behind = {29, 25, 0};
    mimi.StandAt(front, {front.x + 4, front.y + 1, 0});
    kumo.StandAt(behind, {behind.x + 4, behind.y + 1, 0});
    for (const std::string& mycode : {mimi.Player().Mycode(), kumo.Player().Mycode()}) {
        const Ref<ParkPlayer> player = WaitForPlayer(room, mycode);
        RunUntil([&] { return player->Ready(); }, "both jumped in");
    }
    const int mimiDoll = mimi.StepOut().first;
    const int kumoDoll = kumo.StepOut().first;
    const auto areaOf = [&](int doll) {
        const Ref<Node> found = room.SceneTransform()->FindDescendant(Format("DizDoll{0}", doll), Search::ActiveOnly);
        return found ? found->GetInChildren<RectHolder>() : nullptr;
    };
    RunUntil([&] { return areaOf(mimiDoll) && areaOf(kumoDoll); }, "both dolls");
    Advance(3); // They have landed.
    const Rect overlap = areaOf(mimiDoll)->GetHitAreaRect().Intersection(areaOf(kumoDoll)->GetHitAreaRect());
    ASSERT_FALSE(overlap.IsEmpty());
    Screenshot("dolls");
    // The room's own figures may wander over the dolls: the dolls' own answer is what is asked.
    const Camera& camera = *room.MainCamera();
    const auto hit = room.Dolls().HitAt(camera, Vec2(camera.WorldToScreen(Vec3(overlap.Center(), 0))));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->mycode, mimi.Player().Mycode());
}

TEST_F(ParkPlayersJourney, APlayerWhoStepsOutLeavesDollsThatJumpAwayWhenThePlayerComesBack)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = Stand(mimi, room);
    EXPECT_EQ(visitor->Diz()->GetCellPosition(), (CellPosition{30, 26, 0}));

    // Off to dress up: the pair jumps out and two dolls fall in where it stood.
    const auto [hom, pomlet] = mimi.StepOut();
    const std::string homDoll = Format("DizDoll{0}", hom);
    const std::string pomletDoll = Format("PomletDoll{0}", pomlet);
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "the player gone");
    SoundCheck sound(*this);
    const auto fell = sound.Listen(
        "dolls-fall",
        [&] {
            RunUntil([&] { return Shows(room, homDoll) && Shows(room, pomletDoll); }, "the dolls");
            WaitForSound("se_park_doll_jump_in");
        },
        3);
    EXPECT_EQ(fell.Counted().contains("se_park_doll_jump_in") ? fell.Counted().at("se_park_doll_jump_in") : 0, 1)
        << "the two dolls land together, heard once";
    Screenshot("dolls");
    EXPECT_TRUE(visitor->IsDisposed());

    // Back again: the dolls jump away and the player stands there anew.
    const auto left = sound.Listen("dolls-leave", [&] {
        mimi.ComeBack();
        RunUntil([&] { return !Shows(room, homDoll) && !Shows(room, pomletDoll); }, "the dolls gone");
        WaitForSound("se_park_doll_jump_out");
    });
    EXPECT_EQ(left.Counted().contains("se_park_doll_jump_out") ? left.Counted().at("se_park_doll_jump_out") : 0, 1);
    const Ref<ParkPlayer> back = Stand(mimi, room);
    RunUntil([&] { return back->Ready() && back->Diz()->SafeActiveSelf(); }, "the player jumped in");
    Advance(1);
    Screenshot("back");
}

// Three others come and go in the orders that a room hears at once: two come in together, one leaves as another comes,
// one's stream breaks and it finds the room again, and one who has gone speaks on. After each the room shows whom the
// server seats there, each where it said it stands, and nobody else.
TEST_F(ParkPlayersJourney, PlayersWhoComeAndGoTogetherAreShownAsTheServerSeatsThem)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    std::map<std::string, CellPosition> standing;
    const auto stand = [&](ParkRoomGuest& guest, CellPosition hom) {
        guest.StandAt(hom, {hom.x + 4, hom.y + 1, 0});
        standing[guest.Player().Mycode()] = hom;
    };

    auto kumo = std::make_unique<ParkRoomGuest>(*this, sandbox, "kumo");
    ParkRoomGuest sora(*this, sandbox, "sora");
    stand(*kumo, {20, 20, 0});
    stand(sora, {36, 30, 0});
    ExpectAsTheServerSeats(room, standing, "two who came in together");

    SecondPlayer kumoAgain(*this, sandbox, "kumo");
    kumo.reset();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    stand(mimi, {30, 26, 0});
    ExpectAsTheServerSeats(room, standing, "one who left as another came");

    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, sora.Player().Mid());
    sora.ComeBackAfterABreak();
    stand(sora, {38, 22, 0});
    ExpectAsTheServerSeats(room, standing, "one back after its stream broke");

    // Kumo's game, still on the room's way, says a line there after he left: the server takes nothing of it.
    const auto late = ::chatstream::ChatStreamClient(kumoAgain.Invoker()).SendMessage();
    ::chatstream::SendMessageStream line;
    line.set_cr_id(room.RoomId());
    line.set_act("/cht");
    line.set_act_m("still here");
    line.add_act_p(0);
    Await(late.Write(line));
    EXPECT_THROW(Await(late.Response()), RpcError);
    ExpectAsTheServerSeats(room, standing, "a line of one who left");
    EXPECT_FALSE(ShowsText("still here"));
    Screenshot("three-others");
}

// While the game's streams are down, Mimi steps out, changes her accessory and comes back to stand elsewhere, Kumo
// walks off, and Sora leaves. Once the game has found the room again it shows Mimi as she is now, each where it now
// stands, and Sora no more.
TEST_F(ParkPlayersJourney, APlayerWhoChangedWhileTheRoomWasLostIsShownAsSheIsNow)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    auto sora = std::make_unique<ParkRoomGuest>(*this, sandbox, "sora");
    const std::string soraCode = sora->Player().Mycode();
    kumo.StandAt({20, 20, 0}, {24, 21, 0});
    sora->StandAt({36, 30, 0}, {40, 31, 0});
    for (const std::string& other : {kumo.Player().Mycode(), soraCode})
        RunUntil([&] { return room.Players().Get(other) && room.Players().Get(other)->Ready(); }, "the others in");
    constexpr std::string_view Before = "1002-1-030-F";
    constexpr std::string_view After = "1001-1-031-F";
    const auto wears = [&](std::string_view item) {
        const Ref<ParkPlayer> player = room.Players().Get(she);
        return player && player->Diz() &&
               std::ranges::any_of(player->Diz()->Entity()->AttachItemList(),
                                   [&](const Ref<AvatarItem>& worn) { return worn->ItemId() == item; });
    };
    ASSERT_TRUE(wears(Before));

    const std::uint64_t mid = BreakTheRoom();
    mimi.StepOut();
    mimi.Player().Edit([&](Sandbox::Player player) {
        player.State<::fashion::CoordinateBundle>().mutable_hom()->mutable_wearing()->mutable_accessories(0)->set_id(
            std::string(After));
    });
    mimi.ComeBack();
    mimi.StandAt({22, 28, 0}, {26, 29, 0});
    kumo.Send(Park::ParkChatRoomCreatureMoveMessage("", ParkDefines::ParkOperationCreatureType::Diz, {24, 32, 0},
                                                    AvatarDef::Direction::LEFT_DOWN));
    kumo.StandAt({24, 32, 0}, {24, 21, 0});
    sora.reset();
    FindTheRoomAgain(mid, room);

    // Mimi hears the game come in again and tells it where she stands, as her game does.
    ASSERT_TRUE(mimi.AnswerNewcomers());
    ASSERT_TRUE(kumo.AnswerNewcomers());
    RunUntil([&] { return wears(After); }, "Mimi in her new accessory");
    EXPECT_FALSE(wears(Before));
    std::map<std::string, CellPosition> standing{{she, {22, 28, 0}}, {kumo.Player().Mycode(), {24, 32, 0}}};
    ExpectAsTheServerSeats(room, standing, "the room found again");
    Screenshot("found-again");
}

// Mimi steps out to dress up while the game's streams are down: once the game has found the room again, her dolls keep
// her place there, as they do for everybody else in the room and for whoever comes in.
TEST_F(ParkPlayersJourney, APlayerWhoSteppedOutWhileTheRoomWasLostLeavesHerDollsThere)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    kumo.StandAt({20, 20, 0}, {24, 21, 0});
    RunUntil(
        [&] {
            return room.Players().Get(kumo.Player().Mycode()) && room.Players().Get(kumo.Player().Mycode())->Ready();
        },
        "Kumo in");

    const std::uint64_t mid = BreakTheRoom();
    const auto [hom, pomlet] = mimi.StepOut();
    FindTheRoomAgain(mid, room);
    // Kumo hears the game come in again and tells it where he stands, as his game does.
    ASSERT_TRUE(kumo.AnswerNewcomers());
    RunUntil([&] { return !room.Players().Get(she); }, "Mimi gone from the room");
    RunUntil([&] { return Shows(room, Format("DizDoll{0}", hom)) && Shows(room, Format("PomletDoll{0}", pomlet)); },
             "her dolls");
    ExpectAsTheServerSeats(room, {{kumo.Player().Mycode(), {20, 20, 0}}}, "the room found again");
    EXPECT_TRUE(room.Dolls().Has(she));
    Screenshot("dolls-after-the-break");
}

// While the game's streams are down, Kumo picks up the dd that Mimi dropped before, Mimi drops another pile and casts
// rain over the room. Once the game has found the room again it shows what lies there as the server keeps it, each pile
// once, and the rain, which it did not see cast, once.
TEST_F(ParkPlayersJourney, WhatLiesInTheRoomAndItsWeatherAreShownAsTheServerKeepsThemAfterABreak)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    ParkRoomGuest kumo(*this, sandbox, "kumo");
    kumo.StandAt({20, 20, 0}, {24, 21, 0});
    DropDd(mimi, *shown, 5);
    RunUntil([&] { return LyingInTheGame(room).size() == 1 && Running(room, Park::ZodOvodiActionType::VerEra) == 0; },
             "the first pile lying");
    const std::string first = LyingInTheGame(room).front();

    const std::uint64_t mid = BreakTheRoom();
    kumo.Send(Park::ParkChatRoomObjectPickupMessage("", first, 5));
    DropDd(mimi, *shown, 7);
    Park::ZodOvodiActionParameters rain = Park::ZodOvodiActionParameters::CreateForSpotEffect("trick-rain", she, "");
    rain.SetTtlSeconds(120);
    rain.AdditionalParameters().SetTime(120);
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(she, rain.ToJson()));
    RunUntil(
        [&] {
            return LyingOnTheServer(room.RoomId()).size() == 1 && LyingOnTheServer(room.RoomId()) != std::vector{first};
        },
        "the server keeping the second pile alone");
    FindTheRoomAgain(mid, room);
    ASSERT_TRUE(mimi.AnswerNewcomers());

    std::string difference;
    const auto agree = [&] {
        const auto server = LyingOnTheServer(room.RoomId());
        const auto game = LyingInTheGame(room);
        const std::size_t piles = room.SceneTransform()->GetAllInChildren<Verera>().size();
        difference = Format("the server keeps {0}, the game {1}, shown as {2} piles, under {3} rains",
                            Join(server, " "), Join(game, " "), piles, Running(room, Park::ZodOvodiActionType::Rain));
        return server == game && piles == server.size() && Running(room, Park::ZodOvodiActionType::Rain) == 1;
    };
    EXPECT_TRUE(StepUntilHeldFor(agree, 1, 30)) << difference;
    EXPECT_FALSE(ShowsText("通信エラー"));
    Screenshot("lying-after-the-break");
}

// While the game's streams are down Mimi picks up the dd she dropped before, and the room's state cannot be read as the
// game finds the room again: not knowing what lies there now, the game ends the visit with the room's notice, where it
// went on showing the pile that had gone.
TEST_F(ParkPlayersJourney, ARoomFoundAgainWhoseStateCannotBeReadEndsTheVisitRatherThanShowWhatWent)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    DropDd(mimi, *shown, 5);
    RunUntil([&] { return LyingInTheGame(room).size() == 1 && Running(room, Park::ZodOvodiActionType::VerEra) == 0; },
             "the pile lying");
    const std::string pile = LyingInTheGame(room).front();

    BreakTheRoom();
    mimi.Send(Park::ParkChatRoomObjectPickupMessage("", pile, 5));
    RunUntil([&] { return LyingOnTheServer(room.RoomId()).empty(); }, "the server keeping no pile");
    sandbox.Inject(::roadmap::RoadMap::GetStateInfo, Sandbox::Fault::Status(RpcStatusCode::Internal).Always());
    sandbox.Release();
    WaitForText("マイアイランドへ戻ります");
    Advance(1);
    Screenshot("state-unread");
    while (IsShown("okButton")) {
        Tap("okButton");
        Advance(0.5);
    }
    WaitForHome();
}

// While the game's streams are down Mimi gives her creature a present to open, with the ghost that she cast before
// still following her, and grows big. Once the game has found the room again and she tells it what runs on her and how
// big she is, it shows the present, which it did not see cast, and her size, and goes on showing the ghost that it saw:
// each once.
TEST_F(ParkPlayersJourney, ATrickCastWhileTheRoomWasLostRunsOnThePlayerOnceTheRoomIsFoundAgain)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    const std::string ghost = Park::ZodOvodiActionParameters::CreateForGhost("trick-ghost", she, "", 2024).ToJson();
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(she, ghost));
    RunUntil([&] { return Running(room, Park::ZodOvodiActionType::Ghost) == 1; }, "her ghost");
    const Weak<Park::ZodOvodiAction> seen =
        room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(Park::ZodOvodiActionType::Ghost).front();
    const auto plateSize = [&] { return shown->Diz()->OverheadUI()->GetNode().WorldScale(); };
    const Vec3 plateAtHerSize = plateSize();

    const std::uint64_t mid = BreakTheRoom();
    const std::string present =
        Park::ZodOvodiActionParameters::CreateForGift("trick-gift", she, "", shown->Pomlet()->PomletUid(), 31337)
            .ToJson();
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(she, present));
    Park::ParkPlayerCreatureProperties told;
    told.HomPosition = {30, 26, 0};
    told.PomletPosition = {34, 27, 0};
    told.HomScale = Park::ParkPlayerCreatureProperties::ScaleStatusType::Big;
    told.ZodOvodiActionParametersList = {ghost, present};
    mimi.Tell(told);
    FindTheRoomAgain(mid, room);
    ASSERT_TRUE(mimi.AnswerNewcomers());

    const auto once = [&] {
        return Running(room, Park::ZodOvodiActionType::Gift) == 1 &&
               Running(room, Park::ZodOvodiActionType::Ghost) == 1;
    };
    EXPECT_TRUE(StepUntilHeldFor(once, 1, 30)) << Running(room, Park::ZodOvodiActionType::Gift) << " presents, "
                                               << Running(room, Park::ZodOvodiActionType::Ghost) << " ghosts";
    EXPECT_EQ(room.GetZodOvodiActionHandler()->GetRunningZodOvodiActions(Park::ZodOvodiActionType::Ghost).front(),
              seen.Lock())
        << "the ghost seen before goes on";
    EXPECT_EQ(shown->Diz()->ScaleStatus(), Park::ParkPlayerCreatureProperties::ScaleStatusType::Big);
    Advance(0.1);
    EXPECT_NEAR(plateSize().y, plateAtHerSize.y, 1e-4f) << "her name reads as large as it did before she grew";
    Screenshot("present-after-the-break");
}

// Mimi joins the room again, as her game does after its streams broke, and shows at once where the room last saw her;
// the place she then tells is where she goes.
TEST_F(ParkPlayersJourney, APlayerWhoJoinsAgainGoesWhereSheTellsOnceShownWhereSheWas)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    mimi.Join();
    RunUntil(
        [&] {
            const Ref<ParkPlayer> again = room.Players().Get(she);
            return again && again != shown && again->Ready() && again->IsAppeared();
        },
        "Mimi shown again where she was");
    EXPECT_EQ(room.Players().Get(she)->Diz()->GetCellPosition(), (CellPosition{30, 26, 0}));
    mimi.StandAt({22, 28, 0}, {26, 29, 0});
    ExpectAsTheServerSeats(room, {{she, {22, 28, 0}}}, "Mimi where she told");
}

// Mimi joins the room again and tells where she stands before the room has her look back: she goes where she told,
// not where the room last saw her.
TEST_F(ParkPlayersJourney, APlayerWhoJoinsAgainAndTellsBeforeHerLookComesStandsWhereSheTold)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    const int asked = sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo);
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Hold());
    mimi.Join();
    mimi.StandAt({22, 28, 0}, {26, 29, 0});
    RunUntil(
        [&] {
            const Ref<ParkPlayer> again = room.Players().Get(she);
            return sandbox.CallCount(::chatroom::ChatRoom::GetChatJoinUserInfo) > asked && again &&
                   again->InitialCreatureProperties() &&
                   again->InitialCreatureProperties()->HomPosition == CellPosition{22, 28, 0};
        },
        "Mimi's place heard while her look is on its way");
    sandbox.Release();
    ExpectAsTheServerSeats(room, {{she, {22, 28, 0}}}, "Mimi where she told");
}

// While the game's streams are down its room fills up with newcomers: finding it again, the server seats the player in
// another room of the gate, which the game enters and shows as the server has it, and nobody of the full one.
TEST_F(ParkPlayersJourney, ARoomThatFilledUpWhileItWasLostLeadsIntoAnotherAsTheServerSeatsThePlayer)
{
    const Ref<ParkScene> park = EnterThePark();
    const Ref<ParkHandlerBase> lost = park->Handler();
    const std::string full = lost->RoomId();
    std::uint64_t mid = 0;
    sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
    const auto seatedIn = [&] {
        std::string roomId;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const Sandbox::Park::ParkRoom* seated = Sandbox::Park::RoomOf(context, mid))
                roomId = seated->id;
        });
        return roomId;
    };
    sandbox.Inject(::roadmap::RoadMap::RefreshCurrentRoomInfo, Sandbox::Fault::Hold());
    sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) == 1 && seatedIn().empty(); },
             "the game's seat given up");
    std::vector<std::unique_ptr<SecondPlayer>> crowd;
    while (crowd.size() < Sandbox::Park::SeatsPerRoom) {
        SecondPlayer& newcomer =
            *crowd.emplace_back(std::make_unique<SecondPlayer>(*this, sandbox, SecondPlayer::NewAccount));
        ASSERT_EQ(newcomer.Send(::roadmap::RoadMapClient(newcomer.Invoker()).GetJoinGateInfo({}))->cr_id(), full);
    }
    sandbox.Release();

    const Ref<ParkScene> next = WaitForNextRoom(lost, "the pair in another room of the gate");
    const ParkHandlerBase& room = *next->Handler();
    EXPECT_NE(room.RoomId(), full);
    EXPECT_EQ(seatedIn(), room.RoomId());
    EXPECT_TRUE(room.CurrentRoomData().AreaId.empty()) << "still the gate";
    ExpectAsTheServerSeats(room, {}, "the other room");
    Screenshot("other-room");
}

// A player who stepped out to dress up gives the kept place up, once the dolls have fallen in or while her pair still
// jumps away: the room takes the dolls away, as a newcomer finds none, and nobody of hers is left to see.
TEST_F(ParkPlayersJourney, APlaceGivenUpTakesItsDollsAwayAsANewcomerFindsNone)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    for (const bool dollsFell : {true, false}) {
        SCOPED_TRACE(dollsFell ? "once the dolls fell" : "while her pair jumps away");
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        const std::string mycode = mimi.Player().Mycode();
        StandReady(mimi, room);
        const auto [hom, pomlet] = mimi.StepOut();
        const std::string homDoll = Format("DizDoll{0}", hom);
        const std::string pomletDoll = Format("PomletDoll{0}", pomlet);
        RunUntil([&] { return !room.Players().Get(mycode); }, "her pair jumping away");
        if (dollsFell)
            RunUntil([&] { return Shows(room, homDoll) && Shows(room, pomletDoll); }, "the dolls");
        mimi.Player().Send(::roadmap::RoadMapClient(mimi.Player().Invoker()).ExitChat({}));
        RunUntil([&] { return !room.Dolls().Has(mycode) && !Shows(room, homDoll) && !Shows(room, pomletDoll); },
                 "the dolls gone");
        Advance(3);
        EXPECT_FALSE(Shows(room, homDoll) || Shows(room, pomletDoll)) << "no doll falls in after";
        EXPECT_FALSE(room.Players().Get(mycode));
        EXPECT_THAT(ListedToANewcomer({}), testing::ElementsAre(room.Players().Self()->MyCode()));
    }
}

TEST_F(ParkPlayersJourney, ARoomLeftWhileAnotherPlayerStillJumpsAwayTakesThatPlayerWithIt)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Weak<ParkPlayer> leaving = StandReady(mimi, room);
    const Weak<Node> avatar = &leaving.Lock()->Diz()->GetNode();
    const Weak<Node> creature = &leaving.Lock()->Pomlet()->GetNode();

    // She steps out, leaving dolls behind, and the player goes home before her pair has jumped away.
    mimi.StepOut();
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "the other player leaving");
    ASSERT_FALSE(leaving.Lock()->IsDisposed()) << "her jump has only begun";
    room.SceneHandler().LoadScene(SceneType::Pot);
    RunUntil([&] { return Scenes::FindAll<ParkScene>().empty(); }, "the park gone");
    EXPECT_FALSE(leaving.Lock()) << "the room takes her with it, her jump ended";
    EXPECT_TRUE(!avatar || avatar->IsDestroyed());
    EXPECT_TRUE(!creature || creature->IsDestroyed());
    WaitForHome();
}

TEST_F(ParkPlayersJourney, AGameThatEndsWhileAnotherPlayerJumpsAwayFreesThatPlayer)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    Stand(mimi, room);
    // The game ends in the middle of her jump, with no room left behind to finish it: the leak check sees the rest.
    mimi.Send(Park::ParkChatRoomLeaveMessage("", false, -1, -1));
    RunUntil([&] { return !room.Players().Get(mimi.Player().Mycode()); }, "the other player leaving");
}

TEST_F(ParkPlayersJourney, AnotherPlayersCreatureHearsItsTapAndOpensItsRecordWithoutCare)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = StandReady(mimi, room);
    Advance(1);
    const Ref<Park::ParkPomlet> pomlet = visitor->Pomlet();
    ASSERT_TRUE(pomlet);
    int taps = 0;
    const ScopedSubscription heard = pomlet->OnTapObservable().Subscribe(this, [&taps](Unit) { ++taps; });
    TapCreature(room, *pomlet);
    WaitForText("バイオレコード");
    EXPECT_EQ(taps, 1);
    // What her creature is, from what she carries in the room, and whose it is; nothing to feed, wash or dress.
    EXPECT_TRUE(ShowsText(visitor->UserData()->pom_sts().pomlet_name()));
    EXPECT_TRUE(Shown("ownerNameParent"));
    EXPECT_FALSE(Shown("careButtonsHeader"));
    EXPECT_FALSE(Shown("fashionButton"));
    Advance(0.5);
    Screenshot("creature-record");
}

// The room is left as another player's stream breaks: the server says that the player went while the room ends, and
// the player's jump out, cut short with the room, is gone with it rather than kept waiting for good.
TEST_F(ParkPlayersJourney, APlayerWhoGoesAsTheRoomIsLeftGoesWithTheRoom)
{
    Weak<ParkPlayer> visitor;
    {
        const Ref<ParkScene> park = EnterThePark();
        ParkHandlerBase& room = *park->Handler();
        ParkRoomGuest mimi(*this, sandbox, "mimi");
        visitor = Stand(mimi, room);
        park->SceneHandler().LoadScene(SceneType::Pot);
    }
    WaitForHome();
    Advance(3);
    EXPECT_FALSE(visitor.Lock()) << "the player outlived the room";
}

TEST_F(ParkPlayersJourney, AnotherPlayersCreatureDropsItsDdWhichFadesWhereItLies)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const Ref<ParkPlayer> visitor = StandReady(mimi, room);

    mimi.Player().Potty();
    mimi.Send(Park::ParkChatRoomPoopMessage("", 5, false, false, 0, 0));
    const auto heaps = [&] { return room.SceneTransform()->GetAllInChildren<Verera>(Search::IncludeInactive).size(); };
    RunUntil([&] { return heaps() > 0; }, "the dd dropped");
    Screenshot("dropped");
    RunUntil([&] { return heaps() == 0; }, "the dd faded away");
    EXPECT_FALSE(ShowsText("dd、出ました")) << "another's dd is no gain of the player's";
}

// The game's own way of leaving, its goodbye as the pair goes home, is heard once by the other player, and whoever
// comes in next finds only those who are there.
TEST_F(ParkPlayersJourney, APlayerWhoGoesHomeIsHeardToLeaveOnceAndListedToNobodyAfter)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = *park->Handler();
    const std::string self = room.Players().Self()->MyCode();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    StandReady(mimi, room);
    EXPECT_THAT(ListedToANewcomer({}), testing::UnorderedElementsAre(self, mimi.Player().Mycode()));

    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    EXPECT_THAT(mimi.LeaveOf(self), testing::AnyOf("/out", "/exit"));
    EXPECT_THAT(mimi.HeardUntilNow(), testing::IsEmpty()) << "the room is told once";
    EXPECT_THAT(ListedToANewcomer({}), testing::ElementsAre(mimi.Player().Mycode()));
}

// Another player walks on with the gate's streams still open: the gate hears her go once and she hears it no more;
// the end of her old stream, which comes after her move, leaves her new seat alone; and once she says goodbye with
// her stream still open, the square lets her go as well.
TEST_F(ParkPlayersJourney, AnotherPlayerWhoWalksOnIsInOneRoomAtATimeOnBothSides)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& gate = *park->Handler();
    const std::string self = gate.Players().Self()->MyCode();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string she = mimi.Player().Mycode();
    StandReady(mimi, gate);

    mimi.WalkOn();
    RunUntil([&] { return !gate.Players().Get(she); }, "the other player gone from the gate");
    EXPECT_TRUE(mimi.StreamEnds()) << "the gate's stream of a seat that has gone";
    EXPECT_THAT(ListedToANewcomer({}), testing::ElementsAre(self));

    gate.ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::GoForWalk) == 2; }, "the walk");
    Advance(3);
    const Ref<ParkScene> square = WaitFor<ParkScene>();
    RunUntil(
        [&] {
            return !SceneLoads() && square->Handler() && square->Handler()->Players().IsSelfReady() &&
                   square->Handler()->CurrentRoomData().AreaId == "AREA_001_01";
        },
        "the pair in the square");
    ParkHandlerBase& room = *square->Handler();
    mimi.Join();
    StandReady(mimi, room);
    EXPECT_EQ(std::ranges::count(room.Players(), she, &ParkPlayer::MyCode), 1);
    EXPECT_THAT(ListedToANewcomer("AREA_001_01"), testing::UnorderedElementsAre(self, she));
    Screenshot("square");

    mimi.Send(Park::ParkChatRoomLeaveMessage("", true, -1, -1));
    RunUntil([&] { return !room.Players().Get(she); }, "the other player gone from the square");
    EXPECT_TRUE(mimi.StreamEnds()) << "the stream of a player who said goodbye";
    EXPECT_THAT(ListedToANewcomer("AREA_001_01"), testing::ElementsAre(self));
    EXPECT_FALSE(ShowsText("通信エラー"));
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

TEST_F(ParkPlayersJourney, TheSquaresCharactersStandInTheirPlacesAndOneWhoseSeasonHasNotComeStaysAway)
{
    const Ref<ParkScene> park = EnterThePark();
    park->Handler()->ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    RunUntil(
        [&] {
            return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == "AREA_001_01" &&
                   park->Handler()->Players().IsSelfReady();
        },
        "the square");
    const ParkHandlerBase& square = *park->Handler();
    const Ref<ParkPlayer> haruna = WaitForPlayer(square, "NPC00001");
    EXPECT_EQ(haruna->Diz()->GetCellPosition(), (CellPosition{24, 30, 0}));
    EXPECT_EQ(haruna->Diz()->GetDirection(), AvatarDef::Direction::RIGHT_DOWN);
    EXPECT_TRUE(haruna->Diz()->SafeActiveSelf());
    EXPECT_TRUE(haruna->Pomlet()->isMovableNpc);
    const Ref<ParkPlayer> sota = WaitForPlayer(square, "NPC00002");
    EXPECT_FALSE(sota->Diz()->SafeActiveSelf()) << "the festival is next summer";
    EXPECT_FALSE(sota->Pomlet()->SafeActiveSelf());
    Advance(1);
    Screenshot("square");
}

} // namespace
} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

TEST_F(ParkPlayersJourney, ThePairFacesTheWayItCameAndTakesTheHillsColours)
{
    const Ref<ParkScene> park = EnterThePark();
    const auto arrive = [&](ParkDefines::ChangeChatRoomType way, const std::string& areaId) {
        park->Handler()->ChangeChatRoom(way);
        RunUntil(
            [&] {
                return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == areaId &&
                       park->Handler()->Players().IsSelfReady();
            },
            "the next area");
    };
    arrive(ParkDefines::ChangeChatRoomType::Next, "AREA_001_01");
    const auto facing = [&] { return park->Handler()->Players().Self()->InitialCreatureProperties()->HomDirection; };
    EXPECT_EQ(facing(), AvatarDef::Direction::RIGHT_DOWN) << "on along the street";
    arrive(ParkDefines::ChangeChatRoomType::Next, "AREA_001_02");
    arrive(ParkDefines::ChangeChatRoomType::Back, "AREA_001_01");
    EXPECT_EQ(facing(), AvatarDef::Direction::LEFT_DOWN) << "back the way it came";
    const Ref<ParkPlayer> self = park->Handler()->Players().Self();
    const CellPosition hom = self->InitialCreatureProperties()->HomPosition;
    const CellPosition pomlet = self->InitialCreatureProperties()->PomletPosition;
    EXPECT_TRUE(std::abs(pomlet.x - hom.x) == 10 || pomlet == hom) << "ten cells from its avatar, or beside it";
    EXPECT_EQ(pomlet.y, hom.y);

    ASSERT_TRUE(park->Handler()->MoveStreet("GATE_001", "AREA_001_04", false));
    RunUntil(
        [&] {
            return !SceneLoads() && park->Handler() && park->Handler()->CurrentRoomData().AreaId == "AREA_001_04" &&
                   park->Handler()->Players().IsSelfReady();
        },
        "the hill");
    const Ref<Park::ParkPomlet> own = park->Handler()->Players().Self()->Pomlet();
    EXPECT_TRUE(own->appliedFixedColor);
    EXPECT_EQ(own->Entity()->GetColor()[0], Color::FromBytes(255, 196, 150, 255));
    Advance(1);
    Screenshot("hill");
}

} // namespace
// Another player's creature that drops dd before she says where she stands, as her messages can come in another order
// than she sent them, drops it unseen: she is shown only once she has said so, which starts her pair afresh. The pile
// that the server keeps lies all the same, rather than waiting for the end of a drop that was cut short.
TEST_F(ParkPlayersJourney, APileDroppedBeforeTheDropperIsShownLiesOnceSheIs)
{
    const Ref<ParkScene> park = EnterThePark();
    const ParkHandlerBase& room = *park->Handler();
    ParkRoomGuest mimi(*this, sandbox, "mimi");
    const std::string she = mimi.Player().Mycode();
    const auto dropper = [&] { return room.Players().Get(she); };
    RunUntil([&] { return dropper() && dropper()->Pomlet() && dropper()->Diz(); }, "her pair made");
    const CellPosition at{34, 27, 0};
    mimi.Send(Park::ParkChatRoomZodOvodiMessage(
        she, Park::ZodOvodiActionParameters::CreateForVerEra("trick-verera", she, "", 5, at, 0.5f, "").ToJson()));
    RunUntil([&] { return Running(room, Park::ZodOvodiActionType::VerEra) == 1; }, "her drop heard");
    EXPECT_FALSE(dropper()->Appeared().Value());
    mimi.StandAt({30, 26, 0}, at);
    RunUntil([&] { return dropper()->Appeared().Value(); }, "her shown");
    RunUntil([&] { return LyingInTheGame(room) == LyingOnTheServer(room.RoomId()); }, "the pile lying in the game");
    RunUntil([&] { return Running(room, Park::ZodOvodiActionType::VerEra) == 0; }, "the drop over");
    EXPECT_EQ(room.SceneTransform()->GetAllInChildren<Verera>().size(), 1);
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {
namespace {

// Another player's pair that is started afresh while her creature drops its dd, as showing her again does, cuts the
// drop short: what she does after is shown all the same, rather than waiting for the end of a drop that never came.
TEST_F(ParkPlayersJourney, ACreatureStartedAfreshAsItDropsItsDdGoesOnWithWhatItsPlayerDoesAfter)
{
    auto [park, room, mimi, she, shown] = WithMimi(*this);
    mimi.Player().Potty();
    mimi.Send(Park::ParkChatRoomPoopMessage("", 5, false, false, 0, 0));
    const auto dropping = [&] {
        return shown->Pomlet() && shown->Pomlet()->CurrentAnimation() == IslandPomlet::AnimationType::DD;
    };
    RunUntil(dropping, "her creature dropping");
    shown->Pomlet()->Agent()->Start();
    mimi.Say("after the drop");
    RunUntil([&] { return ShowsText("after the drop"); }, "her line after the drop");
    // The dd that the cut drop let fall lies and fades as any does.
    const auto heaps = [&] { return room.SceneTransform()->GetAllInChildren<Verera>(Search::IncludeInactive).size(); };
    RunUntil([&] { return heaps() > 0; }, "the dd dropped");
    RunUntil([&] { return heaps() == 0; }, "the dd faded away");
}

} // namespace
} // namespace Verant::Pomlet
