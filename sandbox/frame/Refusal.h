#pragma once

#include "engine/net/RpcStatus.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Sandbox {

/// Thrown by a handler to fail its call with the game's error JSON. Whatever the call changed is undone.
class Refusal : public std::runtime_error {
public:
    /// The message is shown to the player, so it is written "{{日本語|English|繁體中文}}".
    Refusal(std::string messageCode, const std::string& message,
            Engine::RpcStatusCode status = Engine::RpcStatusCode::FailedPrecondition);

    /// A request that the client should never have sent: an unknown id, a count out of range.
    static Refusal BadRequest();

    /// A failure of the server itself, which sends the player back to the title.
    static Refusal SystemError(const std::string& message,
                               Engine::RpcStatusCode status = Engine::RpcStatusCode::Internal);

    Engine::RpcStatus ToStatus(std::string_view language) const;

    /// On a stream of requests, ends the stream rather than refusing its request alone: for a refusal that everything
    /// behind it would meet too, as when the sender has no place where it speaks.
    Refusal& EndingTheStream()
    {
        endsStream = true;
        return *this;
    }
    bool EndsStream() const { return endsStream; }

private:
    std::string messageCode;
    Engine::RpcStatusCode status;
    bool endsStream = false;
};

/// Refuses the call as a bad request unless the condition holds.
void Require(bool condition);

} // namespace Sandbox
