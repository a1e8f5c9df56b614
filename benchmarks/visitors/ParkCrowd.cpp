// A room of the park-load figure's crowd, in a program of its own, as every player's device is a process of its own:
// a figure whose one main thread read two hundred players' streams in turn timed that thread, not the park. The bench
// starts one for each room, with the numbers of its players, and tells it, a line at a time on its input:
//
//   seat    its players sign up and in and take their seats in the park's gate, one after another,
//           so that they fill one room                                            -> seated ROOM
//   round   each says a line at a moment of its own within two seconds, and all listen until
//           each has heard every line of the room: the times from a line's saying to its
//           hearing by each other player, in microseconds                         -> heard TIME TIME ...
//
// A step that fails answers "failed WHY" and ends the program, which ends too when its input does.

#include "visitors/ParkSpeakers.h"

#include "engine/core/Error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <set>
#include <string>

using namespace ParkSpeakers;

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 4) {
        std::fprintf(stderr, "usage: %s RPC-ADDRESS FIRST-NUMBER COUNT\n", arguments[0]);
        return 2;
    }
    const std::string address = arguments[1];
    const int first = std::atoi(arguments[2]);
    const int count = std::atoi(arguments[3]);
    if (first < 0 || count <= 0) {
        std::fprintf(stderr, "%s: no players to seat\n", arguments[0]);
        return 2;
    }
    Speakers everyone;
    const auto phases = Phases(count, 45 + first);
    try {
        for (std::string line; std::getline(std::cin, line);) {
            if (line == "seat" && everyone.empty()) {
                for (int index = 0; index < count; ++index)
                    everyone.push_back(std::make_unique<Speaker>(address, first + index, ""));
                std::set<std::string> rooms;
                for (const auto& player : everyone)
                    rooms.insert(player->room);
                if (rooms.size() != 1)
                    throw Engine::Error("The players sat in {0} rooms.", rooms.size());
                std::printf("seated %s\n", everyone.front()->room.c_str());
            } else if (line == "round" && !everyone.empty()) {
                std::string answer = "heard";
                for (const double seconds : SpeakOnce(everyone, phases))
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
