#pragma once

// Private to the HTTP transfers and the library that runs them.

#include "engine/net/Http.h"

#include <atomic>

namespace Engine {

/// What the main thread and the worker share. The worker owns `response` until it sets `finished`.
struct HttpTransfer::Job {
    HttpRequest request;
    HttpResponse response;
    std::atomic<float> progress = 0;
    std::atomic<bool> finished = false;
    std::atomic<bool> aborted = false;
    /// Stands in for `response` after an abort, when the worker may still be writing that.
    HttpResponse abortedResponse;
    /// Called by the worker once `finished` is set.
    BackgroundWork::Answerer answered;
};

} // namespace Engine
