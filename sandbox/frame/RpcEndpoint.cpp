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

namespace Sandbox {

namespace {

/// The chat client pings every five seconds, also between calls, which gRPC would otherwise take for abuse.
constexpr int ShortestPingIntervalMilliseconds = 1000;
/// The threads that serve the calls: a few always, and at most this many at once, however many calls are open. A call
/// holds one only while its handler runs or a test's fault holds it; the handlers take the store's lock one at a time.
constexpr ThreadGroup::Limits CallThreads{
    .name = "sandbox-calls", .kept = 4, .most = 32, .idleEnd = std::chrono::seconds(2)};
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
    ~CrowdWatch()
    {
        if (trim)
            trim->Cancel();
    }

    void Opened()
    {
        const std::scoped_lock lock(mutex);
        mostSinceTrim = std::max(mostSinceTrim, ++open);
    }

    void Ended()
    {
        const std::scoped_lock lock(mutex);
        --open;
        if (mostSinceTrim < CrowdCalls || open > mostSinceTrim / 4 || *trimDue)
            return;
        mostSinceTrim = open;
        *trimDue = true;
        trim = std::make_unique<grpc::Alarm>();
        trim->Set(std::chrono::system_clock::now() + TrimAfter, [due = trimDue](bool fired) {
            if (fired)
                ::malloc_trim(0);
            *due = false;
        });
    }

private:
    std::mutex mutex;
    int open = 0;
    int mostSinceTrim = 0;
    /// The latest, which has fired unless a trim is due.
    std::unique_ptr<grpc::Alarm> trim;
    /// Shared with the alarm's callback, which may come once this is gone.
    std::shared_ptr<std::atomic<bool>> trimDue = std::make_shared<std::atomic<bool>>(false);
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
/// each call's steps as its requests come.
class RpcEndpoint : public Endpoint, grpc::CallbackGenericService {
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
        builder.RegisterCallbackGenericService(this);
        server = builder.BuildAndStart();
        if (!server)
            throw PortTaken(options.rpcPort);
        options.rpcPort = boundPort;
    }

    ~RpcEndpoint() override
    {
        // Cancels the calls under way and waits for gRPC to be done with each; their flows end on the threads.
        server->Shutdown(std::chrono::system_clock::now());
        threads.JoinAll();
    }

private:
    grpc::ServerGenericBidiReactor* CreateReactor(grpc::GenericCallbackServerContext* context) override
    {
        crowd.Opened();
        return RpcConnection::Accept(*context, threads, [this](std::shared_ptr<RpcConnection> connection) {
            Detach(Serve(std::move(connection)));
        });
    }

    Flow<> Serve(std::shared_ptr<RpcConnection> connection)
    {
        RpcExchange exchange(backend, std::move(connection));
        co_await exchange.Run();
        crowd.Ended();
    }

    Backend& backend;
    ThreadGroup threads{CallThreads};
    CrowdWatch crowd;
    std::unique_ptr<grpc::Server> server;
};

} // namespace

std::unique_ptr<Endpoint> StartRpcEndpoint(Backend& backend)
{
    return std::make_unique<RpcEndpoint>(backend);
}

} // namespace Sandbox
