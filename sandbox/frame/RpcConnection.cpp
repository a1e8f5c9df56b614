#include "sandbox/frame/RpcConnection.h"

#include <grpc/support/time.h>
#include <grpcpp/support/byte_buffer.h>

namespace Sandbox {

namespace {

grpc::ByteBuffer ToBuffer(const std::string& bytes)
{
    const grpc::Slice slice(bytes);
    return {&slice, 1};
}

} // namespace

RpcConnection::~RpcConnection()
{
    void* tag = nullptr;
    bool succeeded = false;
    while (isAccepted && !isOver && queue.Next(&tag, &succeeded))
        isOver = tag == &isOver;
    queue.Shutdown();
    while (queue.Next(&tag, &succeeded))
        continue;
}

bool RpcConnection::Accept(grpc::AsyncGenericService& service, grpc::ServerCompletionQueue& arrivals)
{
    context.AsyncNotifyWhenDone(&isOver);
    service.RequestCall(&context, &stream, &queue, &arrivals, this);
    void* tag = nullptr;
    return arrivals.Next(&tag, &isAccepted) && isAccepted;
}

std::string RpcConnection::Header(const std::string& name) const
{
    const auto found = context.client_metadata().find(name);
    return found == context.client_metadata().end() ? "" : std::string(found->second.begin(), found->second.end());
}

int RpcConnection::ClientPort() const
{
    const std::string peer = context.peer();
    return std::stoi(peer.substr(peer.rfind(':') + 1));
}

std::optional<std::string> RpcConnection::Read()
{
    grpc::ByteBuffer buffer;
    stream.Read(&buffer, this);
    grpc::Slice slice;
    if (!Await() || !buffer.DumpToSingleSlice(&slice).ok())
        return std::nullopt;
    return std::string(slice.begin(), slice.end());
}

void RpcConnection::AddHeaders(const Engine::RpcHeaders& headers)
{
    if (hasWritten)
        return;
    for (const auto& [name, value] : headers)
        context.AddInitialMetadata(name, value);
}

void RpcConnection::Write(const std::string& bytes)
{
    hasWritten = true;
    stream.Write(ToBuffer(bytes), this);
    Await();
}

void RpcConnection::Finish(const Engine::RpcStatus& status, const std::optional<std::string>& lastMessage)
{
    const grpc::Status wireStatus(static_cast<grpc::StatusCode>(status.code), status.detail);
    if (lastMessage)
        stream.WriteAndFinish(ToBuffer(*lastMessage), {}, wireStatus, this);
    else
        stream.Finish(wireStatus, this);
    Await();
}

bool RpcConnection::IsOver()
{
    void* tag = nullptr;
    bool succeeded = false;
    // A deadline of now is rounded up to the next millisecond and waited for; one long past is not waited for at all.
    if (queue.AsyncNext(&tag, &succeeded, gpr_inf_past(GPR_CLOCK_MONOTONIC)) == grpc::CompletionQueue::GOT_EVENT)
        isOver = true;
    return isOver;
}

bool RpcConnection::Await()
{
    void* tag = nullptr;
    bool succeeded = false;
    while (queue.Next(&tag, &succeeded) && tag == &isOver)
        isOver = true;
    return succeeded;
}

} // namespace Sandbox
