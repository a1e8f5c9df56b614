#include "engine/assets/Resources.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "sandbox/Server.h"
#include "support/Figure.h"
#include "support/Programs.h"
#include "visitors/ParkSpeakers.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace ParkSpeakers;

namespace {

/// The crowd and the pair take this many short rounds in turns, so that a burst of the machine's other work falls on
/// both alike, and the figure is the median of the rounds' ratios.
constexpr int Rounds = 15;
/// The pair alone says this many lines a round, each once the last has arrived, so that its 99th percentile is read
/// from more than its few slowest lines: about half a second of them, beside the crowd's two.
constexpr int PairLinesEachRound = 500;
/// How long a program of the crowd may take over a step before the figure fails.
constexpr double CrowdPatience = 90;

/// Ten full rooms, seated once, whose players all speak in each round, each every two seconds. The crowd lives in
/// twenty programs of its own (`bench-park-crowd`), each holding one player of every room, so that a room's twenty
/// players hear its lines in twenty processes, as on twenty devices: one process reading a room's twenty streams in
/// turn would time its own reading of them, and this process's main thread reading all two hundred would time itself.
class Crowd {
public:
    explicit Crowd(const Sandbox::Server& sandbox)
    {
        for (int program = 0; program < PlayersPerRoom; ++program) {
            std::vector<std::string> command{(Engine::Resources::BuildFolder() / "bin/bench-park-crowd").string(),
                                             sandbox.RpcAddress()};
            for (int room = 0; room < Rooms; ++room)
                command.push_back(std::to_string(room * PlayersPerRoom + program));
            programs.emplace_back(std::make_unique<Bench::ConversingProgram>(std::move(command)));
        }
        // One room after another, so that each fills its room of the gate before the next comes.
        std::set<std::string> rooms;
        std::string roster = "roster";
        for (int room = 0; room < Rooms; ++room) {
            std::set<std::string> seated;
            for (int program = 0; program < PlayersPerRoom; ++program) {
                auto& players = *programs[static_cast<std::size_t>(program)];
                players.Tell("seat");
                std::istringstream answer(Answer(players, "seated"));
                std::string roomId;
                std::string mycode;
                answer >> roomId >> mycode;
                seated.insert(roomId);
                roster += Engine::Format(" {0} {1} {2}", room * PlayersPerRoom + program, roomId, mycode);
            }
            if (seated.size() != 1)
                throw Engine::Error(Engine::Format("A room's players sat in {0} rooms.", seated.size()));
            rooms.insert(*seated.begin());
        }
        if (rooms.size() != Rooms)
            throw Engine::Error(Engine::Format("The crowd sat in {0} rooms.", rooms.size()));
        for (const auto& players : programs)
            players->Tell(roster);
        for (const auto& players : programs)
            Answer(*players, "known");
    }

    /// The 99th percentile from a line's sending to its receipt over one round, of all the rooms together. Each
    /// player numbers its lines on from the last round's, so every player's order is checked across the whole run.
    double Round()
    {
        for (const auto& players : programs)
            players->Tell("round");
        std::vector<double> times;
        for (const auto& players : programs) {
            std::istringstream heard(Answer(*players, "heard"));
            for (long microseconds = 0; heard >> microseconds;)
                times.push_back(static_cast<double>(microseconds) / 1e6);
        }
        constexpr std::size_t Expected = std::size_t{Rooms} * PlayersPerRoom * (PlayersPerRoom - 1);
        if (times.size() != Expected)
            throw Engine::Error(Engine::Format("The crowd heard {0} lines of {1}.", times.size(), Expected));
        return Percentile99(std::move(times));
    }

private:
    /// What a program answered to its step, after the answer's first word, which must be `word`.
    static std::string Answer(Bench::ConversingProgram& players, const std::string& word)
    {
        const std::string line = players.AwaitLine(CrowdPatience);
        if (line.starts_with("failed "))
            throw Engine::Error("A program of the crowd failed: {0}", line.substr(7));
        if (!line.starts_with(word))
            throw Engine::Error("A program of the crowd answered \"{0}\"", line);
        return line.size() > word.size() ? line.substr(word.size() + 1) : std::string();
    }

    std::vector<std::unique_ptr<Bench::ConversingProgram>> programs;
};

/// One pair alone in a room, taking turns: each line is said once the last has arrived.
class Pair {
public:
    explicit Pair(const Sandbox::Server& sandbox)
    {
        for (int number = 0; number < 2; ++number)
            pair.push_back(std::make_unique<Speaker>(sandbox.RpcAddress(), number, "AREA_001_02"));
        if (pair[0]->room != pair[1]->room)
            throw Engine::Error("The pair sat apart.");
        roster = RosterOf(pair);
    }

    /// The 99th percentile of a line's time over one round.
    double Round()
    {
        std::vector<double> times;
        for (int line = 0; line < PairLinesEachRound; ++line) {
            Speaker& speaker = *pair[static_cast<std::size_t>(line % 2)];
            speaker.Say(Clock::now());
            const auto heard = Listen(pair, roster, 2, [] { return false; });
            times.insert(times.end(), heard.begin(), heard.end());
        }
        return Percentile99(times);
    }

private:
    Speakers pair;
    Roster roster;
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
