#pragma once

#include "app/Prelude.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class RpcError;
}

namespace Verant::Pomlet {

/// The error of a server call, as the server described it or as the client made it up.
class GrpcClientException : public Error {
public:
    /// The content of the error JSON.
    struct Param {
        /// The server's status number; 0 or -1 in errors made by the client.
        int statusCode = 0;
        std::string messageCode = {};
        std::string message = {};

        /// Nothing when the text is not the error JSON.
        static std::optional<Param> Parse(std::string_view json);
        std::string ToString() const;
    };

    // The message codes that the client makes or acts on itself.
    static constexpr const char* CancelCode = "cancel";
    static constexpr const char* ParseErrorCode = "client_parse_err";
    static constexpr const char* ChannelErrorCode = "grpc_channel_err";
    static constexpr const char* SystemErrorCode = "system_err";
    static constexpr const char* AccessTokenErrorCode = "AccessTokenError";

    explicit GrpcClientException(Param content);
    /// Reads the status's detail; one that is not the error JSON gives a `ParseErrorCode` error.
    explicit GrpcClientException(const RpcError& failure);

    int StatusCode() const { return param.statusCode; }
    /// The message code, which features compare with the codes they know.
    const std::string& StatusMessage() const { return param.messageCode; }
    /// The text for the player.
    const std::string& Message() const { return param.message; }

    /// Whether the call was dropped unsent, as a repeat or because an earlier call failed.
    bool IsCancel() const { return param.messageCode == CancelCode; }

    std::string ToString() const;

    /// The message code of a failure that is one of these; empty for any other failure.
    static std::string MessageCodeOf(const std::exception_ptr& error);
    /// Whether the failure is the server's answer turning the call down, so that it kept nothing of it; false for a
    /// call that may not have reached it or whose answer was lost.
    static bool IsRefusal(const std::exception_ptr& error);

private:
    Param param;
};

} // namespace Verant::Pomlet
