#include "account/account.client.h"
#include "chatgen1/chatstream/chatstream.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Error.h"
#include "support/Figure.h"
#include "support/Programs.h"

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

/// Each player of a crowd holds the park's two streams of a room, on a connection of its own, as a device does.
constexpr int StreamsAPlayer = 2;
constexpr int CrowdStreams = 500;
constexpr int Rounds = 3;
/// The crowd of the calls' figure, far larger than the sandbox has threads.
constexpr int LargeCrowdStreams = 5000;
/// How long after a crowd has gone its costs are read, as an operator would look.
constexpr std::chrono::seconds Settling(5);
/// A call that takes longer than this has failed: no wait of the figure's is without an end.
constexpr std::chrono::seconds CallPatience(30);
/// The threads that sign the crowd up, each over its own players, and those that seat it and let it go, as a crowd
/// comes and goes at once.
constexpr int SigningUp = 8;
constexpr int Movers = 32;
constexpr double KibibytesPerMebibyte = 1024;

grpc::ByteBuffer ToBuffer(const std::string& bytes)
{
    const grpc::Slice slice(bytes);
    return {&slice, 1};
}

/// A player of the crowd over gRPC's generic stub, who takes a seat at the park's gate and opens the room's two
/// streams, the one that hears the room and the one to speak into it, and then says and reads nothing.
class IdlePlayer {
public:
    explicit IdlePlayer(std::string address) : address(std::move(address)) {}

    IdlePlayer(const IdlePlayer&) = delete;
    IdlePlayer& operator=(const IdlePlayer&) = delete;
    ~IdlePlayer() { Leave(); }

    void SignUp()
    {
        Connect();
        ::account::SignUpReply account;
        Call(::account::Account::NoAuthSignUp.path, ::account::SignUpRequest(), account);
        ::account::SignInRequest signIn;
        signIn.set_uid(account.uid());
        ::account::SignInReply session;
        Call(::account::Account::NoAuthSignIn.path, signIn, session);
        token = session.access_token();
        mycode = session.mycode();
        stub.reset();
    }

    /// Sits down at a gate and opens both streams, once the room has told that the join is taken.
    void Sit()
    {
        Connect();
        ::roadmap::GateInfoRes gate;
        Call(::roadmap::RoadMap::GetJoinGateInfo.path, ::roadmap::GateInfoReq(), gate);
        ::chatstream::JoinChatRoomReq join;
        join.set_cr_id(gate.cr_id());
        join.set_cr_ty("gt");
        join.set_my_cd(mycode);
        hearing = Open(::chatstream::ChatStream::JoinChatRoom.path, hearingContext);
        hearing->Write(ToBuffer(join.SerializeAsString()), this);
        Expect("the join's request");
        hearing->WritesDone(this);
        Expect("the join's end of requests");
        grpc::ByteBuffer first;
        hearing->Read(&first, this);
        Expect("the room's first message");
        speaking = Open(::chatstream::ChatStream::SendMessage.path, speakingContext);
    }

    /// Cancels both streams, as a device that goes away, waits for their ends and closes its connection.
    void Leave()
    {
        for (auto* stream : {&hearing, &speaking}) {
            if (!*stream)
                continue;
            (stream == &hearing ? hearingContext : speakingContext)->TryCancel();
            grpc::Status status;
            (*stream)->Finish(&status, this);
            void* tag = nullptr;
            bool succeeded = false;
            queue.Next(&tag, &succeeded);
            stream->reset();
        }
        // A call's context holds its channel.
        hearingContext.reset();
        speakingContext.reset();
        stub.reset();
    }

    /// A player's ordinary call, answered.
    void WakeUp()
    {
        if (!stub)
            Connect();
        ::account::WakeupReply reply;
        Call(::account::Account::Wakeup.path, ::account::WakeupRequest(), reply);
    }

private:
    /// Opens a connection of its own, as on a device of its own.
    void Connect()
    {
        grpc::ChannelArguments arguments;
        arguments.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
        stub.emplace(grpc::CreateCustomChannel(address, grpc::InsecureChannelCredentials(), arguments));
    }

    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> Open(const std::string& path,
                                                               std::unique_ptr<grpc::ClientContext>& context)
    {
        context = std::make_unique<grpc::ClientContext>();
        context->AddMetadata("authorization", "Bearer " + token);
        auto stream = stub->PrepareCall(context.get(), path, &queue);
        stream->StartCall(this);
        Expect("a stream's start");
        return stream;
    }

    void Call(const std::string& path, const google::protobuf::Message& request, google::protobuf::Message& reply)
    {
        grpc::ClientContext context;
        context.set_deadline(std::chrono::system_clock::now() + CallPatience);
        if (!token.empty())
            context.AddMetadata("authorization", "Bearer " + token);
        const grpc::Slice requestBytes(request.SerializeAsString());
        const auto call = stub->PrepareUnaryCall(&context, path, {&requestBytes, 1}, &queue);
        grpc::ByteBuffer received;
        grpc::Status status;
        call->StartCall();
        call->Finish(&received, &status, this);
        Expect(path.c_str());
        grpc::Slice replyBytes;
        if (!status.ok() || !received.DumpToSingleSlice(&replyBytes).ok() ||
            !reply.ParseFromArray(replyBytes.begin(), static_cast<int>(replyBytes.size())))
            throw Engine::Error("A player of the idle crowd failed at {0}: {1}", path, status.error_message());
    }

