#include "app/network/GrpcClientException.h"
#include "app/network/Q7Interceptor.h"
#include "engine/net/RpcError.h"
#include "sandbox/Server.h"
#include "sandbox/frame/FaultPlan.h"
#include "support/EngineTest.h"
#include "support/game/SignUp.h"
#include "test/bidirectionalstream.client.h"
#include "test/helloworld.client.h"
#include "test/serverstream.client.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Verant::Pomlet {
namespace {

/// The threads that this process runs now: the sandbox's, gRPC's and the test's own.
int ThreadsOfThisProcess()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Threads:"))
            return std::stoi(line.substr(8));
    return 0;
}

/// How many of them bear each name.
std::map<std::string, int> ThreadsByName()
{
    std::map<std::string, int> counts;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        ++counts[name];
    }
    return counts;
}

/// Those that are not the sandbox's own, whose pools are bounded and checked apart: gRPC's and the test's.
int ThreadsNotTheSandboxs(const std::map<std::string, int>& threads)
{
    int count = 0;
    for (const auto& [name, threadsOfName] : threads)
        count += name.starts_with("sandbox-") ? 0 : threadsOfName;
    return count;
}

std::string Described(const std::map<std::string, int>& threads)
{
    std::string names;
    for (const auto& [name, count] : threads)
        names += (names.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return names;
}

/// Those of them that serve the sandbox's calls, by their name.
int CallThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "sandbox-calls" ? 1 : 0;
    }
    return count;
}

::helloworld::HelloRequest Hello(std::string name)
{
    ::helloworld::HelloRequest request;
    request.set_name(std::move(name));
    return request;
}

/// Players signed up on one connection to a sandbox, each holding streams of two kinds: those that wait for the
/// player's next request, and those that listen for what others say.
class IdleStreamsTest : public EngineTest {
protected:
    IdleStreamsTest() { signUps.Attach(connection); }

    /// A player of its own on the shared connection, or on another: its invoker carries its token over that channel.
    Q7Interceptor& NewPlayer() { return NewPlayer(connection); }
    Q7Interceptor& NewPlayer(const Ref<RpcChannel>& channel)
    {
        Q7Interceptor& player = *players.emplace_back(std::make_unique<Q7Interceptor>(RpcLogging::Off));
        player.Attach(channel);
        player.SetAccessToken(SignUpAnew(*this, signUps)->access_token());
        return player;
    }

    /// A stream that waits for the next request once it has answered the first.
    void OpenWaiting(Q7Interceptor& player)
    {
        waiting.push_back(::bidirectionalstream::BidirectionalStreamTestClient(player).SayHello());
        Await(waiting.back().Write(Hello("Pom")));
        ASSERT_EQ(Await(waiting.back().Next())->message(), "Hello Pom");
    }

    /// A stream that listens once it has greeted.
    void OpenListening(Q7Interceptor& player)
    {
        listening.push_back(::serverstream::ServerStreamTestClient(player).SayHello(Hello("Pom")));
        ASSERT_EQ(Await(listening.back().Next())->message(), "Hello Pom");
    }

    /// The words of the refusal of a stream that listens, or "none" when it was opened.
    std::string RefusalOfListening(Q7Interceptor& player)
    {
        const auto stream = ::serverstream::ServerStreamTestClient(player).SayHello(Hello("Pom"));
        try {
            Await(stream.Next());
            stream.call->Cancel();
            return "none";
        } catch (const RpcError& error) {
            EXPECT_EQ(error.Code(), RpcStatusCode::ResourceExhausted);
            return GrpcClientException(error).Message();
        }
    }

    void CloseAll()
    {
        for (const auto& stream : waiting)
            stream.call->Cancel();
        for (const auto& stream : listening)
            stream.call->Cancel();
        waiting.clear();
        listening.clear();
    }

    /// Whether the threads that serve calls come down to `most` before long and stay there, as the crowd's last ends
    /// are served meanwhile: for longer than a thread waits for work before it ends. The threads end on the real clock,
    /// which the game's may run far ahead of while nothing is awaited.
    static bool CallThreadsComeDownTo(int most)
    {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::seconds(30);
        std::optional<Clock::time_point> since;
        for (auto now = Clock::now(); now < end; now = Clock::now()) {
            if (CallThreads() > most)
                since.reset();
            else if (!since)
                since = now;
            else if (now - *since >= std::chrono::seconds(3))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    Sandbox::Server sandbox;
    Ref<RpcChannel> connection = Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()});
    Q7Interceptor signUps{RpcLogging::Off};
    std::vector<std::unique_ptr<Q7Interceptor>> players;
    std::vector<DuplexCall<::helloworld::HelloRequest, ::helloworld::HelloReply>> waiting;
    std::vector<ServerStreamingCall<::helloworld::HelloReply>> listening;
};

