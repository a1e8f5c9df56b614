#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

/// The standard gRPC status codes, with their wire values.
enum class RpcStatusCode {
    OK,
    Cancelled,
    Unknown,
    InvalidArgument,
    DeadlineExceeded,
    NotFound,
    AlreadyExists,
    PermissionDenied,
    ResourceExhausted,
    FailedPrecondition,
    Aborted,
    OutOfRange,
    Unimplemented,
    Internal,
    Unavailable,
    DataLoss,
    Unauthenticated,
};

/// How a call ended.
struct RpcStatus {
    RpcStatusCode code = RpcStatusCode::OK;
    std::string detail = {};

    bool IsOk() const { return code == RpcStatusCode::OK; }
};

/// Request or response headers. Names travel in lower case.
using RpcHeaders = std::vector<std::pair<std::string, std::string>>;

} // namespace Engine
