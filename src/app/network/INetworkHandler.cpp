/*
 * Makes the translation call through the handler's unary call and reduces the outcome to the
 * translated text or nothing.
 */
#include "app/network/INetworkHandler.h"

#include "translate/translate.client.h"

namespace Verant::Pomlet {

namespace {

// Parameters live in the coroutine's frame, so the request outlasts the return of TranslateAsync,
// which only starts this.
Task<std::optional<std::string>> Translate(Ref<INetworkHandler> network, ::translate::TranslateRequest request)
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::translate::TranslateClient(invoker).Translate(request); });
    if (result.Error || !result.Result)
        co_return std::nullopt;
    co_return result.Result->translated_text();
}

} // namespace

Task<std::optional<std::string>> INetworkHandler::TranslateAsync(::translate::TranslateRequest request)
{
    return Translate(this, std::move(request));
}

} // namespace Verant::Pomlet
