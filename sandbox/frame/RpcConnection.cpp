#include "sandbox/frame/RpcConnection.h"

#include "sandbox/frame/Outbox.h"
#include "sandbox/frame/ThreadGroup.h"

#include <grpcpp/support/byte_buffer.h>

namespace Sandbox {

namespace {

grpc::ByteBuffer ToBuffer(const std::string& bytes)
{
    const grpc::Slice slice(bytes);
    return {&slice, 1};
}

} // namespace

grpc::ServerGenericBidiReactor* RpcConnection::Accept(grpc::GenericCallbackServerContext& context, ThreadGroup& threads,
                                                      std::function<void(std::shared_ptr<RpcConnection>)> serve)
{
    auto connection = std::make_shared<RpcConnection>(context, threads);
    connection->self = connection;
    // gRPC's own threads only start and end operations: what serves the call may wait for the store's lock.
    threads.Start([connection, serve = std::move(serve)]() mutable { serve(std::move(connection)); });
    return connection.get();
}

RpcConnection::RpcConnection(grpc::GenericCallbackServerContext& callContext, ThreadGroup& callThreads)
    : context(callContext), threads(callThreads)
{}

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

void RpcConnection::Awaiter::await_suspend(std::coroutine_handle<> flow)
{
    // The operation may end, and the flow go on and let go of this awaiter and the call, before `begin` returns.
    const auto begin = std::move(start);
    {
        const std::scoped_lock lock(connection.mutex);
        connection.waiting = flow;
    }
    begin();
}

RpcConnection::Awaiter RpcConnection::Read()
{
    return {*this, [held = shared_from_this()] { held->StartRead(&held->readBuffer); }};
}

std::optional<std::string> RpcConnection::TakeRead()
{
    grpc::Slice slice;
    if (!succeeded || !readBuffer.DumpToSingleSlice(&slice).ok())
        return std::nullopt;
    readBuffer.Clear();
    return std::string(slice.begin(), slice.end());
}

void RpcConnection::AddHeaders(const Engine::RpcHeaders& headers)
{
    if (hasWritten)
        return;
    for (const auto& [name, value] : headers)
        context.AddInitialMetadata(name, value);
}

RpcConnection::Awaiter RpcConnection::Write(const std::string& bytes)
{
    hasWritten = true;
    writeBuffer = ToBuffer(bytes);
    return {*this, [held = shared_from_this()] { held->StartWrite(&held->writeBuffer); }};
}

RpcConnection::Awaiter RpcConnection::Pause(std::chrono::milliseconds duration)
{
    return {*this, [held = shared_from_this(), duration] {
                held->alarm = std::make_unique<grpc::Alarm>();
                // The flow that waits holds the call; the alarm, which the call holds, must not.
                held->alarm->Set(std::chrono::system_clock::now() + duration, [connection = held.get()](bool) {
                    const std::scoped_lock lock(connection->mutex);
                    connection->ResumeWaiting();
                });
            }};
}

void RpcConnection::Finish(const Engine::RpcStatus& status, const std::optional<std::string>& lastMessage)
{
    const grpc::Status wireStatus(static_cast<grpc::StatusCode>(status.code), status.detail);
    if (lastMessage) {
        writeBuffer = ToBuffer(*lastMessage);
        StartWriteAndFinish(&writeBuffer, {}, wireStatus);
    } else {
        grpc::ServerGenericBidiReactor::Finish(wireStatus);
    }
}

void RpcConnection::Cancel()
{
    context.TryCancel();
}

std::function<void()> RpcConnection::Bell()
{
    return [connection = weak_from_this()] {
        if (const auto ringing = connection.lock())
            ringing->Ring();
    };
}

RpcConnection::Awaiter RpcConnection::WriteAsTold(Outbox& outbox)
{
    // Headers go out with the first write, which may now come from any thread.
    hasWritten = true;
    return {*this, [held = shared_from_this(), &outbox] {
                bool writes = false;
                {
                    const std::scoped_lock lock(held->mutex);
                    held->toldOutbox = &outbox;
                    // What came before the threads that fill the outbox were told to write it.
                    writes = held->TakeNextWrite();
                    held->EndWritingAsToldIfDone();
                }
                if (writes)
                    held->StartWrite(&held->writeBuffer);
            }};
}

void RpcConnection::OnReadDone(bool ok)
{
    const std::scoped_lock lock(mutex);
    succeeded = ok;
    ResumeWaiting();
}

void RpcConnection::OnWriteDone(bool ok)
{
    bool writes = false;
    {
        const std::scoped_lock lock(mutex);
        if (!toldOutbox) {
            succeeded = ok;
            ResumeWaiting();
            return;
        }
        isWriting = false;
        // A write that failed ends the writing: the call is over.
        if (!ok)
            isOver = true;
        else
            writes = TakeNextWrite();
        EndWritingAsToldIfDone();
    }
    if (writes)
        StartWrite(&writeBuffer);
}

void RpcConnection::OnCancel()
{
    const std::scoped_lock lock(mutex);
    isOver = true;
    if (toldOutbox)
        EndWritingAsToldIfDone();
}

void RpcConnection::OnDone()
{
    // The last that gRPC tells of the call; the flow may hold it a while longer.
    const auto last = std::move(self);
}

void RpcConnection::ResumeWaiting()
{
    if (const auto flow = std::exchange(waiting, {}))
        threads.Start([flow] { flow.resume(); });
}

void RpcConnection::Ring()
{
    // Until the call is written as told, the flow takes what waits in the outbox when it next writes.
    bool writes = false;
    {
        const std::scoped_lock lock(mutex);
        if (!toldOutbox)
            return;
        writes = TakeNextWrite();
        EndWritingAsToldIfDone();
    }
    if (writes)
        StartWrite(&writeBuffer);
}

bool RpcConnection::TakeNextWrite()
{
    if (isWriting || isOver)
        return false;
    const auto message = toldOutbox->TakeFirst();
    if (!message)
        return false;
    isWriting = true;
    writeBuffer = ToBuffer(*message);
    return true;
}

void RpcConnection::EndWritingAsToldIfDone()
{
    if (isWriting || !(isOver || toldOutbox->IsClosed()))
        return;
    toldOutbox = nullptr;
    ResumeWaiting();
}

} // namespace Sandbox