    void Expect(const char* what)
    {
        void* tag = nullptr;
        bool succeeded = false;
        if (!queue.Next(&tag, &succeeded) || !succeeded)
            throw Engine::Error("A player of the idle crowd failed at {0}.", what);
    }

    std::string address;
    grpc::CompletionQueue queue;
    std::optional<grpc::GenericStub> stub;
    std::string token;
    std::string mycode;
    std::unique_ptr<grpc::ClientContext> hearingContext;
    std::unique_ptr<grpc::ClientContext> speakingContext;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> hearing;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> speaking;
};

using Crowd = std::vector<std::unique_ptr<IdlePlayer>>;

/// Does `act` for every player, the players shared out among that many threads.
template<typename Act>
void ForEach(Crowd& crowd, int threadCount, Act act)
{
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([&, thread] {
            for (auto index = static_cast<std::size_t>(thread); index < crowd.size(); index += threadCount)
                act(*crowd[index]);
        });
    for (std::thread& thread : threads)
        thread.join();
}

Crowd SignUp(const std::string& address, int players)
{
    Crowd crowd;
    for (int player = 0; player < players; ++player)
        crowd.push_back(std::make_unique<IdlePlayer>(address));
    ForEach(crowd, SigningUp, [](IdlePlayer& player) { player.SignUp(); });
    return crowd;
}

/// Each player's two streams take a connection and its socket on either side, which the soft limit of a shell may
/// not allow for.
void AllowOpenFiles(int files)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < static_cast<rlim_t>(files)) {
        limit.rlim_cur = std::min(limit.rlim_max, static_cast<rlim_t>(files));
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// What the sandbox costs at one moment.
struct Cost {
    /// All of its threads, gRPC's among them.
    int threads = 0;
    int files = 0;
    double mebibytes = 0;
};

Cost CostOf(const Bench::SandboxProgram& sandbox)
{
    return {sandbox.Threads(), sandbox.OpenFiles(),
            static_cast<double>(sandbox.ResidentKilobytes()) / KibibytesPerMebibyte};
}

void Tell(const char* moment, const Cost& cost, const Bench::SandboxProgram& sandbox)
{
    std::string threads;
    for (const auto& [name, count] : sandbox.ThreadsByName())
        threads += (threads.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::fprintf(stderr, "idle-streams %s: %d threads (%s), %d open files, %.1f MiB\n", moment, cost.threads,
                 threads.c_str(), cost.files, cost.mebibytes);
}

} // namespace

// The sandbox in a process of its own, and a crowd of 250 players of this one, each on a connection of its own, who
// sit down at the park's gate with the room's two streams open and say nothing, and then go, closing their
// connections, in three rounds: what the sandbox holds five seconds after each round has gone, against what it held
// before the first came. Then 2,500 such
// players at once, 5,000 streams, beside a player who makes ordinary calls: how long such a call takes beside them,
// against the same call before they came.
// clang-format off
FIGURES(figures, {"idle-streams-threads", 6}, {"idle-streams-memory", 0.5}, {"idle-streams-rounds", 8}, {"idle-crowd-calls", 3})
// clang-format on
{
    AllowOpenFiles(3 * LargeCrowdStreams);
    const Bench::SandboxProgram sandbox;
    Crowd crowd = SignUp(sandbox.RpcAddress(), CrowdStreams / StreamsAPlayer);
    std::this_thread::sleep_for(Settling);
    const Cost quiet = CostOf(sandbox);
    Tell("quiet", quiet, sandbox);
    // A player's call in the quiet, for the calls' figure.
    IdlePlayer& caller = *crowd.front();
    const bool timesCalls = figures.Asks("idle-crowd-calls");
    const Bench::Reading alone = timesCalls ? Bench::Seconds([&] { caller.WakeUp(); }) : Bench::Reading(0);
    std::vector<Cost> open;
    std::vector<Cost> gone;
    for (int round = 0; round < Rounds; ++round) {
        ForEach(crowd, Movers, [](IdlePlayer& player) { player.Sit(); });
        open.push_back(CostOf(sandbox));
        Tell("open", open.back(), sandbox);
        ForEach(crowd, Movers, [](IdlePlayer& player) { player.Leave(); });
        std::this_thread::sleep_for(Settling);
        gone.push_back(CostOf(sandbox));
        Tell("gone", gone.back(), sandbox);
    }
    figures.Take("idle-streams-threads", [&] { return Bench::Reading(gone.back().threads - quiet.threads); });
    figures.Take("idle-streams-memory", [&] {
        return Bench::Reading((gone.front().mebibytes - quiet.mebibytes) / (open.front().mebibytes - quiet.mebibytes));
    });
    figures.Take("idle-streams-rounds", [&] { return Bench::Reading(gone.back().mebibytes - gone.front().mebibytes); });
    if (!timesCalls)
        return;
    figures.Take("idle-crowd-calls", [&] {
        Crowd large = SignUp(sandbox.RpcAddress(), LargeCrowdStreams / StreamsAPlayer);
        ForEach(large, Movers, [](IdlePlayer& player) { player.Sit(); });
        Tell("beside 5,000 streams", CostOf(sandbox), sandbox);
        const Bench::Reading beside = Bench::Seconds([&] { caller.WakeUp(); });
        std::fprintf(stderr, "idle-crowd-calls: a call takes %.3f ms alone and %.3f ms beside the crowd\n",
                     alone.value * 1000, beside.value * 1000);
        return Bench::Reading(beside.value / alone.value);
    });
}
