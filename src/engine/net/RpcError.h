#pragma once

#include "engine/core/Error.h"
#include "engine/net/RpcStatus.h"

namespace Engine {

/// A gRPC call ended with a status other than OK.
class RpcError : public Error {
public:
    explicit RpcError(RpcStatus failure);

    RpcStatusCode Code() const { return status.code; }
    const std::string& Detail() const { return status.detail; }

private:
    RpcStatus status;
};

} // namespace Engine
