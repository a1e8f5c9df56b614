#include "sandbox/frame/Backend.h"
#include "sandbox/frame/Endpoints.h"
#include "sandbox/frame/RpcConnection.h"
#include "sandbox/frame/RpcExchange.h"
#include "sandbox/frame/ThreadGroup.h"

#include <absl/synchronization/mutex.h>
#include <grpcpp/security/server_credentials.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>

#include <thread>

namespace Sandbox {

namespace {

/// The chat client pings every five seconds, also between calls, which gRPC would otherwise take for abuse.
constexpr int ShortestPingIntervalMilliseconds = 1000;

std::shared_ptr<grpc::ServerCredentials> Credentials(const Options& options)
{
    if (options.certificate.empty())
        return grpc::InsecureServerCredentials();
    grpc::SslServerCredentialsOptions tls;
    tls.pem_key_cert_pairs.push_back({options.privateKey, options.certificate});
    return grpc::SslServerCredentials(tls);
}

/// The game API and the chat server in one: accepts calls to any path and serves each on its own thread.
class RpcEndpoint : public Endpoint {
public:
    explicit RpcEndpoint(Backend& sharedBackend) : backend(sharedBackend)
    {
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
        arrivals = builder.AddCompletionQueue();
        server = builder.BuildAndStart();
        if (!server)
            throw PortTaken(options.rpcPort);
        options.rpcPort = boundPort;
        acceptor = std::thread([this] { AcceptCalls(); });
    }

    ~RpcEndpoint() override
    {
        server->Shutdown(std::chrono::system_clock::now());
        acceptor.join();
        arrivals->Shutdown();
        void* tag = nullptr;
        bool succeeded = false;
        while (arrivals->Next(&tag, &succeeded))
            continue;
    }

private:
    void AcceptCalls()
    {
        ThreadGroup calls;
        for (;;) {
            auto connection = std::make_unique<RpcConnection>();
            if (!connection->Accept(service, *arrivals))
                return;
            calls.Start([this, connection = std::move(connection)]() mutable {
                RpcExchange(backend, *connection).Run();
                connection.reset(); // The server cannot shut down while a call's context exists.
            });
        }
    }

    Backend& backend;
    grpc::AsyncGenericService service;
    std::unique_ptr<grpc::ServerCompletionQueue> arrivals;
    std::unique_ptr<grpc::Server> server;
    std::thread acceptor;
};

} // namespace

std::unique_ptr<Endpoint> StartRpcEndpoint(Backend& backend)
{
    return std::make_unique<RpcEndpoint>(backend);
}

} // namespace Sandbox
