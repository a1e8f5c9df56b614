#include "sandbox/frame/RpcConnection.h"

#include "sandbox/frame/Outbox.h"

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

void RpcConnection::Cancel()
{
    context.TryCancel();
}

std::function<void()> RpcConnection::Bell()
{
    return [doorbell = std::weak_ptr(doorbell)] {
        if (const auto ringing = doorbell.lock())
            ringing->Ring();
    };
}

void RpcConnection::WriteAsTold(Outbox& outbox)
{
    // Headers go out with the first write, which may now come from any thread.
    hasWritten = true;
    {
        const std::scoped_lock lock(doorbell->mutex);
        doorbell->stream = &stream;
        doorbell->outbox = &outbox;
        // What came before the threads that fill the outbox were told to write it.
        if (!doorbell->isWriting)
            doorbell->WriteNext();
    }
    void* tag = nullptr;
    bool succeeded = false;
    while (!isOver && !outbox.IsClosed()) {
        if (!queue.Next(&tag, &succeeded))
            isOver = true;
        else
            Note(tag, succeeded);
    }
    bool isWriting = false;
    {
        const std::scoped_lock lock(doorbell->mutex);
        doorbell->stream = nullptr;
        doorbell->outbox = nullptr;
        isWriting = doorbell->isWriting;
    }
    // A write under way always ends with its tag, also on a call that is over.
    while (isWriting && queue.Next(&tag, &succeeded)) {
        Note(tag, succeeded);
        const std::scoped_lock lock(doorbell->mutex);
        isWriting = doorbell->isWriting;
    }
}

bool RpcConnection::Await()
{
    void* tag = nullptr;
    bool succeeded = false;
    while (queue.Next(&tag, &succeeded) && (tag == &isOver || tag == doorbell.get() || tag == &doorbell->isWriting))
        Note(tag, succeeded);
    return succeeded;
}

void RpcConnection::Note(void* tag, bool succeeded)
{
    if (tag == &isOver) {
        isOver = true;
    } else if (tag == &doorbell->isWriting) {
        const std::scoped_lock lock(doorbell->mutex);
        doorbell->isWriting = false;
        if (succeeded)
            doorbell->WriteNext();
    } else {
        // Taken off the queue: the alarm may be set again.
        const std::scoped_lock lock(doorbell->mutex);
        doorbell->isRinging = false;
    }
}

void RpcConnection::Doorbell::Ring()
{
    // Until the call is written as told, its own thread takes what waits in the outbox when it next writes.
    const std::scoped_lock lock(mutex);
    if (!outbox)
        return;
    if (!isWriting)
        WriteNext();
    if (isRinging || !queue || !outbox->IsClosed())
        return;
    isRinging = true;
    alarm.Set(queue, gpr_inf_past(GPR_CLOCK_MONOTONIC), this);
}

void RpcConnection::Doorbell::WriteNext()
{
    if (!stream || !outbox)
        return;
    if (const auto message = outbox->TakeFirst()) {
        isWriting = true;
        stream->Write(ToBuffer(*message), &isWriting);
    }
}

} // namespace Sandbox
