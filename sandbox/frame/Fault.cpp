/*
 * Builds the values that tell a server how to misbehave. Each factory sets the effect and the
 * fields that go with it and leaves the rest at their defaults, so the fault strikes the first
 * matching call, once. The modifiers copy the fault and change one field of the copy, so they can
 * be chained and leave the original as it was.
 */
#include "sandbox/frame/Fault.h"

#include "sandbox/frame/Refusal.h"

namespace Sandbox {

Fault Fault::Status(Engine::RpcStatusCode code, std::string detail)
{
    return {.effect = Effect::Status, .status = {code, std::move(detail)}};
}

Fault Fault::Refuse(const Refusal& refusal)
{
    return {.effect = Effect::Status, .status = refusal.ToStatus("en")};
}

Fault Fault::Refuse(std::string messageCode, const std::string& message)
{
    return Refuse(Refusal(std::move(messageCode), message));
}

// Serialised here, so what later happens to `reply` does not change the fault.
Fault Fault::Reply(const Message& reply)
{
    return {.effect = Effect::Reply, .replyBytes = reply.SerializeAsString()};
}

Fault Fault::Header(std::string name, std::string value)
{
    return {.effect = Effect::Header, .headers = {{std::move(name), std::move(value)}}};
}

// Shares its effect with the gRPC statuses, which leave `httpStatus` at 0.
Fault Fault::HttpStatus(int status, Engine::RpcHeaders headers)
{
    return {.effect = Effect::Status, .httpStatus = status, .headers = std::move(headers)};
}

Fault Fault::Delay(std::chrono::milliseconds duration)
{
    return {.effect = Effect::Delay, .delay = duration};
}

Fault Fault::Hold()
{
    return {.effect = Effect::Hold};
}

Fault Fault::Drop()
{
    return {.effect = Effect::Drop};
}

Fault Fault::Garble()
{
    return {.effect = Effect::Garble};
}

Fault Fault::CutShort()
{
    return {.effect = Effect::CutShort};
}

Fault Fault::AfterHandling() const
{
    Fault fault = *this;
    fault.afterHandling = true;
    return fault;
}

Fault Fault::Held() const
{
    Fault fault = *this;
    fault.held = true;
    return fault;
}

Fault Fault::After(int calls) const
{
    Fault fault = *this;
    fault.callsToSkip = calls;
    return fault;
}

Fault Fault::Times(int calls) const
{
    Fault fault = *this;
    fault.callsToStrike = calls;
    return fault;
}

} // namespace Sandbox
