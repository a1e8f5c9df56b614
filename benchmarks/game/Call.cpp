#include "app/network/Grpc.h"
#include "support/Await.h"
#include "support/Figure.h"
#include "support/Programs.h"
#include "test/helloworld.client.h"

#include <grpcpp/generic/generic_stub.h>
#include <grpcpp/grpcpp.h>

using namespace Verant::Pomlet;

namespace {

constexpr const char* Token = "0123456789abcdef";

/// gRPC's generic stub alone, doing the same job: the header, compression, and a typed request and reply.
class BareClient {
public:
    explicit BareClient(const std::string& address) : stub(OpenChannel(address)) {}

    void Call(const ::helloworld::HelloRequest& request)
    {
        grpc::ClientContext context;
        context.AddMetadata("authorization", std::string("Bearer ") + Token);
        const grpc::Slice requestBytes(request.SerializeAsString());
        const auto call =
            stub.PrepareUnaryCall(&context, ::helloworld::Greeter::NoAuthSayHello.path, {&requestBytes, 1}, &queue);
        grpc::ByteBuffer received;
        grpc::Status status;
        call->StartCall();
        call->Finish(&received, &status, this);

        void* tag = nullptr;
        bool succeeded = false;
        grpc::Slice replyBytes;
        if (!queue.Next(&tag, &succeeded) || !status.ok() || !received.DumpToSingleSlice(&replyBytes).ok())
            throw Error("The bare call failed.");
        ::helloworld::HelloReply().ParseFromArray(replyBytes.begin(), static_cast<int>(replyBytes.size()));
    }

private:
    static std::shared_ptr<grpc::Channel> OpenChannel(const std::string& address)
    {
        grpc::ChannelArguments arguments;
        arguments.SetCompressionAlgorithm(GRPC_COMPRESS_GZIP);
        return grpc::CreateCustomChannel(address, grpc::InsecureChannelCredentials(), arguments);
    }

    grpc::CompletionQueue queue;
    grpc::GenericStub stub;
};

/// Takes the reply as soon as it is there, instead of at the next frame.
void CallThroughChannel(Grpc& channel, const ::helloworld::HelloRequest& request)
{
    const auto reply = channel.AsyncUnaryCall(ServerRpc(
        [request](CallInvoker& invoker) { return ::helloworld::GreeterClient(invoker).NoAuthSayHello(request); }));
    Bench::Await(reply);
}

} // namespace

// The sandbox serves from a process of its own, and the figure times this process's processor time: the work of both
// clients, on every thread that each hands the call to, and none of the server's, nor any wait for a processor.
FIGURE("call", 1.5)
{
    const Bench::SandboxProgram sandbox;
    const auto ours = Make<Grpc>(Grpc::Settings{sandbox.RpcAddress()}, Token);
    BareClient bare(sandbox.RpcAddress());
    ::helloworld::HelloRequest request;
    request.set_name("you");
    return Bench::Ratio([&] { CallThroughChannel(*ours, request); }, [&] { bare.Call(request); },
                        {.seconds = 0.05, .processTime = true});
}