// A crowd of streams that say nothing holds no thread each: the sandbox's threads serve their steps as they come and
// are bounded, so that a call beside the crowd is served as ever; and once the crowd has gone, the threads that it
// called up go too, down to the few that are kept, and the process's threads counted whole come back to within a few
// of the quiet: the ends of the crowd's operations, told all at once as it goes, call up no pool of gRPC's that stays.
TEST_F(IdleStreamsTest, IdleStreamsHoldNoThreadOfTheirOwnAndTheThreadsTheyCalledUpGoWithThem)
{
    constexpr int Players = 32;
    constexpr int WaitingEach = 6;
    constexpr int ListeningEach = 2;
    for (int index = 0; index < Players; ++index)
        NewPlayer();
    ASSERT_TRUE(CallThreadsComeDownTo(4)) << CallThreads() << " threads serve calls";
    const int quiet = ThreadsOfThisProcess();
    const auto quietThreads = ThreadsByName();
    for (const auto& player : players) {
        for (int stream = 0; stream < WaitingEach; ++stream)
            OpenWaiting(*player);
        for (int stream = 0; stream < ListeningEach; ++stream)
            OpenListening(*player);
    }
    // Far fewer than the 256 streams: the bound of the threads that serve calls, and the few of gRPC's own.
    EXPECT_LT(ThreadsOfThisProcess() - quiet, 100) << "the idle streams hold threads";
    EXPECT_LE(CallThreads(), 32);
    EXPECT_EQ(Await(::helloworld::GreeterClient(*players.front()).SayHello(Hello("Mimi")).Response())->message(),
              "Hello Mimi");

    CloseAll();
    EXPECT_TRUE(CallThreadsComeDownTo(4)) << CallThreads() << " threads serve calls";
    // The sandbox keeps a few of its own once started, such as four that serve calls; no pool of gRPC's stays grown.
    const auto threads = ThreadsByName();
    EXPECT_LE(ThreadsNotTheSandboxs(threads) - ThreadsNotTheSandboxs(quietThreads), 2)
        << "the crowd's threads stay after it: " << Described(threads) << ", where the quiet's were "
        << Described(quietThreads);
}

// A player holds a bounded number of streams, and a connection too: each stream past its bound is refused as
// resources exhausted, in words that tell the bound, while those it holds go on; one that ends makes room again.
TEST_F(IdleStreamsTest, StreamsPastAPlayersOrAConnectionsBoundAreRefusedInWordsThatTellIt)
{
    using Sandbox::OpenStreams;
    Q7Interceptor& first = NewPlayer();
    for (int stream = 0; stream < OpenStreams::MostOfAPlayer; ++stream)
        OpenListening(first);
    EXPECT_EQ(RefusalOfListening(first), "A player can hold at most 8 streams open to the server at once.");
    OpenListening(NewPlayer()); // Another player's stream on the same connection is no concern of the first's bound.
    listening.front().call->Cancel();
    listening.erase(listening.begin());
    // The server learns of the end a moment after the client.
    bool reopened = false;
    for (int attempt = 0; attempt < 1000 && !reopened; ++attempt)
        reopened = RefusalOfListening(first) == "none";
    EXPECT_TRUE(reopened) << "a stream that ended made no room";
    CloseAll();

    // Another connection carries its players' streams up to its own bound.
    const auto other = Make<RpcChannel>(RpcChannelSettings{sandbox.RpcAddress()});
    for (int held = 0; held < OpenStreams::MostOnAConnection; held += OpenStreams::MostOfAPlayer) {
        Q7Interceptor& player = NewPlayer(other);
        for (int stream = 0; stream < OpenStreams::MostOfAPlayer; ++stream)
            OpenWaiting(player);
    }
    EXPECT_EQ(RefusalOfListening(NewPlayer(other)),
              "A connection can carry at most 256 streams to the server at once.");
    Await(waiting.back().Write(Hello("Mimi")));
    EXPECT_EQ(Await(waiting.back().Next())->message(), "Hello Mimi") << "a stream held before the bound was refused";
    CloseAll();
}

} // namespace
} // namespace Verant::Pomlet
