/*
 * Seats players in rooms over the network, has them say numbered, time-stamped lines, and times
 * how long each line takes to reach each listener. `SpeakOnce` gives `Listen` a callback that
 * speaks whatever is due, and `Listen` calls it on each pass, takes in the network's completions
 * and polls every player through `Heard`. `Receive` then checks a line against the roster and
 * works out its delay. The counts in `said` and `lastHeard` carry over from round to round, so the
 * players must be seated before the first line is said.
 */
#include "visitors/ParkSpeakers.h"

#include "account/account.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/net/RpcChannel.h"
#include "support/Await.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <utility>

namespace ParkSpeakers {

// Blocks through each step in turn, since each needs the one before: the sign-up gives the uid,
// the sign-in gives the token and the code, and the seat gives the room that both streams name.
Speaker::Speaker(const std::string& address, int number, const std::string& areaId) : number(number)
{
    invoker.Attach(Make<RpcChannel>(RpcChannelSettings{address}));
    ::account::AccountClient accounts(invoker);
    ::account::SignInRequest signIn;
    signIn.set_uid(Bench::Await(accounts.NoAuthSignUp({}).Response())->uid());
    const auto session = Bench::Await(accounts.NoAuthSignIn(signIn).Response());
    invoker.SetAccessToken(session->access_token());
    mycode = session->mycode();
    ::roadmap::RoadMapClient roadMap(invoker);
    if (areaId.empty()) {
        room = Bench::Await(roadMap.GetJoinGateInfo({}).Response())->cr_id();
    } else {
        ::roadmap::ChangeChatRoomReq into;
        into.set_ar_id(areaId);
        room = Bench::Await(roadMap.DirectJoinChatRoom(into).Response())->cr_id();
    }
    ::chatstream::JoinChatRoomReq join;
    join.set_cr_id(room);
    join.set_cr_ty(areaId.empty() ? "gt" : "ar");
    join.set_my_cd(mycode);
    heard.emplace(::chatstream::ChatStreamClient(invoker).JoinChatRoom(join));
    speaking.emplace(::chatstream::ChatStreamClient(invoker).SendMessage());
    // It is also taken off the stream here. Nothing may be said earlier, since the server refuses
    // lines that come before it has taken the join.
    Bench::Await(heard->Next()); // The room's word that the player came in.
}

// Both calls exist here, since a constructor that throws never leads to its destructor. Cancelling
// comes first, or the wait below could last until the room's next message.
Speaker::~Speaker()
{
    heard->call->Cancel();
    speaking->call->Cancel();
    // The read under way ends with the cancellation, which is no failure of the figure's.
    if (reading) {
        try {
            Bench::Await(*reading);
        } catch (const std::exception&) {
        }
    }
}

// Lines are numbered from 0: player 23's first at 5 seconds on the clock reads "23 0 5000000000".
// The write's task is kept, not awaited, so that speaking does not hold up the loop that listens.
void Speaker::Say(Clock::time_point now)
{
    ::chatstream::SendMessageStream line;
    line.set_cr_id(room);
    line.set_act("/cht");
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    line.set_act_m(Engine::Format("{0} {1} {2}", number, said++, nanoseconds));
    line.add_act_p(0);
    writes.push_back(speaking->Write(line));
}

// Keeps at most one read under way. An unfinished read stays in `reading` for the next call, and a
// finished one is moved out, so that the call after it starts another.
Ref<::chatstream::ReceiveMessageStream> Speaker::Heard()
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

namespace {

/// Takes one line that the listener heard: its speaker's number, the line's and when it was said, checked to be of the
/// listener's room, under its speaker's code and next in the speaker's order. Gives the time it took, or nothing for
/// the listener's own line.
std::optional<double> Receive(Speaker& listener, const ::chatstream::ReceiveMessageStream& message,
                              const Roster& roster, Clock::time_point now)
{
    int speaker = -1;
    int line = -1;
    long long nanoseconds = 0;
    if (std::sscanf(message.act_m().c_str(), "%d %d %lld", &speaker, &line, &nanoseconds) != 3)
        throw Engine::Error("A line came that nobody of the room said.");
    const auto from = roster.find(speaker);
    if (from == roster.end())
        throw Engine::Error("A line came that nobody of the room said.");
    if (from->second.room != listener.room || message.my_cd() != from->second.mycode)
        throw Engine::Error("A line reached another room, or under another name.");
    auto [last, isFirst] = listener.lastHeard.try_emplace(speaker, -1);
    if (line != last->second + 1)
        throw Engine::Error(Engine::Format("Player {0} heard line {1} of {2} after line {3}.", listener.number, line,
                                           speaker, last->second));
    last->second = line;
    // Comes after the checks, so a listener's own line must also arrive in order, and `Listen`
    // counts it though it gives no time.
    if (speaker == listener.number)
        return std::nullopt;
    const Clock::time_point said{std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds))};
    return std::chrono::duration<double>(now - said).count();
}

} // namespace

