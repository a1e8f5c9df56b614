#include "app/park/room/ParkRoomPlayers.h"
#include "support/game/GameJourney.h"
#include "support/game/ParkGameJourney.h"
#include "support/game/ParkRoomGuest.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/dressup/DressupScene.h"
#include "app/dressup/pomlet/DressupPomletScene.h"
#include "app/field/CellMap.h"
#include "app/field/PotObject.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/log/ParkChatLogLayer.h"
#include "app/park/log/ParkChatLogLayoutItemCell.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/street/ParkSecretRoomHandler.h"
#include "app/rigs/RectHolder.h"
#include "app/sound/ISoundHandler.h"
#include "chatgen1/chatlog/chatlog.pb.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/scene/Scenes.h"
#include "enum/item_type.pb.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/resident.pb.h"
#include "support/RecordingDevice.h"
#include "support/Said.h"
#include "support/game/SecondPlayer.h"
// After the scene, whose services name the game's namespace.
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkMessageBalloon.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <iomanip>
#include <optional>
#include <sstream>

namespace Verant::Pomlet {

namespace {

using Park::ParkHandlerBase;
using Park::ParkPlayer;
using Park::ParkScene;

class ParkJourney : public ParkGameJourney {
protected:
    /// Every name plate and balloon that shows in the room now covers no other and is drawn over the room, so each
    /// can be read.
    void ExpectPlatesAndBalloonsApart(ParkHandlerBase& room)
    {
        // A plate may slide past another while it makes way for a figure that walked; they are read once in place.
        const auto overheads = [&] {
            std::vector<Ref<VizirivOverhead>> all;
            for (const Ref<ParkPlayer>& player : room.Players()) {
                if (player->Diz() && player->Diz()->OverheadUI())
                    all.push_back(player->Diz()->OverheadUI());
                if (player->Pomlet() && player->Pomlet()->OverheadUI())
                    all.push_back(player->Pomlet()->OverheadUI());
            }
            return all;
        };
        RunUntil([&] { return std::ranges::all_of(overheads(), &VizirivOverhead::Settled); }, "the plates in place");
        std::vector<std::pair<std::string, Rect>> plates;
        std::vector<std::pair<std::string, Rect>> balloons;
        const auto plateOf = [&](const Ref<VizirivOverhead>& overhead, const std::string& whose) {
            const Ref<Node> plate = overhead ? overhead->GetNode().FindDescendant("plate") : nullptr;
            if (plate && plate->IsActiveInHierarchy() && plate->Get<CanvasGroup>()->Alpha() > 0.1f)
                plates.emplace_back(whose, plate->Get<RectTransform>()->WorldBounds());
            if (overhead)
                EXPECT_EQ(overhead->GetNode().Get<Canvas>()->SortingOrder(), VizirivOverhead::SortingOrder)
                    << whose << " plate is drawn under what stands in front of its owner";
        };
        const auto balloonOf = [&](const Component* balloon, const std::string& whose) {
            if (!balloon || !balloon->GetNode().IsActiveInHierarchy())
                return;
            const Ref<Node> bubble = balloon->GetNode().FindDescendant("bubble");
            if (bubble && !bubble->Children().empty())
                balloons.emplace_back(whose, bubble->Children().front()->Get<RectTransform>()->WorldBounds());
        };
        for (const Ref<ParkPlayer>& player : room.Players()) {
            if (const auto& diz = player->Diz()) {
                plateOf(diz->OverheadUI(), player->MyCode() + "'s avatar");
                balloonOf(diz->MessageBalloon().Get(), player->MyCode() + "'s words");
                balloonOf(diz->WritingBalloon().Get(), player->MyCode() + "'s typing");
            }
            if (const auto& pomlet = player->Pomlet())
                plateOf(pomlet->OverheadUI(), player->MyCode() + "'s creature");
        }
        const Rect view = room.MainCamera()->VisibleArea();
        // Where everything stood, for a failure: which place the plate could have taken instead.
        const auto layout = [&] {
            std::ostringstream text;
            text << std::fixed << std::setprecision(2);
            const auto add = [&](const std::string& what, const Rect& rect) {
                text << "\n  " << what << ": " << rect.x << ", " << rect.y << " to " << rect.Max().x << ", "
                     << rect.Max().y;
            };
            add("the view", view);
            for (const auto& [whose, plate] : plates)
                add(whose + " plate", plate);
            for (const auto& [whose, balloon] : balloons)
                add(whose, balloon);
            return text.str();
        };
        // The room takes a place for a plate that lies a thousandth of it past the edge as in sight: a hundredth of a
        // unit, about a pixel, is still in sight.
        constexpr float Hair = 0.01f;
        const Rect sight{view.x - Hair, view.y - Hair, view.width + 2 * Hair, view.height + 2 * Hair};
        for (const auto& [whose, plate] : plates)
            EXPECT_EQ(plate.Intersection(sight), plate) << whose << " plate stands out of sight." << layout();
        for (std::size_t i = 0; i < plates.size(); ++i) {
            for (std::size_t j = i + 1; j < plates.size(); ++j)
                EXPECT_FALSE(plates[i].second.Overlaps(plates[j].second))
                    << plates[i].first << " and " << plates[j].first << " plates overlap." << layout();
            for (const auto& [whose, balloon] : balloons)
                EXPECT_FALSE(plates[i].second.Overlaps(balloon))
                    << plates[i].first << " plate covers " << whose << "." << layout();
        }
    }

