#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkScene.h"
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
constexpr int RoomSize = Visitors + 2;
constexpr int MeasuredFrames = 240;
/// A frame of the room takes several milliseconds: a round holds a few dozen of them, of each side.
constexpr Bench::Batches RoomBatches{.rounds = 9, .seconds = 0.25};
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

/// Another player of the sandbox, over the protocol, who comes into the gate and walks and talks there.
class Visitor final : public Object {
public:
    /// The visitors share one channel, so that what is counted of the process is the game's and not theirs.
    Visitor(Ref<RpcChannel> channel, int index) : index(index) { invoker.Attach(std::move(channel)); }

    /// Signs up, takes a seat in the gate, and says where its pair stands.
    Task<> Enter()
    {
        const auto signedUp = co_await ::account::AccountClient(invoker).NoAuthSignUp({}).Response();
        ::account::SignInRequest signIn;
        signIn.set_uid(signedUp->uid());
        const auto session = co_await ::account::AccountClient(invoker).NoAuthSignIn(signIn).Response();
        invoker.SetAccessToken(session->access_token());
        const auto gate = co_await ::roadmap::RoadMapClient(invoker).GetJoinGateInfo({}).Response();
        roomId = gate->cr_id();
        mycode = session->mycode();
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(roomId);
        join.set_cr_ty("gt");
        join.set_my_cd(session->mycode());
        heard = ::chatstream::ChatStreamClient(invoker).JoinChatRoom(join);
        Listen().Forget();
        speaking = ::chatstream::ChatStreamClient(invoker).SendMessage();
        const auto [x, y] = Cell(0);
        co_await Say("/init",
                     fmt::format(R"({{"homPosition":{{"x":{},"y":{},"z":0}},"homDirection":"LEFT_DOWN",)"
                                 R"("homScale":"Default","pomletPosition":{{"x":{},"y":{},"z":0}},)"
                                 R"("pomletDirection":"RIGHT_DOWN","pomletScale":"Default","attachType":"None",)"
                                 R"("zodOvodi":[]}})",
                                 x, y, x + 2, y),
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
        if (turn % WalkEveryFrames == 0) {
            const auto [x, y] = Cell(turn / WalkEveryFrames);
            Send("/mov", turn % 2 ? "pmt" : "hom", {x, y, turn % 2});
        } else if (turn % SpeakEveryFrames == 0) {
            Send("/cht", fmt::format("こんにちは、{}ばんめです", index + 1), {0});
        }
    }

private:
    std::pair<int, int> Cell(int step) const
    {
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
    GameInThePark()
    {
        CloseGreetings();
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
        for (int index = 0; index < Visitors; ++index) {
            visitors.push_back(Make<Visitor>(channel, index));
            const Task<> entering = visitors.back()->Enter();
            GameAtHome::RunUntil([&] { return entering.IsDone(); }, "a visitor in the gate");
            entering.GetResult();
        }
        GameAtHome::RunUntil(
            [&] {
                const auto& players = park->Handler()->Players();
                return static_cast<int>(players.size()) >= RoomSize &&
                       std::ranges::all_of(players, [](const auto& player) { return player->Appeared().Value(); });
            },
            "a full room");
        for (int frame = 0; frame < SpeakEveryFrames * 2; ++frame)
            Frame();
    }

    /// From now on ten of the visitors keep tricks playing.
    void CastTricks() { castTricks = true; }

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
    std::vector<Ref<Visitor>> visitors;
    RenderPass pass;
    int frame = 0;
    bool castTricks = false;
};

} // namespace

// The room's figures share one room, which takes longer to fill than any of them takes to measure.
FIGURES(figures, {"park-memory", 180}, {"park-crowd", 0.25}, {"park-render", 9.37}, {"tricks-frame", 0.3})
{
    GameInThePark game;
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
        return Bench::Ratio([&] { game.Frame(); }, [&] { quads.Frame(); }, RoomBatches);
    });
    // The main thread's share of a 60 Hz frame in the same full room while ten tricks play at once, their effects
    // over the casters' pairs; the graphics card's rasterising is not counted. Last, since the tricks stay.
    figures.Take("tricks-frame", [&] {
        game.CastTricks();
        for (int frame = 0; frame < CastEveryFrames; ++frame)
            game.Frame();
        return Bench::MedianOf(MeasuredFrames, [&] { return game.FrameWithoutRasterising() / Bench::FrameSeconds; });
    });
}
