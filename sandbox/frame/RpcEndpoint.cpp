#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Endpoints.h"
#include "sandbox/frame/RpcConnection.h"
#include "sandbox/frame/RpcExchange.h"
#include "sandbox/frame/ThreadGroup.h"

#include <absl/synchronization/mutex.h>
#include <grpcpp/alarm.h>
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Sandbox {

namespace {

/// The chat client pings every five seconds, also between calls, which gRPC would otherwise take for abuse.
constexpr int ShortestPingIntervalMilliseconds = 1000;
/// The threads that serve the calls: a few always, and at most this many at once, however many calls are open. A call
/// holds one only while its handler runs or a test's fault holds it; the handlers take the store's lock one at a time.
constexpr ThreadGroup::Limits CallThreads{
    .name = "sandbox-calls", .kept = 4, .most = 32, .idleEnd = std::chrono::seconds(2)};
/// The completion queues on which gRPC tells the calls' operations that have ended, the threads that poll each, and
/// the calls that each asks gRPC for ahead of their coming.
constexpr int Queues = 2;
constexpr int PollersAQueue = 2;
constexpr int CallsAwaitedAQueue = 8;
constexpr ThreadGroup::Limits QueueThreads{
    .name = "sandbox-queues", .kept = Queues * PollersAQueue, .most = Queues * PollersAQueue};
/// Once this many calls were open at once and most of them have ended, what the allocator keeps free is given back,
/// this long after.
constexpr int CrowdCalls = 64;
constexpr std::chrono::seconds TrimAfter(1);

/// Each connection is a file: a crowd of devices needs more than a shell's soft limit often allows.
void AllowAllOpenFiles()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

/// Counts the calls open, and gives the allocator's free memory back to the system a moment after a crowd of them has
/// gone: glibc keeps what the crowd's calls and connections freed in its arenas for a next use that may never come.
/// The moment lets gRPC take down the connections that the calls leave.
class CrowdWatch {
public:
    /// The moment is an alarm on `queue`, and the trim is done on one of `threads`.
    CrowdWatch(grpc::ServerCompletionQueue& queue, ThreadGroup& threads) : queue(queue), threads(threads) {}

    void Opened()
    {
        const std::scoped_lock lock(mutex);
        mostSinceTrim = std::max(mostSinceTrim, ++open);
    }

    void Ended()
    {
        const std::scoped_lock lock(mutex);
        --open;
        if (mostSinceTrim < CrowdCalls || open > mostSinceTrim / 4 || trimDue || isStopped)
            return;
        mostSinceTrim = open;
        trimDue = true;
        // The alarm before has gone off, and its end been told.
        trim = std::make_unique<grpc::Alarm>();
        trim->Set(&queue, std::chrono::system_clock::now() + TrimAfter, &trimTime);
    }

    /// Calls off a trim that is due, before the queue shuts down; none is due after.
    void Stop()
    {
        const std::scoped_lock lock(mutex);
        isStopped = true;
        if (trimDue)
            trim->Cancel();
    }

private:
    void OnTrimTime(bool fired)
    {
        if (fired)
            threads.Start([] { ::malloc_trim(0); });
        const std::scoped_lock lock(mutex);
        trimDue = false;
    }

    grpc::ServerCompletionQueue& queue;
    ThreadGroup& threads;
    std::mutex mutex;
    int open = 0;
    int mostSinceTrim = 0;
    bool trimDue = false;
    bool isStopped = false;
    /// The latest, which has gone off unless a trim is due.
    std::unique_ptr<grpc::Alarm> trim;
    CompletionOf<CrowdWatch> trimTime{*this, &CrowdWatch::OnTrimTime};
};

std::shared_ptr<grpc::ServerCredentials> Credentials(const Options& options)
{
    if (options.certificate.empty())
        return grpc::InsecureServerCredentials();
    grpc::SslServerCredentialsOptions tls;
    tls.pem_key_cert_pairs.push_back({options.privateKey, options.certificate});
    return grpc::SslServerCredentials(tls);
}

/// The game API and the chat server in one: accepts calls to any path, and serves them on a few threads that take
/// each call's steps as its requests come. gRPC tells the ends of the calls' operations on completion queues that a
/// few threads of the endpoint's own poll, which hand each to the flow that waits for it; a call that waits for the
/// network is an operation under way, and holds no thread.
class RpcEndpoint : public Endpoint {
public:
    explicit RpcEndpoint(Backend& sharedBackend) : backend(sharedBackend)
    {
        AllowAllOpenFiles();
        // The system's abseil is built with its debug checks, under which every lock that gRPC takes is entered in one
        // graph of the process's lock order behind one spin lock, so that a server's many threads queue there for each
        // message. gRPC's lock order is gRPC's to test.
        absl::SetMutexDeadlockDetectionMode(absl::OnDeadlockCycle::kIgnore);
        Options& options = backend.options;
        int boundPort = 0;
        grpc::ServerBuilder builder;
        builder.AddListeningPort("127.0.0.1:" + std::to_string(options.rpcPort), Credentials(options), &boundPort);
        builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
        builder.AddChannelArgument(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 1);
        builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS,
                                   ShortestPingIntervalMilliseconds);
        builder.RegisterAsyncGenericService(&service);
        for (int queue = 0; queue < Queues; ++queue)
            queues.push_back(builder.AddCompletionQueue());
        server = builder.BuildAndStart();
        if (!server)
            throw PortTaken(options.rpcPort);
        options.rpcPort = boundPort;
        crowd = std::make_unique<CrowdWatch>(*queues.front(), threads);
        for (const auto& queue : queues) {
            for (int call = 0; call < CallsAwaitedAQueue; ++call)
                AwaitCall(*queue);
            for (int poller = 0; poller < PollersAQueue; ++poller)
                pollers.Start([&queue = *queue] { Poll(queue); });
        }
    }

    ~RpcEndpoint() override
    {
        // Cancels the calls under way; their operations end on the queues, and their flows on the threads. A queue
        // shuts down once nothing more can be started on it.
        isStopping = true;
        server->Shutdown(std::chrono::system_clock::now());
        calls.WaitUntilNone();
        crowd->Stop();
        for (const auto& queue : queues)
            queue->Shutdown();
        pollers.JoinAll();
        threads.JoinAll();
    }

private:
    static void Poll(grpc::ServerCompletionQueue& queue)
    {
        void* tag = nullptr;
        bool ok = false;
        while (queue.Next(&tag, &ok))
            static_cast<Completion*>(tag)->Complete(ok);
    }

    void AwaitCall(grpc::ServerCompletionQueue& queue)
    {
        RpcConnection::Await(service, queue, calls, [this, &queue](std::shared_ptr<RpcConnection> connection) {
            if (!isStopping)
                AwaitCall(queue);
            crowd->Opened();
            // The pollers only start and end operations: what serves the call may wait for the store's lock.
            threads.Start(
                [this, connection = std::move(connection)]() mutable { Detach(Serve(std::move(connection))); });
        });
    }

    Flow<> Serve(std::shared_ptr<RpcConnection> connection)
    {
        RpcExchange exchange(backend, std::move(connection));
        co_await exchange.Run();
        crowd->Ended();
    }

    Backend& backend;
    ThreadGroup threads{CallThreads};
    ThreadGroup pollers{QueueThreads};
    RpcCalls calls{threads};
    grpc::AsyncGenericService service;
    std::vector<std::unique_ptr<grpc::ServerCompletionQueue>> queues;
    std::unique_ptr<CrowdWatch> crowd;
    std::atomic<bool> isStopping = false;
    std::unique_ptr<grpc::Server> server;
};

} // namespace

std::unique_ptr<Endpoint> StartRpcEndpoint(Backend& backend)
{
    return std::make_unique<RpcEndpoint>(backend);
}

} // namespace Sandbox
