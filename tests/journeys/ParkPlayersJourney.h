#pragma once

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
#include "sandbox/services/ParkTricks.h"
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

/// A second player in the park's gate beside the game's player, speaking on its own streams.
class ParkPlayersJourney : public ParkGameJourney {
protected:
    using ParkHandlerBase = Park::ParkHandlerBase;
    using ParkPlayer = Park::ParkPlayer;
    using ParkScene = Park::ParkScene;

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

    /// The stream of the join that the server hears the player on, as it numbers them; 0 for none.
    std::uint64_t JoinStreamOnTheServer(std::uint64_t mid)
    {
        std::uint64_t stream = 0;
        sandbox.Edit([&](Sandbox::Context& context) {
            if (const Sandbox::Park::ParkRoom* seated = Sandbox::Park::RoomOf(context, mid))
                stream = seated->SeatOf(mid)->stream;
        });
        return stream;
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

    /// Has the other stand at (20, 20) for the rest of the journey, so that a room whose streams break is found again
    /// rather than entered anew, and waits until the room shows it ready.
    void StayThroughout(ParkRoomGuest& other, const ParkHandlerBase& room)
    {
        const std::string& mycode = other.Player().Mycode();
        other.StandAt({20, 20, 0}, {24, 21, 0});
        RunUntil([&] { return room.Players().Get(mycode) && room.Players().Get(mycode)->Ready(); }, "the other in");
    }

    /// Has the other stand ready and step out to dress up, and waits until its dolls stand in its place: gives their
    /// ids, as `ParkRoomGuest::StepOut` does.
    std::pair<int, int> StepOutInView(ParkRoomGuest& other, const ParkHandlerBase& room)
    {
        StandReady(other, room);
        const std::pair<int, int> dolls = other.StepOut();
        RunUntil([&] { return !room.Players().Get(other.Player().Mycode()) && ShowsDolls(room, dolls); },
                 "the dolls in its place");
        return dolls;
    }

    /// Breaks the game's streams under the room while its finding the room again is held, and gives the game's mid:
    /// what the others do until `FindTheRoomAgain` goes unheard by the game.
    std::uint64_t BreakTheRoom()
    {
        std::uint64_t mid = 0;
        sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
        const int refreshes = sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo);
        const std::uint64_t broken = JoinStreamOnTheServer(mid);
        sandbox.Inject(::roadmap::RoadMap::RefreshCurrentRoomInfo, Sandbox::Fault::Hold());
        sandbox.DropStreams(::chatstream::ChatStream::JoinChatRoom.path, mid);
        // The server lets the broken stream go once it has seen its connection break, in a moment of its own: until
        // then that stream would pass for the join that finds the room again.
        RunUntil(
            [&] {
                return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) > refreshes &&
                       JoinStreamOnTheServer(mid) != broken;
            },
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

    /// The tricks over the whole room that the server keeps for whoever comes in while they last, by their ids.
    std::vector<std::string> CastOverTheRoomOnTheServer(const std::string& roomId)
    {
        std::vector<std::string> tricks;
        sandbox.Edit([&](Sandbox::Context& context) {
            ::chatspot::SpotState state;
            if (const Sandbox::Park::ParkRoom* seated = Sandbox::Park::FindRoom(context, roomId))
                Sandbox::Park::FillSpotState(context, *seated, state);
            for (const auto& entry : state.entrylist())
                tricks.push_back(entry.zodovodi_entry().zodovodi_id());
        });
        return tricks;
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

    /// Whether the room shows both dolls of a step out, by their ids as `ParkRoomGuest::StepOut` gives them, or
    /// neither.
    static bool ShowsDolls(const ParkHandlerBase& room, std::pair<int, int> dolls)
    {
        return Shows(room, Format("DizDoll{0}", dolls.first)) && Shows(room, Format("PomletDoll{0}", dolls.second));
    }
    static bool ShowsNoDoll(const ParkHandlerBase& room, std::pair<int, int> dolls)
    {
        return !Shows(room, Format("DizDoll{0}", dolls.first)) && !Shows(room, Format("PomletDoll{0}", dolls.second));
    }
};

} // namespace Verant::Pomlet
