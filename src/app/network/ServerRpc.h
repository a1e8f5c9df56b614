#pragma once

#include "app/Prelude.h"
#include "engine/net/CallInvoker.h"

#include <concepts>
#include <functional>
#include <source_location>
#include <string>
#include <typeindex>

namespace Verant::Pomlet {

/// The typed call that a builder starts, and the type of its reply.
template<typename Builder>
using CallOf = std::invoke_result_t<const Builder&, CallInvoker&>;
template<typename Builder>
using ReplyOf = typename CallOf<Builder>::Reply;

/// A lambda that starts one unary call: `[request](CallInvoker& invoker) { return StoreClient(invoker).Buy(request);
/// }`. It runs again for each retry, perhaps much later, so it captures its request by value.
template<typename Builder>
concept UnaryBuilder = std::same_as<CallOf<Builder>, UnaryCall<ReplyOf<Builder>>>;

/// A builder whose calls are told apart by a key as well as by where they are made, so that two calls from one place
/// for different things are not taken for repeats of each other: `Keyed(pomletUid, [request](CallInvoker& invoker)
/// { ... })`.
template<typename Builder>
struct KeyedBuilder {
    std::string duplicateKey;
    Builder builder;

    auto operator()(CallInvoker& invoker) const { return builder(invoker); }
};

template<typename Builder>
KeyedBuilder<Builder> Keyed(std::string key, Builder builder)
{
    return {std::move(key), std::move(builder)};
}

/// What makes two calls the same call to the pipeline: the lambda expression that builds them, and their key.
struct CallToken {
    std::type_index site;
    std::string key;

    bool operator==(const CallToken&) const = default;
};

/// A call builder of any kind, with its types erased, for one act of the player's: each attempt that it starts carries
/// the act's request key where the call changes state (see RequestKey.h).
class ServerRpc {
public:
    template<typename Builder>
    explicit ServerRpc(Builder builder, std::source_location site = std::source_location::current())
        : token(typeid(Builder)), replyType(typeid(ReplyOf<Builder>)), name(site.function_name()), requestKey(NewKey())
    {
        if constexpr (requires { builder.duplicateKey; })
            key = builder.duplicateKey;
        start = [builder = std::move(builder)](CallInvoker& invoker) { return builder(invoker).call; };
    }

    /// Starts one attempt of the act.
    Ref<RpcCall> Start(CallInvoker& invoker) const;

    /// The same call as another act, with a key of its own.
    ServerRpc ForNewAct() const;

    /// The same for every call built by the same lambda expression with the same key, whatever it captured.
    CallToken Token() const { return {token, key}; }
    std::type_index ReplyType() const { return replyType; }
    /// The function that made the call.
    const char* Name() const { return name; }
    const std::string& RequestKey() const { return requestKey; }

private:
    static std::string NewKey();

    std::function<Ref<RpcCall>(CallInvoker&)> start;
    std::type_index token;
    std::string key;
    std::type_index replyType;
    const char* name;
    std::string requestKey;
};

} // namespace Verant::Pomlet