    /// Steps until the name plates of the player's avatar and creature show, as they do for a few seconds once the
    /// pair has jumped into the room: they are read as they come, since how long the machine takes for the waits after
    /// is no part of what the room shows.
    void WaitForPlatesOfTheArrival(const ParkHandlerBase& room, const std::string& mycode)
    {
        const auto shown = [](const Ref<VizirivOverhead>& overhead) {
            const Ref<Node> plate = overhead ? overhead->GetNode().FindDescendant("plate") : nullptr;
            return plate && plate->IsActiveInHierarchy();
        };
        RunUntil(
            [&] {
                const Ref<ParkPlayer> player = room.Players().Get(mycode);
                return player && player->Diz() && shown(player->Diz()->OverheadUI()) && player->Pomlet() &&
                       shown(player->Pomlet()->OverheadUI());
            },
            Format("the plates of {0}'s avatar and creature", mycode));
    }

    /// From the island's visit menu into the park's gate, where the player's pair has jumped in.
    Ref<ParkScene> EnterThePark()
    {
        StartAmongTheResidents();
        return WalkIntoThePark();
    }

    /// Starts the game on the island, and lets the residents take their seats in the park, which they do soon after
    /// the server starts; what they did is left out of the calls that the journey looks at.
    void StartAmongTheResidents(const std::function<void()>& beforeTheyCome = {})
    {
        StartOnTheIsland();
        if (beforeTheyCome)
            beforeTheyCome();
        sandbox.AdvanceClock(std::chrono::seconds(2));
        sandbox.StepResidents();
        // Their streams of the rooms reach the server on threads of their own.
        const std::size_t residents = ParkResidents(sandbox);
        RunUntil(
            [&] {
                std::size_t listening = 0;
                sandbox.Edit([&](Sandbox::Context& context) {
                    for (const auto& [id, room] : Sandbox::Park::Rooms(context).rooms)
                        listening +=
                            std::ranges::count_if(room.seats, [](const auto& seat) { return seat.stream != 0; });
                });
                return listening == residents;
            },
            "the residents in their rooms");
        sandbox.ClearCalls();
    }

    /// Has Kumo say his phrase of a fine day for a walk every so many seconds in the park, or nothing.
    void KumoTalks(const std::string& seconds)
    {
        sandbox.Edit([&](Sandbox::Context& context) {
            for (auto& habit : *context.EditWorld<stored::Resident>("neighbours/kumo").mutable_habits()) {
                if (habit.act() != "live-in-park")
                    continue;
                habit.clear_lines();
                auto& options = *habit.mutable_options();
                options["talk_phrases"] = seconds.empty() ? "" : "7";
                options["talk_seconds"] = seconds.empty() ? "3600" : seconds;
            }
        });
    }

    Ref<ParkScene> WalkIntoThePark()
    {
        Advance(1);
        Tap("visitToggle");
        WaitFor("parkButton");
        Advance(0.5);
        Tap("parkButton");
        const Ref<ParkScene> park = WaitForRoom("the player's pair in the park");
        return park;
    }

    static ParkHandlerBase& Room(const ParkScene& park) { return *park.Handler(); }

    /// Steps until the room has joined its stream again after the `joins` before, as the server received it: the
    /// room counts as joined once its stream is open, before the server has read the join.
    void WaitForTheRoomJoinedAgain(const ParkScene& park, int joins)
    {
        RunUntil(
            [&] {
                return sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom) > joins &&
                       Room(park).GetChatRoomHandler()->IsJoined();
            },
            "the room joined again");
    }

    /// The server seats the room's listener, and the join's stream then breaks with a status that says its answer went
    /// astray.
    void LoseTheJoinsAnswer()
    {
        sandbox.Inject(::chatstream::ChatStream::JoinChatRoom,
                       Sandbox::Fault::Status(RpcStatusCode::Unknown, "lost on the way").AfterHandling());
    }

    /// Steps the game until the condition holds, while the residents live on: each frame moves the server's clock
    /// on a little and lets them do what has fallen due, such as answering a newcomer.
    void LiveUntil(FunctionRef<bool()> condition, std::string_view what)
    {
        RunUntil(
            [&] {
                if (condition())
                    return true;
                sandbox.AdvanceClock(std::chrono::milliseconds(100));
                sandbox.StepResidents();
                return false;
            },
            what);
    }

    /// Lets that much time pass while the residents live on.
    void LiveFor(double seconds)
    {
        for (int frame = 0; frame < seconds * 10; ++frame) {
            sandbox.AdvanceClock(std::chrono::milliseconds(100));
            sandbox.StepResidents();
            Advance(0.1);
        }
    }

    /// Lets the room finish building the players that it is still putting together before the journey ends, as a
    /// room that the player stays in does.
    void SettleTheRoom() { WaitForRest(); }

    /// The player of that code in the room, once it stands there.
    Ref<ParkPlayer> WaitForPlayer(const ParkScene& park, const std::string& mycode)
    {
        Ref<ParkPlayer> found;
        LiveUntil(
            [&] {
                found = Room(park).Players().Get(mycode);
                return found && found->Appeared().Value();
            },
            "a player in the room");
        return found;
    }

    /// Another player in the gate, on streams of its own, once it has said where it stands.
    struct Arrival {
        std::string roomId;
        ServerStreamingCall<::chatstream::ReceiveMessageStream> heard;
        ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes> speaking;
    };

