#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"
#include "engine/net/RpcCall.h"
#include "engine/net/RpcChannel.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "game/GameWindow.h"
#include "support/Figure.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace Verant::Pomlet;
using Bench::GameAtHome;

namespace {

/// A full room: the game's player, the resident who sits at the gate, and these.
constexpr int Visitors = 18;
/// The mass field holds this many creatures: the game's player's and those of the others who come in.
constexpr int FieldCreatures = 100;
constexpr std::string_view FieldArea = "AREA_001_M";
constexpr int RoomSize = Visitors + 2;
constexpr int MeasuredFrames = 240;
/// A frame of the room takes several milliseconds: a round holds a few dozen of them, of each side.
constexpr Bench::Batches RoomBatches{.rounds = 9, .seconds = 0.25};
/// The frames of the two rooms that are compared with each other, each timed apart.
constexpr Bench::Batches RoomFrameBatches{.rounds = 5, .seconds = 0.25};
/// How long the island stays without a popup before the player goes out.
constexpr double GreetingSeconds = 2;
/// Each visitor walks its pair every this many frames, and says something every this many, staggered.
constexpr int WalkEveryFrames = 90;
constexpr int SpeakEveryFrames = 150;
/// In a room of tricks, this many visitors cast one again every this many frames, staggered, so that as many play at
/// once: balloons, whose effects take about as long.
constexpr int Casters = 10;
constexpr int CastEveryFrames = 180;
/// The cells of the gate where the visitors walk.
constexpr int LeftCell = 24;
constexpr int BottomCell = 25;
constexpr int CellSpan = 10;
/// Those of the mass field, above its panels, where so many creatures need more room.
constexpr int FieldLeftCell = 16;
constexpr int FieldBottomCell = 22;
constexpr int FieldCellSpan = 26;
constexpr int FieldCellRise = 16;
/// In the field, each of so many walks its creature and speaks less often, so that the room's messages come about as
/// often as the gate's.
constexpr int FieldWalkEveryFrames = 450;
/// The field's frames before it is measured, once every creature has come in.
constexpr int FieldSettlingFrames = 120;
constexpr int FieldSpeakEveryFrames = 750;

/// Where a visitor goes: the park's gate, where its Diz walks its creature, or the mass field, where its Diz is a
/// picture in a slot and only the creature walks.
enum class Room { Gate, MassField };

/// Another player of the sandbox, over the protocol, who comes into a room and walks and talks there.
class Visitor final : public Object {
public:
    /// The visitors share one channel, so that what is counted of the process is the game's and not theirs.
    Visitor(Ref<RpcChannel> channel, int index, Room room = Room::Gate) : index(index), room(room)
    {
        invoker.Attach(std::move(channel));
    }

    /// Signs up and in.
    Task<> SignIn()
    {
        const auto signedUp = co_await ::account::AccountClient(invoker).NoAuthSignUp({}).Response();
        ::account::SignInRequest signIn;
        signIn.set_uid(signedUp->uid());
        const auto session = co_await ::account::AccountClient(invoker).NoAuthSignIn(signIn).Response();
        invoker.SetAccessToken(session->access_token());
        mycode = session->mycode();
    }

    /// Takes a seat in its room, and says where its pair stands.
    Task<> TakeSeat()
    {
        // In the field the server gives each a slot of the panels, which its Diz's position names.
        int slot = 0;
        if (room == Room::Gate) {
            const auto gate = co_await ::roadmap::RoadMapClient(invoker).GetJoinGateInfo({}).Response();
            roomId = gate->cr_id();
        } else {
            ::roadmap::ChangeChatRoomReq into;
            into.set_ar_id(std::string(FieldArea));
            const auto field = co_await ::roadmap::RoadMapClient(invoker).DirectJoinChatRoom(into).Response();
            roomId = field->cr_id();
            slot = field->mass_field_hom_index();
        }
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(roomId);
        join.set_cr_ty(room == Room::Gate ? "gt" : "ar");
        join.set_my_cd(mycode);
        heard = ::chatstream::ChatStreamClient(invoker).JoinChatRoom(join);
        Listen().Forget();
        speaking = ::chatstream::ChatStreamClient(invoker).SendMessage();
        const auto [x, y] = Cell(0);
        const auto [homX, homY] = room == Room::Gate ? std::pair(x, y) : std::pair(slot, 0);
        const int pomletX = room == Room::Gate ? x + 2 : x;
        co_await Say("/init",
                     fmt::format(R"({{"homPosition":{{"x":{},"y":{},"z":0}},"homDirection":"LEFT_DOWN",)"
                                 R"("homScale":"Default","pomletPosition":{{"x":{},"y":{},"z":0}},)"
                                 R"("pomletDirection":"RIGHT_DOWN","pomletScale":"Default","attachType":"None",)"
                                 R"("zodOvodi":[]}})",
                                 homX, homY, pomletX, y),
                     {});
    }

