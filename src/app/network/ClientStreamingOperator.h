#pragma once

#include "app/Prelude.h"
#include "engine/async/Wait.h"
#include "engine/net/RpcCall.h"
#include "engine/net/RpcError.h"
#include "engine/reactive/Subject.h"

#include <deque>

namespace Verant::Pomlet {

/// The write side of a client-streaming call. Requests are written one at a time, in order. A failure does not fail
/// the sender: it is published on `OnError`, and so is the server's ending of the call before the requests were
/// complete, when it happens rather than at the next write. Dropping the operator cancels the call.
template<typename Request, typename Reply>
class ClientStreamingOperator final : public Object {
public:
    /// How long a last request may hold up the closing of the call.
    static constexpr double LastRequestSeconds = 1;

    explicit ClientStreamingOperator(ClientStreamingCall<Request, Reply> call)
        : streamingCall(std::move(call)), reply(AwaitReply(streamingCall, this))
    {}
    ~ClientStreamingOperator() override { Dispose(); }

    const Observable<std::exception_ptr>& OnError() const { return onError; }

    /// Ends when the request has been written, has failed, or has been dropped by disposal.
    Task<> EnqueueRequest(Request request)
    {
        if (disposed)
            return {};
        const Task<> done = queue.emplace_back(std::move(request)).done.GetTask();
        if (!writing)
            StartWritingProcess().Forget();
        return done;
    }

    /// Ends the request stream and gives the server's reply, or nothing after a failure. Requests that are still
    /// queued are not written.
    Task<Ref<Reply>> Complete()
    {
        DropQueue();
        completing = true;
        try {
            co_await streamingCall.CompleteRequests();
        } catch (...) {
            Publish(std::current_exception());
            co_return nullptr;
        }
        co_return co_await reply;
    }

    /// Drops the queued requests and cancels the call. No error is published afterwards.
    void Dispose()
    {
        if (std::exchange(disposed, true))
            return;
        streamingCall.call->Cancel();
        DropQueue();
    }

    /// The same, but `request` is written after the write under way, and has a moment to arrive: the call ends once
    /// the server has answered the end of the requests, or after that moment, and so does the task.
    Task<> DisposeWithRequest(const Request& request)
    {
        if (std::exchange(disposed, true))
            return {};
        Write(request).Forget();
        return CloseAfterLastRequest();
    }

private:
    struct RequestData {
        Request request;
        TaskCompletionSource<> done = {};
    };

    void OnMarkedDestroyed() override { Dispose(); }

    /// The call's one read, kept under way from its start, so that a server that ends the call is heard at once. It
    /// holds the operator only weakly, since a call may run for as long as its room.
    static Task<Ref<Reply>> AwaitReply(ClientStreamingCall<Request, Reply> call, Weak<ClientStreamingOperator> owner)
    {
        try {
            Ref<Reply> answer = co_await call.Response();
            // An answer before the requests were complete ends the call as surely as an error: nothing more is taken.
            if (owner && !owner->completing)
                owner->Publish(std::make_exception_ptr(
                    RpcError({RpcStatusCode::Unavailable, "The server ended the call before its requests."})));
            co_return answer;
        } catch (...) {
            if (owner)
                owner->Publish(std::current_exception());
        }
        co_return nullptr;
    }

    Task<> StartWritingProcess()
    {
        writing = true;
        while (!queue.empty()) {
            const RequestData next = std::move(queue.front());
            queue.pop_front();
            co_await Write(next.request);
            next.done.SetResult();
        }
        writing = false;
    }

    Task<> Write(Request request)
    {
        try {
            co_await streamingCall.Write(request);
        } catch (...) {
            Publish(std::current_exception());
        }
    }

    Task<> CloseAfterLastRequest()
    {
        co_await WhenAny(Complete(), DelayRealTime(LastRequestSeconds));
        streamingCall.call->Cancel();
    }

    void Publish(const std::exception_ptr& error)
    {
        if (!disposed)
            Guarded([&] { onError.OnNext(error); });
    }

    void DropQueue()
    {
        for (const RequestData& dropped : std::exchange(queue, {}))
            dropped.done.SetResult();
    }

    ClientStreamingCall<Request, Reply> streamingCall;
    Subject<std::exception_ptr> onError;
    std::deque<RequestData> queue;
    bool writing = false;
    bool disposed = false;
    bool completing = false;
    Task<Ref<Reply>> reply;
};

} // namespace Verant::Pomlet