    Arrival ComeIntoTheGate(SecondPlayer& other)
    {
        const auto gate = other.Send(::roadmap::RoadMapClient(other.Invoker()).GetJoinGateInfo({}));
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(gate->cr_id());
        join.set_cr_ty("gt");
        join.set_my_cd(other.Mycode());
        Arrival arrival{gate->cr_id(), ::chatstream::ChatStreamClient(other.Invoker()).JoinChatRoom(join),
                        ::chatstream::ChatStreamClient(other.Invoker()).SendMessage()};
        other.Next(arrival.heard);
        Await(arrival.speaking.Write(
            Said(arrival.roomId, "/init",
                 R"({"homPosition":{"x":30,"y":28,"z":0},"homDirection":"LEFT_DOWN","homScale":"Default",)"
                 R"("pomletPosition":{"x":32,"y":27,"z":0},"pomletDirection":"RIGHT_DOWN",)"
                 R"("pomletScale":"Default","attachType":"None","zodOvodi":[]})",
                 {})));
        return arrival;
    }
};

TEST_F(ParkJourney, APlayerWalksIntoTheGateMeetsTheResidentAndAnotherPlayerAndGoesHomeByTheBackKey)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    WaitForPlatesOfTheArrival(room, sandbox.State<stored::Account>().mycode());
    // The plates of the pair and of Kumo fade a few seconds after they come: the answers to the calls until the
    // plates and balloons are read below take none of those seconds, however long the machine takes to give them.
    std::optional<ClockHeldWhileAwaiting> clockHeld(std::in_place, *this);
    EXPECT_EQ(room.CurrentRoomData().GateId, "GATE_001");
    const auto gateCalls = sandbox.Requests(::roadmap::RoadMap::GetJoinGateInfo);
    ASSERT_EQ(gateCalls.size(), 1u);
    EXPECT_EQ(gateCalls.front().cr_id(), "");
    const Ref<ParkPlayer> kumo = WaitForPlayer(*park, "KUMO0003");
    EXPECT_TRUE(kumo->Diz() && kumo->Pomlet());
    WaitForPlatesOfTheArrival(room, "KUMO0003");
    Screenshot("gate");

    // Another player comes into the gate, says where it stands, walks and speaks.
    SecondPlayer keeper(*this, sandbox, "keeper");
    const Arrival arrival = ComeIntoTheGate(keeper);
    ASSERT_EQ(arrival.roomId, room.RoomId());
    const auto& gate = arrival.roomId;
    const auto& heard = arrival.heard;
    const auto& speaking = arrival.speaking;
    WaitForPlayer(*park, keeper.Mycode());
    Await(speaking.Write(Said(gate, "/cht", "いいてんきだね <3", {0})));
    RunUntil([&] { return Says(room, keeper.Mycode(), "いいてんきだね"); }, "the other player's words over its avatar");
    Advance(1); // The balloon pops up.
    // Its pair's plates come once it has jumped in, beside its words.
    WaitForPlatesOfTheArrival(room, keeper.Mycode());
    Screenshot("visitor");
    ExpectPlatesAndBalloonsApart(room);
    clockHeld.reset();

    // Its creature drops verera on the potty, which the room shows and takes away again.
    keeper.Potty();
    Await(speaking.Write(Said(gate, "/poop", {}, {5, 0, 0, 0, 0})));
    Advance(6);

    // A broken message from the other player is dropped; the room goes on and hears what the player says next.
    Await(speaking.Write(Said(gate, "/mov", "pmt", {1})));
    Await(speaking.Write(Said(gate, "/mov", "pmt", {31, 900, 0})));
    Await(speaking.Write(Said(gate, "/cht", "まだいるよ", {0})));
    RunUntil([&] { return Says(room, keeper.Mycode(), "まだいるよ"); },
             "the other player's words after the broken ones");
    EXPECT_TRUE(room.Players().Get(keeper.Mycode()));

    // The other player's stream breaks: the room hears that the player went, and the pair leaves.
    heard.call->Cancel();
    speaking.call->Cancel();
    RunUntil([&] { return !room.Players().Get(keeper.Mycode()); }, "the other player gone");

    // The back key asks first; yes takes the pair home.
    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Screenshot("go-home");
    Tap("yesButton");
    WaitForHome();
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::ExitChat) == 1; }, "the park left");
}

// The ground that the room draws is the ground whose cells the figures walk on: a tap on the middle of the pond
// sends the creature there, rather than nowhere or onto the island's side below the grass.
TEST_F(ParkJourney, ARoomWithoutMusicPlaysTheIslandTuneOfTheEventInForceWhenTheOwnIslandHasNone)
{
    PutEventInForce({.islandBgm = "bgm_vox"});
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    RunUntil([&] { return room.GetSoundHandler().GetPlayingBgmKey() == "bgm_vox"; }, "the event's island tune");
}

