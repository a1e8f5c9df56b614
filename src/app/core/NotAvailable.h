#pragma once

#include "app/Prelude.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {

class ILayerHandler;

/// Answers a way into a feature that the game does not have yet, with one toast and one line in the log.
/// Call it before anything is hidden, locked or started.
void NotAvailable(std::string_view feature);

/// Shows a web page in the player's own browser; where the device has none, says so with a toast.
void OpenInBrowser(const std::string& url);

/// Names the layer handler that shows those toasts.
void ShowNotAvailableOn(ILayerHandler& layers);

} // namespace Verant::Pomlet
