/*
 * Runs four small greeting services on a local port, one for each kind of gRPC call, for client
 * tests to talk to. Check decides the status and Greeting builds the reply; the services differ in
 * how they read and write around these two. The constructor registers them all on one server, and
 * the destructor stops it.
 */
#include "protocol/StockServer.h"

#include "test/bidirectionalstream.grpc.pb.h"
#include "test/clientstream.grpc.pb.h"
#include "test/helloworld.grpc.pb.h"
#include "test/serverstream.grpc.pb.h"

#include <grpcpp/grpcpp.h>

namespace {

using grpc::ServerContext;
using grpc::Status;
using helloworld::HelloReply;
using helloworld::HelloRequest;

// A request with no name set passes, which the client stream's loop relies on.
Status Check(const HelloRequest& request)
{
    return request.name() == "fail" ? Status(grpc::NOT_FOUND, "no such name") : Status::OK;
}

HelloReply Greeting(const std::string& name)
{
    HelloReply reply;
    reply.set_message("Hello " + name);
    return reply;
}

// The reply is filled in even for "fail", but gRPC sends no message along with a failed unary
// status.
struct Unary : helloworld::Greeter::Service {
    Status SayHello(ServerContext*, const HelloRequest* request, HelloReply* reply) override
    {
        *reply = Greeting(request->name());
        return Check(*request);
    }
};

struct ServerStream : serverstream::ServerStreamTest::Service {
    Status SayHello(ServerContext*, const HelloRequest* request, grpc::ServerWriter<HelloReply>* replies) override
    {
        for (const char letter : request->name())
            replies->Write(Greeting({letter}));
        return Check(*request);
    }
};

struct ClientStream : clientstream::ClientStreamTest::Service {
    Status SayHello(ServerContext*, grpc::ServerReader<HelloRequest>* requests, HelloReply* reply) override
    {
        std::string names;
        HelloRequest request;
        // The first check sees the still empty request and passes. After "fail" is read the loop
        // stops without reading on, and the last request gives the call its status.
        while (Check(request).ok() && requests->Read(&request))
            names += request.name();
        *reply = Greeting(names);
        return Check(request);
    }
};

struct Duplex : bidirectionalstream::BidirectionalStreamTest::Service {
    Status SayHello(ServerContext*, grpc::ServerReaderWriter<HelloReply, HelloRequest>* stream) override
    {
        // Answers each request before it reads the next, and ends when the client completes its
        // requests.
        for (HelloRequest request; stream->Read(&request);)
            stream->Write(Greeting(request.name()));
        return Status::OK;
    }
};

} // namespace

struct StockServer::Services {
    Unary unary;
    ServerStream serverStream;
    ClientStream clientStream;
    Duplex duplex;
    // Declared last so that it is destroyed first, while the services registered on it still
    // exist.
    std::unique_ptr<grpc::Server> server;
};

StockServer::StockServer() : services(std::make_unique<Services>())
{
    // The port is still 0 here, which lets the system pick a free one; gRPC writes the choice into
    // the port, and Address() gives it from then on.
    services->server = grpc::ServerBuilder()
                           .AddListeningPort(Address(), grpc::InsecureServerCredentials(), &port)
                           .RegisterService(&services->unary)
                           .RegisterService(&services->serverStream)
                           .RegisterService(&services->clientStream)
                           .RegisterService(&services->duplex)
                           .BuildAndStart();
}

StockServer::~StockServer()
{
    // A deadline of now cancels calls still open instead of waiting for them.
    services->server->Shutdown(std::chrono::system_clock::now());
}