TEST_F(ParkJourney, ATapOnTheGroundDrawnSendsTheCreatureThere)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    const Camera& camera = *room.MainCamera();
    std::optional<Rect> pond;
    for (const Ref<PotObject>& object : room.GetIslandObjects())
        if (object->ItemType() == ::item_type_enum::RUG)
            pond = object->GetNode().Get<RectHolder>()->GetHitAreaRect();
    ASSERT_TRUE(pond);
    const auto onScreen = [&](Vec3 world) { return Vec2(camera.WorldToScreen(world)); };
    const Vec3 pondMiddle(pond->x + pond->width / 2, pond->y + pond->height / 2, 0);
    const Cell cell = Cell::ToIsometricSpace(pondMiddle);
    EXPECT_TRUE(room.PotMap().IsOnGround(cell.x, cell.y))
        << "the pond's middle is off the ground, at " << cell.ToString();

    // The pair first stands well away from the pond, on the ground, so that only the tap can bring the creature there
    // and the own avatar takes no tap meant for the pond.
    StandStill(room);
    const auto pomlet = room.Players().Self()->Pomlet();
    const Vec2 middle = onScreen(pondMiddle);
    const auto away = [&]() -> std::optional<std::pair<Cell, Cell>> {
        for (int reach = 1; reach < 60; ++reach)
            for (const glm::ivec2 way : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                const glm::ivec2 far = glm::ivec2(cell.x, cell.y) + way * reach;
                const glm::ivec2 beside = far - way;
                if (room.PotMap().IsOnGround(far.x, far.y) && room.PotMap().IsOnGround(beside.x, beside.y) &&
                    glm::distance(onScreen(Cell::ToScreenSpace(far.x, far.y, 0)), middle) > 250)
                    return std::pair(Cell(far.x, far.y, 0), Cell(beside.x, beside.y, 0));
            }
        return std::nullopt;
    }();
    ASSERT_TRUE(away) << "no ground far from the pond";
    pomlet->SetCellPosition(away->first.x, away->first.y);
    if (const auto avatar = room.Players().Self()->Diz())
        avatar->SetCellPosition(away->second.x, away->second.y);
    Step();

    // The player taps the pond's middle, or beside it where a resident or an avatar stands near and would take the
    // tap, as an avatar's swaying pose reaches a little beyond where it stands; the creature stops near the cell tapped
    // when another figure stands on it.
    Vec2 tap = middle;
    for (float reach = 0; reach < pond->width / 4 && FigureNear(room, tap); reach += pond->width / 40)
        for (const Vec3 way : {Vec3(-1, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0), Vec3(0, 1, 0)})
            if (tap = onScreen(pondMiddle + way * reach); !FigureNear(room, tap))
                break;
    ASSERT_FALSE(FigureNear(room, tap)) << "figures all over the pond";
    const Vec3 tapped = camera.ScreenToWorld({tap.x, tap.y, 0});
    const Cell tappedCell = Cell::ToIsometricSpace(tapped);
    const auto there = [&] {
        return glm::distance(onScreen(pomlet->GetNode().WorldPosition()), onScreen(tapped)) < 150;
    };
    ASSERT_FALSE(there()) << "the creature already by the pond, at " << Cell(pomlet->GetCellPosition()).ToString();
    const size_t saidBefore = sandbox.Requests(::chatstream::ChatStream::SendMessage).size();
    const auto toldTheRoom = [&] {
        const auto said = sandbox.Requests(::chatstream::ChatStream::SendMessage);
        return std::any_of(said.begin() + static_cast<std::ptrdiff_t>(std::min(saidBefore, said.size())), said.end(),
                           [&](const auto& message) {
                               return message.my_cd() == room.Players().Self()->MyCode() && message.act() == "/mov" &&
                                      message.act_m() == "pmt" && message.act_p_size() >= 2 &&
                                      message.act_p(0) == tappedCell.x && message.act_p(1) == tappedCell.y;
                           });
    };
    TapTheRoom(tap);
    // The room hears the cell tapped, and the creature walks there from afar.
    RunUntil(toldTheRoom, Format("the room told of the walk to {0}", tappedCell.ToString()));
    RunUntil(there, "the creature at the tapped middle of the pond");
    SettleTheRoom();
}

TEST_F(ParkJourney, ZoomingInShrinksTheNamePlatesOfTheOwnAvatarAndCreatureAlike)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    StandStill(room);
    const Ref<ParkPlayer>& self = room.Players().Self();
    ASSERT_TRUE(self->Diz() && self->Diz()->OverheadUI() && self->Pomlet() && self->Pomlet()->OverheadUI());
    const auto scales = [&] {
        return std::pair{self->Diz()->OverheadUI()->GetNode().LocalScale().x,
                         self->Pomlet()->OverheadUI()->GetNode().LocalScale().x};
    };
    const auto [homBefore, pomletBefore] = scales();
    Pinch(OnScreen(self->Diz()->GetNode().WorldPosition()) + Vec2(0, 200), 1.8f);
    Advance(1);
    const auto [homAfter, pomletAfter] = scales();
    EXPECT_LT(pomletAfter, pomletBefore) << "the creature's plate keeps to its size on the screen";
    EXPECT_LT(homAfter, homBefore) << "and so does the avatar's";
    Screenshot("zoomed");
}

TEST_F(ParkJourney, AResidentGreetsThePlayerWalksSaysItsWordsAsTypedAndGoesHomeAndComesBack)
{
    // Kumo's visits are short here, and he says only his big words.
    const Ref<ParkScene> park = [&] {
        StartAmongTheResidents([&] {
            sandbox.Edit([](Sandbox::Context& context) {
                for (auto& habit : *context.EditWorld<stored::Resident>("neighbours/kumo").mutable_habits()) {
                    if (habit.act() != "live-in-park")
                        continue;
                    habit.clear_lines();
                    habit.add_lines("<size=80>big</size>");
                    auto& options = *habit.mutable_options();
                    options["stay_seconds"] = "40";
                    options["away_seconds"] = "6";
                    options["walk_seconds"] = "3";
                    options["talk_seconds"] = "4";
                }
            });
        });
        return WalkIntoThePark();
    }();
    ParkHandlerBase& room = Room(*park);
    WaitForPlayer(*park, "KUMO0003");

    // He greets the newcomer with a phrase, walks about, and his words show as he typed them.
    const auto kumoSaid = [&](const std::string& act) {
        return std::ranges::any_of(sandbox.Requests(::chatstream::ChatStream::SendMessage), [&](const auto& message) {
            return message.my_cd() == "KUMO0003" && message.act() == act;
        });
    };
    EXPECT_TRUE(kumoSaid("/init"));
    // He greets the newcomer at his next beat once he has heard it come in, maybe after his figure stands.
    LiveUntil([&] { return kumoSaid("/phr"); }, "Kumo's greeting");
    LiveUntil([&] { return ShowsText("<size=80>big</size>"); }, "Kumo's words as typed");
    Screenshot("resident-words");
    LiveUntil([&] { return kumoSaid("/mov"); }, "Kumo walking");

    // He says goodbye and goes; the room lets him go, and shows him again when he comes back.
    LiveUntil([&] { return !room.Players().Get("KUMO0003"); }, "Kumo gone home");
    // He said goodbye before he left, and the server had it before the room could hear him go.
    EXPECT_TRUE(kumoSaid("/out"));
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::ExitChat), 1) << "his own, as the game leaves";
    WaitForPlayer(*park, "KUMO0003");
    EXPECT_EQ(std::ranges::count(room.Players(), "KUMO0003", &ParkPlayer::MyCode), 1);
    Screenshot("resident-back");
    SettleTheRoom();
}

