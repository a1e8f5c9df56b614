#pragma once

#include "engine/net/RpcStatus.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Sandbox {

/// Thrown by a handler to fail its call with the game's error JSON. Whatever the call changed is undone.
class Refusal : public std::runtime_error {
public:
    /// The message is shown to the player, so it is written "{{日本語|English|繁體中文}}".
    Refusal(std::string messageCode, const std::string& message,
            Engine::RpcStatusCode status = Engine::RpcStatusCode::FailedPrecondition);

    /// A refusal whose words name its arguments as "{0}", "{1}"...: `Refusal::With("SendLimit", "{{...{0}...}}", 5)`.
    /// Numbers are written out; a player's words are given `Embedded`.
    template<typename... Arguments>
    static Refusal With(std::string messageCode, std::string_view words, const Arguments&... arguments)
    {
        return {std::move(messageCode), Filled(words, {std::string_view(AsText(arguments))...})};
    }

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
    template<typename Argument>
    static std::string AsText(const Argument& argument)
    {
        if constexpr (std::is_arithmetic_v<Argument>)
            return std::to_string(argument);
        else
            return std::string(argument);
    }
    static std::string Filled(std::string_view words, std::initializer_list<std::string_view> arguments);

    std::string messageCode;
    Engine::RpcStatusCode status;
    bool endsStream = false;
};

/// Refuses the call as a bad request unless the condition holds. Inline, so that a reader of the code after it (the
/// static analyser too) sees that it goes on only where the condition held.
inline void Require(bool condition)
{
    if (!condition)
        throw Refusal::BadRequest();
}

} // namespace Sandbox
