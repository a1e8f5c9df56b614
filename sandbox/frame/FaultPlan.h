#pragma once

#include "sandbox/frame/Fault.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

/// The faults that are waiting for their calls. Safe to use from any thread.
class FaultPlan {
public:
    /// The fault applies to calls whose path ends with `pathEnd`.
    void Add(std::string pathEnd, Fault fault);
    void Clear();

    /// The fault that strikes this call, which may have no effect. Delays and holds are sat out in here.
    Fault Strike(std::string_view path);

    /// Ends the present delays and holds.
    void Release();

    /// While closed, nothing waits, so that the server can stop.
    void Close();
    void Open();

private:
    struct Entry {
        std::string pathEnd;
        Fault fault;
    };

    Fault Take(std::string_view path);

    std::mutex mutex;
    std::condition_variable released;
    std::vector<Entry> entries;
    int releaseCount = 0;
    bool closed = false;
};

/// The streaming calls under way, which a test may cut off as a network that fails under them, and which end with the
/// access token they came with. Safe to use from any thread.
class OpenStreams {
public:
    /// The most streaming calls that one player, and one connection, hold open at once. The game holds two, those of
    /// the park's room it is in, and for a moment two more as it goes to the next; a program that stands for a crowd
    /// may carry a hundred players on one connection.
    static constexpr int MostOfAPlayer = 8;
    static constexpr int MostOnAConnection = 256;

    /// Counts the call as open until the returned number is closed. `tokenDigest` names the access token it came with,
    /// and `end` ends the call, from any thread, once that token ends. Refuses the call, as resources exhausted, when
    /// the player (0 for a call without a session) or the connection holds as many as it may.
    std::uint64_t Open(std::string path, std::uint64_t mid, int clientPort, std::string tokenDigest = {},
                       std::function<void()> end = {});
    void Close(std::uint64_t number);

    /// Breaks the connection of each open call whose path ends with `pathEnd`, of one player's or, with 0, of anyone's,
    /// and tells how many calls were open on those connections.
    int Drop(std::string_view pathEnd, std::uint64_t mid);

    /// Ends each open call that came with the access token of that digest, and tells how many. A call is not closed,
    /// and so not gone, while it is being ended.
    int EndOpenedWith(const std::string& tokenDigest);
    /// The same for each open call of the player's, whatever token it came with, as when the account closes.
    int EndOpenedBy(std::uint64_t mid);

private:
    struct Stream {
        std::string path;
        std::uint64_t mid = 0;
        int clientPort = 0;
        std::string tokenDigest;
        std::function<void()> end;
    };

    /// Ends each open call that `picked` picks, and tells how many.
    int EndWhere(const std::function<bool(const Stream&)>& picked);

    std::mutex mutex;
    std::map<std::uint64_t, Stream> streams;
    std::uint64_t nextNumber = 1;
};

/// Resets the connection that this process accepted from the given local port.
void DropConnection(int clientPort);

} // namespace Sandbox