// A resident talks in phrases, as a player taps one, and each window reads them in its own language.
TEST_F(ParkJourney, AResidentsWordsReadInThePlayersLanguage)
{
    device.info.language = "en";
    const Ref<ParkScene> park = [&] {
        StartAmongTheResidents([&] { KumoTalks("4"); });
        return WalkIntoThePark();
    }();
    WaitForPlayer(*park, "KUMO0003");
    LiveUntil([&] { return Says(Room(*park), "KUMO0003", "A fine day for a walk"); }, "Kumo's words in English");
    Advance(0.5);
    Screenshot("resident-words-en");
    LocalizeManager::Instance().SetCurrentLang("ja");
    SettleTheRoom();
}

// Two players come into the gate one after the other: the resident there greets each of them once, before the room,
// and the log shows each greeting once.
TEST_F(ParkJourney, AResidentGreetsEachNewcomerOnceAndTheLogShowsEachGreetingOnce)
{
    // Only his greetings here: he keeps his words to himself.
    const Ref<ParkScene> park = [&] {
        StartAmongTheResidents([&] { KumoTalks(""); });
        return WalkIntoThePark();
    }();
    ParkHandlerBase& room = Room(*park);
    WaitForPlayer(*park, "KUMO0003");
    const auto greetings = [&] {
        return std::ranges::count_if(sandbox.Requests(::chatstream::ChatStream::SendMessage), [](const auto& message) {
            return message.my_cd() == "KUMO0003" && message.act() == "/phr";
        });
    };
    LiveUntil([&] { return greetings() == 1; }, "Kumo's greeting of the player");

    SecondPlayer newcomer(*this, sandbox, SecondPlayer::NewAccount);
    const Arrival arrival = ComeIntoTheGate(newcomer);
    WaitForPlayer(*park, newcomer.Mycode());
    LiveUntil([&] { return greetings() == 2; }, "Kumo's greeting of the newcomer");
    LiveFor(3);
    EXPECT_EQ(greetings(), 2) << "each newcomer is greeted once";

    const Ref<Park::ParkChatLogHandler> log = room.GetParkChatLogHandler();
    ASSERT_TRUE(log && log->SwitchLogLayer());
    const auto& rows = log->LogLayer()->ListController();
    RunUntil([&] { return rows.RowCount() == 2; }, "both greetings in the log");
    LiveFor(3);
    ASSERT_EQ(rows.RowCount(), 2) << "no greeting twice";
    for (int index = 0; index < rows.RowCount(); ++index)
        EXPECT_EQ(rows.Row(index).CommentInfo->user_info().mycode(), "KUMO0003");
    EXPECT_NE(rows.Row(0).CommentInfo->comment_id(), rows.Row(1).CommentInfo->comment_id());
    Screenshot("greetings");
    arrival.heard.call->Cancel();
    arrival.speaking.call->Cancel();
    RunUntil([&] { return !room.Players().Get(newcomer.Mycode()); }, "the newcomer gone");
    SettleTheRoom();
}

TEST_F(ParkJourney, WhatThePlayerSaysIsConfirmedByTheServerAndARefusedLineIsToldWithItsReason)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    std::vector<std::pair<bool, std::string>> answers;
    const auto answer = Callback<void(bool, std::string)>(
        park, [&answers](bool success, std::string error) { answers.emplace_back(success, std::move(error)); });
    room.Messages().SendTextMessage("こんにちは", answer, {});
    room.Messages().SendTextMessage("ばか", answer, {});
    RunUntil([&] { return answers.size() == 2; }, "both answers");
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, "");
    EXPECT_FALSE(answers[1].first);
    EXPECT_EQ(answers[1].second, "不適切なことばが含まれています");
    // A line longer than the room takes is told at once, in words, long before the wait for an answer runs out.
    const std::int64_t sentAt = sandbox.Now();
    room.Messages().SendTextMessage("あいうえおかきくけこさしすせそたちつてとな", answer, {});
    RunUntil([&] { return answers.size() == 3; }, "the long line's answer");
    EXPECT_FALSE(answers[2].first);
    EXPECT_EQ(answers[2].second, "メッセージは20文字までです");
    EXPECT_LT(sandbox.Now() - sentAt, 5'000);
    EXPECT_FALSE(room.LayerHandler().AlreadyLoading()) << "each answer let go of its own hold on the overlay";
    Screenshot("said");
}

TEST_F(ParkJourney, ALostChatConnectionIsFoundAgainWithTheRoomAsTheServerHasIt)
{
    // The first join of the room's stream is cut off: the room finds its place again and joins once more.
    StartAmongTheResidents();
    sandbox.Inject(::chatstream::ChatStream::JoinChatRoom,
                   Sandbox::Fault::Status(RpcStatusCode::Unavailable, "cut off").Times(1));
    const Ref<ParkScene> park = WalkIntoThePark();
    ParkHandlerBase& room = Room(*park);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) == 1; }, "the refresh");
    WaitForTheRoomJoinedAgain(*park, 1);
    EXPECT_EQ(sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom), 2);
    const Ref<ParkPlayer> kumo = WaitForPlayer(*park, "KUMO0003");
    EXPECT_EQ(std::ranges::count(room.Players(), "KUMO0003", &ParkPlayer::MyCode), 1) << "nobody shows twice";
    EXPECT_FALSE(ShowsText("通信エラー"));

    // On along the street: the pair leaves, and the next area has its own resident. The pair takes no move while it
    // jumps aside from a resident who told the room found again that it stands where the pair landed.
    // The park's scene stays through the move and keeps the room being left, ready, until the square takes its place.
    const Ref<ParkHandlerBase> left = park->Handler();
    RunUntil([&] { return room.Players().IsSelfReady(); }, "the pair standing ready");
    room.ChangeChatRoom(ParkDefines::ChangeChatRoomType::Next);
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::GoForWalk) == 1; }, "the walk");
    const Ref<ParkScene> square = WaitFor<ParkScene>();
    RunUntil(
        [&] {
            return !SceneLoads() && square->Handler() && square->Handler() != left &&
                   Room(*square).Players().IsSelfReady();
        },
        "the pair in the square");
    const auto walks = sandbox.Requests(::roadmap::RoadMap::GoForWalk);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks.front().gt_id(), "GATE_001");
    EXPECT_EQ(walks.front().mv_ty(), "fwd");
    EXPECT_EQ(Room(*square).CurrentRoomData().AreaId, "AREA_001_01");
    EXPECT_EQ(Room(*square).PrevRoomData().GateId, "GATE_001");
    WaitForPlayer(*square, "MIMI0001");
    Screenshot("square");
}

