#pragma once

#include "app/Prelude.h"
#include "engine/net/RpcCall.h"
#include "engine/reactive/Subject.h"

namespace Verant::Pomlet {

/// The read side of a server-streaming call: its messages, and then its end or its failure, on the main thread.
/// Reading starts with the first subscription, so that nothing is lost before it; later observers miss what came
/// earlier. Dropping the reader cancels the call.
template<typename Reply>
class ServerStreamingObservable final : public Object, public Observable<Ref<Reply>> {
public:
    explicit ServerStreamingObservable(ServerStreamingCall<Reply> call)
        : Observable<Ref<Reply>>([reader = Weak<ServerStreamingObservable>(this, this)](const auto& observer) {
              if (reader)
                  reader->Add(observer);
          }),
          streamingCall(std::move(call))
    {}
    ~ServerStreamingObservable() override { Dispose(); }

    /// Cancels the call. Observers hear nothing more, not even the end.
    void Dispose()
    {
        disposed = true;
        streamingCall.call->Cancel();
    }

private:
    void OnMarkedDestroyed() override { Dispose(); }

    void Add(const Observer<Ref<Reply>>& observer)
    {
        subject.Attach(observer);
        if (!std::exchange(isReading, true))
            ReadResponseStream(this, streamingCall).Forget();
    }

    /// Not a member flow, which would keep the reader alive for as long as the server keeps the stream open.
    static Task<> ReadResponseStream(Weak<ServerStreamingObservable> reader, ServerStreamingCall<Reply> call)
    {
        const auto isWanted = [&reader] { return reader && !reader->disposed; };
        std::exception_ptr failure;
        try {
            for (Ref<Reply> message; (message = co_await call.Next()) && isWanted();)
                reader->subject.OnNext(message);
        } catch (...) {
            failure = std::current_exception();
            call.call->Cancel();
        }
        if (isWanted())
            failure ? reader->subject.OnError(failure) : reader->subject.OnCompleted();
    }

    ServerStreamingCall<Reply> streamingCall;
    Subject<Ref<Reply>> subject;
    bool isReading = false;
    bool disposed = false;
};

} // namespace Verant::Pomlet
