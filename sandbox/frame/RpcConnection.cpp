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
    {
        // A ring already on its way puts its tag on the queue, which is drained below.
        const std::scoped_lock lock(doorbell->mutex);
        doorbell->queue = nullptr;
    }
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
    doorbell->queue = &queue;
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

std::function<void()> RpcConnection::Bell()
{
    return [doorbell = std::weak_ptr(doorbell)] {
        if (const auto ringing = doorbell.lock())
            ringing->Ring();
    };
}

bool RpcConnection::AwaitBell()
{
    void* tag = nullptr;
    bool succeeded = false;
    while (!isOver && !hasRung) {
        if (!queue.Next(&tag, &succeeded))
            isOver = true;
        else
            Note(tag);
    }
    hasRung = false;
    return !isOver;
}

bool RpcConnection::Await()
{
    void* tag = nullptr;
    bool succeeded = false;
    while (queue.Next(&tag, &succeeded) && (tag == &isOver || tag == doorbell.get()))
        Note(tag);
    return succeeded;
}

void RpcConnection::Note(void* tag)
{
    if (tag == &isOver) {
        isOver = true;
    } else {
        // Taken off the queue: the alarm may be set again.
        doorbell->isRinging = false;
        hasRung = true;
    }
}

void RpcConnection::Doorbell::Ring()
{
    if (isRinging.exchange(true))
        return;
    const std::scoped_lock lock(mutex);
    if (queue)
        alarm.Set(queue, gpr_inf_past(GPR_CLOCK_MONOTONIC), this);
}

} // namespace Sandbox
