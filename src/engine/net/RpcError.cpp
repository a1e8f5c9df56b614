/*
 * Makes an exception of a call's status; the base reads it for the message before the member takes
 * it.
 */
#include "engine/net/RpcError.h"

#include "engine/core/EnumNames.h"

namespace Engine {

RpcError::RpcError(RpcStatus failure)
    : Error("The call failed with {0}: {1}", EnumName(failure.code), failure.detail), status(std::move(failure))
{}

} // namespace Engine
