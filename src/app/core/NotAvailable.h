#pragma once

#include "app/Prelude.h"

#include <string_view>

namespace Verant::Pomlet {

class ILayerHandler;

/// Answers a way into a feature that the game does not have yet, with one toast and one line in the log.
/// Call it before anything is hidden, locked or started.
void NotAvailable(std::string_view feature);

/// Names the layer handler that shows those toasts.
void ShowNotAvailableOn(ILayerHandler& layers);

} // namespace Verant::Pomlet
