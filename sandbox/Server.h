#pragma once

#include "engine/net/RpcMethod.h"
#include "sandbox/frame/CallLog.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Options.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Sandbox {

class ChoreRunner;
class Endpoint;
class PortHold;
class ResidentRunner;

/// The stand-in for the game's servers, on loopback. It serves on its own threads from construction to destruction.
class Server {
public:
    /// Throws, with a message for the user, when a port is taken or the database or sample world cannot be read.
    explicit Server(Options options = {});
    ~Server();

    /// Takes the servers down, and brings them up again on the same ports with the same state.
    void Stop();
    void Start();

    /// Takes the servers down as a program that is killed goes, and starts them again on their store, on the same
    /// ports, with the clock where it was and the sample world as tests edited it: whatever they held in memory alone
    /// is lost (rooms, seats, streams, the faults and calls that tests gave and read), calls under way end unanswered,
    /// and nothing is stored after the kill.
    void Restart();

    /// "host:port" of the game API and the chat.
    std::string RpcAddress() const;

    /// The address of a path such as "pages/terms.html" on the web endpoint.
    std::string WebUrl(std::string_view path = {}) const;

    /// The text of a client configuration file that points at this server.
    std::string ClientConfiguration() const;

    /// Reads every file of the sample world, and throws at the first that does not parse.
    void ValidateWorld();

    /// Runs a function on the state between two calls, and saves what it changed.
    void Edit(const std::function<void(Context&)>& edit);

    /// The same for the player who signed up last.
    void EditPlayer(const std::function<void(Player)>& edit);

    /// A copy of a message of the player who signed up last.
    template<typename T>
    T State(const std::string& key = {})
    {
        T copy;
        EditPlayer([&](Player player) { copy = player.State<T>(key); });
        return copy;
    }

    std::int64_t Now() const;
    /// Moves the clock to a moment, from which the residents count their habits afresh.
    void SetTime(std::int64_t unixMilliseconds);
    void AdvanceClock(std::chrono::milliseconds duration);

    /// The sample neighbours who have habits act on their own, through the game API, whenever one falls due on the
    /// server's clock. They do from the start when `Options::residents` says so.
    void StartResidents();
    void StopResidents();
    /// Performs now, on the caller's thread, every resident's habit that is due by the server's clock, and tells how
    /// many acts began. Step the clock first: `AdvanceClock(20min); StepResidents();`.
    int StepResidents();

    /// Whether accounts opened from now on start with the first-run tutorial (`Options::newcomers`).
    void OpenNewcomers(bool newcomers);
    /// Whether accounts opened from now on are members of the club for a year (`Options::clubMembers`).
    void OpenClubMembers(bool members);

    void BeginMaintenance();
    void EndMaintenance();

    /// The store fails the next `writes` saves that hold changes or a keyed call's answer, as a full disk would: each
    /// call whose changes they hold fails as a system error, and neither what it changed nor its answer is stored.
    void FailWrites(int writes = 1);

    /// Forgets every token that was issued, so that each client has to sign in again.
    void RevokeTokens();

    /// Makes a method misbehave, or the gRPC calls and HTTP requests whose path ends with `pathEnd`.
    void Inject(const Engine::RpcMethod& method, Fault fault) { Inject(method.path, std::move(fault)); }
    void Inject(std::string pathEnd, Fault fault);
    void ClearFaults();
    /// Breaks the connections of the streaming calls under way whose path ends with `pathEnd`, one player's (by its
    /// mid) or anyone's, as a network that fails under them: those calls end, and every other call on the same
    /// connections with them. Tells how many streams broke.
    int DropStreams(std::string_view pathEnd, std::uint64_t mid = 0);

    /// Lets held and delayed calls go on.
    void Release();

    /// What has arrived, oldest first: everything, or what has a path that ends with `pathEnd`.
    std::vector<LoggedCall> Calls(std::string_view pathEnd = {}) const;
    int CallCount(const Engine::RpcMethod& method) const { return static_cast<int>(Calls(method.path).size()); }
    void ClearCalls();

    /// How many requests of a method, sent by one player (by its mid, 0 for calls without a session), the server is
    /// through with: handled, taken or refused, or ended with the call that they came on, its answer sent. Unlike
    /// `Calls`, which logs a request as it arrives, it counts one once what it changed is saved and what it told others
    /// is on its way to them.
    int Handled(const Engine::RpcMethod& method, std::uint64_t mid) const;
    /// Waits on the real clock, running no frames, until that count reaches `count`, as a test does once a write on a
    /// stream, which ends when the message is on its way, is to be acted on: it tells whether it came to that in time.
    bool AwaitHandled(const Engine::RpcMethod& method, std::uint64_t mid, int count,
                      std::chrono::milliseconds patience = std::chrono::seconds(30)) const;

    /// The requests that a method has received, oldest first.
    template<typename Method>
    std::vector<typename Method::Request> Requests(const Method& method) const
    {
        std::vector<typename Method::Request> requests;
        for (const LoggedCall& call : Calls(method.path))
            requests.emplace_back().ParseFromString(call.request);
        return requests;
    }

private:
    /// Brings up a server on `backend` as it is made.
    void Open();

    std::unique_ptr<Backend> backend;
    std::unique_ptr<Endpoint> web;
    std::unique_ptr<Endpoint> rpc;
    /// The ports while the servers are down.
    std::unique_ptr<PortHold> webHold;
    std::unique_ptr<PortHold> rpcHold;
    std::unique_ptr<ResidentRunner> residents;
    std::unique_ptr<ChoreRunner> chores;
    bool residentsLive = false;
};

} // namespace Sandbox