    /// One frame of its life: now and then a walk or a line, and in a room of tricks a trick.
    void Act(int frame, bool castTricks)
    {
        if (!speaking || busy)
            return;
        if (castTricks && index < Casters && (frame + index * CastEveryFrames / Casters) % CastEveryFrames == 0) {
            Send("/ht", Park::ZodOvodiActionParameters::CreateForSpotEffect("trick-balloon", mycode, "").ToJson(), {});
            return;
        }
        const int turn = frame + index * 7;
        const int walkEvery = room == Room::Gate ? WalkEveryFrames : FieldWalkEveryFrames;
        const int speakEvery = room == Room::Gate ? SpeakEveryFrames : FieldSpeakEveryFrames;
        if (turn % walkEvery == 0) {
            // Only the creatures walk in the field.
            const bool creature = room == Room::MassField || turn % 2 != 0;
            const auto [x, y] = Cell(turn / walkEvery);
            Send("/mov", creature ? "pmt" : "hom", {x, y, turn % 2});
        } else if (turn % speakEvery == 0) {
            Send("/cht", fmt::format("こんにちは、{}ばんめです", index + 1), {0});
        }
    }

private:
    std::pair<int, int> Cell(int step) const
    {
        if (room == Room::MassField) {
            return {FieldLeftCell + (index * 7 + step * 5) % FieldCellSpan,
                    FieldBottomCell + (index * 3 + step * 7) % FieldCellRise};
        }
        return {LeftCell + (index * 3 + step * 5) % CellSpan, BottomCell + (index * 7 + step * 3) % CellSpan};
    }

    void Send(std::string act, std::string actM, std::vector<int> actP)
    {
        busy = true;
        Say(std::move(act), std::move(actM), std::move(actP)).Forget();
    }

    Task<> Say(std::string act, std::string actM, std::vector<int> actP)
    {
        ::chatstream::SendMessageStream message;
        message.set_cr_id(roomId);
        message.set_act(std::move(act));
        message.set_act_m(std::move(actM));
        for (const int value : actP)
            message.add_act_p(value);
        co_await speaking->Write(message);
        busy = false;
    }

    /// Reads what the room relays, as a client does, so that the server never waits for it.
    Task<> Listen()
    {
        while (co_await heard->Next()) {
        }
    }

    int index;
    Room room;
    Q7Interceptor invoker{RpcLogging::Off};
    std::string roomId;
    std::string mycode;
    std::optional<ServerStreamingCall<::chatstream::ReceiveMessageStream>> heard;
    std::optional<ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes>> speaking;
    bool busy = false;
};

/// The game in the park's gate with a full room: visitors who walk their pairs and talk, so that creatures, name
/// plates and balloons are all there.
class GameInThePark {
public:
    /// With `fieldPlayers`, that many more players sign up meanwhile, to come into the mass field later.
    explicit GameInThePark(int fieldPlayers = 0)
    {
        CloseGreetings();
        // They sign up while the gate is set up, which mostly waits for the sandbox.
        const auto fieldChannel = Make<RpcChannel>(RpcChannelSettings{home.RpcAddress()});
        for (int index = 0; index < fieldPlayers; ++index) {
            fieldVisitors.push_back(Make<Visitor>(fieldChannel, index, Room::MassField));
            signingIn.push_back(fieldVisitors.back()->SignIn());
        }
        // As the island's visit menu does once the pair has jumped off.
        Scenes::FindAll<PotScene>().front()->SceneHandler().LoadScene(SceneType::Park);
        GameAtHome::RunUntil(
            [&] {
                const auto parks = Scenes::FindAll<Park::ParkScene>();
                park = parks.empty() ? nullptr : parks.front();
                return park && park->Handler() && park->Handler()->IsReadySelfPlayer();
            },
            "the park's gate");
        const auto channel = Make<RpcChannel>(RpcChannelSettings{home.RpcAddress()});
        for (int index = 0; index < Visitors; ++index)
            visitors.push_back(Make<Visitor>(channel, index));
        Await(visitors, [](Visitor& visitor) { return visitor.SignIn(); }, "the visitors signed in");
        Await(visitors, [](Visitor& visitor) { return visitor.TakeSeat(); }, "the visitors in the gate");
        GameAtHome::RunUntil(
            [&] {
                const auto& players = park->Handler()->Players();
                return static_cast<int>(players.size()) >= RoomSize &&
                       std::ranges::all_of(players, [](const auto& player) { return player->Appeared().Value(); });
            },
            "a full room");
        // Before anything is measured in the gate.
        GameAtHome::RunUntil([&] { return std::ranges::all_of(signingIn, &Task<>::IsDone); }, "the field's players");
        for (int frame = 0; frame < SpeakEveryFrames * 2; ++frame)
            Frame();
    }

