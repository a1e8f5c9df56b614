#pragma once

// Private to the gRPC sources of the network and web library.

#include "engine/core/FrameLoop.h"
#include "engine/net/CallInvoker.h"

#include <grpcpp/generic/generic_stub.h>

#include <latch>
#include <memory>
#include <optional>

namespace Engine {

/// A call of any kind over gRPC's generic stub.
class WireCall final : public RpcCall {
public:
    static Ref<WireCall> Start(std::shared_ptr<grpc::Channel> channel, const CallSetup& setup);

    explicit WireCall(const CallSetup& setup);
    ~WireCall() override;

    Task<Ref<RpcMessage>> Read() override;
    Ref<RpcMessage> BlockForReply() override;
    Task<> Write(const RpcMessage& request) override;
    Task<> CompleteRequests() override;
    RpcHeaders ResponseHeaders() const override;
    void Cancel() override { context.TryCancel(); }

private:
    /// The wire's side of a write: a request, or none to end the request stream.
    using Outgoing = std::optional<grpc::ByteBuffer>;

    void StartUnary(grpc::GenericStub& stub, const CallSetup& setup);
    void StartStream(grpc::GenericStub& stub, const CallSetup& setup);

    /// These three tell whether the operation succeeded, and never throw.
    Task<bool> SendAfter(Task<bool> previous, Outgoing request);
    Task<bool> Receive();
    Task<bool> ReceiveOnlyReply();

    Task<> Send(Outgoing request);
    Task<bool> Finish();
    /// Turns the received bytes into `reply`. Unary calls do so on the worker thread.
    void Parse();
    Ref<RpcMessage> TakeReply();
    Ref<RpcMessage> TakeLastReply();
    void ThrowIfFailed() const;

    RpcKind kind;
    const RpcMessage& replyPrototype;
    grpc::ClientContext context;
    std::unique_ptr<grpc::GenericClientAsyncResponseReader> unary;
    std::unique_ptr<grpc::GenericClientAsyncReaderWriter> stream;

    Task<bool> started;
    Task<bool> lastWrite;
    /// Set once the status has been asked for, or, with a single reply, the reply and then the status.
    std::optional<Task<bool>> ending;
    /// Held from the end of a client stream's requests until its reply has come.
    std::optional<BackgroundWork> awaitingReply;

    grpc::ByteBuffer received;
    grpc::Status status;
    /// Whether the call gives up on its own once its answer is late.
    bool hasAnswerDeadline = false;
    std::unique_ptr<RpcMessage> reply;
    std::latch unaryEnded{1};
    bool isMalformed = false;
    bool hasHeaders = false;
    bool isReading = false;
    bool areRequestsComplete = false;
};

} // namespace Engine
