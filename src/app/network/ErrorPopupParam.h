#pragma once

#include "app/Prelude.h"

#include <string>

namespace Verant::Pomlet {

/// One request to show an error popup.
struct ErrorPopupParam {
    /// Offers two choices, `onClose` and the title screen, instead of one button.
    bool select = false;
    /// Runs when the player confirms or chooses to go on.
    Callback<> onClose = {};
    /// An empty title hides the title bar.
    std::string title = {};
    std::string message = {};
    /// With one button: go to the title screen after `onClose`.
    bool returnTitle = false;
};

} // namespace Verant::Pomlet
