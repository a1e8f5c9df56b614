/*
 * Makes calls misbehave by plan and keeps track of the streams that are open. A call passes its
 * path to `Strike`, which takes the first fault due and sits out its wait; `Release` and `Close`
 * wake the waiting calls through a condition variable. Streams are entered with `Open` under a
 * number that `Close` later removes, and in between they can be ended by token or player, or cut
 * off with their connection. Each class guards its state with a mutex of its own.
 */
#include "sandbox/frame/FaultPlan.h"

#include "sandbox/frame/Refusal.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <set>

namespace Sandbox {

void FaultPlan::Add(std::string pathEnd, Fault fault)
{
    const std::scoped_lock lock(mutex);
    entries.push_back({std::move(pathEnd), std::move(fault)});
}

void FaultPlan::Clear()
{
    const std::scoped_lock lock(mutex);
    entries.clear();
}

Fault FaultPlan::Strike(std::string_view path)
{
    std::unique_lock lock(mutex);
    Fault fault = Take(path);
    // Compares with the count at arrival, so a release ends only the waits already begun, and a
    // later delay runs its full time. The wait gives up the mutex, so other calls can strike
    // meanwhile.
    const auto isReleased = [this, before = releaseCount] { return closed || releaseCount != before; };
    if (fault.effect == Fault::Effect::Delay)
        released.wait_for(lock, fault.delay, isReleased);
    else if (fault.effect == Fault::Effect::Hold || fault.held)
        released.wait(lock, isReleased);
    return fault;
}

// Needs the mutex held. Entries are tried in the order they were added, and a spent one stays in
// the list, passed over at 0. With `After(1).Times(2)` the first match lowers the skips to 0, the
// second and third are struck, and the fourth gets nothing from this entry.
Fault FaultPlan::Take(std::string_view path)
{
    for (auto& [pathEnd, fault] : entries) {
        if (fault.callsToStrike == 0 || !path.ends_with(pathEnd))
            continue;
        if (fault.callsToSkip > 0) {
            --fault.callsToSkip;
            // A skipped call still goes on to the later entries, one of which may strike it.
            continue;
        }
        --fault.callsToStrike;
        return fault;
    }
    return {};
}

void FaultPlan::Release()
{
    const std::scoped_lock lock(mutex);
    // A held call that has not arrived yet counts as released too, or a test would race with its own request.
    std::erase_if(entries, [](const Entry& entry) { return entry.fault.effect == Fault::Effect::Hold; });
    for (Entry& entry : entries)
        entry.fault.held = false;
    ++releaseCount;
    released.notify_all();
}

void FaultPlan::Close()
{
    const std::scoped_lock lock(mutex);
    closed = true;
    released.notify_all();
}

void FaultPlan::Open()
{
    const std::scoped_lock lock(mutex);
    closed = false;
}

std::uint64_t OpenStreams::Open(std::string path, std::uint64_t mid, int clientPort, std::string tokenDigest,
                                std::function<void()> end)
{
    const std::scoped_lock lock(mutex);
    int ofThePlayer = 0;
    int onTheConnection = 0;
    for (const auto& [number, stream] : streams) {
        ofThePlayer += mid != 0 && stream.mid == mid ? 1 : 0;
        onTheConnection += stream.clientPort == clientPort ? 1 : 0;
    }
    // With 8 streams open, a player's ninth is refused before it is entered, so it has no number
    // to close. Calls with mid 0 count only towards the connection.
    if (ofThePlayer >= MostOfAPlayer || onTheConnection >= MostOnAConnection) {
        const std::string most = std::to_string(ofThePlayer >= MostOfAPlayer ? MostOfAPlayer : MostOnAConnection);
        const std::string words =
            ofThePlayer >= MostOfAPlayer
                ? "{{サーバーとの通信は同時に" + most + "本までです|A player can hold at most " + most +
                      " streams open to the server at once.|與伺服器的串流同時最多" + most + "條}}"
                : "{{一つの接続で開ける通信は同時に" + most + "本までです|A connection can carry at most " + most +
                      " streams to the server at once.|一條連線同時最多承載" + most + "條串流}}";
        throw Refusal("TooManyStreams", words, Engine::RpcStatusCode::ResourceExhausted);
    }
    streams.emplace(nextNumber, Stream{std::move(path), mid, clientPort, std::move(tokenDigest), std::move(end)});
    return nextNumber++;
}

int OpenStreams::EndOpenedWith(const std::string& tokenDigest)
{
    return EndWhere([&](const Stream& stream) { return !tokenDigest.empty() && stream.tokenDigest == tokenDigest; });
}

int OpenStreams::EndOpenedBy(std::uint64_t mid)
{
    return EndWhere([&](const Stream& stream) { return mid != 0 && stream.mid == mid; });
}

// `end` must not call back into this object, whose mutex is held and not recursive. An ended
// stream stays in the map until its `Close`.
int OpenStreams::EndWhere(const std::function<bool(const Stream&)>& picked)
{
    // Ended under the lock, so that no call closes and goes while it is being ended.
    const std::scoped_lock lock(mutex);
    int ended = 0;
    for (const auto& [number, stream] : streams)
        if (stream.end && picked(stream)) {
            stream.end();
            ++ended;
        }
    return ended;
}

void OpenStreams::Close(std::uint64_t number)
{
    const std::scoped_lock lock(mutex);
    streams.erase(number);
}

int OpenStreams::Drop(std::string_view pathEnd, std::uint64_t mid)
{
    std::set<int> ports;
    int dropped = 0;
    {
        const std::scoped_lock lock(mutex);
        for (const auto& [number, stream] : streams)
            if (stream.path.ends_with(pathEnd) && (mid == 0 || stream.mid == mid))
                ports.insert(stream.clientPort);
        // A connection carries the player's other calls too, which break with it.
        for (const auto& [number, stream] : streams)
            dropped += ports.contains(stream.clientPort) ? 1 : 0;
    }
    // Runs once for each port, however many streams it carries, and after the lock is gone.
    for (const int port : ports)
        DropConnection(port);
    return dropped;
}

void DropConnection(int clientPort)
{
    // Neither server library hands out its sockets, so look for the one whose far end is the client.
    for (const std::filesystem::path& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.filename());
        sockaddr_in6 peer{}; // The port lies at the same place in both address families.
        socklen_t size = sizeof peer;
        const bool isInternetSocket = getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
                                      (peer.sin6_family == AF_INET || peer.sin6_family == AF_INET6);
        // Shuts the socket down but leaves the descriptor open: it belongs to the server library,
        // and closing it here would free its number for reuse.
        if (isInternetSocket && ntohs(peer.sin6_port) == clientPort)
            shutdown(descriptor, SHUT_RDWR);
    }
}

} // namespace Sandbox
