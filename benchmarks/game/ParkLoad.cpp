#include "account/account.client.h"
#include "app/network/Q7Interceptor.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/net/RpcChannel.h"
#include "sandbox/Server.h"
#include "support/Figure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace Verant::Pomlet;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Rooms = 10;
constexpr int PlayersPerRoom = 20;
constexpr auto SpeakingEvery = std::chrono::seconds(2);
/// The crowd and the pair take this many short rounds in turns, so that a burst of the machine's other work falls on
/// both alike, and the figure is the median of the rounds' ratios.
constexpr int Rounds = 15;
constexpr int LinesEachRound = 1; // Two seconds of them.
/// The pair alone says this many lines a round, each once the last has arrived, so that its 99th percentile is read
/// from more than its few slowest lines: about half a second of them, beside the crowd's two.
constexpr int PairLinesEachRound = 500;

/// Runs the main thread's network completions until the task is done, and gives its result.
template<typename T>
T Wait(const Task<T>& task)
{
    const MainThreadQueue completions = MainThreadQueue::Get();
    while (!task.IsDone()) {
        completions.WaitForWork(1);
        completions.Drain();
    }
    return task.GetResult();
}

/// A player of the park on a channel of its own, seated and joined as the game is, saying numbered lines.
struct Speaker {
    Speaker(const Sandbox::Server& sandbox, int number, const std::string& areaId) : number(number)
    {
        invoker.Attach(Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()}));
        ::account::AccountClient accounts(invoker);
        ::account::SignInRequest signIn;
        signIn.set_uid(Wait(accounts.NoAuthSignUp({}).Response())->uid());
        const auto session = Wait(accounts.NoAuthSignIn(signIn).Response());
        invoker.SetAccessToken(session->access_token());
        mycode = session->mycode();
        ::roadmap::RoadMapClient roadMap(invoker);
        if (areaId.empty()) {
            room = Wait(roadMap.GetJoinGateInfo({}).Response())->cr_id();
        } else {
            ::roadmap::ChangeChatRoomReq into;
            into.set_ar_id(areaId);
            room = Wait(roadMap.DirectJoinChatRoom(into).Response())->cr_id();
        }
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(room);
        join.set_cr_ty(areaId.empty() ? "gt" : "ar");
        join.set_my_cd(mycode);
        heard.emplace(::chatstream::ChatStreamClient(invoker).JoinChatRoom(join));
        speaking.emplace(::chatstream::ChatStreamClient(invoker).SendMessage());
        Wait(heard->Next()); // The room's word that the player came in.
    }

    ~Speaker()
    {
        heard->call->Cancel();
        speaking->call->Cancel();
        // The read under way ends with the cancellation, which is no failure of the figure's.
        if (reading) {
            try {
                Wait(*reading);
            } catch (const std::exception&) {
            }
        }
    }

    /// Says its next line, which names the speaker and the line's number.
    void Say(Clock::time_point now)
    {
        ::chatstream::SendMessageStream line;
        line.set_cr_id(room);
        line.set_act("/cht");
        line.set_act_m(Engine::Format("{0} {1}", number, said.size()));
        line.add_act_p(0);
        said.push_back(now);
        writes.push_back(speaking->Write(line));
    }

    /// The next message heard, once it has come; nothing while it has not.
    Ref<::chatstream::ReceiveMessageStream> Heard()
    {
        if (!reading)
            reading = heard->Next();
        if (!reading->IsDone())
            return nullptr;
        auto message = std::exchange(reading, std::nullopt)->GetResult();
        if (!message)
            throw Engine::Error("A room's stream ended under load.");
        return message;
    }

    Q7Interceptor invoker{RpcLogging::Off};
    int number = 0;
    std::string mycode;
    std::string room;
    std::optional<ServerStreamingCall<::chatstream::ReceiveMessageStream>> heard;
    std::optional<ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes>> speaking;
    std::optional<Task<Ref<::chatstream::ReceiveMessageStream>>> reading;
    std::vector<Task<>> writes;
    /// When it said each of its lines.
    std::vector<Clock::time_point> said;
    /// The number of the line last heard from each speaker.
    std::map<int, int> lastHeard;
};

/// Takes one line that the listener heard: its speaker's number and the line's, checked to be of the listener's room
/// and next in the speaker's order. Gives the time it took, or nothing for the listener's own line.
std::optional<double> Receive(Speaker& listener, const ::chatstream::ReceiveMessageStream& message,
                              const std::vector<std::unique_ptr<Speaker>>& everyone, Clock::time_point now)
{
    int speaker = -1;
    int line = -1;
    if (std::sscanf(message.act_m().c_str(), "%d %d", &speaker, &line) != 2 || speaker < 0 ||
        speaker >= static_cast<int>(everyone.size()))
        throw Engine::Error("A line came that nobody said.");
    const Speaker& from = *everyone[static_cast<std::size_t>(speaker)];
    if (from.room != listener.room || message.my_cd() != from.mycode)
        throw Engine::Error("A line reached another room, or under another name.");
    auto [last, isFirst] = listener.lastHeard.try_emplace(speaker, -1);
    if (line != last->second + 1)
        throw Engine::Error(Engine::Format("Player {0} heard line {1} of {2} after line {3}.", listener.number, line,
                                           speaker, last->second));
    last->second = line;
    if (&from == &listener)
        return std::nullopt;
    return std::chrono::duration<double>(now - from.said[static_cast<std::size_t>(line)]).count();
}

