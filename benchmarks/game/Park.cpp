#include "app/field/overhead/VizirivOverhead.h"
#include "app/park/ParkDefines.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
#include "app/park/massfield/ParkMassFieldHandler.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSystem.h"
#include "game/GameWindow.h"
#include "support/Figure.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace Verant::Pomlet;
using Bench::GameAtHome;

namespace {

/// A full room: the game's player, the resident who sits at the gate, and these.
constexpr int GateVisitors = 18;
/// The mass field holds this many creatures: the game's player's and those of the others who come in.
constexpr int FieldCreatures = 100;
constexpr std::string_view FieldArea = "AREA_001_M";
constexpr int RoomSize = GateVisitors + 2;
constexpr int MeasuredFrames = 240;
/// The frames of one round of a frame's share: a room's frames differ with what its players say and do in each, and
/// a round of several weighs that as little as the machine's other work.
constexpr int FramesPerRound = 10;
/// A frame of the room takes several milliseconds: a round holds twenty of them, a third of a second of the room's life
/// whatever the machine's speed, and as many of the quads', after one of each that is not timed: the room's first frame
/// after the quads finds the window drawn by them and copies the screen's kept picture back, as the game drawing alone
/// never does.
constexpr Bench::Batches RoomBatches{.rounds = 9, .calls = 20, .untimedCalls = 1};
/// The frames of the two rooms that are compared with each other, each timed apart: a second and a half of each room's
/// life a round, as many frames on a slow machine as on a fast one, since what its players do differs from frame to
/// frame, and long enough to take in some of the field's balloons coming and going rather than only the frames with or
/// without them; in the processor time of the whole process, the main thread's and the software renderer's, which the
/// other programs of a busy machine do not take.
constexpr Bench::Batches RoomFrameBatches{.rounds = 9, .calls = 90, .processTime = true};
/// How long the island stays without a popup before the player goes out.
constexpr double GreetingSeconds = 2;
/// The gate's frames before anything is measured there: two of the visitors' rounds of lines, so that balloons are up.
constexpr int GateSettlingFrames = 300;
/// The frames before the tricks are measured: a round of the casters' tricks, so that as many play as will.
constexpr int TricksSettlingFrames = 180;
/// The field's frames before it is measured, once every creature has come in.
constexpr int FieldSettlingFrames = 120;
/// The most frames that a full room may take to come to rest, once everyone is in: a minute of its life.
constexpr int MostRestingFrames = 3600;
/// The visitors' groups: the gate's, and the field's, who sign up while the gate is set up.
constexpr int GateGroup = 0;
constexpr int FieldGroup = 1;

/// The other players of the sandbox, who come into a room over the protocol and walk and talk there. They live in a
/// program of their own (`bench-park-visitors`), since a player's game never holds the others' accounts and streams,
/// and what the memory figures count is the game's process; they act on this program's frames, as they are told.
class Visitors {
public:
    explicit Visitors(const GameAtHome& home)
        : program({(Resources::BuildFolder() / "bin/bench-park-visitors").string(), home.RpcAddress()})
    {}

    /// Has `count` players sign up and in for a room, as the group `group`, who share a channel.
    void StartSigningIn(int group, std::string_view room, int count)
    {
        program.Tell(fmt::format("sign-in {} {} {}", group, room, count));
    }
    bool HaveSignedIn(int group) { return Said(fmt::format("signed-in {}", group)); }

    /// Has a group that has signed in take its seats in its room, where each says where its pair stands.
    void StartSeating(int group) { program.Tell(fmt::format("seat {}", group)); }
    bool AreSeated(int group) { return Said(fmt::format("seated {}", group)); }

    /// One frame of a group's lives: now and then a walk or a line, and in a room of tricks a trick.
    void Act(int group, int frame, bool castTricks)
    {
        program.Tell(fmt::format("act {} {} {}", group, frame, castTricks ? 1 : 0));
    }

private:
    /// Whether they have answered so, of what they answered. Throws the failure of a step that failed.
    bool Said(const std::string& answer)
    {
        while (const std::optional<std::string> line = program.NextLine()) {
            if (line->starts_with("failed "))
                throw Error("The visitors failed a step: {0}", line->substr(7));
            answers.push_back(*line);
        }
        return std::ranges::find(answers, answer) != answers.end();
    }

