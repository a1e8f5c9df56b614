// Players of the park-load figure's crowd, in a program of their own, as every player's device is a process of its own.
// The bench starts twenty, each holding one player of every room of the crowd, so that the twenty players of a room
// hear its lines in twenty programs at once, as twenty devices do: a program that read a whole room's streams in turn
// timed its own reading of them, one after another, not the park. It is given the numbers of its players, and told, a
// line at a time on its input:
//
//   seat    its next player signs up and in and takes a seat in the park's gate           -> seated ROOM MYCODE
//   roster  NUMBER ROOM MYCODE ..., every player of the crowd: whom its players may hear  -> known
//   round   each of its players says a line at a moment of its own within two seconds, and
//           all listen until each has heard every line of its room: the times from a line's
//           saying to its hearing by each of them but its speaker, in microseconds        -> heard TIME TIME ...
//
// A step that fails answers "failed WHY" and ends the program, which ends too when its input does.

#include "visitors/ParkSpeakers.h"

#include "engine/core/Error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

using namespace ParkSpeakers;

namespace {

Roster ReadRoster(std::istringstream& words)
{
    Roster roster;
    int number = 0;
    Seated seated;
    while (words >> number >> seated.room >> seated.mycode)
        roster[number] = seated;
    if (roster.size() != std::size_t{Rooms} * PlayersPerRoom)
        throw Engine::Error("The roster names {0} players.", roster.size());
    return roster;
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount < 3) {
        std::fprintf(stderr, "usage: %s RPC-ADDRESS NUMBER...\n", arguments[0]);
        return 2;
    }
    const std::string address = arguments[1];
    std::vector<int> numbers;
    for (int index = 2; index < argumentCount; ++index)
        numbers.push_back(std::atoi(arguments[index]));
    const auto everyPhase = Phases(Rooms * PlayersPerRoom, 45);
    std::vector<Clock::duration> phases;
    for (const int number : numbers) {
        if (number < 0 || number >= Rooms * PlayersPerRoom) {
            std::fprintf(stderr, "%s: no player %d in the crowd\n", arguments[0], number);
            return 2;
        }
        phases.push_back(everyPhase[static_cast<std::size_t>(number)]);
    }
    Speakers everyone;
    Roster roster;
    try {
        for (std::string line; std::getline(std::cin, line);) {
            std::istringstream words(line);
            std::string step;
            words >> step;
            if (step == "seat" && everyone.size() < numbers.size()) {
                const auto& player =
                    everyone.emplace_back(std::make_unique<Speaker>(address, numbers[everyone.size()], ""));
                std::printf("seated %s %s\n", player->room.c_str(), player->mycode.c_str());
            } else if (step == "roster" && everyone.size() == numbers.size() && roster.empty()) {
                roster = ReadRoster(words);
                std::printf("known\n");
            } else if (step == "round" && !roster.empty()) {
                std::string answer = "heard";
                for (const double seconds : SpeakOnce(everyone, roster, PlayersPerRoom, phases))
                    answer += " " + std::to_string(std::lround(seconds * 1e6));
                std::printf("%s\n", answer.c_str());
            } else {
                throw Engine::Error("\"{0}\" is no step of theirs now", line);
            }
            std::fflush(stdout);
        }
    } catch (const std::exception& failure) {
        std::printf("failed %s\n", failure.what());
        std::fflush(stdout);
        return 1;
    }
    return 0;
}
