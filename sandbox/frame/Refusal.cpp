#include "sandbox/frame/Refusal.h"

#include "sandbox/frame/Texts.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

using Engine::RpcStatusCode;

namespace {

/// The error JSON numbers its statuses as HTTP does.
int StatusNumber(RpcStatusCode status)
{
    switch (status) {
    case RpcStatusCode::Unauthenticated:
        return 401;
    case RpcStatusCode::Internal:
        return 500;
    case RpcStatusCode::Unimplemented:
        return 501;
    case RpcStatusCode::Unavailable:
        return 503;
    default:
        return 400;
    }
}

} // namespace

Refusal::Refusal(std::string code, const std::string& message, RpcStatusCode rpcStatus)
    : std::runtime_error(message), messageCode(std::move(code)), status(rpcStatus)
{}

std::string Refusal::Filled(std::string_view words, std::initializer_list<std::string_view> arguments)
{
    return FillIn(words, arguments);
}

Refusal Refusal::BadRequest()
{
    return {"InvalidParameter", "{{この操作はできません|That can't be done right now.|無法執行此操作}}",
            RpcStatusCode::InvalidArgument};
}

Refusal Refusal::SystemError(const std::string& message, RpcStatusCode status)
{
    return {"system_err", message, status};
}

Engine::RpcStatus Refusal::ToStatus(std::string_view language) const
{
    const nlohmann::json detail{
        {"statusCode", StatusNumber(status)},
        {"messageCode", messageCode},
        {"message", BackAsTyped(InLanguage(what(), language))},
    };
    return {status, detail.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

} // namespace Sandbox
