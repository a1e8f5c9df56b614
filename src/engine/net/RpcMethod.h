#pragma once

namespace Engine {

enum class RpcKind { Unary, ClientStreaming, ServerStreaming, Duplex };

/// Names one operation of a service. The protocol build generates a constant for each: `::store::Store::Buy`.
struct RpcMethod {
    /// The wire path, "/package.Service/Operation".
    const char* path;
    RpcKind kind;
};

/// An operation together with its message types.
template<RpcKind Kind, typename RequestType, typename ReplyType>
struct TypedMethod : RpcMethod {
    using Request = RequestType;
    using Reply = ReplyType;

    constexpr explicit TypedMethod(const char* wirePath) : RpcMethod{wirePath, Kind} {}
};

template<typename Request, typename Reply>
using UnaryMethod = TypedMethod<RpcKind::Unary, Request, Reply>;
template<typename Request, typename Reply>
using ClientStreamingMethod = TypedMethod<RpcKind::ClientStreaming, Request, Reply>;
template<typename Request, typename Reply>
using ServerStreamingMethod = TypedMethod<RpcKind::ServerStreaming, Request, Reply>;
template<typename Request, typename Reply>
using DuplexMethod = TypedMethod<RpcKind::Duplex, Request, Reply>;

} // namespace Engine
