#pragma once

#include "app/network/Q7Interceptor.h"
#include "chatgen1/chatstream/chatstream.client.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The players of the park-load figure: each seated in a park room on a channel of its own, as every device is, saying
/// numbered lines and checking that it hears each of its room's in its speaker's order. A line carries the moment it
/// was said on the monotonic clock, which every program of the machine shares, so that its hearer may live in another
/// program than its speaker.
namespace ParkSpeakers {

using namespace Verant::Pomlet;
using Clock = std::chrono::steady_clock;

/// The crowd's rooms and their players. The crowd fills the park's gate, a room after another.
inline constexpr int Rooms = 10;
inline constexpr int PlayersPerRoom = 20;
/// Each of the crowd says a line every this often, at a moment of its own.
inline constexpr auto SpeakingEvery = std::chrono::seconds(2);

/// A player of the park on a channel of its own, seated and joined as the game is, saying numbered lines. `number`
/// names it among all the figure's players.
struct Speaker {
    /// Seats it in `areaId`, or in the gate where that is empty.
    Speaker(const std::string& address, int number, const std::string& areaId);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    /// Says its next line, which names the speaker, the line's number and `now`.
    void Say(Clock::time_point now);
    /// The next message heard, once it has come; nothing while it has not.
    Ref<::chatstream::ReceiveMessageStream> Heard();

    Q7Interceptor invoker{RpcLogging::Off};
    int number = 0;
    std::string mycode;
    std::string room;
    std::optional<ServerStreamingCall<::chatstream::ReceiveMessageStream>> heard;
    std::optional<ClientStreamingCall<::chatstream::SendMessageStream, ::chatstream::MessageRes>> speaking;
    std::optional<Task<Ref<::chatstream::ReceiveMessageStream>>> reading;
    std::vector<Task<>> writes;
    /// How many lines it has said.
    int said = 0;
    /// The number of the line last heard from each speaker.
    std::map<int, int> lastHeard;
};

/// Players of one process.
using Speakers = std::vector<std::unique_ptr<Speaker>>;

/// Every player of the figure by number, whichever program it lives in: its room and its code.
struct Seated {
    std::string room;
    std::string mycode;
};
using Roster = std::map<int, Seated>;

/// The roster of players that all live here.
Roster RosterOf(const Speakers& everyone);

/// Reads what every player hears until each has heard `expected` lines in all, or a minute is up: the times from each
/// line's saying to its hearing by every player but its speaker. Every line must come once, in its speaker's order,
/// from a player of the roster in the listener's room, under that player's code, or this throws.
std::vector<double> Listen(const Speakers& everyone, const Roster& roster, std::size_t expected,
                           const std::function<bool()>& speakMore);

/// Has each of `everyone` say a line at its own moment of the next two seconds, `phases` after the start (one for each
/// player), and gives what `Listen` gives until each has heard every line of its room, `roomSize` in all: a round of
/// the crowd.
std::vector<double> SpeakOnce(const Speakers& everyone, const Roster& roster, std::size_t roomSize,
                              const std::vector<Clock::duration>& phases);

/// The moments within every two seconds at which each of `count` players speaks, by number, the same in every round
/// and every program.
std::vector<Clock::duration> Phases(int count, int seed);

/// The 99th percentile. Throws when there is nothing.
double Percentile99(std::vector<double> times);

} // namespace ParkSpeakers
