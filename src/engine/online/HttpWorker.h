#pragma once

// Private to the network and web library.

#include "engine/net/HttpJob.h"

#include <memory>

namespace Engine {

/// Hands the transfer to the one thread that drives them all over libcurl, which sets `finished` when it is done.
void StartHttpTransfer(std::shared_ptr<HttpTransfer::Job> job);

/// Has that thread look at its transfers again, after one was aborted.
void WakeHttpTransfers();

} // namespace Engine
