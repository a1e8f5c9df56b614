#pragma once

#include "app/Prelude.h"
#include "engine/net/CallInvoker.h"

#include <concepts>
#include <functional>
#include <source_location>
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

/// A call builder of any kind, with its types erased.
class ServerRpc {
public:
    template<typename Builder>
    explicit ServerRpc(Builder builder, std::source_location site = std::source_location::current())
        : start([builder = std::move(builder)](CallInvoker& invoker) { return builder(invoker).call; }),
          token(typeid(Builder)),
          replyType(typeid(ReplyOf<Builder>)),
          name(site.function_name())
    {}

    Ref<RpcCall> Start(CallInvoker& invoker) const { return start(invoker); }

    /// The same for every call built by the same lambda expression, whatever it captured.
    std::type_index Token() const { return token; }
    std::type_index ReplyType() const { return replyType; }
    /// The function that made the call.
    const char* Name() const { return name; }

private:
    std::function<Ref<RpcCall>(CallInvoker&)> start;
    std::type_index token;
    std::type_index replyType;
    const char* name;
};

} // namespace Verant::Pomlet