// The join's answer goes astray, as on a connection lost under it: the room is found again as after a cut, with no
// notice that sends the player home.
TEST_F(ParkJourney, AStreamThatBreaksAfterTheJoinWasTakenIsFoundAgain)
{
    StartAmongTheResidents();
    LoseTheJoinsAnswer();
    const Ref<ParkScene> park = WalkIntoThePark();
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) == 1; }, "the refresh");
    WaitForTheRoomJoinedAgain(*park, 1);
    WaitForPlayer(*park, "KUMO0003");
    EXPECT_FALSE(ShowsText("通信エラー"));
}

// The join's stream breaks after the server took it, which ends the player's seat there, so that the first line on
// the room's other stream is refused as not from the room: that refusal is part of the loss, which finding the room
// again mends, and no notice sends the player home.
TEST_F(ParkJourney, ALineRefusedAsNotInTheRoomAfterItsStreamWasLostSendsNobodyHome)
{
    StartAmongTheResidents();
    LoseTheJoinsAnswer();
    sandbox.Inject(::chatstream::ChatStream::SendMessage, Sandbox::Fault::Refuse("NotSeated", "Not in this room."));
    const Ref<ParkScene> park = WalkIntoThePark();
    WaitForTheRoomJoinedAgain(*park, 1);
    WaitForPlayer(*park, "KUMO0003");
    EXPECT_FALSE(ShowsText("通信エラー"));
}

// The refusal of the room's other stream may come before the game hears the join's stream break, the two being
// answered apart: the room waits for the join's stream to tell, finds itself again once it breaks, and no notice
// sends the player home.
TEST_F(ParkJourney, ALineRefusedAsNotInTheRoomBeforeItsStreamIsHeardToBreakSendsNobodyHome)
{
    StartAmongTheResidents();
    sandbox.Inject(::chatstream::ChatStream::SendMessage, Sandbox::Fault::Refuse("NotSeated", "Not in this room."));
    const Ref<ParkScene> park = WalkIntoThePark();
    RunUntil([&] { return !sandbox.Calls(::chatstream::ChatStream::SendMessage.path).empty(); }, "the refused line");
    Advance(1);
    EXPECT_FALSE(ShowsText("通信エラー")) << "the join's stream has not told yet";
    const int joins = sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom);
    sandbox.Stop();
    sandbox.Start();
    WaitForTheRoomJoinedAgain(*park, joins);
    EXPECT_FALSE(ShowsText("通信エラー"));
}

TEST_F(ParkJourney, AServerThatRestartsUnderTheRoomIsFoundAgainAndTheRoomGoesOn)
{
    const Ref<ParkScene> park = EnterThePark();
    WaitForPlayer(*park, "KUMO0003");
    const int joins = sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom);
    sandbox.Stop();
    sandbox.Start();
    // The residents, who went with the server, come back to their seats at their next beat.
    sandbox.AdvanceClock(std::chrono::seconds(2));
    sandbox.StepResidents();
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::RefreshCurrentRoomInfo) >= 1; }, "the refresh");
    // The room is joined again, or entered afresh when the server no longer had it.
    RunUntil(
        [&] {
            const Ref<ParkScene> now = WaitFor<ParkScene>();
            return sandbox.CallCount(::chatstream::ChatStream::JoinChatRoom) > joins && now->Handler() &&
                   Room(*now).Players().IsSelfReady() && Room(*now).GetChatRoomHandler()->IsJoined();
        },
        "the room found again");
    const Ref<ParkScene> now = WaitFor<ParkScene>();
    WaitForPlayer(*now, "KUMO0003");
    EXPECT_EQ(std::ranges::count(Room(*now).Players(), "KUMO0003", &ParkPlayer::MyCode), 1) << "nobody shows twice";
    EXPECT_FALSE(ShowsText("マイアイランドへ戻ります"));
    SettleTheRoom();
}

TEST_F(ParkJourney, AConnectionThatCannotBeFoundAgainEndsTheVisitWithOneNoticeThatLeadsHome)
{
    sandbox.Inject(::chatstream::ChatStream::JoinChatRoom,
                   Sandbox::Fault::Status(RpcStatusCode::Unavailable, "cut off").Times(1));
    sandbox.Inject(::roadmap::RoadMap::RefreshCurrentRoomInfo, Sandbox::Fault::Refuse("Down", "The room is down."));
    AllowError("The room is down.");
    StartOnTheIsland();
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    WaitForText("マイアイランドへ戻ります");
    Screenshot("lost");
    while (IsShown("okButton")) {
        Tap("okButton");
        Advance(0.5);
    }
    WaitForHome();
}

