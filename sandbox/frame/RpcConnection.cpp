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

void RpcCalls::WaitUntilNone()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return alive == 0; });
}

void RpcConnection::Await(grpc::AsyncGenericService& service, grpc::ServerCompletionQueue& queue, RpcCalls& calls,
                          std::function<void(std::shared_ptr<RpcConnection>)> arrived)
{
    auto connection = std::make_shared<RpcConnection>(queue, calls);
    connection->arrived = std::move(arrived);
    // Asked for before the call arrives; gRPC tells it of a call that arrived, once it is finished or cancelled. Both
    // are under way from now on, each counted on its own: two threads poll a queue, so that the word that a call
    // cancelled at once is done may be taken up while its arrival is still being handed over.
    connection->context.AsyncNotifyWhenDone(&connection->done);
    connection->Begin();
    connection->Begin();
    service.RequestCall(&connection->context, &connection->stream, &queue, &queue, &connection->arrival);
}

RpcConnection::Alive::Alive(RpcCalls& endpointCalls) : calls(endpointCalls)
{
    const std::scoped_lock lock(calls.mutex);
    ++calls.alive;
}

RpcConnection::Alive::~Alive()
{
    const std::scoped_lock lock(calls.mutex);
    if (--calls.alive == 0)
        calls.changed.notify_all();
}

RpcConnection::RpcConnection(grpc::ServerCompletionQueue& callQueue, RpcCalls& endpointCalls)
    : queue(callQueue), calls(endpointCalls)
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

void RpcConnection::Begin()
{
    const std::scoped_lock lock(mutex);
    if (underWay++ == 0)
        self = shared_from_this();
}

void RpcConnection::End()
{
    std::shared_ptr<RpcConnection> last;
    {
        const std::scoped_lock lock(mutex);
        if (--underWay == 0)
            last = std::move(self);
    }
}

RpcConnection::Awaiter RpcConnection::Read()
{
    return {*this, [held = shared_from_this()] {
                held->Begin();
                held->stream.Read(&held->readBuffer, &held->readDone);
            }};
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
    return {*this, [held = shared_from_this()] { held->StartWrite(); }};
}

void RpcConnection::StartWrite()
{
    Begin();
    stream.Write(writeBuffer, &writeDone);
}

RpcConnection::Awaiter RpcConnection::Pause(std::chrono::milliseconds duration)
{
    return {*this, [held = shared_from_this(), duration] {
                held->Begin();
                // The last alarm has gone off: one operation is under way at a time.
                held->alarm = std::make_unique<grpc::Alarm>();
                held->alarm->Set(&held->queue, std::chrono::system_clock::now() + duration, &held->paused);
            }};
}

void RpcConnection::Finish(const Engine::RpcStatus& status, const std::optional<std::string>& lastMessage)
{
    const grpc::Status wireStatus(static_cast<grpc::StatusCode>(status.code), status.detail);
    Begin();
    if (lastMessage) {
        writeBuffer = ToBuffer(*lastMessage);
        stream.WriteAndFinish(writeBuffer, {}, wireStatus, &finished);
    } else {
        stream.Finish(wireStatus, &finished);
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
                    held->StartWrite();
            }};
}

void RpcConnection::OnArrived(bool ok)
{
    if (ok) {
        std::exchange(arrived, {})(shared_from_this());
    } else {
        // No call came, the server shutting down: gRPC tells no word that it is done of a call that never arrived.
        End();
    }
    End();
}

void RpcConnection::OnReadDone(bool ok)
{
    {
        const std::scoped_lock lock(mutex);
        succeeded = ok;
        ResumeWaiting();
    }
    End();
}

void RpcConnection::OnWriteDone(bool ok)
{
    bool writes = false;
    {
        const std::scoped_lock lock(mutex);
        if (!toldOutbox) {
            succeeded = ok;
            ResumeWaiting();
        } else {
            isWriting = false;
            // A write that failed ends the writing: the call is over.
            if (!ok)
                isOver = true;
            else
                writes = TakeNextWrite();
            EndWritingAsToldIfDone();
        }
    }
    if (writes)
        StartWrite();
    End();
}

void RpcConnection::OnFinished(bool /*ok*/)
{
    End();
}

void RpcConnection::OnPaused(bool /*ok*/)
{
    {
        const std::scoped_lock lock(mutex);
        ResumeWaiting();
    }
    End();
}

void RpcConnection::OnDone(bool /*ok*/)
{
    // The call is finished or cancelled: gRPC tells nothing more of it but the ends of operations under way.
    {
        const std::scoped_lock lock(mutex);
        isOver = true;
        if (toldOutbox)
            EndWritingAsToldIfDone();
    }
    End();
}

void RpcConnection::ResumeWaiting()
{
    if (const auto flow = std::exchange(waiting, {}))
        calls.threads.Start([flow] { flow.resume(); });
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
        StartWrite();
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