    /// From now on ten of the visitors keep tricks playing.
    void CastTricks() { castTricks = true; }

    /// The player goes up to the mass field, where the players who signed up at the start come in; the gate's
    /// visitors stay behind, still.
    void GoToTheMassField()
    {
        castTricks = false;
        park->SceneHandler().LoadScene(
            SceneType::Park,
            {{std::string(ParkDefines::SceneArgumentKey::ChangeRoomType), ParkDefines::ChangeChatRoomType::Direct},
             {std::string(ParkDefines::SceneArgumentKey::NextGateId), std::string(ParkDefines::ParkDefaultGateId)},
             {std::string(ParkDefines::SceneArgumentKey::NextAreaId), std::string(FieldArea)}});
        GameAtHome::RunUntil(
            [&] {
                const auto parks = Scenes::FindAll<Park::ParkScene>();
                park = parks.empty() ? nullptr : parks.front();
                return park && park->Handler() && park->Handler().As<Park::ParkMassFieldHandler>() &&
                       park->Handler()->IsReadySelfPlayer();
            },
            "the mass field");
        for (const Task<>& signedIn : signingIn)
            signedIn.GetResult();
        gateVisitors = std::exchange(visitors, fieldVisitors);
        Await(visitors, [](Visitor& visitor) { return visitor.TakeSeat(); }, "the others in the field");
        GameAtHome::RunUntil(
            [&] {
                const auto& players = park->Handler()->Players();
                return players.size() > visitors.size() &&
                       std::ranges::all_of(players, [](const auto& player) { return player->Appeared().Value(); });
            },
            "a full field");
        for (int frame = 0; frame < FieldSettlingFrames; ++frame)
            Frame();
    }

    /// One frame of the room at the frame rate, the visitors walking and talking.
    void Frame()
    {
        ++frame;
        for (const Ref<Visitor>& visitor : visitors)
            visitor->Act(frame, castTricks);
        GameAtHome::Frame();
    }

    /// The same without the graphics card's drawing: the frame is stepped with its drawing timed apart, and what the
    /// screen's cameras see is recorded as the drawing would record it. Seconds of the main thread.
    double FrameWithoutRasterising()
    {
        ++frame;
        for (const Ref<Visitor>& visitor : visitors)
            visitor->Act(frame, castTricks);
        using Clock = std::chrono::steady_clock;
        Clock::time_point drawStart;
        Clock::duration drawing{};
        const ScopedSubscription before =
            FrameLoop::On(Phase::Skinning).Connect(park.Get(), [&] { drawStart = Clock::now(); });
        const ScopedSubscription after =
            FrameLoop::On(Phase::Draw).Connect(park.Get(), [&] { drawing = Clock::now() - drawStart; });
        const auto start = Clock::now();
        FrameLoop::Step(Bench::FrameSeconds);
        const auto stepped = Clock::now() - start - drawing;
        const auto recordStart = Clock::now();
        for (const Weak<Camera>& camera : std::vector(RenderSystem::Get().Cameras()))
            if (const Ref<Camera> live = camera.Lock(); live && !live->Target()) {
                pass.Forget();
                RenderSystem::Get().Record(*live, pass);
            }
        const auto recorded = Clock::now() - recordStart;
        glFinish();
        return std::chrono::duration<double>(stepped + recorded).count();
    }

private:
    /// Starts a step of every visitor's at once, and waits until all have taken it.
    static void Await(const std::vector<Ref<Visitor>>& those, Engine::FunctionRef<Task<>(Visitor&)> step,
                      std::string_view what)
    {
        std::vector<Task<>> steps;
        for (const Ref<Visitor>& visitor : those)
            steps.push_back(step(*visitor));
        GameAtHome::RunUntil([&] { return std::ranges::all_of(steps, &Task<>::IsDone); }, what);
        for (const Task<>& taken : steps)
            taken.GetResult();
    }