    Bench::ConversingProgram program;
    std::vector<std::string> answers;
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
        if (fieldPlayers > 0)
            visitors.StartSigningIn(FieldGroup, "field", fieldPlayers);
        // As the island's visit menu does once the pair has jumped off.
        Scenes::FindAll<PotScene>().front()->SceneHandler().LoadScene(SceneType::Park);
        GameAtHome::RunUntil(
            [&] {
                const auto parks = Scenes::FindAll<Park::ParkScene>();
                park = parks.empty() ? nullptr : parks.front();
                return park && park->Handler() && park->Handler()->Players().IsSelfReady();
            },
            "the park's gate");
        visitors.StartSigningIn(GateGroup, "gate", GateVisitors);
        GameAtHome::RunUntil([&] { return visitors.HaveSignedIn(GateGroup); }, "the visitors signed in");
        visitors.StartSeating(GateGroup);
        GameAtHome::RunUntil([&] { return visitors.AreSeated(GateGroup); }, "the visitors in the gate");
        GameAtHome::RunUntil(
            [&] {
                const auto& players = park->Handler()->Players().All();
                return static_cast<int>(players.size()) >= RoomSize &&
                       std::ranges::all_of(players, [](const auto& player) { return player->Appeared().Value(); });
            },
            "a full room");
        // Before anything is measured in the gate.
        if (fieldPlayers > 0)
            GameAtHome::RunUntil([&] { return visitors.HaveSignedIn(FieldGroup); }, "the field's players");
        for (int count = 0; count < GateSettlingFrames; ++count)
            Frame();
        FramesUntilAtRest(RoomSize, "the gate at rest");
    }

    /// From now on ten of the visitors keep tricks playing, and after a round of them as many play as will.
    void CastTricks()
    {
        castTricks = true;
        for (int count = 0; count < TricksSettlingFrames; ++count)
            Frame();
    }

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
                       park->Handler()->Players().IsSelfReady();
            },
            "the mass field");
        group = FieldGroup;
        visitors.StartSeating(FieldGroup);
        GameAtHome::RunUntil([&] { return visitors.AreSeated(FieldGroup); }, "the others in the field");
        GameAtHome::RunUntil(
            [&] {
                const auto& players = park->Handler()->Players().All();
                return static_cast<int>(players.size()) >= FieldCreatures &&
                       std::ranges::all_of(players, [](const auto& player) { return player->Appeared().Value(); });
            },
            "a full field");
        for (int count = 0; count < FieldSettlingFrames; ++count)
            Frame();
        FramesUntilAtRest(FieldCreatures, "the field at rest");
    }

    /// One frame of the room at the frame rate, the visitors walking and talking.
    void Frame()
    {
        visitors.Act(group, ++frame, castTricks);
        GameAtHome::Frame();
    }

    /// The same without the graphics card's drawing: the frame is stepped with its drawing timed apart, and what the
    /// screen's cameras see is recorded as the drawing would record it. Seconds of the main thread's processor time,
    /// which the other programs of a busy machine do not take.
    double FrameWithoutRasterising()
    {
        visitors.Act(group, ++frame, castTricks);
        double drawStart = 0;
        double drawing = 0;
        const ScopedSubscription before =
            FrameLoop::On(Phase::Skinning).Connect(park.Get(), [&] { drawStart = Bench::ThreadSeconds(); });
        const ScopedSubscription after =
            FrameLoop::On(Phase::Draw).Connect(park.Get(), [&] { drawing = Bench::ThreadSeconds() - drawStart; });
        const double start = Bench::ThreadSeconds();
        FrameLoop::Step(Bench::FrameSeconds);
        const double stepped = Bench::ThreadSeconds() - start - drawing;
        const double recordStart = Bench::ThreadSeconds();
        for (const Weak<Camera>& camera : std::vector(RenderSystem::Get().Cameras()))
            if (const Ref<Camera> live = camera.Lock(); live && !live->Target()) {
                pass.Forget();
                RenderSystem::Get().Record(*live, pass);
            }
        const double recorded = Bench::ThreadSeconds() - recordStart;
        glFinish();
        return stepped + recorded;
    }

