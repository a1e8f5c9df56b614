#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Sandbox {

/// The sample world of the source tree, to which the build folder links.
std::filesystem::path DefaultWorldFolder();

/// Where the build puts the packed bundles.
std::filesystem::path DefaultAssetFolder();

/// How to run a sandbox. The defaults suit a test: free ports, and state that lasts as long as the server object.
struct Options {
    /// The SQLite file of the players' state; empty keeps the state in memory.
    std::filesystem::path database = {};
    std::filesystem::path worldFolder = DefaultWorldFolder();
    std::filesystem::path assetFolder = DefaultAssetFolder();
    /// The port of the game API and the chat; 0 takes a free one.
    int rpcPort = 0;
    /// The port of bundles, images, uploads and pages; 0 takes a free one.
    int webPort = 0;
    /// A certificate chain and its key, as PEM text. When given, the game API and the chat speak TLS.
    std::string certificate = {};
    std::string privateKey = {};
    /// The server's time when it starts, in Unix milliseconds, from which its clock runs on; empty takes the real time.
    std::optional<std::int64_t> now = {};
    /// Whether the clock runs on in real time. A test that steps the game's clock holds it, and moves it along with
    /// the game's (`Server::AdvanceClock`), so that the servers' time and the game's agree however slow the machine.
    bool clockRuns = true;
    /// Whether the sample neighbours live their habits from the start. Tests leave them still unless they step them.
    bool residents = false;
    /// Whether a new account is a newcomer, who starts with the first-run tutorial: no names, no creature, the
    /// tutorial's step at its start (world/newcomer over world/new-player). Otherwise it comes furnished, named, with
    /// two creatures and the tutorial done, as tests of everything after the tutorial want.
    bool newcomers = false;
    /// Whether a furnished account comes seasoned, as a tester who tries the social game by hand wants it: at the level
    /// and with the goods to spare that world/seasoned adds to world/new-player, so that trades, presents and the own
    /// shop are open to it from the start. Tests start at the new player's first level.
    bool seasoned = false;
    /// Whether a new account is a member of the members' club for a year from its opening, as the sample game's
    /// players are while the game sells no membership. Tests open accounts outside the club.
    bool clubMembers = false;
    /// Is told of each call and its outcome, on the server's threads. Never receives a request's content.
    std::function<void(std::string_view line)> trace = {};
};

} // namespace Sandbox