    /// The island greets a new player with an alert to confirm and the operators' news, one popup after another,
    /// which the player closes before going out: the room is measured as the player sees it, not behind a popup.
    static void CloseGreetings()
    {
        using Clock = std::chrono::steady_clock;
        auto quiet = Clock::now() + std::chrono::duration<double>(GreetingSeconds);
        GameAtHome::RunUntil(
            [&] {
                if (GameAtHome::Find("AlertLayer")) {
                    GameAtHome::TapWhenThere("alertCheckButton");
                    GameAtHome::TapWhenThere("alertOkButton");
                } else if (GameAtHome::Find("AnnounceLayer")) {
                    GameAtHome::TapWhenThere("closeButton");
                } else {
                    return Clock::now() > quiet;
                }
                quiet = Clock::now() + std::chrono::duration<double>(GreetingSeconds);
                return false;
            },
            "the island without its greetings");
    }

    GameAtHome home;
    Ref<Park::ParkScene> park;
    /// Those of the room that the player is in.
    std::vector<Ref<Visitor>> visitors;
    /// The gate's, who stay seated there once the player has gone up to the field, and the field's until then.
    std::vector<Ref<Visitor>> gateVisitors;
    std::vector<Ref<Visitor>> fieldVisitors;
    std::vector<Task<>> signingIn;
    RenderPass pass;
    int frame = 0;
    bool castTricks = false;
};

} // namespace

// The park's figures share one game, whose rooms take longer to fill than any of them takes to measure: first the gate
// with a full room, then the mass field.
// clang-format off
FIGURES(figures, {"park-memory", 180}, {"park-crowd", 0.25}, {"park-render", 15}, {"tricks-frame", 0.3}, {"mass-field-memory", 200}, {"mass-field", 0.25}, {"mass-field-render", 1.6})
// clang-format on
{
    const bool toTheField =
        figures.Asks("mass-field-memory") || figures.Asks("mass-field") || figures.Asks("mass-field-render");
    GameInThePark game(toTheField ? FieldCreatures - 1 : 0);
    const auto frame = [&] { game.Frame(); };
    // The resident memory of the game in the room above that of a program that only opens a window and shows one
    // frame; in megabytes. Taken first, as the island's is, so that it counts the game's memory and not what the
    // frames of the other figures, or the rooms of figures before, left in the process.
    figures.Take("park-memory", [] { return Bench::MegabytesAboveBareWindow(); });
    // The main thread's share of a 60 Hz frame in the park's gate with twenty players who walk their pairs and talk,
    // their creatures, name plates and balloons shown; the graphics card's rasterising is not counted.
    figures.Take("park-crowd", [&] {
        return Bench::MedianOf(MeasuredFrames, [&] { return game.FrameWithoutRasterising() / Bench::FrameSeconds; });
    });
    // A whole frame of that room, rasterised by the software renderer and finished, against four full-screen blended
    // quads drawn and presented in the same window.
    figures.Take("park-render", [&] {
        const Bench::FourQuads quads;
        return Bench::Ratio(frame, [&] { quads.Frame(); }, RoomBatches);
    });
    // What a whole frame of that room takes, for the mass field's to be compared with.
    const double roomFrame = figures.Asks("mass-field-render") ? Bench::Seconds(frame, RoomFrameBatches).value : 0;
    // The main thread's share of a 60 Hz frame in the same full room while ten tricks play at once, their effects
    // over the casters' pairs; the graphics card's rasterising is not counted. Last in the gate, since the tricks stay.
    figures.Take("tricks-frame", [&] {
        game.CastTricks();
        for (int count = 0; count < CastEveryFrames; ++count)
            game.Frame();
        return Bench::MedianOf(MeasuredFrames, [&] { return game.FrameWithoutRasterising() / Bench::FrameSeconds; });
    });

    if (!toTheField)
        return;
    game.GoToTheMassField();
    // The resident memory of the game in the mass field with its hundred creatures, above the bare window's.
    figures.Take("mass-field-memory", [] { return Bench::MegabytesAboveBareWindow(); });
    // The main thread's share of a 60 Hz frame there, the creatures walking and their players talking; the graphics
    // card's rasterising is not counted.
    figures.Take("mass-field", [&] {
        return Bench::MedianOf(MeasuredFrames, [&] { return game.FrameWithoutRasterising() / Bench::FrameSeconds; });
    });
    // A whole frame there, rasterised and finished, against one of the gate's full room.
    figures.Take("mass-field-render", [&] { return Bench::Seconds(frame, RoomFrameBatches) / roomFrame; });
}