Roster RosterOf(const Speakers& everyone)
{
    Roster roster;
    for (const auto& speaker : everyone)
        roster[speaker->number] = {speaker->room, speaker->mycode};
    return roster;
}

std::vector<double> Listen(const Speakers& everyone, const Roster& roster, std::size_t expected,
                           const std::function<bool()>& speakMore)
{
    const MainThreadQueue completions = MainThreadQueue::Get();
    std::vector<double> times;
    std::size_t received = 0;
    const auto patience = Clock::now() + std::chrono::seconds(60);
    // `speakMore` stands first because it does the speaking: it must run on each pass, even when
    // enough lines have already been heard.
    while ((speakMore() || received < expected) && Clock::now() < patience) {
        completions.WaitForWork(0.001);
        completions.Drain();
        // Read once, before the messages are gone through, so that the work on one listener's
        // lines does not add to the times of the next.
        const auto now = Clock::now();
        for (const auto& listener : everyone)
            while (const auto message = listener->Heard()) {
                if (message->act() != "/cht")
                    continue;
                ++received;
                if (const auto time = Receive(*listener, *message, roster, now))
                    times.push_back(*time);
            }
    }
    // Too few means that the minute ran out; too many can come in the last pass, which reads all
    // that is ready.
    if (received != expected)
        throw Engine::Error(Engine::Format("{0} lines were heard of the {1} said.", received, expected));
    return times;
}

// Needs at least one player, a phase for each, and the same `said` for all, as the target is taken
// from the first. Ten players in rooms of 20 expect 200 lines and give 190 times, their own ten
// left out.
std::vector<double> SpeakOnce(const Speakers& everyone, const Roster& roster, std::size_t roomSize,
                              const std::vector<Clock::duration>& phases)
{
    const int target = everyone.front()->said + 1;
    const auto start = Clock::now();
    std::vector<Clock::time_point> next;
    for (const auto phase : phases)
        next.push_back(start + phase);
    const auto speakMore = [&] {
        bool more = false;
        const auto now = Clock::now();
        for (std::size_t index = 0; index < everyone.size(); ++index) {
            Speaker& speaker = *everyone[index];
            if (speaker.said < target && now >= next[index]) {
                speaker.Say(now);
                next[index] += SpeakingEvery;
            }
            more = more || speaker.said < target;
        }
        return more;
    };
    // Every player of a room hears every line of it, its own too.
    return Listen(everyone, roster, everyone.size() * roomSize, speakMore);
}

// The draws run in order from the seed, so a player's phase depends on its number alone, and a
// program can draw for the whole crowd and pick its own players'. A draw of 0.25 gives 500 ms.
std::vector<Clock::duration> Phases(int count, int seed)
{
    Engine::Random random(static_cast<std::uint64_t>(seed));
    std::vector<Clock::duration> phases;
    for (int index = 0; index < count; ++index)
        phases.push_back(std::chrono::duration_cast<Clock::duration>(SpeakingEvery * random.Range(0.0F, 1.0F)));
    return phases;
}

double Percentile99(std::vector<double> times)
{
    if (times.empty())
        throw Engine::Error("Nothing was heard.");
    // Multiplies before dividing, to keep the whole-number division from losing the rank: 190
    // times give 189 * 99 / 100 = 187, the third largest. A single time gives 0, itself.
    const auto at = times.begin() + static_cast<std::ptrdiff_t>((times.size() - 1) * 99 / 100);
    std::ranges::nth_element(times, at);
    return *at;
}

} // namespace ParkSpeakers
