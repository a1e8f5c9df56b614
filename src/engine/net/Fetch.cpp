/*
 * Polls the transfer once a frame, after waiting at least one; leaving early by an exception
 * destroys it, which aborts it.
 */
#include "engine/net/Fetch.h"

#include "engine/async/Wait.h"

namespace Engine {

Task<HttpResponse> Fetch(HttpRequest request, CancellationToken token)
{
    HttpTransfer transfer(std::move(request));
    do {
        co_await NextFrame(token);
    } while (!transfer.IsDone());
    co_return std::move(transfer.Response());
}

} // namespace Engine
