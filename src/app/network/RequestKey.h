#pragma once

#include "app/Prelude.h"
#include "engine/net/CallInvoker.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// The metadata that tells the server which act a call belongs to: every attempt of one act carries the same key, so
/// that a server which has carried the act out answers a repeat with its first answer instead of doing it again.
inline constexpr const char* RequestKeyHeader = "q7-request-key";

/// A fresh key for one act: 128 random bits in lower-case hexadecimal.
std::string NewRequestKey();

/// Whether a method may change what the server holds or tell something only once, and so needs a key: every method
/// but those that the protocol declares free of side effects (`option idempotency_level = NO_SIDE_EFFECTS`), whatever
/// their names, so that a call that nobody thought about is safe.
bool ChangesState(std::string_view methodPath);

/// Stands between a call builder and the invoker beneath, and adds the act's key to a unary call that changes state.
class RequestKeyStamp final : public CallInvoker {
public:
    RequestKeyStamp(CallInvoker& next, const std::string& key) : next(next), key(key) {}

    Ref<RpcCall> Start(CallSetup setup) override;

private:
    CallInvoker& next;
    const std::string& key;
};

} // namespace Verant::Pomlet
