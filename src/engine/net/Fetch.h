#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/Http.h"

namespace Engine {

/// Sends a request and waits for its end. Failures are results, not exceptions; cancelling aborts the transfer.
Task<HttpResponse> Fetch(HttpRequest request, CancellationToken token = {});

} // namespace Engine
