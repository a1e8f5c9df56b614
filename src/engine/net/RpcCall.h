#pragma once

#include "engine/async/Task.h"
#include "engine/net/RpcStatus.h"

namespace google::protobuf {
class MessageLite;
}

namespace Engine {

using RpcMessage = google::protobuf::MessageLite;

/// One call under way, whatever its message types. Its tasks end in the network phase, and fail with `RpcError`.
class RpcCall : public Object {
public:
    /// The reply of a call that has just one. Otherwise the next reply, or nothing at the stream's normal end; wait
    /// for one read before starting another.
    virtual Task<Ref<RpcMessage>> Read() = 0;

    /// The reply of a unary call, for code that cannot wait in any other way: the main thread stands still.
    virtual Ref<RpcMessage> BlockForReply() = 0;

    /// Sends one request of a request stream. Writes go out in the order they were asked for.
    virtual Task<> Write(const RpcMessage& request) = 0;

    /// Ends the request stream after the writes so far.
    virtual Task<> CompleteRequests() = 0;

    /// Empty until the first reply has been read.
    virtual RpcHeaders ResponseHeaders() const = 0;

    /// Ends the call with the status `Cancelled`, unless it has ended.
    virtual void Cancel() = 0;
};

/// A message from `RpcCall::Read`, as the type that its method declares.
template<typename T>
Ref<T> MessageAs(const Ref<RpcMessage>& message)
{
    return Ref<T>(static_cast<T*>(message.Get()), message.Holder());
}

namespace Detail {

template<typename Reply>
Task<Ref<Reply>> ReadAs(Ref<RpcCall> call)
{
    co_return MessageAs<Reply>(co_await call->Read());
}

} // namespace Detail

// The typed handles that generated clients return. Dropping one does not end the call.

template<typename ReplyType>
struct [[nodiscard]] UnaryCall {
    using Reply = ReplyType;

    Task<Ref<Reply>> Response() const { return Detail::ReadAs<Reply>(call); }

    Ref<RpcCall> call;
};

template<typename ReplyType>
struct [[nodiscard]] ServerStreamingCall {
    using Reply = ReplyType;

    /// The next reply, or nothing at the stream's normal end.
    Task<Ref<Reply>> Next() const { return Detail::ReadAs<Reply>(call); }

    Ref<RpcCall> call;
};

template<typename RequestType, typename ReplyType>
struct [[nodiscard]] ClientStreamingCall {
    using Request = RequestType;
    using Reply = ReplyType;

    Task<> Write(const Request& request) const { return call->Write(request); }
    Task<> CompleteRequests() const { return call->CompleteRequests(); }
    Task<Ref<Reply>> Response() const { return Detail::ReadAs<Reply>(call); }

    Ref<RpcCall> call;
};

template<typename RequestType, typename ReplyType>
struct [[nodiscard]] DuplexCall {
    using Request = RequestType;
    using Reply = ReplyType;

    Task<> Write(const Request& request) const { return call->Write(request); }
    Task<> CompleteRequests() const { return call->CompleteRequests(); }
    /// The next reply, or nothing at the stream's normal end.
    Task<Ref<Reply>> Next() const { return Detail::ReadAs<Reply>(call); }

    Ref<RpcCall> call;
};

} // namespace Engine