TEST_F(ParkJourney, ALinkLeadsStraightIntoTheSecretRoomWhichAnnouncesWhoComesInAsTheirNameWasTyped)
{
    StartOnTheIsland();
    Advance(1);
    WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_S");
    const Ref<ParkScene> park = WaitForRoom("the pair in the secret room");
    ParkHandlerBase& room = Room(*park);
    EXPECT_NE(dynamic_cast<Park::ParkSecretRoomHandler*>(&room), nullptr);
    const auto direct = sandbox.Requests(::roadmap::RoadMap::DirectJoinChatRoom);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct.front().ar_id(), "AREA_001_S");

    SecondPlayer guest(*this, sandbox, SecondPlayer::NewAccount);
    guest.Edit([](Sandbox::Player player) { player.State<stored::Profile>().set_hom_name("<b>{0}Pom</b>"); });
    const auto [seatedIn, heard] = SeatInArea(guest, "AREA_001_S");
    ASSERT_EQ(seatedIn, room.RoomId());
    WaitForText("<b>{0}Pom</b>");
    EXPECT_TRUE(ShowsText("ひみつのへや")) << "the arrival names the room";
    Screenshot("arrival");
    heard.call->Cancel();
}

// The bench on the hill shows the park's view with its title and words; a picture given neither shows alone.
TEST_F(ParkJourney, AnObjectsPictureShowsItsTitleAndWordsAndOneWithoutThemShowsAlone)
{
    constexpr std::string_view Bench = "3001-1-001-P";
    const auto viewFromTheHill = [&] {
        WaitFor<PotMainOperationScene>()->OnScheme("park/gateid=GATE_001,areaid=AREA_001_04");
        const Ref<ParkScene> park = WaitForRoom("the pair on the hill");
        Advance(1);
        TapObject(Room(*park), Bench);
        WaitFor("ParkPictureViewingLayer/image");
        Advance(1);
    };
    StartOnTheIsland();
    Advance(1);
    viewFromTheHill();
    EXPECT_EQ(TextOf("ParkPictureViewingLayer/title"), "みはらしの丘からのながめ");
    EXPECT_TRUE(IsShown("ParkPictureViewingLayer/footer"));
    Screenshot("titled");

    sandbox.Edit([&](Sandbox::Context& context) {
        for (auto& island :
             *context.EditWorld<::roadmap::GetIslandViewMasterRes>("masters/park-islands").mutable_iland_list())
            for (auto& text : *island.mutable_object_text_list())
                if (text.item_id() == Bench) {
                    text.clear_title();
                    text.clear_text();
                }
    });
    RestartGame();
    Tap("startButton");
    WaitForHome();
    Advance(1);
    viewFromTheHill();
    EXPECT_FALSE(IsShown("ParkPictureViewingLayer/footer"));
    Screenshot("alone");
}

TEST_F(ParkJourney, APlayerWhoStepsOutToDressUpKeepsThePlaceAndComesBackToIt)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    const std::string roomId = room.RoomId();
    const auto place = room.GetDressupData();
    EXPECT_EQ(place.GateId, "GATE_001");
    room.SceneHandler().LoadScene(SceneType::Dressup, {{std::string(Park::ParkDressupDataKey), place}});
    WaitFor<DressupScene>();
    const auto reserved = sandbox.Requests(::roadmap::RoadMap::ReserveChatRoom);
    ASSERT_EQ(reserved.size(), 1u);
    EXPECT_EQ(reserved.front().cr_id(), roomId);
    EXPECT_EQ(reserved.front().cor_type(), ::chat_gen1_enum::COORDINATE_HOM);
    EXPECT_EQ(sandbox.CallCount(::roadmap::RoadMap::ExitChat), 0) << "the place is kept";

    // Stepped out of the park, the player goes between the avatar's and the creature's dressing by the side button;
    // the creature's offers no other creature, since the one beside the avatar in the room is the one dressed.
    WaitFor("changeButton");
    Advance(1);
    Tap("changeButton");
    WaitFor<DressupPomletScene>();
    WaitFor("changeButton");
    Advance(1);
    EXPECT_FALSE(IsShown("pomletChangePanel"));
    Tap("changeButton");
    WaitFor<DressupScene>();
    WaitFor("toHomeButton");
    Advance(1);
    Tap("toHomeButton");
    const Ref<ParkScene> back = WaitForRoom("the pair back in the park");
    EXPECT_EQ(sandbox.Requests(::roadmap::RoadMap::GetJoinGateInfo).back().cr_id(), roomId);
    EXPECT_EQ(Room(*back).RoomId(), roomId);
    EXPECT_EQ(Room(*back).GetHomCellPosition(), place.HomPosition) << "the avatar stands where it stood";
}

TEST_F(ParkJourney, ACreatureTiredByItsWalksIsToldOfOnceAndRestsAtHome)
{
    StartOnTheIsland();
    sandbox.EditPlayer([](Sandbox::Player player) {
        for (auto& pomlet : *player.State<stored::Creatures>().mutable_pomlets())
            pomlet.set_strain_value(95);
    });
    Advance(1);
    Tap("visitToggle");
    WaitFor("parkButton");
    Advance(0.5);
    Tap("parkButton");
    WaitForText("一緒におさんぽしているポムレットが疲れているようです");
    Screenshot("tired");
    PressBack();
    WaitForText("アイランドへ戻りますか？");
    Tap("yesButton");
    WaitForHome();
    RunUntil([&] { return sandbox.CallCount(::roadmap::RoadMap::ExitChat) == 1; }, "the park left");
    // The server counts a call as it arrives, and rests the creature as it answers.
    RunUntil([&] { return sandbox.State<stored::Creatures>().pomlets(0).strain_value() == 0; }, "home to rest it");
}