private:
    /// Steps the room's frames until it is at rest: every player of a full room shown, none jumping, and no name plate
    /// up. Each player's plates show for a few seconds once it has jumped in, and fade; a room timed meanwhile draws
    /// them, and their fading, where the room as it then stands draws only what its players do.
    void FramesUntilAtRest(int count, std::string_view what)
    {
        for (int frames = 0; !IsAtRest(count); ++frames) {
            if (frames == MostRestingFrames)
                throw Error("The game did not reach {0} in {1} frames", what, MostRestingFrames);
            Frame();
        }
    }

    bool IsAtRest(int count) const
    {
        const auto& players = park->Handler()->Players().All();
        return static_cast<int>(players.size()) >= count && std::ranges::all_of(players, [](const auto& player) {
                   const auto shows = [](const Ref<VizirivOverhead>& plate) { return plate && plate->IsNameShown(); };
                   return player->Appeared().Value() && !player->IsBusy() &&
                          !(player->Diz() && shows(player->Diz()->OverheadUI())) &&
                          !(player->Pomlet() && shows(player->Pomlet()->OverheadUI()));
               });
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
    Visitors visitors{home};
    /// The group of the room that the player is in; the gate's stay seated there once the player has gone up.
    int group = GateGroup;
    RenderPass pass;
    int frame = 0;
    bool castTricks = false;
};

} // namespace

namespace {

/// The main thread's share of a 60 Hz frame of the room, without the rasterising: the median of rounds that each take
/// the mean of several frames.
Bench::Reading FrameShare(GameInThePark& game)
{
    return Bench::MedianOf(MeasuredFrames / FramesPerRound, [&] {
        double seconds = 0;
        for (int frame = 0; frame < FramesPerRound; ++frame)
            seconds += game.FrameWithoutRasterising();
        return seconds / FramesPerRound / Bench::FrameSeconds;
    });
}

} // namespace

// The park's figures share one game, whose rooms take longer to fill than any of them takes to measure: first the gate
// with a full room, then the mass field.
// clang-format off
FIGURES(figures, {"park-memory", 148}, {"park-crowd", 0.25}, {"park-render", 9}, {"tricks-frame", 0.3}, {"mass-field-memory", 170}, {"mass-field", 0.2}, {"mass-field-render", 1.6})
// clang-format on
{
    const bool toTheField =
        figures.Asks("mass-field-memory") || figures.Asks("mass-field") || figures.Asks("mass-field-render");
    GameInThePark game(toTheField ? FieldCreatures - 1 : 0);
    const auto frame = [&] { game.Frame(); };
    // The resident memory of the game in the room above that of a program that only opens a window and shows one
    // frame; in mebibytes. Taken first, as the island's is, so that it counts the game's memory and not what the
    // frames of the other figures, or the rooms of figures before, left in the process.
    figures.Take("park-memory", [] { return Bench::MebibytesAboveBareWindow(); });
    // The main thread's share of a 60 Hz frame in the park's gate with twenty players who walk their pairs and talk,
    // their creatures, name plates and balloons shown; the graphics card's rasterising is not counted.
    figures.Take("park-crowd", [&] { return FrameShare(game); });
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
        return FrameShare(game);
    });

    if (!toTheField)
        return;
    game.GoToTheMassField();
    // The resident memory of the game in the mass field with its hundred creatures, above the bare window's.
    figures.Take("mass-field-memory", [] { return Bench::MebibytesAboveBareWindow(); });
    // The main thread's share of a 60 Hz frame there, the creatures walking and their players talking; the graphics
    // card's rasterising is not counted.
    figures.Take("mass-field", [&] { return FrameShare(game); });
    // A whole frame there, rasterised and finished, against one of the gate's full room, both at rest and in the
    // processor time of the whole process.
    figures.Take("mass-field-render", [&] { return Bench::Seconds(frame, RoomFrameBatches) / roomFrame; });
}
