// The other players of the park's figures, in a program of their own. The figures count the game's process, and a
// player's game never holds the other players' accounts and streams, so the park's bench starts this beside it and
// tells it, a line at a time on its input, what they do; it answers on its output once a step is taken:
//
//   sign-in GROUP gate|field COUNT   signs up and in COUNT players for a room, who share a channel  -> signed-in GROUP
//   seat GROUP                       they take their seats in their room                            -> seated GROUP
//   act GROUP FRAME TRICKS           one frame of their lives: now and then a walk, a line or a trick
//
// A step that fails answers "failed STEP: WHY" and ends the program. It ends too when its input does.

#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "app/park/zodovodi/ZodOvodiActionParameters.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Error.h"
#include "engine/core/FrameLoop.h"
#include "engine/net/RpcCall.h"
#include "engine/net/RpcChannel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Verant::Pomlet;

namespace {

/// In a room of tricks, this many players cast one again every this many frames, staggered, so that as many play at
/// once: balloons, whose effects take about as long.
constexpr int Casters = 10;
constexpr int CastEveryFrames = 180;
/// Each player walks its pair every this many frames, and says something every this many, staggered.
constexpr int WalkEveryFrames = 90;
constexpr int SpeakEveryFrames = 150;
/// How many frames each player's turns come after those of the one before it: a stride that divides none of the
/// rooms' periods, near the golden share of the field's longest, so that players next to each other (those of the
/// field's slots are) take their turns far apart, and a room's walks and lines come evenly. A round of frames then
/// meets about as many of them as any other, wherever it begins.
constexpr int TurnStride = 463;
/// The cells of the gate where they walk.
constexpr int LeftCell = 24;
constexpr int BottomCell = 25;
constexpr int CellSpan = 10;
/// Those of the mass field, above its panels, where so many creatures need more room.
constexpr int FieldLeftCell = 16;
constexpr int FieldBottomCell = 22;
constexpr int FieldCellSpan = 26;
constexpr int FieldCellRise = 16;
/// In the field, each walks its creature and speaks less often, so that the room's messages come about as often as
/// the gate's.
constexpr int FieldWalkEveryFrames = 450;
constexpr int FieldSpeakEveryFrames = 750;
constexpr std::string_view FieldArea = "AREA_001_M";

/// Where a player goes: the park's gate, where its Diz walks its creature, or the mass field, where its Diz is a
/// picture in a slot and only the creature walks.
enum class Room { Gate, MassField };

/// Another player of the sandbox, over the protocol, who comes into a room and walks and talks there.
class Visitor final : public Object {
public:
    Visitor(Ref<RpcChannel> channel, int index, Room room) : index(index), room(room)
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
        // As the game does, nothing is said before the room's first message tells that the join is taken: a busy
        // server takes it late, and refuses what is said before.
        co_await heard->Next();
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
        const int turn = frame + index * TurnStride;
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

/// A step that every player of a group takes at once, answered once all have taken it.
struct Step {
    std::string name;
    std::string answer;
    std::vector<Task<>> tasks;
};

class Visitors {
public:
    explicit Visitors(std::string address) : address(std::move(address)) {}

    /// Carries out a line of the bench's; false at one that it does not know.
    bool Obey(const std::string& line)
    {
        std::istringstream words(line);
        std::string command;
        int group = 0;
        words >> command >> group;
        if (command == "sign-in") {
            std::string room;
            int count = 0;
            words >> room >> count;
            if (!words || (room != "gate" && room != "field") || count <= 0)
                return false;
            const auto channel = Make<RpcChannel>(RpcChannelSettings{address});
            std::vector<Ref<Visitor>>& players = groups[group];
            Step& step = steps.emplace_back(Step{line, fmt::format("signed-in {}", group), {}});
            for (int index = 0; index < count; ++index) {
                players.push_back(Make<Visitor>(channel, index, room == "gate" ? Room::Gate : Room::MassField));
                step.tasks.push_back(players.back()->SignIn());
            }
            return true;
        }
        if (command == "seat" && words) {
            Step& step = steps.emplace_back(Step{line, fmt::format("seated {}", group), {}});
            for (const Ref<Visitor>& player : groups[group])
                step.tasks.push_back(player->TakeSeat());
            return true;
        }
        if (command == "act") {
            int frame = 0;
            int tricks = 0;
            words >> frame >> tricks;
            if (!words)
                return false;
            for (const Ref<Visitor>& player : groups[group])
                player->Act(frame, tricks != 0);
            return true;
        }
        return false;
    }

    /// Answers each step whose players have all taken it. Throws the failure of a step that failed.
    void AnswerTakenSteps()
    {
        std::erase_if(steps, [](const Step& step) {
            if (!std::ranges::all_of(step.tasks, &Task<>::IsDone))
                return false;
            try {
                for (const Task<>& task : step.tasks)
                    task.GetResult();
            } catch (const std::exception& failure) {
                throw Engine::Error("{0}: {1}", step.name, failure.what());
            }
            std::printf("%s\n", step.answer.c_str());
            std::fflush(stdout);
            return true;
        });
    }

private:
    std::string address;
    std::map<int, std::vector<Ref<Visitor>>> groups;
    std::vector<Step> steps;
};

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2) {
        std::fprintf(stderr, "usage: %s RPC-ADDRESS\n", arguments[0]);
        return 2;
    }
    Visitors visitors(arguments[1]);
    const MainThreadQueue completions = MainThreadQueue::Get();
    std::string input;
    try {
        for (;;) {
            // Waits a little for the bench's next line, and meanwhile takes the network's completions in.
            pollfd told{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
            if (::poll(&told, 1, 1) > 0) {
                char buffer[4096];
                const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
                if (count <= 0)
                    return 0;
                input.append(buffer, static_cast<std::size_t>(count));
                for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                    const std::string line = input.substr(0, end);
                    if (!visitors.Obey(line))
                        throw Engine::Error("\"{0}\" is no step of theirs", line);
                }
            }
            completions.Drain();
            visitors.AnswerTakenSteps();
        }
    } catch (const std::exception& failure) {
        std::printf("failed %s\n", failure.what());
        std::fflush(stdout);
        return 1;
    }
}
