#pragma once

#include "app/network/GrpcClientException.h"

#include <optional>

namespace Verant::Pomlet {

/// The outcome of a server call. Exactly one of the two is set; test `Error` first. `T` may be forward-declared.
template<typename T>
struct NetworkTaskResult {
    Ref<T> Result = {};
    std::optional<GrpcClientException> Error = {};
};

} // namespace Verant::Pomlet