TEST_F(ParkJourney, ARoomLeftWhileAnotherPlayerIsStillBeingBuiltLeavesNothingOfIt)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    SecondPlayer keeper(*this, sandbox, "keeper");
    // The room's question for her look waits, so that she is still being built when the player goes home.
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Hold());
    const Arrival arrival = ComeIntoTheGate(keeper);
    RunUntil([&] { return static_cast<bool>(room.Players().Get(keeper.Mycode())); }, "the other player in the room");
    ASSERT_FALSE(room.Players().Get(keeper.Mycode())->Appeared().Value());
    const Weak<ParkPlayer> building = room.Players().Get(keeper.Mycode());
    room.SceneHandler().LoadScene(SceneType::Pot);
    WaitForHome();
    sandbox.Release();
    RunUntil([&] { return !building.Lock(); }, "the player that was being built to be freed");
    EXPECT_TRUE(Scenes::FindAll<ParkScene>().empty());
}

// The room goes while another player's creature drops verera or takes a shower: the player, held by the step that
// plays it, goes with the room, though the creature's animation never ends.
TEST_F(ParkJourney, ARoomLeftWhileAnotherPlayersCreatureIsCaredForLeavesNothingOfThatPlayer)
{
    struct Care {
        const char* act;
        std::vector<int> actP;
        const char* task;
    };
    for (const Care& care :
         {Care{"/poop", {5, 0, 0, 0, 0}, "ParkPlayerPoopTask"}, Care{"/shower", {0, 0, 0}, "ParkPlayerShowerTask"}}) {
        SCOPED_TRACE(care.act);
        const Ref<ParkScene> park = Scenes::FindAll<PotScene>().empty() ? EnterThePark() : [&] {
            Tap("visitToggle");
            Tap("parkButton");
            return WaitForRoom("the pair in the park");
        }();
        ParkHandlerBase& room = Room(*park);
        SecondPlayer keeper(*this, sandbox, "keeper");
        const Arrival arrival = ComeIntoTheGate(keeper);
        const Weak<ParkPlayer> visitor = WaitForPlayer(*park, keeper.Mycode());
        RunUntil([&] { return visitor.Lock()->Ready(); }, "the other player ready");
        if (care.act == std::string_view("/poop"))
            keeper.Potty();
        else
            keeper.Shower();
        Await(arrival.speaking.Write(Said(arrival.roomId, care.act, {}, care.actP)));
        RunUntil(
            [&] {
                const Ref<ParkPlayer> player = visitor.Lock();
                return player && Contains(player->GetTaskQueueStateString(), std::string("RunningTask: ") + care.task);
            },
            "the care under way");
        room.SceneHandler().LoadScene(SceneType::Pot);
        WaitForHome();
        RunUntil([&] { return !visitor.Lock(); }, "the other player to be freed");
        arrival.heard.call->Cancel();
        arrival.speaking.call->Cancel();
    }
}

TEST_F(ParkJourney, APlayerWhoLeavesWhileTheRoomStillAsksForTheirLookIsNotLeftStandingThere)
{
    const Ref<ParkScene> park = EnterThePark();
    ParkHandlerBase& room = Room(*park);
    SecondPlayer keeper(*this, sandbox, "keeper");
    const auto gate = keeper.Send(::roadmap::RoadMapClient(keeper.Invoker()).GetJoinGateInfo({}));
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(gate->cr_id());
    join.set_cr_ty("gt");
    join.set_my_cd(keeper.Mycode());
    // The room asks for her look as she comes in; its answer waits.
    sandbox.Inject(::chatroom::ChatRoom::GetChatJoinUserInfo, Sandbox::Fault::Hold());
    const auto heard = ::chatstream::ChatStreamClient(keeper.Invoker()).JoinChatRoom(join);
    keeper.Next(heard);
    const auto speaking = ::chatstream::ChatStreamClient(keeper.Invoker()).SendMessage();
    Await(speaking.Write(Said(gate->cr_id(), "/init",
                              R"({"homPosition":{"x":30,"y":28,"z":0},"homDirection":"LEFT_DOWN","homScale":"Default",)"
                              R"("pomletPosition":{"x":32,"y":27,"z":0},"pomletDirection":"RIGHT_DOWN",)"
                              R"("pomletScale":"Default","attachType":"None","zodOvodi":[]})",
                              {})));
    RunUntil([&] { return static_cast<bool>(room.Players().Get(keeper.Mycode())); }, "the other player awaited");
    Await(speaking.Write(Said(gate->cr_id(), "/out", R"({"key_delete":true})", {-1, -1})));
    RunUntil([&] { return !room.Players().Get(keeper.Mycode()); }, "the other player gone");

    // She takes her seat again, and the look that the room asked for arrives before she is back in the room: it
    // stands nobody up.
    ASSERT_EQ(keeper.Send(::roadmap::RoadMapClient(keeper.Invoker()).GetJoinGateInfo({}))->cr_id(), gate->cr_id());
    sandbox.Release();
    Advance(3);
    EXPECT_FALSE(room.Players().Get(keeper.Mycode()));
    heard.call->Cancel();
    speaking.call->Cancel();
}

TEST_F(ParkJourney, TheGameThatEndsInARoomTellsTheRoomThatThePlayerLeft)
{
    const Ref<ParkScene> park = EnterThePark();
    const std::string mycode = Room(*park).Players().Self()->MyCode();
    // A greeting still on its way when the game ends: the goodbye goes out behind it.
    Room(*park).Messages().SendTemplateMessage(1);
    Application::OnQuit().EmitGuarded();
    RunUntil(
        [&] {
            return std::ranges::any_of(sandbox.Requests(::chatstream::ChatStream::SendMessage), [&](const auto& said) {
                return said.my_cd() == mycode && said.act() == "/out";
            });
        },
        "the player's goodbye");
}

} // namespace
} // namespace Verant::Pomlet