double Percentile99(std::vector<double> times)
{
    if (times.empty())
        throw Engine::Error("Nothing was heard.");
    const auto at = times.begin() + static_cast<std::ptrdiff_t>((times.size() - 1) * 99 / 100);
    std::ranges::nth_element(times, at);
    return *at;
}

/// Reads what every player hears until each has heard everything said in its room, or the time is up.
std::vector<double> Listen(const std::vector<std::unique_ptr<Speaker>>& everyone, std::size_t expected,
                           const std::function<bool()>& speakMore)
{
    const MainThreadQueue completions = MainThreadQueue::Get();
    std::vector<double> times;
    std::size_t received = 0;
    const auto patience = Clock::now() + std::chrono::seconds(60);
    while ((speakMore() || received < expected) && Clock::now() < patience) {
        completions.WaitForWork(0.001);
        completions.Drain();
        const auto now = Clock::now();
        for (const auto& listener : everyone)
            while (const auto message = listener->Heard()) {
                if (message->act() != "/cht")
                    continue;
                ++received;
                if (const auto time = Receive(*listener, *message, everyone, now))
                    times.push_back(*time);
            }
    }
    if (received != expected)
        throw Engine::Error(Engine::Format("{0} lines were heard of the {1} said.", received, expected));
    return times;
}

/// Ten full rooms, seated once, whose players all speak in each round, each every two seconds.
class Crowd {
public:
    explicit Crowd(const Sandbox::Server& sandbox)
    {
        for (int number = 0; number < Rooms * PlayersPerRoom; ++number)
            everyone.push_back(std::make_unique<Speaker>(sandbox, number, ""));
        std::set<std::string> rooms;
        for (const auto& player : everyone)
            rooms.insert(player->room);
        if (rooms.size() != Rooms)
            throw Engine::Error(Engine::Format("The players sat in {0} rooms.", rooms.size()));
        // Each speaks at a moment of its own within every two seconds, the same in every round.
        Engine::Random random(45);
        for (std::size_t index = 0; index < everyone.size(); ++index)
            phases.push_back(std::chrono::duration_cast<Clock::duration>(SpeakingEvery * random.Range(0.0F, 1.0F)));
    }

    /// The 99th percentile from a line's sending to its receipt over one round. The lines are numbered on from the
    /// last round's, so every player's order is checked across the whole run.
    double Round()
    {
        const int target = static_cast<int>(everyone.front()->said.size()) + LinesEachRound;
        const auto start = Clock::now();
        std::vector<Clock::time_point> next;
        for (const auto phase : phases)
            next.push_back(start + phase);
        const auto speakMore = [&] {
            bool more = false;
            const auto now = Clock::now();
            for (std::size_t index = 0; index < everyone.size(); ++index) {
                Speaker& speaker = *everyone[index];
                if (static_cast<int>(speaker.said.size()) < target && now >= next[index]) {
                    speaker.Say(now);
                    next[index] += SpeakingEvery;
                }
                more = more || static_cast<int>(speaker.said.size()) < target;
            }
            return more;
        };
        const std::size_t expected = std::size_t{Rooms} * PlayersPerRoom * PlayersPerRoom * LinesEachRound;
        return Percentile99(Listen(everyone, expected, speakMore));
    }

private:
    std::vector<std::unique_ptr<Speaker>> everyone;
    std::vector<Clock::duration> phases;
};

/// One pair alone in a room, taking turns: each line is said once the last has arrived.
class Pair {
public:
    explicit Pair(const Sandbox::Server& sandbox)
    {
        for (int number = 0; number < 2; ++number)
            pair.push_back(std::make_unique<Speaker>(sandbox, number, "AREA_001_02"));
        if (pair[0]->room != pair[1]->room)
            throw Engine::Error("The pair sat apart.");
    }

    /// The 99th percentile of a line's time over one round.
    double Round()
    {
        std::vector<double> times;
        for (int line = 0; line < PairLinesEachRound; ++line) {
            Speaker& speaker = *pair[static_cast<std::size_t>(line % 2)];
            speaker.Say(Clock::now());
            const auto heard = Listen(pair, 2, [] { return false; });
            times.insert(times.end(), heard.begin(), heard.end());
        }
        return Percentile99(times);
    }

private:
    std::vector<std::unique_ptr<Speaker>> pair;
};

} // namespace

FIGURE("park-load", 3)
{
    const Sandbox::Server sandbox;
    // The crowd sits silent through the pair's rounds, as the pair does through the crowd's.
    Crowd crowd(sandbox);
    Pair pair(sandbox);
    return Bench::InTurns(Rounds, [&] { return crowd.Round(); }, [&] { return pair.Round(); });
}
